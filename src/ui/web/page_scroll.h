/// How far a page is scrolled, in pixels from its top: it follows a finger, and glides after a fling or the wheel.
#pragma once

namespace Orvane::Interface {

class PageScroll {
public:
    float Offset() const { return _offset; }
    float Range() const { return _range; }
    /// Whether a finger has stopped a glide, which is then no tap.
    bool WasCaught() const { return _caught; }

    void SetRange(float range);
    void JumpTo(float offset);
    void GlideTo(float offset);
    void GlideBy(float pixels);

    void Grab();
    void Drag(float pixels);
    /// Goes on at the speed of the last few frames.
    void Fling();
    void Release() { _held = false; }

    void Advance(float seconds);

private:
    float Clamped(float offset) const;

    float _offset = 0, _target = 0, _range = 0;
    /// The time in which the way to the target shrinks to 1/e.
    float _glideSeconds = 1;
    bool _held = false, _caught = false;
    float _draggedInFrame = 0, _dragSpeed = 0;
};

} // namespace Orvane::Interface
