/// A cover over the app's own screen, black or a picture, that fades in and out. There is at most one, and it goes
/// with its scene.
#pragma once

#include "engine/base/color.h"
#include "engine/graphics/camera_hooks.h"
#include "engine/scene/component.h"

namespace Engine {

class CameraFade final : public Component, public CameraHooks {
public:
    /// Cameras of a greater depth draw over the fade.
    static constexpr float CAMERA_DEPTH = 90;

    /// Makes the fade, or takes over the one that exists. The picture is cropped to fill the screen.
    static CameraFade& Add(float amount, TexturePtr picture = nullptr);
    static CameraFade* Current();
    static void Remove();

    /// From 0, not there, to 1, opaque.
    float Amount() const { return _amount; }
    /// With a cubic ease-in-out, in place of any fade under way, whose `onComplete` is dropped.
    void FadeTo(float amount, float seconds, std::function<void()> onComplete = {});

private:
    void OnCreate() override;
    void OnPostRender(Camera& camera) override;
    Routine Fade(float target, float seconds, std::function<void()> onComplete);

    TexturePtr _picture;
    MaterialPtr _material;
    float _amount = 0;
};

} // namespace Engine
