/// Slides the two detail layers of a star's surface material in opposite directions, so that the surface seems to
/// flow. It sits on the globe's object.
#pragma once

#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace Orvane {

class DetailRotate final : public Engine::Component {
public:
    /// Seconds for one layer to slide a whole width; the sign is the direction.
    float speed1 = 180, speed2 = -180;
    /// The textures of "_DetailTex1" and "_DetailTex2" where the material has none; loaded when first enabled if empty.
    std::vector<Engine::TexturePtr> detailTextures;

    const Engine::MaterialPtr& DetailMaterial() const { return _detailMaterial; }

private:
    void OnEnable() override;
    void Update() override;
    /// Gives the material its layers, where it lacks them, and moves them on to the present time.
    void Slide();
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DetailRotate>(*this); }

    Engine::MaterialPtr _detailMaterial;
};

} // namespace Orvane
