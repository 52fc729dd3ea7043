/// Curves over time, each driving one value, and events at fixed times. Times are seconds.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Change per second on either side of the key; zero eases in and out.
    float inSlope = 0, outSlope = 0;
};

/// A cubic Hermite curve through keys in rising order of time, constant outside them.
struct AnimationCurve {
    std::vector<Keyframe> keys;

    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue) {
        return {{{startTime, startValue}, {endTime, endValue}}};
    }
    /// Through (time, value) points in rising order of time, with smooth tangents (see SmoothTangents).
    static AnimationCurve Smooth(std::span<const std::pair<float, float>> points);
    /// Holds each value until the next point's time, where it jumps. The points are in rising order of time.
    static AnimationCurve Steps(std::span<const std::pair<float, float>> points);

    /// Inserts a key, or replaces the one at that time, and gives it and its neighbours smooth tangents. A curve built
    /// this way is smooth throughout; keys with tangents of their own belong in `keys` directly.
    void AddKey(float time, float value);
    /// Gives every key a slope that keeps the curve between its neighbours' values: it passes through every key,
    /// never overshoots one, and is flat at a turning point, at a hold and at either end.
    void SmoothTangents();

    float Evaluate(float time) const;

private:
    void SmoothTangent(std::size_t index);
};

/// Sent as a message to the object that plays the clip.
struct AnimationEvent {
    float time = 0;
    std::string message;
    std::string argument;
};

class AnimationClip {
public:
    /// Wrap `apply` in Bind if its target can be destroyed while the clip plays.
    void SetCurve(AnimationCurve curve, std::function<void(float)> apply);
    void AddEvent(AnimationEvent event);

    /// The time of the last key or event, or more after ExtendTo.
    float Length() const { return _length; }
    /// A clip authored frame by frame can last longer than its last key.
    void ExtendTo(float length) { _length = std::max(_length, length); }
    /// Frames per second of the grid its keys were authored on; key times are seconds all the same.
    float FrameRate() const { return _frameRate; }
    void SetFrameRate(float frameRate) { _frameRate = frameRate; }
    /// The time of a frame of that grid.
    float FrameTime(float frame) const { return frame / _frameRate; }
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void Sample(float time) const;

private:
    struct Track {
        AnimationCurve curve;
        std::function<void(float)> apply;
    };

    std::vector<Track> _tracks;
    std::vector<AnimationEvent> _events;
    float _length = 0;
    float _frameRate = 24;
};

} // namespace Engine
