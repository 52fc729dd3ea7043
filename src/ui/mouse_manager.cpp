/*
 * Turns a frame's pointer, touch, direction pad and wheel input into calls on the registered
 * controls. PollInput picks the source, and the first contact runs OnBegin, whose hit test chooses
 * `current`, which gets the click, and `scrolled`, which gets drags, slides and wheel. A drag too
 * long for a click hands the gesture from the first to the second, and MouseEnd closes it with
 * click, slide and end, in that order. The functions share one Dispatcher and test its handles
 * again between callbacks, since a callback may unregister a control.
 */
#include "ui/mouse_manager.h"

#include "core/device/device.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "ui/containers/clipping_panel.h"
#include "ui/panels/panel.h"

#include <algorithm>
#include <optional>

namespace Orvane::Interface::MouseManager {
namespace {

using namespace Engine;

/// Pixels a frame that the direction pad drags.
constexpr float AXIS_STEP = 50;
// A fainter control lets touches through to what lies behind it; one at exactly this alpha still
// takes them.
constexpr float MIN_HIT_ALPHA = 0.5f;

/// A value in this frame and in the one before.
template <class T>
struct Recent {
    std::optional<T> older, newer;

    // The first push leaves `older` empty, which marks a pointer that has no movement yet.
    // Resetting the pair makes the next position a first one again.
    void Push(const T& value) { older = std::exchange(newer, value); }
};

struct Dispatcher {
    std::vector<Handle<Control>> controls;
    std::vector<Handle<ClippingPanel>> panels;
    Handle<Control> current, scrolled, focus, keyboardOwner;

