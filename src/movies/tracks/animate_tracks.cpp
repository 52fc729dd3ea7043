/*
 * Components that evaluate their curves at a given time and write the result to a scene object:
 * whether it is active, the colour of its material or label, a camera's background, a light, or a
 * responder's channel. Where a target is missing, the call changes nothing. Colours and the active
 * state are compared first and written only when they differ, lights and responders on every call.
 * A component's length is the time of its curve's last key.
 */
#include "movies/tracks/animate_tracks.h"

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom::Movies {
namespace {

/// The colour channel of a channel of the enumeration; none for the intensity.
float* ChannelOf(Color& color, AnimateChannel channel) {
    switch (channel) {
    case AnimateChannel::Alpha: return &color.a;
    case AnimateChannel::Red: return &color.r;
    case AnimateChannel::Green: return &color.g;
    case AnimateChannel::Blue: return &color.b;
    case AnimateChannel::Intensity: break;
    }
    return nullptr;
}

bool DrivesColour(AnimateChannel channel) {
    return channel != AnimateChannel::Intensity;
}

} // namespace

float CurveLength(const AnimationCurve& curve) {
    // Relies on the keys standing in rising order of time.
    return curve.keys.empty() ? 0 : curve.keys.back().time;
}

void AnimateObjectActivity::ChangeTime(float time) {
    const bool on = envelope.ValueAt(time);
    const SceneObject* parent = Object().Parent();
    // Under a parent that is itself switched off, the object is not switched on; the next call
    // tries again. Switching off is never held back.
    if (on && parent && !parent->ActiveSelf())
        return;
    if (on != Object().ActiveSelf())
        Object().SetActive(on);
}

void AnimateMaterial::Bind(AnimateChannel channel, AnimationCurve curve) {
    _curve = std::move(curve);
    if (DrivesColour(channel))
        _channel = channel;
    else
        _channel.reset();
}

float AnimateMaterial::Length() const {
    return CurveLength(_curve);
}

Material* AnimateMaterial::TheMaterial() {
    // Looked up at the first use and then kept, so a material given to the renderer later is not
    // followed.
    if (!_material) {
        if (auto* renderer = Object().GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial())
            _material = renderer->OwnMaterial();
        else
            _material = GroupMaterial();
    }
    if (!_material)
        Log::Warning("{} has no material", Object().Name());
    return _material.get();
}

MaterialPtr AnimateMaterial::GroupMaterial() {
    // A group without a renderer of its own, such as a path drawn as many dots, fades as one: the parts below it that
    // share the first part's material get one copy of it, apart from everything else that shares it.
    MaterialPtr original, copy;
    // Parts that are switched off are included, or they would show the unfaded original once
    // switched on. With materials A, A and B, the first two share one copy of A and the third
    // keeps B.
    for (MeshRenderer* part : Object().GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        if (!part->SharedMaterial())
            continue;
        if (!original) {
            original = part->SharedMaterial();
            copy = original->Clone();
        }
        if (part->SharedMaterial() == original)
            part->SetSharedMaterial(copy);
    }
    return copy;
}

void AnimateMaterial::ChangeTime(float time) {
    if (!_channel)
        return;
    const float value = Mathf::Clamp01(_curve.Evaluate(time));
    // A stage's label is drawn with the one material that all texts share: it fades by its own colour instead.
    if (auto* text = Object().GetComponent<TextMesh>()) {
        Color color = text->GetColor();
        // Bind keeps the intensity out of `_channel`, so ChannelOf returns no null here.
        if (float& channel = *ChannelOf(color, *_channel); channel != value) {
            channel = value;
            text->SetColor(color);
        }
    } else {
        Material* material = TheMaterial();
        if (!material)
            return;
        Color color = material->GetColor();
        if (float& channel = *ChannelOf(color, *_channel); channel != value) {
            channel = value;
            material->SetColor(color);
        }
    }
    // The object is switched only when alpha passes between zero and above, not on every call, so
    // what another writer sets in between stands until the next crossing.
    if (const bool on = value > 0; *_channel == AnimateChannel::Alpha && _switchedOn != on) {
        _switchedOn = on;
        if (Object().ActiveSelf() != on)
            Object().SetActive(on);
    }
}

float AnimateMaterialAlpha::Length() const {
    return CurveLength(curve);
}

// Unlike AnimateMaterial, this takes only the object's own renderer, once: before Start, or
// without a material there, ChangeTime does nothing. An alpha of 0 leaves the object active.
void AnimateMaterialAlpha::Start() {
    if (auto* renderer = Object().GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial())
        _material = renderer->OwnMaterial();
}

void AnimateMaterialAlpha::ChangeTime(float time) {
    if (!_material)
        return;
    const float value = Mathf::Clamp01(curve.Evaluate(time));
    if (Color color = _material->GetColor(); color.a != value) {
        color.a = value;
        _material->SetColor(color);
    }
}

float AnimateCameraClearColor::Length() const {
    // The longest of the three channels counts; a shorter one is still evaluated past its last
    // key.
    return std::max({CurveLength(r), CurveLength(g), CurveLength(b)});
}

void AnimateCameraClearColor::ChangeTime(float time) {
    auto* camera = Object().GetComponent<Camera>();
    if (!camera)
        return;
    const Color color{r.Evaluate(time), g.Evaluate(time), b.Evaluate(time), 1};
    const Color& now = camera->backgroundColor;
    // Alpha is left out of the comparison: a background whose other channels already match is not
    // rewritten.
    if (now.r != color.r || now.g != color.g || now.b != color.b)
        camera->backgroundColor = color;
}

float AnimateGeneric::Length() const {
    return CurveLength(curve);
}

void AnimateGeneric::ChangeTime(float time) {
    // The value goes on unclamped, so its range is the responder's matter.
    if (responder)
        responder->Animate(channel, curve.Evaluate(time));
}

void AnimateLight::Start() {
    _light = Object().GetComponent<Light>();
}

void AnimateLight::Bind(AnimateChannel channel, AnimationCurve curve) {
    _curve = std::move(curve);
    // The reverse of a material's binding: a light takes the intensity but has no alpha to drive.
    if (channel == AnimateChannel::Alpha)
        _channel.reset();
    else
        _channel = channel;
}

float AnimateLight::Length() const {
    return CurveLength(_curve);
}

void AnimateLight::ChangeTime(float time) {
    Light* light = _light.Get();
    if (!light || !_channel)
        return;
    const float value = _curve.Evaluate(time);
    // Intensity is held to 0 to 8, so a curve value of 9.5 gives 8, while a colour channel is held
    // to 0 to 1.
    if (*_channel == AnimateChannel::Intensity)
        light->intensity = std::clamp(value, 0.0f, 8.0f);
    else
        *ChannelOf(light->color, *_channel) = Mathf::Clamp01(value);
}

} // namespace Orvane::Skyloom::Movies
