/// A scrolling list of rows in sections with sticky headers. It holds no content: it asks its subclass for the sizes
/// once for each change of content, and for a row's control when that comes into view. All lengths are points.
#pragma once

#include "ui/containers/clipping_panel.h"
#include "ui/lists/list_offsets.h"

#include <map>

namespace Orvane::Interface {

/// What a list asks about its content.
class IListControl {
public:
    virtual int SectionCount() { return 1; }
    virtual int ItemCount(int /*section*/) { return 0; }
    /// May answer null. The list adopts, activates and places the control, along its axis only.
    virtual Control* CreateHeader(int /*section*/) { return nullptr; }
    virtual Control* CreateItem(int /*section*/, int /*index*/) { return nullptr; }
    /// The control has left the view and is inactive. Answer false to keep it for reuse.
    virtual bool WillHeaderDestroy(Control& /*control*/, int /*section*/) { return true; }
    virtual bool WillItemDestroy(Control& /*control*/, int /*section*/, int /*index*/) { return true; }
    virtual float GetHeaderSpace(int /*section*/) { return 0; }
    virtual float GetItemSpace(int /*section*/, int /*index*/) { return 0; }
    /// For the taps that no row takes itself.
    virtual void OnItemClick(int /*section*/, int /*index*/) {}
    virtual void OnHeaderClick(int /*section*/) {}
    virtual void OnBesideClick() {}

protected:
    ~IListControl() = default;
};

class ListControl : public Control, public IListControl {
public:
    /// The scroll axis: 1 is vertical, 0 horizontal.
    int Dimension = 1;
    /// Empty room at the two ends; rows scroll through it.
    float minInset = 0, maxInset = 0;
    /// Glides end on the edge of a row.
    bool discreteMagnet = true;
    bool useWholePixelDisplacement = false;
    /// Without one, the first layout makes a child that clips the layer `clippingLayer`.
    Handle<ClippingPanel> clippingPanel;
    std::string clippingLayer = "List";

    /// The offset of the content at the start of the window.
    double ScrollPosition() const { return scrollPosition; }
    double TotalSpace() const { return _offsetsValid ? _offsets.Total() : 0; }
    /// The window: the list's length without its insets.
    float InsetedSize() const;
    bool CanScrollContent() const { return TotalSpace() > InsetedSize(); }
    double ClampPos(double pos) const;
    const ListOffsets& Offsets() const { return _offsets; }
    /// Where a header is drawn, from the start of the window.
    float HeaderPos(int section) const;

    bool IsLastItemInSection(int section, int index) { return ItemCount(section) == index + 1; }
    /// Null unless the row is in view.
    Control* GetItem(int section, int index) const;
    /// (0, 0) when no row is in view.
    ListIndex FirstVisibleItem() const;
    void UpdateVisibleItems(const std::function<void(Control&, ListIndex)>& action) const;

    void CalculateOffsets();
    /// Hands back the rows from that one on, and their headers; the next layout asks for everything again.
    virtual void ResetContent(int fromSection, int fromItem);
    virtual void ResetContent() { ResetContent(0, 0); }
    /// For a change of sizes only: the rows stay, and the first one in view keeps its place.
    void SimpleResetContent() { _offsetsValid = false; }

    void ScrollToPos(double newPos, bool animated, bool discrete = false);
    void ScrollBySpace(float space, bool discrete) { ScrollToPos(scrollPosition + space, true, discrete); }
    /// Puts the row just below its header.
    void ScrollToItem(int section, int index, bool animated);
    void StopScrolling();
    /// Where the present speed would bring the list to rest.
    virtual double TargetPos(bool discrete);

    bool IsScrollable() const override { return true; }
    /// While the list glides, a touch is for it and not for a row.
    bool ScrollMousePriority() const override { return std::abs(scrollPosition - targetPosition) > 1; }
    void OnClick(Vector2 pos) override;
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) override;
    void OnWheel(float wheel) override;
    void OnDisableImplOrvane() override { StopScrolling(); }

protected:
    void Update() override;
    void OnLayout() override;

    /// A speed v comes to rest v / SCROLL_FRICTION further on.
    static constexpr double SCROLL_FRICTION = 2;
    double scrollPosition = 0, targetPosition = 0;
    /// Points a second, positive towards later content.
    double scrollSpeed = 0;

private:
    float Along(Vector2 vector) const { return Dimension == 0 ? vector.x : vector.y; }
    /// A movement of the pointer as one of the scroll position.
    float ScrollDelta(Vector2 deltaPos) const;
    double MaxPos() const;
    void EnsureOffsets();
    void GlideTo(double target);
    void Glide();

    void RemoveHeadersAndItems(const std::function<bool(int)>& headerGoes,
                               const std::function<bool(ListIndex)>& itemGoes);
    void Cull();
    void PlaceHeaders();
    void PlaceItems();
    void Adopt(Control* control);
    void Place(Control* control, double offset, float space) const;

    ListOffsets _offsets;
    bool _offsetsValid = false;
    /// An entry is null where the subclass gave no control.
    std::map<int, Handle<Control>> _visibleHeaders;
    std::map<ListIndex, Handle<Control>> _visibleItems;

    /// Where and when the glide, or the last step of the drag, began. No time means that the list rests.
    double _releasePosition = 0;
    std::optional<double> _releaseTime;
};

} // namespace Orvane::Interface
