/// The light and air that every camera draws with: fog, ambient light, the sky box, and the light-map slots.
/// A scene of its own applies its settings while it is open and puts back the ones it found. Main thread only.
#pragma once

#include "engine/base/color.h"
#include "engine/graphics/assets.h"

#include <vector>

namespace Engine {

/// The fog's share of a colour `d` units from the camera: linear from the start to the end distance; 1 − e^(−density
/// d) or 1 − e^(−(density d)²).
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f, fogStartDistance = 0, fogEndDistance = 300;
    /// The same as Light::Ambient.
    Color ambientLight = Color::Black();
    /// Kept for the halos and lens flares of a scene's lights, which nothing here draws.
    float haloStrength = 0.5f, flareStrength = 1;
    /// Drawn behind everything by the cameras that clear to the sky box; none leaves their background colour.
    MaterialPtr skybox;

    /// What is in effect now.
    static RenderSettings Current();
    static void Apply(const RenderSettings& settings);

    bool operator==(const RenderSettings&) const = default;
};

/// The baked light maps: a renderer with a light-map index draws with the texture in that slot, multiplying its
/// light by it (see Renderer::SetLightmap). A renderer whose slot is empty draws as if it had none.
namespace Lightmaps {

void Set(std::vector<TexturePtr> maps);
const std::vector<TexturePtr>& All();
void Clear();

} // namespace Lightmaps
} // namespace Engine
