/// Curves over time, each driving one value, and events at fixed times. Times are seconds.
#pragma once

#include <functional>
#include <string>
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

    float Evaluate(float time) const;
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

    /// The time of the last key or event.
    float Length() const { return _length; }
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
};

} // namespace Engine
