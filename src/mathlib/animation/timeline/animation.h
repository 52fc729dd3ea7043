/// The keyframe library's timeline: tracks that follow a time in seconds, and commands whose events fire when an
/// advancing step passes them. Its owner drives it.
#pragma once

#include "mathlib/animation/timeline/command.h"

namespace Orvane::Motra {

class IAnimationObject {
public:
    virtual ~IAnimationObject() = default;

    /// The time of the last key.
    virtual float Length() const = 0;
    virtual void ChangeTime(float time) = 0;
};

/// A track that the timeline does not own, such as a component of a scene object, held by handle: once its owner is
/// gone it lasts 0 and follows no time.
class HeldTrack final : public IAnimationObject {
public:
    explicit HeldTrack(Engine::Handle<IAnimationObject> track) : _track(track) {}

    float Length() const override {
        const IAnimationObject* track = _track.Get();
        return track ? track->Length() : 0;
    }
    void ChangeTime(float time) override {
        if (IAnimationObject* track = _track.Get())
            track->ChangeTime(time);
    }

private:
    Engine::Handle<IAnimationObject> _track;
};

class Animation {
public:
    /// Tracks move in the order added. The length is read now.
    void Add(std::unique_ptr<IAnimationObject> object);
    float Length() const { return _length; }

    /// Setting either is not clamped and fires no event.
    float Time() const { return _time; }
    void SetTime(float time);
    /// The share of the length.
    float Position() const { return _length == 0 ? 0 : _time / _length; }
    void SetPosition(float position) { SetTime(_length * position); }

    /// Stops at the ends; answers by how much it would have passed one (negative before the start).
    float AddTime(float deltaTime);
    /// Wraps at the ends; answers how often. The events of cycles skipped whole do not fire.
    int AddTimeCycle(float deltaTime);

    std::vector<Command> Commands;

private:
    void MoveAnimationObjects(float time);
    /// Fires the events between two times, and goes on from the second.
    void ChangePosition(float from, float to);

    std::vector<std::unique_ptr<IAnimationObject>> _animationObjects;
    float _length = 0;
    float _time = 0;
    /// Where the last step ended; none after a jump.
    std::optional<float> _previousTime;
};

} // namespace Orvane::Motra
