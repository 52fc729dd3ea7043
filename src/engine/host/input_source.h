/// The raw events that a host delivers. Positions are pixels from the bottom left of display 0.
#pragma once

#include "engine/base/geometry.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

enum class Key {
    Escape,
    Menu,
    Enter,
    Tab,
    Space,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    A,
    C,
    V,
    X,
    Z,
    LeftControl,
    Other
};
enum class MouseButton { Left, Right };
enum class PointerAction { Down, Move, Up };

struct MouseEvent {
    PointerAction action = PointerAction::Move;
    Vector2 position;
    MouseButton button = MouseButton::Left;
};

struct FingerEvent {
    PointerAction action = PointerAction::Move;
    Vector2 position;
    std::int64_t id = 0;
    float pressure = 1;
};

struct WheelEvent {
    /// Positive away from the user.
    float notches = 0;
};

struct KeyEvent {
    Key key = Key::Other;
    bool down = true;
    bool repeat = false;
    bool shift = false;
    bool control = false;
};

/// Typed UTF-8 text, or, while `composing`, the whole of what an input method has not committed yet.
struct TextEvent {
    std::string text;
    bool composing = false;
};

enum class AppEvent { Paused, Resumed, FocusGained, FocusLost, LowMemory, Quit };

using HostEvent = std::variant<MouseEvent, FingerEvent, WheelEvent, KeyEvent, TextEvent, AppEvent>;

class InputSource {
public:
    virtual ~InputSource() = default;

    /// Appends what has happened since the last call.
    virtual void Poll(std::vector<HostEvent>& events) = 0;
    /// Waits up to `seconds` for an event, leaving it to Poll, and answers whether one came. A host that cannot wait
    /// answers false at once.
    virtual bool WaitForEvent([[maybe_unused]] double seconds) { return false; }

    /// Text events arrive only between these two; `field` tells an input method where to put its window.
    virtual void StartTextInput(Rect field) = 0;
    virtual void StopTextInput() = 0;

    virtual std::string Clipboard() const = 0;
    virtual bool SetClipboard(const std::string& text) = 0;
};

} // namespace Engine
