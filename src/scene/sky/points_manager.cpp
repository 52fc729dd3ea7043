#include "scene/sky/points_manager.h"

#include "astronomy/astro_constants.h"
#include "core/device/features_availability.h"
#include "core/utils/pixel_scale.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resources.h"
#include "render/galaxy_model.h"
#include "scene/bodies/atlas/binary_records.h"

using namespace Engine;
using namespace Orvane::Astronomy;

namespace Orvane::Skyloom {
namespace {

using Cloud = PointsManager::Cloud;

constexpr float FAR_SKY_SCALE = GalaxyModel::FAR_SKY_SCALE;
constexpr std::size_t RECORD_BYTES = 28;

struct Belt {
    int count;
    float radius;
    /// Half its width over its radius, its thickness relative to that, and the size of its points.
    float spread, height, size;
};

constexpr Belt ASTEROID_BELT{350, AstroConstants::ASTEROID_BELT_RADIUS, 0.25f, 2.1f, 500};
constexpr Belt KUIPER_BELT{400, AstroConstants::KUIPER_BELT_RADIUS, 0.45f, 2, 5000};

void Append(GLPointsData& cloud, Vector3 point, ColorByte color, float size) {
    cloud.Points.push_back(point);
    cloud.Colors.push_back(color);
    cloud.Sizes.push_back(size);
}

ColorByte RandomGrey(float alpha) {
    const float grey = Random::Shared().Range(0.3f, 0.55f);
    return {grey, grey, grey, alpha};
}

Cloud Publish(Cloud cloud, std::string name, const GLPointsParams& params, GLPointsList& list) {
    cloud->name = std::move(name);
    cloud->Params = params;
    cloud->Active = true;
    cloud->UpdateVBO();
    list.push_back(cloud);
    return cloud;
}

Cloud LoadBinaryPoints(std::string_view name, Quaternion rotation, float scale) {
    Cloud cloud = PointsManager::ReadBinaryPoints(StreamingAssets::LoadBytes(name).value_or(Bytes()), rotation, scale);
    // The first point of each file is hidden: the stars' is the Sun's place, where the Sun itself is drawn.
    if (cloud)
        cloud->Colors.front() = {};
    else
        Log::Error("The point file {} is missing or damaged", name);
    return cloud;
}

/// Swells the middle of the galaxy into a bulge, and enlarges its points there.
void HiperbolateMilkyWayParticles(GLPointsData& galaxy) {
    const Quaternion toScene = AstroConstants::GalaxyRotation();
    for (std::size_t i = 0; i < galaxy.Points.size(); ++i) {
        const float fromCentre = std::max(Vector3::Distance(galaxy.Points[i], GalaxyModel::SunPos()) / 7e14f, 1e-5f);
        Vector3 point = Quaternion::Inverse(toScene) * galaxy.Points[i];
        point.y /= Mathf::Clamp(fromCentre * 190, 0.4f, 1);
        galaxy.Points[i] = toScene * point * FAR_SKY_SCALE;
        galaxy.Sizes[i] /= fromCentre;
        galaxy.Colors[i].a = std::uint8_t(galaxy.Colors[i].a * 4 / 5);
    }
    galaxy.Points.back() = {};
}

/// One point at a random place in each of many patches of equal area that tile the disc.
Cloud GenerateGalaxyFogPoints() {
    const bool many = FeaturesAvailability::AllowManyGalaxyPoints();
    const float ringWidth = many ? 0.06f : 0.12f;
    const std::size_t maxPoints = many ? 400 : 10;
    Random& random = Random::Shared();
    auto fog = std::make_shared<GLPointsData>();
    for (int ring = 0; float(ring + 1) * ringWidth <= 1; ++ring) {
        const int sectors = 2 * ring + 1;
        for (int sector = 0; sector < sectors && fog->Points.size() < maxPoints; ++sector) {
            const float radius = (float(ring) + random.Value()) * ringWidth * 8e12f;
            const float angle = (float(sector) + random.Value()) / float(sectors) * 2 * Mathf::PI;
            const Vector3 offset =
                AstroConstants::GalaxyRotation() * Vector3{std::cos(angle), 0, std::sin(angle)} * radius;
            Append(*fog, (GalaxyModel::SunPos() + offset) * FAR_SKY_SCALE, RandomGrey(0.1f),
                   std::min(8e24f / std::max(radius, 1.0f), 3e12f));
        }
    }
    return fog;
}

/// Crowded towards the middle radius, and thickest there.
Cloud GenerateBelt(const Belt& belt) {
    Random& random = Random::Shared();
    auto cloud = std::make_shared<GLPointsData>();
    for (int i = 0; i < belt.count; ++i) {
        const float angle = random.Range(0.0f, 2 * Mathf::PI);
        const float across = random.Range(-0.5f, 0.5f);
        const float radius = belt.radius * (1 + belt.spread * 8 * across * across * across);
        const float height =
            belt.radius * belt.spread * (0.25f - across * across) * random.Range(-0.5f, 0.5f) * belt.height;
        const ColorByte color = RandomGrey(1);
        Append(*cloud, {radius * std::cos(angle), height, radius * std::sin(angle)}, color,
               random.Range(0.1f, 1.1f) * belt.size);
    }
    return cloud;
}

} // namespace

PointsManager::Config PointsManager::Config::GetPointSettings() {
    const float s = Utils::PixelScale(1);
    return {.GalaParams{4 * s, 128 * s, 10, 8 * s, 4e-13f},
            .GalaxyFogParams{8 * s, 256 * s, 10, 32 * s, 8e-13f},
            .StarParams{5 * s, 32 * s, AstroConstants::GALA_STAR_TO_SCREEN_COEF, 8 * s, 2e-13f},
            .AsteroidParams{2 * s, 6 * s, 10, 2 * s, 4e7f},
            .KuiperParams{2 * s, 6 * s, 10, 2 * s, 4e7f}};
}

Cloud PointsManager::ReadBinaryPoints(std::span<const std::uint8_t> file, Quaternion rotation, float scale) {
    Space::Planets::RecordReader reader(file);
    const int count = file.size() < sizeof(std::int32_t) ? 0 : reader.ReadInt();
    if (count < 1 || std::size_t(count) > (file.size() - sizeof(std::int32_t)) / RECORD_BYTES)
        return nullptr;
    auto cloud = std::make_shared<GLPointsData>();
    for (int i = 0; i < count; ++i) {
        const Vector3 point = rotation * (reader.ReadVector() * scale);
        const Vector3 color = reader.ReadVector();
        const float size = reader.ReadFloat();
        if (!std::isfinite(point.Magnitude() + color.Magnitude() + size))
            return nullptr;
        Append(*cloud, point, {color.x, color.y, color.z, 1}, size);
    }
    return cloud;
}

void PointsManager::LoadStars() {
    if (Cloud stars = LoadBinaryPoints("Stars.dat", AstroConstants::GalaToScreen(), 10 * FAR_SKY_SCALE)) {
        starsPointsData = Publish(std::move(stars), "_starsPointsData", _config.StarParams, AllPoints1);
    }
}

void PointsManager::LoadGala() {
    if (Cloud galaxy = LoadBinaryPoints("GalaPoints.dat", AstroConstants::GalaxyRotation(), 1)) {
        // Its hidden first point is left out, since a software driver would send the whole part of the cloud that
        // held an unseen point down its slower clipping path.
        galaxy->Points.erase(galaxy->Points.begin());
        galaxy->Colors.erase(galaxy->Colors.begin());
        galaxy->Sizes.erase(galaxy->Sizes.begin());
        HiperbolateMilkyWayParticles(*galaxy);
        galaxyPointsData = Publish(std::move(galaxy), "_galaxyPointsData", _config.GalaParams, AllPoints1);
    }
    galaxyFogPointsData =
        Publish(GenerateGalaxyFogPoints(), "_galaxyFogPointsData", _config.GalaxyFogParams, AllPoints1);
}

void PointsManager::LoadBelts() {
    asteroidPointsData1 = Publish(GenerateBelt(ASTEROID_BELT), "asteroids1", _config.AsteroidParams, AllPoints2);
    asteroidPointsData2 = Publish(GenerateBelt(ASTEROID_BELT), "asteroids2", _config.AsteroidParams, AllPoints2);
    kuiperPointsData1 = Publish(GenerateBelt(KUIPER_BELT), "kuiper1", _config.KuiperParams, AllPoints2);
    kuiperPointsData2 = Publish(GenerateBelt(KUIPER_BELT), "kuiper2", _config.KuiperParams, AllPoints2);
}

void PointsManager::ApplyTextures(bool for3dTV) const {
    const auto apply = [for3dTV](const Cloud& cloud, const std::string& sprite, bool mipmaps = true) {
        if (cloud)
            cloud->Tex = Texture::Load("Textures/" + sprite + (for3dTV ? "3d" : ""), {.mipmaps = mipmaps});
    };
    apply(starsPointsData, "StarsPoint");
    apply(galaxyPointsData, "GalaxyPoint");
    // The fog is a blur drawn about as large as its sprite or larger, and still smooth at a few times smaller: levels
    // of detail would change nothing in it but make the software driver choose one for each of its many pixels.
    apply(galaxyFogPointsData, "GalaxyFogPoint", false);
    for (const Cloud& belt : AllPoints2)
        apply(belt, "AsteroidPoint");
}

} // namespace Orvane::Skyloom
