/// The app's icon: the Earth, half lit, with the Moon's orbit around it, on a rounded square of night sky. Written in
/// the sizes and the layout of a desktop icon theme; the window takes one, and `cmake --install` adds them all to the
/// theme.
#include "bake/framework/job.h"
#include "bake/imaging/dds.h"
#include "bake/imaging/globe.h"
#include "bake/pictures/picture.h"
#include "engine/base/quaternion.h"

#include <fmt/format.h>

namespace Bake {
namespace {

constexpr int SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};
/// The square's half side and the radius of its corners, in halves of the icon's side.
constexpr float HALF_SIDE = 0.94f, CORNER = 0.42f;
constexpr float EARTH_RADIUS = 0.5f;
/// The orbit's half axes and tilt, and the Moon's place on it as an angle from the orbit's right end.
constexpr float ORBIT_A = 0.8f, ORBIT_B = 0.26f, ORBIT_TILT = -20 * DEG_TO_RAD, ORBIT_WIDTH = 0.022f;
constexpr float MOON_ANGLE = -35 * DEG_TO_RAD, MOON_RADIUS = 0.085f;
/// The interface's accent colour.
constexpr Rgb SKY{108 / 255.0f, 190 / 255.0f, 1};

struct EarthMaps {
    Raster<Rgb> day, night, clouds;
};

/// Negative inside the rounded square.
float SquareDistance(Vector2 p) {
    const Vector2 q{std::abs(p.x) - (HALF_SIDE - CORNER), std::abs(p.y) - (HALF_SIDE - CORNER)};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - CORNER;
}

/// Africa and Europe, lit from the upper left. `offset` is from the Earth's centre, in its radii, with y up.
Rgb Globe(const EarthMaps& earth, Vector2 offset) {
    static const auto VIEW = Engine::Quaternion::LookRotation(-DirectionOf(20, 15));
    static const Vector3 SUN = Vector3{-0.75f, 0.45f, -0.5f}.Normalized();
    const Vector3 normal = Vector3::From(offset, -std::sqrt(std::max(1 - offset.SqrMagnitude(), 0.0f)));
    const Vector2 uv = UvOf(VIEW * normal);
    const float cloud = earth.clouds.Sample(uv).x, light = Vector3::Dot(normal, SUN);
    const float day = Ramp(-0.12f, 0.3f, light);
    const Rgb lit = Mix(earth.day.Sample(uv), Grey(1), cloud) * (0.25f + 0.95f * std::max(light, 0.0f));
    return Mix(earth.night.Sample(uv) * (1 - 0.6f * cloud), lit, day);
}

/// The orbit's ellipse in its own axes: how far `p` is from the line, and whether it is the near half.
std::pair<float, bool> OrbitPlace(Vector2 p) {
    const float c = std::cos(-ORBIT_TILT), s = std::sin(-ORBIT_TILT);
    const Vector2 q{p.x * c - p.y * s, p.x * s + p.y * c};
    const float radius = Vector2{q.x / ORBIT_A, q.y / ORBIT_B}.Magnitude();
    // The distance to an ellipse, to first order: the radial miss over the gradient's length.
    const Vector2 gradient{q.x / (ORBIT_A * ORBIT_A), q.y / (ORBIT_B * ORBIT_B)};
    const float distance = radius > 0 ? std::abs(radius - 1) * radius / std::max(gradient.Magnitude(), 1e-4f) : 1;
    return {distance, q.y < 0};
}

Vector2 MoonCentre() {
    const Vector2 q{ORBIT_A * std::cos(MOON_ANGLE), ORBIT_B * std::sin(MOON_ANGLE)};
    const float c = std::cos(ORBIT_TILT), s = std::sin(ORBIT_TILT);
    return {q.x * c - q.y * s, q.x * s + q.y * c};
}

Color Icon(const EarthMaps& earth, Vector2 p, float pixel) {
    const float edge = SquareDistance(p);
    if (edge > pixel)
        return {};
    const float r = p.Magnitude();
    Rgb color = Mix(Rgb{0.05f, 0.086f, 0.15f}, Rgb{0.005f, 0.008f, 0.02f}, Ramp(0, 1.3f, r));

    const auto [orbitDistance, nearHalf] = OrbitPlace(p);
    const float orbit = Ramp(ORBIT_WIDTH + pixel, ORBIT_WIDTH, orbitDistance) * 0.9f;
    const Vector2 fromEarth = p / EARTH_RADIUS;
    const float earthCover = Ramp(1 + pixel / EARTH_RADIUS, 1, fromEarth.Magnitude());

    color = Mix(color, SKY, nearHalf ? 0 : orbit);
    color += SKY * (0.5f * Bell(fromEarth.Magnitude() - 1, 0.07f) * (1 - earthCover));
    color = Mix(color, Globe(earth, fromEarth) + SKY * (0.35f * Bell(fromEarth.Magnitude() - 1, 0.12f)), earthCover);
    color = Mix(color, SKY, nearHalf ? orbit : 0);

    const Vector2 fromMoon = (p - MoonCentre()) / MOON_RADIUS;
    const float moonCover = Ramp(1 + pixel / MOON_RADIUS, 1, fromMoon.Magnitude());
    const float moonLight = Ramp(-0.3f, 0.5f, Vector2::Dot(fromMoon, Vector2{-0.8f, 0.6f}));
    color = Mix(color, Mix(Grey(0.12f), Grey(0.85f), moonLight), moonCover);
    return WithAlpha(color, Ramp(pixel, -pixel, edge));
}

void BakeIcons(const Output& output) {
    const auto read = [&](const char* kind) {
        return DecodeDds(ReadBytes(output.Needed("bodies/Earth") / "streaming/DDSTextures" / kind / "Earth00.dds"),
                         1024);
    };
    const EarthMaps earth{read("Main"), read("Night"), read("Clouds")};
    for (const int size : SIZES) {
        const float pixel = 2.0f / float(size);
        const auto draw = [&](Vector2 p) { return Icon(earth, p, pixel); };
        output.Write(fmt::format("resources/Icons/hicolor/{0}x{0}/apps/skyloom.png", size),
                     Draw(size, size, draw, 4).EncodePng());
    }
}

} // namespace

void AddIconJobs(JobList& jobs) {
    jobs.Add({.name = "icons", .needs = {"bodies/Earth"}, .run = BakeIcons});
}

} // namespace Bake
