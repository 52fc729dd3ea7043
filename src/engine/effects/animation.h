/// Plays named clips, one on each layer. They advance after all Update hooks and before the other LateUpdate hooks.
#pragma once

#include "engine/effects/animation_clip.h"
#include "engine/scene/component.h"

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

class Animation final : public Component {
public:
    /// Replaces an earlier clip of that name, stopped and rewound.
    AnimationState& AddClip(const std::string& name, AnimationClip clip);
    /// Null for an unknown name.
    AnimationState* State(std::string_view name);

    /// Goes on from the clip's present time, and stops the other clips of its layer.
    void Play(std::string_view name);
    /// Also rewinds.
    void Stop(std::string_view name);
    /// Applies the playing clips at their present times.
    void Sample() const;

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

private:
    int Priority() const override { return -1000; }
    void LateUpdate() override;
    static void Advance(AnimationState& state, std::vector<AnimationEvent>& passed);

    std::map<std::string, AnimationState, std::less<>> _states;
};

} // namespace Engine
