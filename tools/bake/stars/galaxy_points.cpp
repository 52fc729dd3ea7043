// The Milky Way as a cloud of glows. Lengths are light-years until they are written.
#include "bake/framework/job.h"
#include "bake/stars/galaxy_shape.h"
#include "bake/stars/point_file.h"
#include "engine/base/random.h"
#include "engine/graphics/mesh.h"

#include <algorithm>
#include <utility>

namespace Bake {
namespace {

using Engine::Random;
using Engine::Vector3;
using Engine::Mathf::PI;
using namespace GalaxyShape;

/// The app multiplies the file's coordinates by 10, and expects the centre 15,000 star distances from the Sun.
constexpr auto UNITS_PER_LIGHT_YEAR = float(LIGHT_YEAR / 10);
constexpr Vector3 CENTRE{float(-15000 * STAR_DISTANCE), 0, 0};
/// The app divides each size by the point's distance from the centre over this length.
constexpr float SIZE_REFERENCE = 7e14f;

struct Glow {
    /// From the centre.
    Vector3 place;
    Vector3 color;
    float diameter = 0;
};

/// Normally distributed (Box and Muller, 1958).
float Scatter(Random& random, float deviation) {
    const float radius = std::sqrt(-2 * std::log(1 - random.Value()));
    return deviation * radius * std::cos(2 * PI * random.Value());
}

Vector3 Scatter(Random& random, float inPlane, float height) {
    return {Scatter(random, inPlane), Scatter(random, height), Scatter(random, inPlane)};
}

/// A point of one of the arms. The two that leave the ends of the bar get most of them.
Vector3 OnArm(Random& random, float scatter) {
    const float along = 1 - std::pow(random.Value(), 0.62f);
    const float radius = std::lerp(BAR_HALF_LENGTH, DISC_RADIUS, along);
    const int quarter = 2 * random.Range(0, 2) + (random.Value() < 0.7f ? 0 : 1);
    const float azimuth = ArmAzimuth(radius) + float(quarter) * PI / 2;
    return InPlane(radius, azimuth) + Scatter(random, scatter * (1 + along), 300);
}

Glow Bulge(Random& random) {
    return {Scatter(random, 2200, 1500), StarColor(random.Range(4000.0f, 5400.0f)) * 0.22f,
            random.Range(700.0f, 1600.0f)};
}

Glow Bar(Random& random) {
    const Vector3 axis = InPlane(BAR_HALF_LENGTH * random.Range(-1.0f, 1.0f), BAR_AZIMUTH);
    return {axis + Scatter(random, 1400, 650), StarColor(random.Range(4200.0f, 6000.0f)) * 0.26f,
            random.Range(700.0f, 1500.0f)};
}

Glow Disc(Random& random) {
    const float radius = DISC_RADIUS * std::sqrt(random.Value()) * std::sqrt(random.Value());
    const Vector3 place = InPlane(radius, random.Range(0.0f, 2 * PI)) + Scatter(random, 1000, 550);
    return {place, StarColor(std::lerp(4800.0f, 9000.0f, radius / DISC_RADIUS)) * 0.3f, random.Range(600.0f, 1500.0f)};
}

Glow ArmStars(Random& random) {
    return {OnArm(random, 1000), StarColor(random.Range(7000.0f, 22000.0f)) * random.Range(0.3f, 0.65f),
            random.Range(500.0f, 1300.0f)};
}

Glow HydrogenCloud(Random& random) {
    return {OnArm(random, 450), Vector3{1, 0.45f, 0.58f} * random.Range(0.5f, 0.9f), random.Range(450.0f, 900.0f)};
}

struct Population {
    Glow (*draw)(Random&);
    int count;
};
constexpr Population POPULATIONS[] = {
    {Bulge, 2000}, {Bar, 3000}, {Disc, 8000}, {ArmStars, 16200}, {HydrogenCloud, 800}};

CloudPoint ToPoint(const Glow& glow) {
    const Vector3 offset = glow.place * UNITS_PER_LIGHT_YEAR;
    return {CENTRE + offset, glow.color, glow.diameter * UNITS_PER_LIGHT_YEAR * (offset.Magnitude() / SIZE_REFERENCE)};
}

/// The place along a Z-order curve over the plane of the disc, of a point within `reach` light-years of the centre.
std::uint64_t OnCurve(const Glow& glow, float reach) {
    const auto cell = [reach](float along) {
        return std::uint32_t(std::clamp((along / reach + 1) / 2, 0.0f, 1.0f) * 65535);
    };
    const std::uint32_t x = cell(glow.place.x), z = cell(glow.place.z);
    std::uint64_t place = 0;
    for (int bit = 0; bit < 16; ++bit)
        place |= std::uint64_t((x >> bit) & 1) << 2 * bit | std::uint64_t((z >> bit) & 1) << (2 * bit + 1);
    return place;
}

/// A software driver sets up a large cloud's points one by one and hands them over in parts of
/// `Mesh::POINTS_PER_PART`, for its threads to draw while it sets up the next. Each part should spread over the whole
/// disc, so that it keeps all of those threads busy; and each point should fall near the one before, so that
/// setting it up finds the same few tiles of the screen at hand. So the points run along a Z-order curve, and are
/// dealt out in turn to as many runs as there are parts. Blending adds light without depth, so the order changes no
/// pixel.
std::vector<Glow> InDrawingOrder(const std::vector<Glow>& glows) {
    float reach = 1;
    for (const Glow& glow : glows)
        reach = std::max({reach, std::abs(glow.place.x), std::abs(glow.place.z)});
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    order.reserve(glows.size());
    for (std::size_t i = 0; i < glows.size(); ++i)
        order.emplace_back(OnCurve(glows[i], reach), i);
    std::ranges::sort(order);
    const std::size_t runs = (glows.size() + Engine::Mesh::POINTS_PER_PART - 1) / Engine::Mesh::POINTS_PER_PART;
    std::vector<Glow> dealt;
    dealt.reserve(glows.size());
    for (std::size_t run = 0; run < runs; ++run)
        for (std::size_t i = run; i < order.size(); i += runs)
            dealt.push_back(glows[order[i].second]);
    return dealt;
}

void BakeGalaxy(const Output& output) {
    Random random(2);
    std::vector<Glow> glows;
    for (const Population& population : POPULATIONS) {
        for (int i = 0; i < population.count; ++i)
            glows.push_back(population.draw(random));
    }
    std::vector<CloudPoint> points;
    for (const Glow& glow : InDrawingOrder(glows))
        points.push_back(ToPoint(glow));
    // The app moves the last point to the Sun, where it marks our place.
    points.push_back(ToPoint({-CENTRE / UNITS_PER_LIGHT_YEAR + Vector3::Up(), StarColor(5200), 400}));
    output.Write("streaming/GalaPoints.dat", EncodePoints(points));
}

} // namespace

void AddGalaxyPointJobs(JobList& jobs) {
    jobs.Add({.name = "stars/galaxy", .run = BakeGalaxy});
}

} // namespace Bake