    Recent<Vector2> mousePos;
    Recent<FingerPair> mousePos2;
    Vector2 beginPos;
    // The greatest Travel of the gesture so far, so a drag that comes back to its start is still
    // no click.
    float maxMoveDistance = 0;
    /// False once a second finger has taken part.
    bool clickEnabled = true;
    /// Pointers in the gesture under way.
    int previousTouchCount = 0;
    bool axisDrag = false;
    /// Set by CancelGesture while a pointer was down; cleared once none is.
    bool heldUnheeded = false;
    double lastActivityTime = 0;
};

Dispatcher& State() {
    return Application::Service<Dispatcher>();
}

template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
    if (std::ranges::find(list, &item, &Handle<T>::Get) == list.end())
        list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, const T& item) {
    std::erase_if(list, [&](const Handle<T>& entry) { return !entry || entry.Get() == &item; });
}

/// A panel on its way out lets touches through to what it uncovers: its rows are not what the user aims at.
bool InClosingPanel(const Control& control) {
    for (const Control* inside = &control; inside; inside = inside->GetParent())
        if (const auto* panel = dynamic_cast<const Panel*>(inside); panel && panel->IsClosing())
            return true;
    return false;
}

/// The layers that have clipping panels, none of which holds `pos`.
LayerMask ClippedLayers(Vector2 pos) {
    LayerMask clipped = 0, open = 0;
    for (const ClippingPanel* panel : State().panels) {
        if (!panel)
            continue;
        const LayerMask layer = Layers::Bit(Layers::Find(panel->layerName));
        (panel->Object().ActiveInHierarchy() && panel->HitTest(pos) ? open : clipped) |= layer;
    }
    // One active panel that holds `pos` opens its layer, whatever the layer's other panels say. An
    // inactive panel counts as not holding it.
    return clipped & ~open;
}

void HitTest(Vector2 pos) {
    Dispatcher& state = State();
    Control* hit = ControlAt(pos);
    Control* ancestor = hit && !hit->IsScrollable() ? hit->ScrollableAncestor() : nullptr;
    // Without a scrollable ancestor the hit control takes the drags itself. A scrollable one with
    // mouse priority, such as a gliding list, takes the click from its row as well.
    state.scrolled = ancestor ? ancestor : hit;
    state.current = hit && state.scrolled->ScrollMousePriority() ? state.scrolled.Get() : hit;
}

/// Ends the gesture for the current control and begins it for the scrolled one. Any call may unregister either.
void HandOver(Vector2 pos) {
    Dispatcher& state = State();
    if (state.current)
        state.current->OnEnd();
    // Read only after OnEnd, which may have unregistered the scrolled control and so left null
    // here.
    state.current = state.scrolled;
    if (state.current)
        state.current->OnBegin(pos);
    SetFocus(state.current);
}

// For a gesture begun at (0, 0), a step from (30, 0) back to (10, 0) gives max(10, 20) = 20.
float Travel(Vector2 older, Vector2 newer) {
    return std::max(Vector2::Distance(State().beginPos, newer), Vector2::Distance(older, newer));
}

// Runs on idle frames too, where the empty positions and handles leave it nothing to do. Two
// fingers and the direction pad keep mousePos empty, so a gesture that ends with them gives
// neither click nor slide.
void MouseEnd() {
    Dispatcher& state = State();
    const auto [older, newer] = std::exchange(state.mousePos, {});
    const int pointers = std::exchange(state.previousTouchCount, 0);
    state.mousePos2 = {};
    if (Input::TouchCount() <= 1 && newer) {
        // The click comes first, because OnSlide may hand the gesture over to the scrolled
        // control.
        if (state.clickEnabled && pointers == 1)
            OnClick(state.beginPos, std::max(older ? Travel(*older, *newer) : 0, state.maxMoveDistance));
        // A press and release that came in one frame leave a single position: a touch that did not move, which
        // still ends what coasts under it, as a held one does.
        OnSlide(*newer, older ? *newer - *older : Vector2{}, Time::DeltaTime());
    }
    OnEnd();
}

void PollOnePointer() {
    Dispatcher& state = State();
    const Vector2 pos = Input::MousePosition();
    state.mousePos2 = {};
    state.mousePos.Push(pos);
    if (!state.mousePos.older) {
        // A count still at 2 means that one of two fingers was lifted: the gesture goes on with
        // its control, and clicks stay off.
        if (state.previousTouchCount == 0) {
            state.previousTouchCount = 1;
            state.clickEnabled = true;
            OnBegin(pos);
        }
    } else if (const Vector2 older = *state.mousePos.older; older != pos) {
        state.previousTouchCount = 1;
        const float moveDistance = Travel(older, pos);
        state.maxMoveDistance = std::max(state.maxMoveDistance, moveDistance);
        if (Input::IsHeld(MouseButton::Left))
            OnMove(pos, pos - older, moveDistance);
        else
            OnMoveRight(pos, pos - older);
    }
    if (Input::TouchCount() > 0 && Device::IsTouchPressureSupported())
        On3dTouch(pos, Input::Touches()[0].pressure, 1);
}

void PollTwoFingers() {
    Dispatcher& state = State();
    const Touch first = Input::Touches()[0], second = Input::Touches()[1];
    const FingerPair pos{first.position, second.position};
    // Without the old single position, a finger that stays on after the other lifts starts afresh
    // and causes no jump.
    state.mousePos = {};
    state.clickEnabled = false;
    state.mousePos2.Push(pos);
    const std::optional<FingerPair> older = state.mousePos2.older;
    // Begins at the midpoint, (200, 200) for fingers at (100, 200) and (300, 200), unless one
    // finger had already begun the gesture.
    if (std::exchange(state.previousTouchCount, 2) == 0 && !older)
        OnBegin((pos[0] + pos[1]) / 2);

    const FingerPair delta = older ? FingerPair{pos[0] - (*older)[0], pos[1] - (*older)[1]}
                                   : FingerPair{first.deltaPosition, second.deltaPosition};
    if (delta == FingerPair{})
        return;
    const auto either = [&](TouchPhase phase) { return first.phase == phase || second.phase == phase; };
    if (either(TouchPhase::Moved))
        OnMove2(pos, delta);
    // The slide gets a speed and not a distance: a delta of 10 in 0.02 seconds is 500 a second.
    if (const float seconds = std::max(first.deltaTime, second.deltaTime); seconds > 0 && either(TouchPhase::Ended))
        OnSlide2(pos, {delta[0] / seconds, delta[1] / seconds});
}

/// Answers whether the direction pad used this frame.
bool PollAxes() {
    Dispatcher& state = State();
    // A keyboard owner makes the step zero, so a drag under way ends in this frame.
    const Vector2 step = state.keyboardOwner ? Vector2::Zero() : Input::Axes() * AXIS_STEP;
    const bool pushed = step != Vector2::Zero();
    const bool wasPushed = std::exchange(state.axisDrag, pushed);
    if (pushed && !wasPushed)
        OnBegin({});
    if (pushed)
        OnMove({}, step, std::max(state.maxMoveDistance, step.Magnitude()));
    else if (wasPushed)
        MouseEnd();
    // The frame of the release counts as used, since MouseEnd has already run in it.
    return pushed || wasPushed;
}

/// During a gesture the wheel belongs to it; otherwise to whatever would be scrolled from under the pointer.
void PollWheel() {
    Dispatcher& state = State();
    const float wheel = Input::Wheel();
    if (wheel == 0)
        return;
    state.lastActivityTime = Time::RealtimeSinceStartup();
    if (state.previousTouchCount > 0 || state.axisDrag) {
        if (state.scrolled)
            state.scrolled->OnWheel(wheel);
        return;
    }
    HitTest(Input::MousePosition());
    OnWheel(wheel);
    // A wheel step is no gesture. If the handles stayed, the next idle frame would send OnEnd to a
    // control that had no OnBegin.
    state.current = state.scrolled = nullptr;
}

} // namespace

