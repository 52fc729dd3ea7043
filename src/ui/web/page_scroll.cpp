/*
 * Moves an offset towards a target by exponential decay, one step per Advance. The other methods
 * only choose the target and the time constant, or set both positions at once with JumpTo. While a
 * finger holds the page, Advance also measures its speed, which Fling later turns into a target.
 */
#include "ui/web/page_scroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvane::Interface {
namespace {

constexpr float WHEEL_SECONDS = 0.07f, FLING_SECONDS = 0.33f;
/// Over which the finger's speed is averaged.
constexpr float SPEED_SECONDS = 0.03f;
/// Pixels a second.
constexpr float MIN_FLING_SPEED = 120;

} // namespace

void PageScroll::SetRange(float range) {
    _range = std::max(0.0f, range);
    _offset = Clamped(_offset);
}

void PageScroll::JumpTo(float offset) {
    _offset = _target = Clamped(offset);
}

void PageScroll::GlideTo(float offset) {
    _target = Clamped(offset);
    _glideSeconds = WHEEL_SECONDS;
}

void PageScroll::GlideBy(float pixels) {
    // Notches during a wheel glide add up from its target. Any other glide is cut off where the
    // page is now.
    GlideTo((_glideSeconds == WHEEL_SECONDS ? _target : _offset) + pixels);
}

void PageScroll::Grab() {
    // Has to come before JumpTo, which wipes out the distance left. About 40 pixels or more count
    // as caught.
    _caught = _glideSeconds == FLING_SECONDS && std::abs(_target - _offset) > MIN_FLING_SPEED * FLING_SECONDS;
    _held = true;
    _draggedInFrame = _dragSpeed = 0;
    JumpTo(_offset);
}

void PageScroll::Drag(float pixels) {
    _draggedInFrame += pixels;
    JumpTo(_offset + pixels);
}

void PageScroll::Fling() {
    if (std::abs(_dragSpeed) < MIN_FLING_SPEED)
        return;
    // Decay starts at distance divided by time constant, so this distance carries the finger's
    // speed on. It may lie beyond the range; Advance then stops at the edge.
    _target = _offset + _dragSpeed * FLING_SECONDS;
    _glideSeconds = FLING_SECONDS;
}

void PageScroll::Advance(float seconds) {
    if (seconds <= 0)
        return;
    if (_held) {
        const float speed = std::exchange(_draggedInFrame, 0.0f) / seconds;
        // At 60 frames a second the old average keeps a weight of about 0.57.
        _dragSpeed = std::lerp(speed, _dragSpeed, std::exp(-seconds / SPEED_SECONDS));
    }
    const float next = std::lerp(_target, _offset, std::exp(-seconds / _glideSeconds));
    // Decay alone would never arrive, so the last half pixel is jumped.
    if (next != Clamped(next) || std::abs(_target - next) < 0.5f)
        JumpTo(_target);
    else
        _offset = next;
}

float PageScroll::Clamped(float offset) const {
    return std::clamp(offset, 0.0f, _range);
}

} // namespace Orvane::Interface
