/// The Milky Way as it would look from outside, to lie under its cloud of points.
#include "bake/framework/job.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/imaging/raster.h"
#include "bake/meshes/grid.h"
#include "bake/stars/galaxy_shape.h"
#include "bake/stars/point_file.h"
#include "engine/base/quaternion.h"

namespace Bake {
namespace {

using namespace GalaxyShape;

constexpr int SIDE = 2048;
/// From the centre to the picture's edge, in light-years.
constexpr float REACH = DISC_RADIUS * 1.2f;

Vector3 PlaceOf(Vector2 uv) {
    return Vector3{2 * uv.x - 1, 0, 2 * uv.y - 1} * REACH;
}

/// How near an azimuth is to the arms, the strong ones counting 1. `lag` is measured from a strong arm.
float Arms(float lag, float width) {
    return Bell(std::remainder(lag, PI), width) + 0.55f * Bell(std::remainder(lag + PI / 2, PI), width * 0.85f);
}

Rgb GalaxyLight(Vector3 place) {
    const float radius = place.Magnitude() + 1;
    if (radius > REACH)
        return {};
    const Vector3 point = place / 1000;
    const float spiral = std::atan2(-place.z, place.x) - ArmAzimuth(radius);
    const float lag = spiral + 0.2f * Fractal(point * 0.16f, 3);
    // Rotation has sheared the clouds into streaks along the arms.
    const float streaks = Fractal({std::cos(spiral) * 3, std::sin(spiral) * 3, radius / 5200}, 5, 0.7f);
    const float clumps = Fractal(point * 0.6f, 5, 0.78f);

    const float outside = Ramp(0.55f * BAR_HALF_LENGTH, 1.15f * BAR_HALF_LENGTH, radius);
    const float arms = Arms(lag, 0.42f) * outside * std::exp(-radius / 42000);
    const float along = Vector3::Dot(place, InPlane(1, BAR_AZIMUTH));
    const float across = Vector3::Dot(place, InPlane(1, BAR_AZIMUTH + PI / 2));
    const float bar = Bell(across, 3300) * Ramp(1.45f * BAR_HALF_LENGTH, 0, std::abs(along));

    Rgb light = Mix(Rgb{1, 0.8f, 0.58f}, Rgb{0.5f, 0.62f, 1}, Ramp(6000, 28000, radius)) *
                (1.0f * std::exp(-radius / 17000) * (1 + 0.45f * streaks * outside));
    light += Rgb{0.58f, 0.74f, 1.1f} * (1.7f * arms * std::max(0.8f + 0.6f * clumps + 0.35f * streaks, 0.0f));
    light += Rgb{1, 0.25f, 0.42f} * (5 * arms * Ramp(0.5f, 0.9f, Fractal(point * 1.5f + Vector3::Up() * 7, 2)));
    light += Rgb{1, 0.78f, 0.5f} * (1.7f * bar + 3 * std::exp(-radius / 2100));

    // Dust lines the inner edge of each arm, and reddens what it does not hide.
    const float dust =
        outside * (0.7f * Arms(lag + 0.3f, 0.14f) * Ramp(-0.8f, 0.8f, -clumps) + 0.5f * Ramp(0.1f, 0.7f, -streaks));
    light = Vector3::Scale(light, {std::exp(-0.85f * dust), std::exp(-1.15f * dust), std::exp(-1.45f * dust)});
    light *= Ramp(REACH, 0.68f * REACH, radius);
    return Vector3::One() - Rgb{std::exp(-light.x), std::exp(-light.y), std::exp(-light.z)};
}

/// Undoes the turn and the scale that the scene's galaxy model gives itself inside the galaxy's frame.
Vector3 ToModel(Vector3 place) {
    using Engine::Quaternion;
    constexpr Vector3 MODEL_SCALE{1.5e-4f, 1.4e-4f, 1.5e-4f};
    constexpr auto FAR_SKY_UNITS_PER_LIGHT_YEAR = float(LIGHT_YEAR * 1e-10);
    const Vector3 turned = Quaternion::Inverse(Quaternion::Euler(-90, 100, 0)) * (place * FAR_SKY_UNITS_PER_LIGHT_YEAR);
    return {turned.x / MODEL_SCALE.x, turned.y / MODEL_SCALE.y, 0};
}

void BakeGalaxyDisc(const Output& output) {
    const auto picture = Raster<Rgb>::From(SIDE, SIDE, [](Vector2 uv) { return GalaxyLight(PlaceOf(uv)); });
    output.Write("resources/Textures/Galaxy.jpg", ToImage(picture).EncodeJpeg(93));

    Engine::MeshData mesh;
    AddGrid(mesh, 4, 4, [](Vector2 uv) { return Vertex{ToModel(PlaceOf(uv)), Vector3::Forward(), uv}; });
    output.Write("resources/Models/Galaxy.mesh", mesh.Encode());
}

} // namespace

void AddGalaxyDiscJobs(JobList& jobs) {
    jobs.Add({.name = "stars/disc", .run = BakeGalaxyDisc});
}

} // namespace Bake
