/*
 * Looks up body textures and surface packs, and measures how far a sphere covers the Sun. Both
 * cover routines compare angular radii seen from one point: one yields the share of the diameter
 * left in view and the place for a flare, the other the share of the disc's area that is hidden.
 * Nothing is kept between calls.
 */
#include "scene/bodies/planet_utils.h"

#include "engine/base/strings.h"
#include "engine/graphics/texture.h"
#include "loading/textures/texture_manager.h"
#include "online/packs/store_provider.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

using namespace Engine;

namespace Orvane::Skyloom::PlanetUtils {

TextureSource GetTextureName(std::string_view baseName, std::string_view kind, int blurIndex) {
    const auto platform = TexturePlatform();
    // At each level the file comes before the packaged asset, so a packaged level 2 still wins
    // over a file of level 1. A negative index finds nothing.
    for (int blur = blurIndex; blur >= 0; --blur) {
        const std::string name = fmt::format("{}/{}{:02}", kind, baseName, blur);
        const std::string file = platform.folder / name;
        if (TextureManager::Instance().FileExists(file + platform.extension))
            return {.file = file};
        if (auto packaged = Texture::Load("PlanetTextures/" + name, {.mipmaps = true, .wrap = TextureWrap::RepeatU}))
            return {.packaged = std::move(packaged)};
    }
    return {};
}

bool HasHiSurface(std::string_view planetName) {
    return Service::StoreProvider::Instance().SurfacePackFolder(planetName).has_value();
}

std::string GetHiSurfacePath(std::string_view planetName) {
    const auto folder = Service::StoreProvider::Instance().SurfacePackFolder(planetName);
    std::string name(planetName);
    name.replace(0, 1, Strings::ToUpperAscii(name.substr(0, 1)));
    // Without an installed pack a path still comes back, under the general storage folder, so it
    // is no proof that the files exist.
    return folder.value_or(Service::StoreEntry::StorageDir()) / name;
}

std::optional<SunCover> CalculateSunIntersection(float planetRadius, Vector3 planetPosition, Vector3 toSun,
                                                 Vector3 cameraPosition, float sunRadius) {
    const Vector3 toPlanet = planetPosition - cameraPosition;
    const float planetDistance = toPlanet.Magnitude();
    const float sunDistance = toSun.Magnitude();
    // A speck in front of the Sun does not dim its flares.
    if (planetDistance == 0 || planetDistance > sunDistance ||
        planetDistance / sunDistance * sunRadius > 2 * planetRadius)
        return std::nullopt;

    const float sunAngle = Mathf::Asin(sunRadius / sunDistance);
    const float planetAngle = Mathf::Asin(planetRadius / planetDistance);
    const float apart = Vector3::Angle(toSun, toPlanet) * Mathf::DEG_TO_RAD;
    if (apart > Mathf::PI / 2 || apart > sunAngle + planetAngle || sunAngle == 0)
        return std::nullopt;

    // Half way between the planet's limb and the Sun's far limb, on the line through both centres.
    const Vector3 away = (toSun.Normalized() - Vector3::Project(toSun.Normalized(), toPlanet)).Normalized();
    // Measured from the planet's centre: with angles of 0.2 for the planet, 0.3 for the Sun and
    // 0.4 between them, the limbs lie at 0.2 and 0.7, the middle at 0.45.
    const float middle = (planetAngle + apart + sunAngle) / 2;
    const Vector3 direction = toPlanet.Normalized() * std::cos(middle) + away * std::sin(middle);
    // A planet wholly on the Sun's disc leaves both sides in view, otherwise the far side counts:
    // the angles above give (0.3 + 0.4 - 0.2) / 0.6 = 0.83.
    const bool inside = sunAngle > planetAngle + apart;
    return SunCover{inside ? (sunAngle - planetAngle) / sunAngle : (sunAngle + apart - planetAngle) / (2 * sunAngle),
                    cameraPosition + direction * planetDistance};
}

float SunDiscHidden(float sunRadius, float occluderRadius, float separation) {
    const float sun = std::max(sunRadius, 1e-9f), occluder = std::max(occluderRadius, 0.0f);
    const float apart = std::abs(separation);
    if (apart >= sun + occluder)
        return 0;
    // This return and the one before it also catch a zero `apart` or `occluder`, by which the code
    // below divides.
    if (apart <= std::abs(sun - occluder))
        return occluder >= sun ? 1 : occluder * occluder / (sun * sun);
    // The lens where the discs overlap: two circular segments, one on each side of their common chord.
    const float sun2 = sun * sun, occluder2 = occluder * occluder, apart2 = apart * apart;
    const float sunAngle = std::acos(std::clamp((apart2 + sun2 - occluder2) / (2 * apart * sun), -1.0f, 1.0f));
    const float occluderAngle =
        std::acos(std::clamp((apart2 + occluder2 - sun2) / (2 * apart * occluder), -1.0f, 1.0f));
    // Heron's formula: four times the triangle of the centres and one crossing point, so half of
    // it is the kite counted twice by the sectors. Two discs of radius 1 that lie 1 apart share
    // 1.228, or 0.39 of the Sun.
    const float kite = std::sqrt(std::max((-apart + sun + occluder) * (apart + sun - occluder) *
                                              (apart - sun + occluder) * (apart + sun + occluder),
                                          0.0f));
    const float lens = sun2 * sunAngle + occluder2 * occluderAngle - 0.5f * kite;
    return std::clamp(lens / (Mathf::PI * sun2), 0.0f, 1.0f);
}

} // namespace Orvane::Skyloom::PlanetUtils
