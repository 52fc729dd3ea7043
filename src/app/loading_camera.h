/// The loading screen: a picture and the logo, drawn by a camera of their own over everything else.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"

namespace Orvane::Skyloom {

class LoadingCamera final : public Engine::Component, public Engine::CameraHooks {
public:
    static constexpr std::string_view TEMPLATE = "LoadingScreen/LoadingCamera";

    static void RegisterTemplate();

    /// Below 1 the scene shows through.
    void SetAlpha(float alpha);

    void OnPostRender(Engine::Camera& camera) override;

private:
    Engine::MaterialPtr _material = Engine::Material::Create("Unlit/Transparent");
    // Shown once, at start-up: cached, the picture's 8 MB would stay until the scene changes.
    Engine::TexturePtr _background = Engine::Texture::LoadUncached("InterfaceTextures/Sunrise");
    Engine::TexturePtr _logo = Engine::Texture::LoadUncached("InterfaceTextures/Logo", {.mipmaps = true});
};

} // namespace Orvane::Skyloom
