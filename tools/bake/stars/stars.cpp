// The naked-eye sky, every star at its true or estimated distance, and the list of the named ones.
#include "bake/framework/job.h"
#include "bake/stars/point_file.h"
#include "bake/stars/star_catalogues.h"
#include "engine/base/random.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace Bake {
namespace {

using Engine::Vector3;

constexpr const char* BRIGHT_STARS = "/usr/share/marble/data/stars/stars.dat";
constexpr const char* MEASURED_STARS = "/usr/share/libswe/ephe/sefstars.txt";

/// The app multiplies the files' coordinates by 10 and by 0.6 star distances.
constexpr auto UNITS_PER_LIGHT_YEAR = float(LIGHT_YEAR / (10 * 0.6 * STAR_DISTANCE));
constexpr float LIGHT_YEARS_PER_PARSEC = 3.26156f;

/// Within three arcminutes, closer than the eye can separate.
bool Coincide(const Star& a, const Star& b) {
    constexpr float LIMIT = 8.7e-4f;
    return (a.direction - b.direction).SqrMagnitude() < LIMIT * LIMIT;
}

/// From the luminosity typical of naked-eye stars of that colour. The scatter keeps them from lying on shells.
float EstimateLightYears(const Star& star, Engine::Random& random) {
    const bool luminous = star.kelvin > 20000 || star.kelvin < 4000;
    const float absoluteMagnitude = (luminous ? -1.5f : 0.3f) + random.Range(-1.5f, 1.5f);
    return 10 * LIGHT_YEARS_PER_PARSEC * std::pow(10.0f, (star.magnitude - absoluteMagnitude) / 5);
}

/// The size that the point renderer draws one pixel across at a distance of 1: the star cloud's scale (1e-9 x
/// GALA_STAR_TO_SCREEN_COEF) over the root of its distance attenuation (2e-13).
constexpr float SIZE_PER_POINT = 3.147e5f;

/// `diameter` is how many pixels across the star should appear from the Sun.
CloudPoint ToPoint(const Star& star) {
    const float distance = star.lightYears * UNITS_PER_LIGHT_YEAR;
    const float diameter = 8 * std::pow(10.0f, -0.13f * (star.magnitude - 3.2f));
    return {star.direction * distance, StarColor(star.kelvin), diameter * distance * SIZE_PER_POINT};
}

void BakeStars(std::vector<Star> bright, const std::vector<Star>& measured, std::vector<NamedStar> named,
               const Output& output) {
    for (NamedStar& entry : named) {
        // One list gives a variable star at its faintest, the other at its brightest.
        for (const Star& star : bright) {
            if (Coincide(star, entry.star))
                entry.star.magnitude = std::min(entry.star.magnitude, star.magnitude);
        }
        std::erase_if(bright, [&](const Star& star) { return Coincide(star, entry.star); });
    }
    named.insert(named.begin(), {.name = "Sun", .star = {.kelvin = 5772}, .radius = 1});

    std::vector<CloudPoint> points;
    std::string names = fmt::format("{}\n0\n", named.size());
    for (const NamedStar& entry : named) {
        const Vector3 place = points.emplace_back(ToPoint(entry.star)).position;
        names += fmt::format("{}\n{} {} {} {} {}\n", entry.name, place.x, place.y, place.z, entry.radius,
                             std::lround(entry.star.kelvin));
    }

    Engine::Random random(1);
    for (Star& star : bright) {
        const auto match = std::ranges::find_if(
            measured, [&](const Star& other) { return other.lightYears > 0 && Coincide(star, other); });
        star.lightYears = match != measured.end() ? match->lightYears : EstimateLightYears(star, random);
        points.push_back(ToPoint(star));
    }
    output.Write("streaming/StarNames.txt", names);
    output.Write("streaming/Stars.dat", EncodePoints(points));
}

} // namespace

void AddStarJobs(JobList& jobs) {
    const Path namedList = jobs.Source("stars/named_stars.csv");
    const bool hasBright = jobs.HasPackage("marble-qt-data", BRIGHT_STARS);
    const bool hasMeasured = jobs.HasPackage("swe-basic-data", MEASURED_STARS);
    jobs.Add(
        {.name = "stars/sky", .inputs = {BRIGHT_STARS, MEASURED_STARS, namedList}, .run = [=](const Output& output) {
             const auto measured = hasMeasured ? ReadMeasuredStars(MEASURED_STARS) : std::vector<Star>();
             BakeStars(hasBright ? ReadBrightStars(BRIGHT_STARS) : std::vector<Star>(), measured,
                       hasMeasured ? ReadNamedStars(namedList, measured) : std::vector<NamedStar>(), output);
         }});
}

} // namespace Bake
