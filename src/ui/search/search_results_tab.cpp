/*
 * Keeps the results for the typed text and rebuilds both sections whenever they change. New text
 * runs the filter, while external finds are appended to what the filter left; both end in Show,
 * which raises Loaded so that the page refreshes.
 */
#include "ui/search/search_results_tab.h"

#include "engine/base/log.h"
#include "ui/search/search_index.h"

#include <algorithm>

namespace Orvane::Interface {

SearchResultsTab::SearchResultsTab(Filter filter) : SearchTab("SEARCH", true), _filter(std::move(filter)) {
    Show(nullptr);
}

void SearchResultsTab::SetSearchText(const std::string& text) {
    // The text starts out unset, so even an empty first text counts as a change and runs the
    // filter.
    if (std::exchange(_searchText, text) == text)
        return;
    if (_externalSearchSource)
        _externalSearchSource->StopSearching();
    UpdateResults();
}

void SearchResultsTab::UpdateResults() {
    if (!_searchText)
        return;
    _filter(*_searchText, _results);
    // An external source with a "find more" row keeps that row even without results, since the
    // search can still go on. Without a source, an empty result shows NothingFoundItem, if there
    // is one.
    const bool offersMore = _externalSearchSource && FindMoreItem;
    Show(!offersMore && _results.empty() && NothingFoundItem ? NothingFoundItem : FindMoreItem);
}

void SearchResultsTab::FindMore() const {
    if (!_externalSearchSource || !_searchText)
        return;
    Engine::Log::Info("Searching for {}", *_searchText);
    _externalSearchSource->StartSearching(*_searchText);
}

void SearchResultsTab::SetExternalSearchSource(std::shared_ptr<IExternalSearchSource> source) {
    _externalSearchSource = std::move(source);
    _found.Disconnect();
    if (_externalSearchSource)
        _found = _externalSearchSource->Found.Connect(
            [this](IExternalSearchSource&, const SearchItems& found) { OnFoundExternal(found); });
}

void SearchResultsTab::OnFoundExternal(const SearchItems& found) {
    const std::size_t before = _results.size();
    for (const SearchItemPtr& item : found) {
        // Skips nulls and what is already listed, including repeats within `found`. If two items
        // arrive and both are listed, the size stays as it was and NoMoreItem is shown.
        if (!item || std::ranges::count(_results, item) > 0)
            continue;
        _results.push_back(item);
        if (std::ranges::count(_previousExternalResults, item) == 0)
            _previousExternalResults.push_back(item);
        SearchIndex::Instance().AddItem(item);
    }
    Show(_results.size() > before ? FindMoreItem : NoMoreItem);
}

void SearchResultsTab::Show(const SearchItemPtr& lastRow) {
    Clear();
    // The section of results comes first even when empty, so the last row is always in section 1;
    // a null row leaves that section empty.
    AddSection().AddItems(_results);
    AddSection().AddItem(lastRow);
    OnLoaded();
}

} // namespace Orvane::Interface
