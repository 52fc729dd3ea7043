/// Covers its camera's whole viewport with one colour, by the colour's alpha, after the camera has rendered.
/// Engine::CameraFade covers the app's own screen; this one covers the picture of one camera, such as the external
/// display's.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"

namespace Orvane {

class CameraFadeScript final : public Engine::Component, public Engine::CameraHooks {
public:
    /// Alpha is the coverage.
    Engine::Color color = Engine::Color::Clear();

    const Engine::MaterialPtr& Material() const { return _material; }
    /// Its "_Color" becomes the colour last given to it.
    void SetMaterial(Engine::MaterialPtr material);
    /// How many times the material's colour was written, which happens only when the colour changes.
    int ColorWrites() const { return _colorWrites; }

private:
    void OnPostRender(Engine::Camera& camera) override;

    Engine::MaterialPtr _material;
    Engine::Color _lastColor = Engine::Color::Clear();
    int _colorWrites = 0;
};

} // namespace Orvane