void PollInput() {
    const bool held = Input::IsHeld(MouseButton::Left) || Input::IsHeld(MouseButton::Right);
    // After a cancelled gesture the wheel is dropped too, until all buttons and fingers are up.
    if (Dispatcher& state = State(); state.heldUnheeded) {
        state.heldUnheeded = held || Input::TouchCount() > 0;
        if (state.heldUnheeded)
            return;
    }
    PollWheel();
    if (held || Input::TouchCount() > 0 || Input::AnyKey())
        State().lastActivityTime = Time::RealtimeSinceStartup();
    else if (PollAxes())
        return;

    // With more than two fingers none of these branches runs, and the gesture waits as it stands.
    if (!held)
        MouseEnd();
    else if (Input::TouchCount() < 2)
        PollOnePointer();
    else if (Input::TouchCount() == 2)
        PollTwoFingers();
}

void CancelGesture() {
    Dispatcher& state = State();
    if (state.current)
        state.current->OnEnd();
    state.current = state.scrolled = nullptr;
    state.mousePos = {};
    state.mousePos2 = {};
    state.previousTouchCount = 0;
    state.axisDrag = false;
    state.heldUnheeded =
        Input::IsHeld(MouseButton::Left) || Input::IsHeld(MouseButton::Right) || Input::TouchCount() > 0;
}

Control* CurrentControl() {
    return State().current;
}

Control* ScrolledControl() {
    return State().scrolled;
}

Control* FocusControl() {
    return State().focus;
}

Vector2 Track() {
    const Dispatcher& state = State();
    // `newer` is set whenever `older` is. A touch begun at (100, 100) and now at (130, 90) gives
    // (30, -10); a mouse without touches gives zero.
    return Input::TouchCount() == 1 && state.mousePos.older ? *state.mousePos.newer - state.beginPos : Vector2::Zero();
}

double LastActivityTime() {
    return State().lastActivityTime;
}

void Register(Control& control) {
    AddOnce(State().controls, control);
}

// A focused control still gets its OnLoseFocus here, but a current one gets no OnEnd.
void Unregister(Control& control) {
    Dispatcher& state = State();
    Remove(state.controls, control);
    if (state.current == &control)
        state.current = nullptr;
    if (state.scrolled == &control)
        state.scrolled = nullptr;
    if (state.focus == &control)
        SetFocus(nullptr);
}

// Drops the focus without calling OnLoseFocus. Clipping panels and the keyboard owner stay.
void UnregisterAll() {
    Dispatcher& state = State();
    state.controls.clear();
    state.current = state.scrolled = state.focus = nullptr;
}

void RegisterPanel(ClippingPanel& panel) {
    AddOnce(State().panels, panel);
}

void UnregisterPanel(ClippingPanel& panel) {
    Remove(State().panels, panel);
}

Control* KeyboardOwner() {
    return State().keyboardOwner;
}

void SetKeyboardOwner(Control* field) {
    State().keyboardOwner = field;
}

