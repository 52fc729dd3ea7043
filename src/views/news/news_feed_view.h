/// The news panel: a bar with the title, back and mark-all-read over the list of entries (title, date, thumbnail and
/// a dot while unread). A tapped row is marked read, and the list slides out to the left as the entry's detail slides
/// in from the right; back slides it out again, and back once more closes the panel. The panel can also be asked to
/// open one entry by its short id, which is fetched on its own when the feed lacks it. The news feed must have been
/// started (NewsFeedProvider::Init) before the panel is made. Main thread only.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "online/news/news_feed_provider.h"
#include "ui/controls/navigation_bar.h"
#include "ui/lists/list_control.h"
#include "ui/lists/list_item.h"
#include "ui/panels/panel.h"
#include "views/news/news_feed_detail_view.h"

namespace Orvane::Interface::NewsFeed {

class NewsFeedList final : public ListControl {
public:
    /// In points.
    static constexpr float ROW_HEIGHT = 64;
    /// The narrowest thumbnail, in points at the big pixel scale.
    static constexpr int THUMB_WIDTH = 102;

    /// A ListItem with the child "Dot", and a NewsFeedPicture for the row's thumbnail.
    std::string ItemPrefab, PicturePrefab;
    Event<const NewsFeedItem&> OnSelectItem;

    void OnUpdateItems() { ResetContent(); }
    void FreeResources() { ResetContent(); }
    void OnReadItems(int count);

    int ItemCount(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control& control, int section, int index) override;
    float GetItemSpace(int /*section*/, int /*index*/) override { return ROW_HEIGHT; }

protected:
    void OnCreate() override;
    void OnEnableImplOrvane() override { ResetContent(); }

private:
    void OnListItemClicked(ListItem& row, int index);
    void OnOrientationChanged();

    Engine::Connection _orientation;
};

class NewsFeedView final : public Panel {
public:
    using NewsFeedProvider = Service::NewsFeed::NewsFeedProvider;
    /// After "Prefabs/Interface/".
    static constexpr const char* TEMPLATE = "NewsFeed/NewsFeedView";
    static void RegisterTemplates();

    Handle<NavigationBar> bar;
    Handle<NewsFeedList> list;
    Handle<NavigationBar> detailBar;
    Handle<Control> detailBarBackground;
    Handle<NewsFeedDetailView> detail;

    /// 0 with the list shown, 1 with the detail in, as a share of the panel's width.
    float Shift() const;
    void SetShift(float value);
    bool IsItemOpened() const { return Shift() != 0; }
    const std::optional<std::string>& ItemIdToOpen() const { return _itemIdToOpen; }
    /// Opens the entry of that short id now or once the panel is open, fetching it when the feed lacks it.
    void SetItemIdToOpen(std::optional<std::string> id);
    const std::optional<std::string>& LastOpenedId() const { return _lastOpenedId; }

    void OnSelectItem(const NewsFeedItem& item);
    void CloseItem(bool immediately);
    void CloseCurrent();
    void OpenCustomItem();
    void OnShiftAnimationFinished();
    void OnUpdateItems();
    void OnUpdateNewItems(int newItemsCount);
    void OnUpdateSingleItem();

    void OnBackButtonPressed() override { CloseCurrent(); }
    Button* MarkReadButton() const { return _markReadButton; }

protected:
    void OnCreate() override;
    void OnLayout() override;
    void WillOpen() override;
    void DidOpen() override;
    void DidClose() override;

private:
    /// The list and its bar, and the detail and its bar.
    std::array<Control*, 2> ListSide() const;
    std::array<Control*, 2> DetailSide() const;

    Handle<SpriteText> _title, _detailTitle;
    MathLib::AnimatedFloat _shiftAnimation;
    Handle<Button> _markReadButton;
    std::optional<std::string> _itemIdToOpen, _lastOpenedId;
};

} // namespace Orvane::Interface::NewsFeed
