/*
 * Builds the rows and headers of a list from its tab and provider, and turns taps into picks or
 * opened groups. CreateItem takes a row from the cache or makes one, then fills it for its place;
 * WillItemDestroy puts the row back. The cache is one service shared by the search lists, so a row
 * may come from another list and still carry that list's icon and handlers. Taps go through
 * Tapped, which checks the place again before an item is used.
 */
#include "ui/search/search_list.h"

#include "core/sound/audio.h"
#include "core/utils/scene_utils.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "ui/sprites/sprite.h"
#include "ui/style/ui_utils.h"

namespace Orvane::Interface {
namespace {

struct RowCache : std::deque<Handle<ListItem>> {};

// Drops rows whose handle has become null, as their objects may be destroyed while they wait here.
// Callers can therefore dereference any entry straight after this call.
RowCache& CacheItems() {
    RowCache& cache = Engine::Application::Service<RowCache>();
    if (std::erase_if(cache, [](const ListItem* row) { return !row; }) > 0)
        Engine::Log::Info("Cache cleared!");
    return cache;
}

} // namespace

// Called for its clean-up alone: a new list starts by purging rows that died with an earlier scene
// or list.
void SearchList::OnCreate() {
    CacheItems();
}

Control* SearchList::CreateHeader(int section) {
    // The section check has to come first, since GetHeaderSpace dereferences the tab and indexes
    // its sections. A header space of 0 means that the section has no header.
    if (section >= SectionCount() || GetHeaderSpace(section) == 0)
        return nullptr;
    auto& header = Utils::CreateComponent<Control>(searchProvider->SectionHeaderTemplatePath(), &Object());
    if (auto* title = header.GetChild<SpriteText>("title"))
        title->SetText((*Tab)[section].Title);
    UIUtils::ColorizeRecursively(header.Object());
    return &header;
}

ListItem& SearchList::TakeRow(SearchRow place) {
    if (RowCache& cache = CacheItems(); !cache.empty()) {
        ListItem& cached = *cache.front();
        cache.pop_front();
        return cached;
    }
    auto& row = Utils::CreateComponent<ListItem>(searchProvider->GetItemTemplatePath(place), &Object());
    // The right-hand control is made just once, together with the row; a cached row returns above
    // with the one that it already has.
    if (const std::string marker = searchProvider->GetItemGroupControlTemplatePath(place); !marker.empty())
        row.SetRight(&Utils::CreateComponent<ListItemDetails>(marker));
    return row;
}

// A left control is kept just when it is a plain Sprite and the item has an image and no custom
// icon; otherwise it is destroyed before a new one is set. An item with a plain image gets null as
// the answer, so IconColorTag has no effect on it.
Colored* SearchList::SetIcon(ListItem& row, const SearchItem& item, SearchRow place) const {
    Control* custom = searchProvider->GetCustomIcon(item);
    if (Control* old = row.Left(); old && (custom || !item.itemImage || typeid(*old) != typeid(Sprite))) {
        old->Object().DestroyImmediate();
        row.SetLeft(nullptr);
    }
    if (custom) {
        row.SetLeft(custom);
        return custom->GetChild<Sprite>("Icon");
    }
    if (item.itemImage) {
        if (!row.Left())
            row.SetLeft(&Utils::CreateComponent<Control>(searchProvider->GetItemIconTemplatePath(place)));
        if (auto* icon = row.Left()->Object().GetComponentInChildren<Sprite>())
            icon->SetTexture(item.itemImage);
    }
    return nullptr;
}

Control* SearchList::CreateItem(int section, int index) {
    const SearchRow place{tabIndex, section, index};
    const SearchItem& item = *(*Tab)[section][index];
    ListItem& row = TakeRow(place);
    if (auto* details = dynamic_cast<ListItemDetails*>(row.Right())) {
        details->SetCurrentType(searchProvider->GetItemDetailType(item, *Tab));
        details->SetOnDetailClick(*this, [=, this](Button&) { OnItemDetailButtonClick(section, index); });
        row.UpdateBorders();
    }
    // The handler holds the row's place, not its item. Replace is used because a recycled row
    // still has the handler of its former place.
    row.OnButtonClick.Replace(*this, [=, this](Button&) { OnItemClick(section, index); });
    row.SetText(item.displayName);
    row.SetComment(item.comment);

    const SearchColorTags tags = searchProvider->GetColorTags(item, *Tab);
    if (Colored* icon = SetIcon(row, item, place); icon && !tags.IconColorTag.empty())
        icon->colorTag = tags.IconColorTag;
    if (!tags.TitleColorTag.empty())
        row.SetTextColorTag(tags.TitleColorTag);
    if (!tags.CommentColorTag.empty())
        row.SetCommentColorTag(tags.CommentColorTag);
    if (!tags.BackgroundColorTag.empty())
        row.SetNormalColorTag(tags.BackgroundColorTag);
    UIUtils::ChangeStyleRecursively(row.Object());

    row.SetMouseControl(item.isAccessible);
    // The last row of a section keeps its separator when the next section has no header to divide
    // them. With three results in section 0 and a "find more" row in an untitled section 1, result
    // 2 has a separator and the final row has none.
    const bool untitledFollows = section + 1 < SectionCount() && GetHeaderSpace(section + 1) == 0;
    row.SetHasSeparator(!IsLastItemInSection(section, index) || untitledFollows);
    return &row;
}

// Rows join at the back and TakeRow takes from the front, so the one that has waited longest is
// reused first.
bool SearchList::WillItemDestroy(Control& control, int /*section*/, int /*index*/) {
    CacheItems().emplace_back(dynamic_cast<ListItem*>(&control));
    return false;
}

SearchItemPtr SearchList::Tapped(int section, int index) {
    // The tab may have shrunk or gone since the row was built. SectionCount answers 0 without a
    // tab, which stops the test before ItemCount would dereference it.
    const bool exists = section < SectionCount() && index < ItemCount(section);
    return exists && !(IsBusy && IsBusy()) ? (*Tab)[section][index] : nullptr;
}

void SearchList::OnItemClick(int section, int index) {
    // A shared pointer of its own keeps the item alive even if the pick empties the tab.
    const SearchItemPtr item = Tapped(section, index);
    if (!item)
        return;
    if (searchProvider->GetPlayClickOnItemAudio({tabIndex, section, index}))
        Audio::PlayClick();
    if (searchProvider->ShouldOpenGroup(*item))
        OnItemDetailButtonClick(section, index);
    else
        searchProvider->SelectItem(*item);
}

void SearchList::OnItemDetailButtonClick(int section, int index) {
    const SearchItemPtr item = Tapped(section, index);
    if (item && searchProvider->GetPlayClickOnGroupAudio({tabIndex, section, index}))
        Audio::PlayClick();
    if (item && item->HasChildren())
        GroupOpened.Raise(*item->Children());
}

// Makes the service that CacheItems looks up, so it has to run before the first list is created.
void MakeSearchListParts() {
    Engine::Application::Make<RowCache>();
}

} // namespace Orvane::Interface
