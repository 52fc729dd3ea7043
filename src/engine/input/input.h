/// The pointer and keyboard as they stand in this frame. Positions are pixels from the bottom left.
///
/// The mouse is a finger and a finger is the mouse: the left button makes a touch, and any touch holds the left
/// button. A pointer changes state at most once a frame, so even the briefest tap is seen pressed, then released.
#pragma once

#include "engine/host/input_source.h"

#include <span>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    /// In 0..1.
    float pressure = 1;
    TouchPhase phase = TouchPhase::Began;
};

/// A key press (repeats included) or a piece of text, for text fields, which need them in order.
using TypingEvent = std::variant<KeyEvent, TextEvent>;

namespace Input {

/// Oldest first; includes those that ended in this frame.
std::span<const Touch> Touches();
int TouchCount();

Vector2 MousePosition();
bool IsHeld(MouseButton button);
bool WasPressed(MouseButton button);
bool WasReleased(MouseButton button);
/// Notches turned in this frame, positive away from the user.
float Wheel();

bool IsHeld(Key key);
bool WasPressed(Key key);
bool WasReleased(Key key);
/// Whether any key but the four arrows is held or was pressed.
bool AnyKey();
/// The arrow keys as a direction pad: each component is -1, 0 or 1.
Vector2 Axes();
std::span<const TypingEvent> Typing();

/// For the runtime.
void Reset();
void BeginFrame(std::span<const HostEvent> events, float deltaTime);

} // namespace Input
} // namespace Engine
