/// The tracks that movie scripts put on the player's track timeline: each is a component of the stage object it
/// animates, follows the movie time in seconds, and writes its target only when the value changes.
#pragma once

#include "engine/effects/animation_clip.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"
#include "mathlib/animation/timeline/animation.h"
#include "mathlib/numeric/keyframes/envelopes.h"

#include <optional>

namespace Engine {
class Camera;
}

namespace Orvane::Skyloom::Movies {

/// What a bound curve drives.
enum class AnimateChannel { Alpha = 0, Red = 1, Green = 2, Blue = 3, Intensity = 4 };

/// A track that drives one channel of its target with a curve.
class AnimateComponent {
public:
    virtual ~AnimateComponent() = default;
    virtual void Bind(AnimateChannel channel, Engine::AnimationCurve curve) = 0;
};

/// Takes a value on a numbered channel every frame; movie scripts answer with it.
class AnimateGenericResponder {
public:
    virtual ~AnimateGenericResponder() = default;
    virtual void Animate(int channel, float value) = 0;
};

/// The base of the timeline's tracks: a component that the timeline holds by handle.
class MovieTrack : public Engine::Component, public Motra::IAnimationObject {
public:
    /// For Animation::Add; the track stops following once its object is gone.
    std::unique_ptr<Motra::IAnimationObject> Held() {
        return std::make_unique<Motra::HeldTrack>(Engine::Handle<Motra::IAnimationObject>(*this, *this));
    }
};

/// Switches its object on and off. It switches on only under an active parent.
class AnimateObjectActivity final : public MovieTrack {
public:
    Motra::EnvelopeBoolean envelope;

    float Length() const override { return envelope.Length(); }
    void ChangeTime(float time) override;
};

/// Drives one channel of the colour of its renderer's own material, or of a label's text. An alpha of 0 switches the
/// object off, and any alpha above it on again.
class AnimateMaterial final : public MovieTrack, public AnimateComponent {
public:
    /// Only Alpha, Red, Green and Blue; an intensity has nothing to drive on a material.
    void Bind(AnimateChannel channel, Engine::AnimationCurve curve) override;
    float Length() const override;
    void ChangeTime(float time) override;

    /// The object's own material or, on a group without a renderer, the one its parts share; null, with a log line,
    /// when there is none.
    Engine::Material* TheMaterial();

private:
    Engine::MaterialPtr GroupMaterial();

    std::optional<AnimateChannel> _channel;
    Engine::AnimationCurve _curve;
    Engine::MaterialPtr _material;
    /// What an alpha track last made of its object's switch: it writes again only when that changes, so that it never
    /// fights another track over the switch frame after frame.
    std::optional<bool> _switchedOn;
};

/// Fades its renderer's material, taken when it starts, and never switches the object.
class AnimateMaterialAlpha final : public MovieTrack {
public:
    Engine::AnimationCurve curve;

    float Length() const override;
    void ChangeTime(float time) override;

private:
    void Start() override;

    Engine::MaterialPtr _material;
};

/// The background colour of its object's camera, opaque.
class AnimateCameraClearColor final : public MovieTrack {
public:
    Engine::AnimationCurve r, g, b;

    float Length() const override;
    void ChangeTime(float time) override;
};

/// Hands the curve's value to a responder every frame, changed or not.
class AnimateGeneric final : public MovieTrack {
public:
    Engine::AnimationCurve curve;
    /// Not owned; a script on the player's object, which lives as long as the timeline.
    AnimateGenericResponder* responder = nullptr;
    int channel = 0;

    float Length() const override;
    void ChangeTime(float time) override;
};

/// Drives one colour component (0..1) or the intensity (0..8) of its object's light, taken when it starts.
class AnimateLight final : public MovieTrack, public AnimateComponent {
public:
    void Bind(AnimateChannel channel, Engine::AnimationCurve curve) override;
    float Length() const override;
    void ChangeTime(float time) override;

private:
    void Start() override;

    std::optional<AnimateChannel> _channel;
    Engine::AnimationCurve _curve;
    Engine::Handle<Engine::Light> _light;
};

/// The time of a curve's last key, or 0.
float CurveLength(const Engine::AnimationCurve& curve);

} // namespace Orvane::Skyloom::Movies
