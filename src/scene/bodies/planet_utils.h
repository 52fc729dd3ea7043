/// Stateless routines of the bodies.
#pragma once

#include "engine/base/vector.h"
#include "engine/graphics/assets.h"

#include <optional>
#include <string>

namespace Orvane::Skyloom::PlanetUtils {

/// One of the two is set, or neither when there is no such texture.
struct TextureSource {
    /// Without its extension, for the texture cache.
    std::string file;
    Engine::TexturePtr packaged;
};

/// The most blurred texture of a kind ("Main", "Bump") that exists at or below `blurIndex`.
TextureSource GetTextureName(std::string_view baseName, std::string_view kind, int blurIndex);

/// Whether the body's high-resolution pack is installed, and both its files are there.
bool HasHiSurface(std::string_view planetName);
/// The path of those files without their extensions.
std::string GetHiSurfacePath(std::string_view planetName);

struct SunCover {
    /// The share of the Sun's diameter that is seen; 0 or less when it is covered.
    float visible = 1;
    /// The middle of what is seen, in the scene.
    Engine::Vector3 flarePosition;
};

/// None unless a sphere hides some of the Sun. `toSun` is the Sun's position relative to the camera.
std::optional<SunCover> CalculateSunIntersection(float planetRadius, Engine::Vector3 planetPosition,
                                                 Engine::Vector3 toSun, Engine::Vector3 cameraPosition,
                                                 float sunRadius);

/// The share of the Sun's disc that a sphere hides, from the angular radii of the two and the angle between their
/// centres, all in radians: 0 with no eclipse, the ratio of the areas of the discs in an annular one, 1 in a total.
/// The body shaders compute the same for each point of a surface.
float SunDiscHidden(float sunRadius, float occluderRadius, float separation);

} // namespace Orvane::Skyloom::PlanetUtils