Control* ControlAt(Vector2 pos) {
    const LayerMask clipped = ClippedLayers(pos);
    std::vector<Control*> candidates;
    for (Control* control : State().controls)
        if (control && control->MouseControl() && control->Object().ActiveInHierarchy() &&
            control->FinalAlpha() >= MIN_HIT_ALPHA && !(clipped & Layers::Bit(control->Object().Layer())) &&
            control->HitTest(pos) && !InClosingPanel(*control))
            candidates.push_back(control);

    Control* nearest = nullptr;
    for (Control* candidate : candidates) {
        // A control that holds another candidate is left out, so a row wins over its list whatever
        // their depths. Among the rest the smallest z wins, and at equal z the one registered
        // first.
        const bool holdsAnother = std::ranges::any_of(candidates, [&](const Control* other) {
            return other != candidate && other->Object().IsChildOf(candidate->Object());
        });
        if (!holdsAnother && (!nearest || candidate->Object().Position().z < nearest->Object().Position().z))
            nearest = candidate;
    }
    return nearest;
}

// The focus changes before the callback, so OnLoseFocus finds the new one in place. A move to a
// child of the focused control is no loss and is not reported.
void SetFocus(Control* control) {
    Control* previous = std::exchange(State().focus, control);
    if (previous && !(control && control->Object().IsChildOf(previous->Object())))
        previous->OnLoseFocus();
}

void OnBegin(Vector2 pos) {
    Dispatcher& state = State();
    state.beginPos = pos;
    state.maxMoveDistance = 0;
    HitTest(pos);
    if (state.current)
        SetFocus(state.current);
    // Tested anew, since OnLoseFocus may have unregistered the control. A touch on nothing leaves
    // the focus where it was.
    if (state.current)
        state.current->OnBegin(pos);
}

void OnEnd() {
    Dispatcher& state = State();
    if (state.current)
        state.current->OnEnd();
    state.current = state.scrolled = nullptr;
}

void On3dTouch(Vector2 pos, float pressure, float maxPressure) {
    if (Control* current = CurrentControl())
        current->On3DTouch(pos, pressure, maxPressure);
}

void OnClick(Vector2 pos, float clickDistance) {
    if (Control* current = CurrentControl(); current && clickDistance < current->ClickLimit())
        current->OnClick(pos);
}

void OnMove(Vector2 pos, Vector2 deltaPos, float moveDistance) {
    const Dispatcher& state = State();
    if (state.scrolled)
        state.scrolled->OnMove(pos, deltaPos);
    // The same limit as in OnClick, seen from the other side: with a limit of 20, a travel of 19
    // can still click, and one of 20 hands over.
    if (state.scrolled && state.current && state.scrolled != state.current &&
        moveDistance >= state.current->ClickLimit())
        HandOver(pos);
}

void OnMoveRight(Vector2 pos, Vector2 deltaPos) {
    if (Control* scrolled = ScrolledControl())
        scrolled->OnMoveRight(pos, deltaPos);
}

void OnMove2(const FingerPair& pos, const FingerPair& deltaPos) {
    if (Control* current = CurrentControl())
        current->OnMove2(pos, deltaPos);
}

void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) {
    const Dispatcher& state = State();
    if (state.scrolled)
        state.scrolled->OnSlide(pos, deltaPos, deltaTime);
    // A release before any handover makes it here, so the scrolled control gets its OnBegin before
    // MouseEnd sends it OnEnd.
    if (state.scrolled && state.scrolled != state.current)
        HandOver(pos);
}

void OnSlide2(const FingerPair& pos, const FingerPair& speed) {
    if (Control* current = CurrentControl())
        current->OnSlide2(pos, speed);
}

void OnWheel(float wheel) {
    Dispatcher& state = State();
    if (state.scrolled)
        state.scrolled->OnWheel(wheel);
    // The scrolled control becomes current and takes the focus, but gets no OnBegin.
    if (state.scrolled && state.scrolled != state.current) {
        state.current = state.scrolled;
        SetFocus(state.current);
    }
}

void MakeMouseManagerParts() {
    Engine::Application::Make<Dispatcher>();
}

} // namespace Orvane::Interface::MouseManager
