/// The base of every interface element, and of the scenes' full-screen input surfaces.
///
/// The tree of controls is the tree of scene objects, at most one control to an object. Whoever owns a root calls
/// Layout(nullptr) on it once a frame. Design figures are points; results are device pixels, with the origin at the
/// screen's centre and y up. Pointer positions are pixels from the screen's bottom-left corner.
#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/scene_object.h"

#include <array>

namespace Orvane::Interface {

using Engine::Color;
using Engine::Event;
using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;

/// One value for each of two fingers.
using FingerPair = std::array<Vector2, 2>;

class Control : public Engine::Component {
public:
    /// How a control is attached to its parent along one axis.
    enum anchor { // NOLINT(readability-identifier-naming): the toolkit names it so throughout
        /// BorderMin from the left or bottom edge.
        MIN_SIDE,
        /// BorderMax from the right or top edge.
        MAX_SIDE,
        /// Stretched between both borders.
        BOTH_SIDE,
        /// Shifted from the centre by half the difference of the borders.
        CENTER,
        /// Like MIN_SIDE, with size and border multiplied by the parent's GetRatio.
        RATIO
    };
    /// Which of the two app-wide pixel scales applies.
    enum class RelativeScale { small = -1, as_parent = 0, big = 1 };

    /// For x, then y.
    std::array<anchor, 2> Anchor{CENTER, CENTER};
    Vector2 DesignSize;
    /// The reference of GetRatio and keepProportions; when zero, taken from DesignSize as the control is enabled.
    Vector2 InitialSize;
    /// Left and bottom.
    Vector2 BorderMin;
    /// Right and top.
    Vector2 BorderMax;
    bool keepProportions = false;
    /// Puts the centre on a whole pixel.
    bool roundPixel = false;
    float alpha = 1;
    RelativeScale relativeScale = RelativeScale::as_parent;
    /// When not zero, replaces the app-wide pixel scale.
    float forcedScale = 0;
    /// The travel that turns a press into a drag, in hundredths of an inch.
    float MoveSensitivity = 20;

    /// The results of the last layout, in pixels.
    Vector2 size, position;

    /// The control on an object; null for none, and for no object.
    static Control* Of(const SceneObject* object) { return object ? object->GetComponent<Control>() : nullptr; }
    Control* GetParent() const { return Of(Object().Parent()); }
    /// The component of a child, or of a descendant by "a/b/c".
    template <class T>
    T* GetChild(std::string_view path) const {
        return Object().FindComponent<T>(path);
    }
    /// The component of the nearest descendant of that name.
    template <class T>
    T* GetChildRecursively(std::string_view name) const {
        const SceneObject* object = FindNearestDescendant(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    /// A control that this switches on is laid out at once.
    void SetActive(bool active);
    bool IsActive() const { return Object().ActiveSelf(); }

    /// The product of this control's alpha and its ancestors', as of the last layout.
    float FinalAlpha() const { return _finalAlpha; }
    /// 0 for the small pixel scale, 1 for the big one.
    int ScaleType() const;
    /// Pixels to a point.
    float PixelScale() const;

    /// Whether the control takes pointer input.
    bool MouseControl() const { return _mouseControl; }
    virtual void SetMouseControl(bool takesInput);

    /// Places this control inside `parent` (the whole screen for null), then its active children. A subtree that is
    /// and was fully transparent is skipped.
    virtual void Layout(const Control* parent);
    Vector2 GetPosition() const { return position; }
    virtual Vector2 GetSize(bool inPoints = false) const;
    /// The laid-out rectangle in pixels from the screen's bottom-left corner.
    Engine::Rect ScreenRect() const;
    /// How far the control is stretched from InitialSize.
    Vector2 GetRatio() const;
    Vector2 GetExpectedSize(Vector2 parentSize, Vector2 parentRatio, bool inPoints) const;
    Vector2 GetExpectedSize(const Control& parent, bool inPoints) const;
    /// The size that shows every active descendant at its design size, borders included.
    Vector2 GetSufficientSize(bool includeSelf, bool inPoints) const;

    /// The nearest length in points that is a whole number of pixels.
    float WholePixel(double points) const;
    Vector2 WholeVector(Vector2 points) const { return {WholePixel(points.x), WholePixel(points.y)}; }
    /// A length in points, above the given one, that is an even number of pixels.
    float EvenSize(float points) const { return 2 * WholePixel(points / 2 + 0.5); }

    /// The left and bottom edges are inside, the right and top ones outside.
    static bool InRect(Vector2 centre, Vector2 size, Vector2 screenPos);
    virtual bool HitTest(Vector2 pos) const { return InRect(position, size, pos); }
    /// Whether the control takes the drags that begin on it or on its descendants.
    virtual bool IsScrollable() const { return false; }
    /// Whether a scrollable control also takes the taps of its descendants.
    virtual bool ScrollMousePriority() const { return false; }
    /// The travel in pixels from which a press is no tap.
    virtual float ClickLimit() const;

    /// MouseManager calls these.
    virtual void OnBegin(Vector2 /*pos*/) {}
    virtual void OnEnd() {}
    virtual void On3DTouch(Vector2 /*pos*/, float /*pressure*/, float /*maxPressure*/) {}
    virtual void OnClick(Vector2 /*pos*/) {}
    virtual void OnMove(Vector2 /*pos*/, Vector2 /*deltaPos*/) {}
    virtual void OnMoveRight(Vector2 /*pos*/, Vector2 /*deltaPos*/) {}
    virtual void OnMove2(const FingerPair& /*pos*/, const FingerPair& /*deltaPos*/) {}
    /// The release of one pointer, with its last step.
    virtual void OnSlide(Vector2 /*pos*/, Vector2 /*deltaPos*/, float /*deltaTime*/) {}
    /// The release of two fingers; speeds are pixels a second.
    virtual void OnSlide2(const FingerPair& /*pos*/, const FingerPair& /*speed*/) {}
    /// Notches, positive away from the user.
    virtual void OnWheel(float /*wheel*/) {}
    virtual void OnLoseFocus() {}

    /// Override these two in place of OnEnable and OnDisable.
    virtual void OnEnableImplOrvane() {}
    virtual void OnDisableImplOrvane() {}

    /// The nearest ancestor that takes drags, through an unbroken line of controls.
    Control* ScrollableAncestor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Runs when this control has been placed and its children have not.
    virtual void OnLayout() {}
    /// For a control that takes drags but has no use for the wheel.
    void PassWheelToAncestor(float wheel) const;

private:
    Vector2 OffsetInParent(Vector2 parentSize, Vector2 parentRatio) const;
    void PlaceObject(bool hasParent);
    SceneObject* FindNearestDescendant(std::string_view name) const;

    float _finalAlpha = 1;
    int _finalScaleType = 1;
    bool _mouseControl = false;
    /// What layout last wrote to the object, so that a still control leaves the transform alone.
    Vector2 _localPosition{Engine::Mathf::INFINITE, Engine::Mathf::INFINITE};
    Handle<SceneObject> _placedUnder;
};

using enum Control::anchor;

} // namespace Orvane::Interface
