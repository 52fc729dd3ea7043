/*
 * Shows the items of the shared news provider as a list and slides to the detail of the one that
 * is clicked. The list makes its rows from the provider's items and raises OnSelectItem; the view
 * then moves the list and its bar out and the detail and its bar in, one step per layout. An item
 * id set from outside waits until the panel is open and the list shows. The provider must be
 * started before these controls are created.
 */
#include "views/news/news_feed_view.h"

#include "core/device/orientation.h"
#include "core/device/safe_zones.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "core/utils/pixel_scale.h"
#include "core/utils/scene_utils.h"
#include "engine/base/log.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/time.h"
#include "online/news/news_feed_formatter.h"
#include "platform/analytics/analytics.h"
#include "ui/style/ui_utils.h"
#include "ui/text/tag_processing.h"

namespace Orvane::Interface::NewsFeed {
namespace {

namespace Formatter = Service::NewsFeed::NewsFeedFormatter;
using Metrics::Analytics;
using Service::NewsFeed::NewsFeedProvider;

// Throws when the feed is not started, for callers that cannot go on without it. ItemCount and
// OnReadItems ask Instance() instead and treat a missing feed as an empty list.
NewsFeedProvider& Provider() {
    NewsFeedProvider* provider = NewsFeedProvider::Instance();
    if (!provider || !provider->Items)
        throw std::logic_error("the news feed is not started");
    return *provider;
}

void SetBorders(Control& control, float left, float right) {
    control.BorderMin.x = left;
    control.BorderMax.x = right;
}

} // namespace

// ---- NewsFeedList

void NewsFeedList::OnCreate() {
    ListControl::OnCreate();
    NewsFeedProvider& provider = Provider();
    provider.OnItemsLoaded.Connect(*this, [this] { OnUpdateItems(); });
    provider.OnNewItemsCountChanged.Connect(*this, [this](int count) { OnReadItems(count); });
    if (provider.ThumbnailProvider)
        provider.ThumbnailProvider->targetThumbWidth = int(float(THUMB_WIDTH) * Utils::PixelScale(1));
    if (Orientation* orientation = Orientation::Instance())
        _orientation = orientation->OrientationChanged.Connect([this] { OnOrientationChanged(); });
    OnOrientationChanged();
}

void NewsFeedList::OnOrientationChanged() {
    // The scale turns the inset into the units of the layout: an inset of 102 at a scale of 3
    // gives 34. The lower bound of 0.01 keeps a scale of 0 from dividing by zero.
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / std::max(PixelScale(), 0.01f);
}

int NewsFeedList::ItemCount(int /*section*/) {
    const NewsFeedProvider* provider = NewsFeedProvider::Instance();
    return provider && provider->Items ? int(provider->Items->size()) : 0;
}

Control* NewsFeedList::CreateItem(int /*section*/, int index) {
    NewsFeedProvider& provider = Provider();
    if (index < 0 || index >= int(provider.Items->size()))
        return nullptr;
    const NewsFeedItem& item = (*provider.Items)[std::size_t(index)];
    ListItem& row = Utils::CreateComponent<ListItem>(ItemPrefab, &Object());
    row.Object().SetLocalPosition({0, 0, -1});
    // A title from the server is shown as it is written, markup and all.
    row.SetText(TagProcessing::ShowTagsAsText(Formatter::FormatName(item), false));
    row.SetComment(Formatter::FormatDate(item));
    if (Control* dot = row.GetChild<Control>("Dot")) {
        row.SetRight(dot);
        dot->SetActive(!provider.IsItemRead(item));
    }
    // The row keeps its index, not the item; OnListItemClicked looks the item up in the list as it
    // is at the click and checks the index against its size again.
    row.OnButtonClick.Connect(
        *this, [this, index](Button& clicked) { OnListItemClicked(static_cast<ListItem&>(clicked), index); });
    NewsFeedPicture& picture = Utils::CreateComponent<NewsFeedPicture>(PicturePrefab, &row.Object());
    row.SetLeft(&picture);
    picture.SetImageMode(ScaleMode::ASPECT_FILL_TO_FIT);
    picture.Initialize(provider.ThumbnailProvider.get(),
                       item.MediaID.empty() ? std::nullopt : std::optional<std::string>(item.MediaID));
    // Comes after the thumbnail is attached, since the call walks the row's children; a control
    // added later would be missed.
    UIUtils::ChangeStyleRecursively(row.Object());
    return &row;
}

void NewsFeedList::OnListItemClicked(ListItem& row, int index) {
    NewsFeedProvider& provider = Provider();
    if (index >= int(provider.Items->size()))
        return;
    // A copy: marking it read may tell others, who may merge new lists meanwhile.
    const NewsFeedItem item = (*provider.Items)[std::size_t(index)];
    if (!provider.IsItemRead(item)) {
        provider.MarkAsRead(item);
        if (Control* dot = row.Right())
            dot->SetActive(false);
    }
    OnSelectItem.Raise(item);
}

void NewsFeedList::OnReadItems(int /*count*/) {
    const NewsFeedProvider* provider = NewsFeedProvider::Instance();
    if (!provider || !provider->Items)
        return;
    // Only visible rows are touched; a row made later gets its dot from CreateItem. A row whose
    // index is past the end of a shorter list is left as it is.
    UpdateVisibleItems([&](Control& control, ListIndex at) {
        const auto* row = dynamic_cast<ListItem*>(&control);
        if (row && row->Right() && at.index < int(provider->Items->size()))
            row->Right()->SetActive(!provider->IsItemRead((*provider->Items)[std::size_t(at.index)]));
    });
}

bool NewsFeedList::WillItemDestroy(Control& control, int /*section*/, int /*index*/) {
    if (const auto* row = dynamic_cast<ListItem*>(&control))
        if (auto* picture = dynamic_cast<NewsFeedPicture*>(row->Left()))
            picture->DestroyTexture();
    return true;
}

// ---- NewsFeedView

void NewsFeedView::OnCreate() {
    Panel::OnCreate();
    NewsFeedProvider& provider = Provider();
    list->OnSelectItem.Connect(*this, [this](const NewsFeedItem& item) { OnSelectItem(item); });
    provider.OnItemsLoaded.Connect(*this, [this] { OnUpdateItems(); });
    provider.OnNewItemsCountChanged.Connect(*this, [this](int count) { OnUpdateNewItems(count); });
    provider.OnSingleItemRequestComplete.Connect(*this, [this] { OnUpdateSingleItem(); });
    provider.MarkAllAsSeen();

    bar->ForceInit();
    _title = bar->GetChildRecursively<SpriteText>("Title");
    if (_title)
        _title->SetText(Localization::Localize("NewsFeed", "newsfeed"));
    if (auto* back = bar->GetChildRecursively<Button>("BackButton"))
        back->OnButtonClick.Connect(*this, [this](Button&) { CloseCurrent(); });
    _markReadButton = bar->GetChildRecursively<Button>("MarkReadButton");
    if (_markReadButton)
        _markReadButton->OnButtonClick.Connect(*this, [](Button&) {
            Analytics::LogEvent("NewsFeed", "MarkAllAsRead");
            Provider().MarkAllAsRead();
        });
    UIUtils::ColorizeRecursively(bar->Object());

    detailBar->ForceInit();
    _detailTitle = detailBar->GetChildRecursively<SpriteText>("Title");
    if (_detailTitle)
        _detailTitle->SetText(Localization::Localize("NewsFeed", "newsfeed"));
    if (auto* back = detailBar->GetChildRecursively<Button>("BackButton"))
        back->OnButtonClick.Connect(*this, [this](Button&) { CloseCurrent(); });
    detail->SetActive(false);
    detailBar->SetActive(false);
    UIUtils::ColorizeRecursively(detailBar->Object());

    _shiftAnimation.OnFinish = [this] { OnShiftAnimationFinished(); };
}

std::array<Control*, 2> NewsFeedView::ListSide() const {
    return {list.Get(), bar.Get()};
}

std::array<Control*, 2> NewsFeedView::DetailSide() const {
    return {detail.Get(), detailBar.Get()};
}

float NewsFeedView::Shift() const {
    const float width = GetSize(true).x;
    // The slide has no variable of its own: it is read back from the list's border. At a width of
    // 400, a left border of -100 means 0.25. A width of 0 counts as the list showing.
    return width == 0 ? 0 : -list->BorderMin.x / width;
}

void NewsFeedView::SetShift(float value) {
    // Both borders of a side move by the same amount with opposite signs, so it keeps its width.
    // At a width of 400 and a value of 0.25 the list side gets -100 and 100, the detail side 300
    // and -300, right next to it.
    const float width = GetSize(true).x;
    for (Control* side : ListSide())
        SetBorders(*side, -width * value, width * value);
    for (Control* side : DetailSide())
        SetBorders(*side, width * (1 - value), -width * (1 - value));
}

void NewsFeedView::OnSelectItem(const NewsFeedItem& item) {
    if (_shiftAnimation.Processing())
        return;
    Analytics::LogEvent("NewsFeed", "OpenNews", item.ID);
    Audio::PlayClick();
    for (Control* side : DetailSide())
        side->SetActive(true);
    // Puts the detail just outside the right edge before the slide, whatever borders the last one
    // left.
    SetShift(0);
    _shiftAnimation.StartAnimation(1, Shift(), MathLib::Curve::Linear, openingTime);
    detail->SetNews(Provider(), item);
    _lastOpenedId = item.ShortID();
}

void NewsFeedView::CloseItem(bool immediately) {
    for (Control* side : ListSide())
        side->SetActive(true);
    SetShift(1);
    if (immediately)
        SetShift(0);
    // An immediate close takes the same way with a duration of 0, because switching off the detail
    // side is left to OnShiftAnimationFinished.
    _shiftAnimation.StartAnimation(0, Shift(), MathLib::Curve::Linear, immediately ? 0 : openingTime);
}

void NewsFeedView::OnShiftAnimationFinished() {
    if (Shift() != 0) {
        for (Control* side : ListSide())
            side->SetActive(false);
    } else {
        for (Control* side : DetailSide())
            side->SetActive(false);
        OpenCustomItem();
    }
}

void NewsFeedView::CloseCurrent() {
    Audio::PlayClick();
    if (Shift() == 0)
        Close();
    else
        CloseItem(false);
}

void NewsFeedView::SetItemIdToOpen(std::optional<std::string> id) {
    _itemIdToOpen = std::move(id);
    // While the panel is closed the id waits for DidOpen. Over the list it is opened at once; over
    // another item the view first slides back and OnShiftAnimationFinished opens it; for the item
    // already shown the request is dropped.
    if (!IsOpened())
        return;
    if (Shift() == 0)
        OpenCustomItem();
    else if (_lastOpenedId != _itemIdToOpen)
        CloseItem(false);
    else
        _itemIdToOpen.reset();
}

void NewsFeedView::OpenCustomItem() {
    if (!_itemIdToOpen || _itemIdToOpen->empty())
        return;
    NewsFeedProvider& provider = Provider();
    for (const NewsFeedItem& item : *provider.Items)
        if (item.ShortID() == *_itemIdToOpen) {
            const NewsFeedItem found = item;
            // Cleared before the detail opens: OnShiftAnimationFinished calls this method after a
            // return to the list, and an id still set would open the same item again.
            _itemIdToOpen.reset();
            OnSelectItem(found);
            return;
        }
    Engine::Log::Error("NewsFeedView: Item not found [{}]", *_itemIdToOpen);
    // The id stays set, so that OnUpdateSingleItem can look for it again when the request is
    // complete.
    provider.Load(*_itemIdToOpen);
}

void NewsFeedView::OnUpdateItems() {
    Provider().MarkAllAsSeen();
}

void NewsFeedView::OnUpdateNewItems(int newItemsCount) {
    if (_markReadButton)
        _markReadButton->SetActive(newItemsCount > 0);
}

void NewsFeedView::OnUpdateSingleItem() {
    OpenCustomItem();
    // Dropped whether or not it was found, so that a later return to the list does not look for it
    // again.
    _itemIdToOpen.reset();
}

void NewsFeedView::WillOpen() {
    Panel::WillOpen();
    list->ScrollToPos(0, false);
    if (_markReadButton)
        _markReadButton->SetActive(Provider().NewItemCount() > 0);
    if (const Control* parent = GetParent())
        Layout(parent);
}

void NewsFeedView::DidOpen() {
    Panel::DidOpen();
    OpenCustomItem();
}

void NewsFeedView::DidClose() {
    // A panel closed over an item goes back to the list, so that it opens there next time. This
    // comes before the resources are freed.
    if (Shift() != 0)
        CloseItem(true);
    Panel::DidClose();
    list->FreeResources();
    detail->FreeResources();
    // Last, since the list and the detail have to let go of their pictures before these can count
    // as unused.
    Engine::Graphics::UnloadUnusedAssets();
}

void NewsFeedView::OnLayout() {
    Panel::OnLayout();
    // The slide advances only here, after the base class has laid the panel out, as SetShift works
    // from the panel's width.
    if (_shiftAnimation.Processing())
        SetShift(_shiftAnimation.Update(Engine::Time::DeltaTime()));
    if (detailBarBackground) {
        const Engine::Vector2 size = GetSize(true);
        detailBarBackground->SetActive(size.x > size.y);
    }
}

} // namespace Orvane::Interface::NewsFeed
