/// An endless carousel whose items sit along a curve. A subclass gives the curve, over a progress from 0 to 1, and
/// makes the items as they come into view. It glides on after a drag and rests on a whole item.
#pragma once

#include "ui/control.h"

#include <map>

namespace Orvane::Interface {

class ICurveRoll {
public:
    virtual Control* CreateItem(int /*index*/) { return nullptr; }
    /// Answer false to keep the control.
    virtual bool WillItemDestroy(Control& /*control*/, int /*index*/) { return true; }
    virtual void OnItemClick(int /*index*/) {}
    /// An item's centre, from the roll's bottom-left corner, and its size; in points.
    virtual Vector2 CurveOffset(float /*progress*/) const { return {}; }
    virtual Vector2 CurveSize(float /*progress*/) const { return {}; }

protected:
    ~ICurveRoll() = default;
};

/// An item that is told its place on the curve at every layout.
class ICurveRollItem {
public:
    virtual void VisualProgressDidChanged(float visualProgress) = 0;

protected:
    ~ICurveRollItem() = default;
};

class CurveRoll : public Control, public ICurveRoll {
public:
    int VisibleCount = 5;
    /// How far from the items a touch still hits, in points.
    float ColliderMargin = 20;

    /// The index at the start of the curve.
    float ScrollPosition() const { return _scrollPosition; }
    /// The item at which the present motion ends.
    float TargetPos() const;
    void ScrollToItem(int index, bool animated);
    void StopScrolling();
    Control* GetItem(int index) const;
    void ResetContent();

    /// Both take a screen position; the distance is in pixels, from the edge of an item there.
    float NearestProgress(Vector2 pos) const;
    float DistanceToCurve(Vector2 pos) const;

    bool IsScrollable() const override { return true; }
    bool HitTest(Vector2 pos) const override;
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) override;
    void OnClick(Vector2 pos) override;
    void OnDisableImplOrvane() override { StopScrolling(); }

protected:
    void Update() override;
    void OnLayout() override;

private:
    Vector2 ScreenPointAt(float progress) const;
    float ItemsDragged(Vector2 pos, Vector2 deltaPos) const;
    void SaveReleaseState();
    void GlideTo(float target);
    void Remove(int index);

    std::map<int, Handle<Control>> _visibleItems;
    /// In items, and items a second.
    float _scrollPosition = 0, _scrollSpeed = 0, _releasePosition = 0, _releaseSpeed = 0;
    /// Since the release; none at rest.
    std::optional<float> _scrollTime;
};

} // namespace Orvane::Interface
