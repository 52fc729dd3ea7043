/*
 * Turns the host's events into one shared state that the rest of the program queries during the
 * frame. BeginFrame first clears what belonged to the last frame, then takes in the new events:
 * keys, typing and wheel count at once, while pointer events join a queue. The queue is applied in
 * order until an event would hide a change already made in this frame; that one and those behind
 * it stay for later. Last, the left button and the mouse position are derived from the touches, so
 * they must follow the queue.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

namespace Engine::Input {
namespace {

constexpr std::int64_t MOUSE_FINGER = -1;

struct Switch {
    bool held = false, pressed = false, released = false;

    void Set(bool down) {
        // Both marks compare with the old `held`, so it is assigned last. A down and an up within
        // one frame leave both marks set and `held` false; a repeated down marks nothing.
        pressed |= down && !held;
        released |= !down && held;
        held = down;
    }
    void BeginFrame() { pressed = released = false; }
};

using PointerEvent = std::variant<MouseEvent, FingerEvent>;

struct State {
    std::vector<Touch> touches;
    /// Pointer events that wait for a later frame.
    std::vector<PointerEvent> pending;
    std::vector<TypingEvent> typing;
    std::array<Switch, 2> buttons;
    // Indexed by the enumerator itself, so Key::Other has to stay the last one.
    std::array<Switch, std::size_t(Key::Other) + 1> keys;
    Vector2 mousePosition;
    float wheel = 0;
} state;

Switch& Of(MouseButton button) {
    return state.buttons[std::size_t(button)];
}

Switch& Of(Key key) {
    return state.keys[std::size_t(key)];
}

/// These two answer false when the event has to wait for the next frame.
bool Apply(const FingerEvent& event) {
    const auto touch = std::ranges::find(state.touches, event.id, &Touch::fingerId);
    if (touch == state.touches.end()) {
        // A move or release of an unknown finger is used up without effect; a mouse moving with no
        // button down takes this path.
        if (event.action != PointerAction::Down)
            return true;
        // A new touch beside one that has just ended would keep the left button held, and the
        // release between two quick taps would go unseen.
        if (std::ranges::count(state.touches, TouchPhase::Ended, &Touch::phase) > 0)
            return false;
        state.touches.push_back({.fingerId = event.id, .position = event.position, .pressure = event.pressure});
        return true;
    }
    // Down, move and up arriving together spread over three frames: Began, then Moved, then Ended.
    if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended)
        return false;
    // A lone finger's last movement is seen while it is still down.
    if (event.action == PointerAction::Up && touch->phase == TouchPhase::Moved && state.touches.size() == 1)
        return false;
    // Several moves in a frame add up: from 10 to 14 to 20 gives a delta of 10. The old position
    // is needed here, so it is replaced afterwards.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->pressure = event.pressure;
    if (event.action == PointerAction::Up)
        touch->phase = TouchPhase::Ended;
    else if (touch->deltaPosition != Vector2{})
        touch->phase = TouchPhase::Moved;
    return true;
}

bool Apply(const MouseEvent& event) {
    if (event.action != PointerAction::Move && event.button == MouseButton::Right) {
        Switch& right = Of(MouseButton::Right);
        // The right button makes no touch, so its own marks tell whether it has already changed in
        // this frame.
        if (right.pressed || right.released)
            return false;
        right.Set(event.action == PointerAction::Down);
    } else if (!Apply(FingerEvent{event.action, event.position, MOUSE_FINGER})) {
        return false;
    }
    state.mousePosition = event.position;
    return true;
}

/// The window may never hear of the release of what is held when it loses the focus.
void ReleaseKeys() {
    // Written directly rather than through Set, so WasReleased does not report these keys.
    for (Switch& key : state.keys)
        key.held = false;
}

// An event of no kind tested here reaches std::get, which throws unless it holds an AppEvent; a
// new kind needs its branch before that.
void Receive(const HostEvent& event) {
    if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
        state.pending.emplace_back(*mouse);
    } else if (const auto* finger = std::get_if<FingerEvent>(&event)) {
        state.pending.emplace_back(*finger);
    } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        state.wheel += wheel->notches;
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        Of(key->key).Set(key->down);
        if (key->down)
            state.typing.emplace_back(*key);
    } else if (const auto* text = std::get_if<TextEvent>(&event)) {
        state.typing.emplace_back(*text);
    } else if (std::get<AppEvent>(event) == AppEvent::FocusLost) {
        ReleaseKeys();
    }
}

void AgeTouches() {
    // Ended touches have been visible for one frame by now. They go before the loop, which would
    // otherwise turn them back into Stationary ones.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

} // namespace

std::span<const Touch> Touches() {
    // A view of the live list, to be read again after the next BeginFrame or Reset.
    return state.touches;
}

int TouchCount() {
    return int(state.touches.size());
}

Vector2 MousePosition() {
    return state.mousePosition;
}

bool IsHeld(MouseButton button) {
    return Of(button).held;
}

bool WasPressed(MouseButton button) {
    return Of(button).pressed;
}

bool WasReleased(MouseButton button) {
    return Of(button).released;
}

float Wheel() {
    return state.wheel;
}

bool IsHeld(Key key) {
    return Of(key).held;
}

bool WasPressed(Key key) {
    return Of(key).pressed;
}

bool WasReleased(Key key) {
    return Of(key).released;
}

bool AnyKey() {
    for (std::size_t i = 0; i < state.keys.size(); ++i) {
        // Relies on the four arrows standing together in Key, with Left first and Down last.
        const bool arrow = Key(i) >= Key::Left && Key(i) <= Key::Down;
        if (!arrow && (state.keys[i].held || state.keys[i].pressed))
            return true;
    }
    return false;
}

Vector2 Axes() {
    // Opposite keys cancel out: Left and Right held together give 0.
    return {float(IsHeld(Key::Right) - IsHeld(Key::Left)), float(IsHeld(Key::Up) - IsHeld(Key::Down))};
}

std::span<const TypingEvent> Typing() {
    return state.typing;
}

void Reset() {
    state = {};
}

void BeginFrame(std::span<const HostEvent> events, float deltaTime) {
    std::ranges::for_each(state.buttons, &Switch::BeginFrame);
    std::ranges::for_each(state.keys, &Switch::BeginFrame);
    state.typing.clear();
    state.wheel = 0;
    AgeTouches();

    std::ranges::for_each(events, Receive);
    auto next = state.pending.begin();
    // Stops at the first event that has to wait, even if later ones concern other fingers, so that
    // the order is kept.
    while (next != state.pending.end() && std::visit([](const auto& event) { return Apply(event); }, *next))
        ++next;
    state.pending.erase(state.pending.begin(), next);

    for (Touch& touch : state.touches)
        touch.deltaTime = deltaTime;
    // The oldest touch still down leads the mouse. With none, the position stays where it was and
    // the left button is released.
    const auto down = std::ranges::find_if(state.touches, [](const Touch& t) { return t.phase != TouchPhase::Ended; });
    if (down != state.touches.end())
        state.mousePosition = down->position;
    Of(MouseButton::Left).Set(down != state.touches.end());
}

} // namespace Engine::Input
