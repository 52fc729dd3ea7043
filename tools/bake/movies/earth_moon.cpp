#include "bake/movies/earth_moon.h"

#include "astronomy/astro_constants.h"
#include "astronomy/theories/lunar_elp82_orbit.h"
#include "bake/movies/schedule.h"
#include "bake/movies/stage_edit.h"

namespace Bake::EarthMoon {
namespace {

using Orvane::Astronomy::LunarElp82Orbit;
namespace AstroConstants = Orvane::Astronomy::AstroConstants;

/// The stage shrinks the Moon's distance to this many Earth radii, so that both bodies fit the picture; the
/// barycentre keeps its true depth inside the Earth, which the narration gives in kilometres.
constexpr double STAGE_DISTANCE = 12;
/// The nodes of the Moon's orbit turn once in 18.6 years: the mean is taken over one such turn, a sample a day.
constexpr double NODAL_DAYS = 6798.38;
/// One key every this many frames: fine enough that the smooth curve between keys follows the turn.
constexpr int STEP_FRAMES = 4;

constexpr const char* PAIR = "movie/pot_all";
constexpr const char* EARTH = "movie/pot_all/all_earth";

Pair Compute() {
    double inverse = 0;
    int samples = 0;
    for (double day = 0; day < NODAL_DAYS; day += 1, ++samples) {
        const double au = LunarElp82Orbit::GetElp82bSphericalCoor(day / AstroConstants::DAYS_PER_CENTURY).z;
        inverse += 1 / (au * AstroConstants::KM_PER_AU);
    }
    Pair pair;
    pair.distance = samples / inverse;
    pair.massRatio = AstroConstants::EARTH_MASS / AstroConstants::LUNAR_MASS;
    pair.barycentre = pair.distance / (1 + pair.massRatio);
    return pair;
}

} // namespace

const Pair& TheEarthAndTheMoon() {
    static const Pair pair = Compute();
    return pair;
}

double TurnAt(double seconds) {
    // Still while the Earth is shown alone; the pair turns again as the movie closes on the two of them.
    static const Schedule turn{{0, -25}, {18.3, 0}, {39.6, 0}, {66.7, 720}, {104, 720}, {116.67, 1080}};
    return turn.At(seconds);
}

void Generate(nlohmann::ordered_json& stage) {
    StageEdit edit(stage, "Movie05");
    // In Earth radii, the stage's unit: the barycentre lies at the pair's origin.
    const double depth = TheEarthAndTheMoon().barycentre / AstroConstants::EARTH_RADIUS_KM;
    const double tilt = AstroConstants::J2000_OBLIQUITY_DEG;
    edit.Set(EARTH, "position", -depth, 0, 0);
    edit.Set("movie/pot_all/blue", "position", -depth, 0, 0);
    edit.Set("movie/pot_all/moon", "position", STAGE_DISTANCE - depth, 0, 0);
    edit.Set("movie/pot_all/moon_end", "position", STAGE_DISTANCE - depth, 0, 0);
    const double orbit = STAGE_DISTANCE - depth;
    edit.Set("movie/moon_orbita", "scale", orbit, orbit, orbit);
    edit.Set("movie/moon_orbit_end", "scale", orbit, orbit, orbit);
    // The figures on screen: the Moon's distance along the line from the Earth's limb to the Moon's, and the
    // barycentre's depth from it to the Earth's centre, each with its name half way along.
    const double moonRadius = 0.2727, earthLimb = -depth + 1.08, moonLimb = STAGE_DISTANCE - depth - moonRadius - 0.08;
    edit.Set("movie/pot_all/span/line", "position", earthLimb, 0, 0);
    edit.Set("movie/pot_all/span/line", "scale", moonLimb - earthLimb, 0.05, 0.05);
    edit.Set("movie/pot_all/span/name", "position", (earthLimb + moonLimb) / 2, 0, 0);
    edit.Set("movie/pot_all/depth/line", "position", -depth, 1.28, 0);
    edit.Set("movie/pot_all/depth/line", "scale", depth, 0.05, 0.05);
    edit.Set("movie/pot_all/depth/name", "position", -depth / 2, 1.28, 0);
    edit.Set("movie/all_arrows/loop", "scale", depth, depth, depth);
    edit.Set("movie/pot_all/all_earth/potate", "rotation", 0, 0, tilt);
    edit.Set("movie/pot_all/all_earth/earth_os", "rotation", 0, 0, tilt);
    // Turning about +y carries +x towards -z: clockwise seen from the north, so the pair turns by the negative angle.
    // The Earth turns back within it, so that its axis keeps its direction in space.
    edit.Sample(PAIR, "rotation.y", STEP_FRAMES, [](double seconds) { return -TurnAt(seconds); });
    edit.Sample(EARTH, "rotation.y", STEP_FRAMES, [](double seconds) { return TurnAt(seconds); });
    // The figures' names turn back likewise, so that they stay upright on the screen.
    for (const char* name : {"movie/pot_all/span/name", "movie/pot_all/depth/name"})
        edit.Sample(name, "rotation.y", STEP_FRAMES, [](double seconds) { return TurnAt(seconds); });
}

} // namespace Bake::EarthMoon
