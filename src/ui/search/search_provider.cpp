/*
 * Gathers the items to index, loading each tab first, and supplies the wait wheel for the "find
 * more" row.
 */
#include "ui/search/search_provider.h"

#include "core/utils/scene_utils.h"
#include "ui/templates/toolkit_templates.h"

#include <algorithm>

namespace Orvane::Interface {

SearchItems SearchProvider::Items() {
    SearchItems items;
    for (const auto& tab : Tabs) {
        tab->Load();
        std::ranges::move(tab->Items(), std::back_inserter(items));
    }
    // External finds are in none of the tabs by themselves, so they are added here to stay
    // searchable.
    std::ranges::copy(_searchResults.PreviousExternalResults(), std::back_inserter(items));
    return items;
}

Control* SearchProvider::GetCustomIcon(const SearchItem& item) {
    const IExternalSearchSource* source = _searchResults.ExternalSearchSource();
    // Compared by address, so a null FindMoreItem matches no row.
    const bool waits = &item == _searchResults.FindMoreItem.get() && source && source->IsSearching();
    return waits ? &Utils::CreateComponent<Control>(Templates::WAIT_WHEEL) : nullptr;
}

} // namespace Orvane::Interface
