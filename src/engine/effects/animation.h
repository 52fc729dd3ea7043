/// Plays named clips, one on each layer. They advance after all Update hooks and before the other LateUpdate hooks.
#pragma once

#include "engine/effects/animation_clip.h"
#include "engine/scene/component.h"

#include <deque>
#include <map>

namespace Engine {

enum class WrapMode {
    /// Stops and rewinds on reaching either end, leaving the values of that end.
    Once,
    Loop,
    /// Holds the last values and counts as playing until it is stopped.
    ClampForever,
};

struct AnimationState {
    AnimationClip clip;
    WrapMode wrapMode = WrapMode::Once;
    int layer = 0;
    /// Negative plays backwards, without events.
    float speed = 1;
    float time = 0;
    bool playing = false;

    float NormalizedTime() const { return clip.Length() > 0 ? time / clip.Length() : 0; }
    void SetNormalizedTime(float share) { time = share * clip.Length(); }
};

enum class QueueMode {
    /// Stops and rewinds every clip, forgets the queue, and plays this one from its start.
    PlayNow,
    /// Plays it from its start once no clip plays any more: at once, or after those before it.
    CompleteOthers,
};

class Animation final : public Component {
public:
    using States = std::map<std::string, AnimationState, std::less<>>;

    /// Replaces an earlier clip of that name, stopped and rewound.
    AnimationState& AddClip(const std::string& name, AnimationClip clip);
    /// Null for an unknown name.
    AnimationState* State(std::string_view name);

    /// Goes on from the clip's present time, and stops the other clips of its layer.
    void Play(std::string_view name);
    /// Also rewinds.
    void Stop(std::string_view name);
    /// Every clip goes on from its present time, whatever its layer.
    void PlayAll();
    /// Stops where it is, without rewinding, so that Play goes on from there.
    void Pause(std::string_view name);
    void PauseAll();
    /// Moves every clip to that time, or to that share of its length, clamped to the clip; playing or not.
    void SeekAll(float seconds);
    void SeekAllNormalized(float share);
    /// For a chain of clips, one after another. A clip that loops or clamps never ends, so none after it starts.
    void PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    /// Applies the playing clips at their present times.
    void Sample() const;
    /// Applies one clip at its present time, playing or not.
    void Sample(std::string_view name) const;

    const States& AllStates() const { return _states; }
    States& AllStates() { return _states; }

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

private:
    int Priority() const override { return -1000; }
    void LateUpdate() override;
    static void Advance(AnimationState& state, std::vector<AnimationEvent>& passed);
    void StartQueued();

    States _states;
    /// Names of the clips that wait for the others to end, first first.
    std::deque<std::string> _queue;
};

} // namespace Engine
