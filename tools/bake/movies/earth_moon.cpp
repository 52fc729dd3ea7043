#include "bake/movies/earth_moon.h"

#include "astronomy/astro_constants.h"
#include "astronomy/theories/lunar_elp82_orbit.h"
#include "bake/movies/schedule.h"
#include "bake/movies/stage_edit.h"

#include <cmath>
#include <numbers>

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
/// The Earth's mass over the Moon's, the measured ratio of the astronomical constants (81.300569): the masses of
/// `AstroConstants` are older, rounder values whose ratio (81.26) would put the barycentre 2 km too deep.
constexpr double MASS_RATIO = 81.30056907;

/// The close view of the barycentre: the camera's height over the orbit's plane and its place across it.
constexpr double CLOSE_HEIGHT = 10, CLOSE_Z = -0.5;
/// The heights of the marks over the orbit's plane, clear of the globe: the figures, and the Earth's loop.
constexpr double FIGURE_HEIGHT = 1.28, LOOP_HEIGHT = 1.25;
/// The last view's camera over the barycentre (its height and its place across the orbit), and how far out from the
/// point towards it the marks of the Earth's loop stand, clear of the globe.
constexpr double END_CAMERA_Y = 80, END_CAMERA_Z = -138.56, END_OUT = 1.3;
/// Seen from high above the whole orbit (41.6-51.7 s, the stage's camera at this height and place across it), the
/// Earth is drawn this many times its size, about the barycentre, so that the point inside it can be seen there, and
/// the Moon with it, in proportion; the marks float at HIGH_FIGURE, above the larger globe.
constexpr double HIGH_EYE_Y = 77, HIGH_EYE_Z = -3.85, HIGH_GROWTH = 3, HIGH_FIGURE = 2.4;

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
    pair.massRatio = MASS_RATIO;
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
    // Once round while the barycentre is named, still while its depth is measured with the Moon to the right, once
    // more while the Earth's centre is seen to loop round it. As the tides are said to come later each day as the
    // Moon moves on, the direction to the Moon and the bulges under it move on by a day's worth, 12.2 degrees; behind
    // the tide panels' opaque ground the pair steps back by that day's worth, rather than going once more round, so
    // that the Earth, which stands off the barycentre, keeps clear of the subtitles there. It holds still while the
    // tides are said to slow the spin, so that the Earth keeps under the ring of its turn, which goes just before the
    // line ends, and turns on as the camera rises for the movie's close, the Moon reaching the orbit's side by 108.5 s.
    static const Schedule turn{{0, -25},     {18.3, 0},    {39.6, 0},     {54.0, 360},   {64.4, 360},
                               {69.0, 720},  {77.4, 720},  {80.0, 732.2}, {83.2, 732.2}, {96.5, 720},
                               {106.2, 720}, {108.3, 890}, {112, 925},    {116.67, 1080}};
    return turn.At(seconds);
}

void Generate(nlohmann::ordered_json& stage) {
    StageEdit edit(stage, "Movie05");
    // In Earth radii, the stage's unit: the barycentre lies at the pair's origin.
    const double depth = TheEarthAndTheMoon().barycentre / AstroConstants::EARTH_RADIUS_KM;
    const double tilt = AstroConstants::J2000_OBLIQUITY_DEG;
    edit.Set(EARTH, "position", -depth, 0, 0);
    // The camera rises over the whole orbit from 39.6 s to 41.6 s and comes down to the Earth from 51.7 s to 53.75 s:
    // the Earth grows about the barycentre as it rises and shrinks back as it comes down, so that the point keeps its
    // true depth, three quarters of the radius from the centre.
    static const Schedule growth{{39.6, 1}, {41.6, HIGH_GROWTH}, {51.7, HIGH_GROWTH}, {53.75, 1}};
    edit.Sample(EARTH, "position.x", STEP_FRAMES, [=](double s) { return -depth * growth.At(s); });
    for (const char* axis : {"scale.x", "scale.y", "scale.z"})
        edit.Sample(EARTH, axis, STEP_FRAMES, [](double s) { return growth.At(s); });
    edit.Set("movie/pot_all/blue", "position", -depth, 0, 0);
    edit.Set("movie/pot_all/moon", "position", STAGE_DISTANCE - depth, 0, 0);
    edit.Set("movie/pot_all/moon_end", "position", STAGE_DISTANCE - depth, 0, 0);
    // The way ahead of the Moon round the Earth, as LINE01 says that it goes around the Earth.
    edit.Set("movie/pot_all/moon_onward", "position", -depth, 0, 0);
    edit.Set("movie/pot_all/moon_onward", "scale", STAGE_DISTANCE, STAGE_DISTANCE, STAGE_DISTANCE);
    const double orbit = STAGE_DISTANCE - depth;
    edit.Set("movie/moon_orbita", "scale", orbit, orbit, orbit);
    edit.Set("movie/moon_orbit_end", "scale", orbit, orbit, orbit);
    // The figures on screen: the Moon's distance along the line from the Earth's limb to the Moon's.
    const double moonRadius = 0.2727, earthLimb = -depth + 1.08, moonLimb = STAGE_DISTANCE - depth - moonRadius - 0.08;
    edit.Set("movie/pot_all/span/line", "position", earthLimb, 0, 0);
    edit.Set("movie/pot_all/span/line", "scale", moonLimb - earthLimb, 0.05, 0.05);
    edit.Set("movie/pot_all/span/name", "position", (earthLimb + moonLimb) / 2, 0, 0);
    // The close view of the barycentre looks straight down from CLOSE_HEIGHT over (0, CLOSE_Z), while the pair holds
    // still with the Moon to the right: the marks float at FIGURE_HEIGHT, above the globe, each where it covers the
    // point it marks on the Earth's disc, whose outline lies in the plane of the orbit.
    const auto shrink = [](double height) { return (CLOSE_HEIGHT - height) / CLOSE_HEIGHT; };
    const double k = shrink(FIGURE_HEIGHT), z0 = CLOSE_Z * (1 - k);
    const double centre = -depth * k, limb = (1 - depth) * k;
    // The depth, a dimension line above the Earth from its centre to the cross; the depth below the ground, one below
    // it from the cross to the surface straight above the cross, on the side of the Moon.
    const double top = 1.22, bottom = -1.22, over = 0.08, crossArm = 0.56;
    const auto vertical = [&](const std::string& path, double x, double from, double to) {
        edit.Set(path, "position", x, FIGURE_HEIGHT, from);
        edit.Set(path, "scale", to - from, 0.025, 0.025);
    };
    edit.Set("movie/pot_all/depth/line", "position", centre, FIGURE_HEIGHT, top);
    edit.Set("movie/pot_all/depth/line", "scale", -centre, 0.04, 0.04);
    vertical("movie/pot_all/depth/from", centre, z0, top + over);
    vertical("movie/pot_all/depth/to", 0, z0 + crossArm, top + over);
    edit.Set("movie/pot_all/depth/text", "position", centre / 2, FIGURE_HEIGHT, top + 0.17);
    edit.Set("movie/pot_all/under/line", "position", 0, FIGURE_HEIGHT, bottom);
    edit.Set("movie/pot_all/under/line", "scale", limb, 0.04, 0.04);
    vertical("movie/pot_all/under/from", 0, bottom - over, z0 - crossArm);
    vertical("movie/pot_all/under/to", limb, bottom - over, z0);
    edit.Set("movie/pot_all/under/text", "position", limb / 2, FIGURE_HEIGHT, bottom - 0.22);
    for (const char* cross : {"movie/all_arrows/baricentre", "movie/all_arrows/baricentre_loop"})
        edit.Set(cross, "position", 0, FIGURE_HEIGHT, z0);
    // Over the larger globe of the high view the cross and its name float higher, where the cross still covers the
    // point seen from that camera, and come down with the globe's shrinking.
    const double highZ = HIGH_EYE_Z * HIGH_FIGURE / HIGH_EYE_Y;
    const auto high = [](double s) { return (growth.At(s) - 1) / (HIGH_GROWTH - 1); };
    for (const char* mark : {"movie/all_arrows/baricentre", "movie/all_arrows/name_hold"}) {
        edit.Sample(mark, "position.y", STEP_FRAMES,
                    [=](double s) { return FIGURE_HEIGHT + high(s) * (HIGH_FIGURE - FIGURE_HEIGHT); });
        edit.Sample(mark, "position.z", STEP_FRAMES, [=](double s) { return z0 + high(s) * (highZ - z0); });
    }
    // The first name, up while the pair goes round in the high view, stands up and to the left of the cross, where
    // the larger Earth, going round the point, never reaches while the name is up.
    edit.Set("movie/all_arrows/name_ari", "position", -4.3, HIGH_FIGURE, highZ + 5.0);
    // The loop that the Earth's centre makes about the cross, and a dot on the centre going round it.
    const double loopK = shrink(LOOP_HEIGHT);
    edit.Set("movie/all_arrows/loop", "position", 0, LOOP_HEIGHT, CLOSE_Z * (1 - loopK));
    edit.Set("movie/all_arrows/loop", "scale", depth * loopK, depth * loopK, depth * loopK);
    const auto radians = [](double seconds) { return TurnAt(seconds) * std::numbers::pi / 180; };
    const auto centreAt = [=](double seconds, bool alongZ) {
        const double turn = TurnAt(seconds) * std::numbers::pi / 180;
        // The Earth stands opposite the Moon: at -x when the pair has not turned, carried anticlockwise from above.
        return alongZ ? z0 - depth * k * std::sin(turn) : -depth * k * std::cos(turn);
    };
    edit.Sample("movie/earth_centre", "position.x", STEP_FRAMES, [=](double s) { return centreAt(s, false); });
    edit.Sample("movie/earth_centre", "position.z", STEP_FRAMES, [=](double s) { return centreAt(s, true); });
    edit.Set("movie/earth_centre", "position", centre, FIGURE_HEIGHT + 0.02, z0);
    // At the close, seen slanted from afar, the barycentre's cross stands in front of the globe, on the line of sight
    // to the point, so that the globe never hides it.
    const double endCamera = std::hypot(END_CAMERA_Y, END_CAMERA_Z);
    const double endY = END_OUT * END_CAMERA_Y / endCamera, endZ = END_OUT * END_CAMERA_Z / endCamera;
    edit.Set("movie/baricentre_end", "position", 0, endY, endZ);
    edit.Set("movie/pot_all/all_earth/potate", "rotation", 0, 0, tilt);
    edit.Set("movie/pot_all/all_earth/earth_os", "rotation", 0, 0, tilt);
    // Turning about +y carries +x towards -z: clockwise seen from the north, so the pair turns by the negative angle.
    // The Earth turns back within it, so that its axis keeps its direction in space.
    edit.Sample(PAIR, "rotation.y", STEP_FRAMES, [](double seconds) { return -TurnAt(seconds); });
    edit.Sample(EARTH, "rotation.y", STEP_FRAMES, [](double seconds) { return TurnAt(seconds); });
    // The drift's arrow points outwards from the Moon wherever the pair has carried it, and its figure stands beside
    // the arrow, turned back so that it keeps facing the last, slanted view.
    constexpr double DRIFT_FROM = 12.3, DRIFT_ARROW = 1.7, TEXT_RIGHT = 7.7, TEXT_UP = 2.6;
    // The pair turns by the negative angle about +y, which carries +x towards +z.
    edit.Sample("movie/drift", "position.x", STEP_FRAMES, [=](double s) { return DRIFT_FROM * std::cos(radians(s)); });
    edit.Sample("movie/drift", "position.z", STEP_FRAMES, [=](double s) { return DRIFT_FROM * std::sin(radians(s)); });
    edit.Sample("movie/drift", "rotation.y", STEP_FRAMES, [](double seconds) { return -TurnAt(seconds); });
    edit.Sample("movie/drift/text", "rotation.y", STEP_FRAMES, TurnAt);
    edit.Sample("movie/drift/text", "position.x", STEP_FRAMES, [=](double s) {
        return DRIFT_ARROW + TEXT_RIGHT * std::cos(radians(s)) + TEXT_UP * std::sin(radians(s));
    });
    edit.Sample("movie/drift/text", "position.z", STEP_FRAMES,
                [=](double s) { return -TEXT_RIGHT * std::sin(radians(s)) + TEXT_UP * std::cos(radians(s)); });
    // The arrow to the Moon and its name, seen over the Earth alone, turn with the pair as the Moon moves on, the
    // name turning back so that it stays level.
    edit.Sample("movie/to_moon", "rotation.y", STEP_FRAMES, [](double seconds) { return 720 - TurnAt(seconds); });
    edit.Sample("movie/to_moon/text", "rotation.y", STEP_FRAMES, [](double seconds) { return TurnAt(seconds) - 720; });
    // Seen from high above as the pair turns about its barycentre (LINE10-11), the Moon is small: its name stands
    // above it on the screen wherever it has gone round, turned back likewise.
    constexpr double MOON_NAME_UP = 1.8;
    const double moonAt = STAGE_DISTANCE - depth;
    edit.Sample("movie/pot_all/moon_name", "rotation.y", STEP_FRAMES, [](double seconds) { return TurnAt(seconds); });
    edit.Sample("movie/pot_all/moon_name", "position.x", STEP_FRAMES,
                [=](double s) { return moonAt + MOON_NAME_UP * std::sin(radians(s)); });
    edit.Sample("movie/pot_all/moon_name", "position.z", STEP_FRAMES,
                [=](double s) { return MOON_NAME_UP * std::cos(radians(s)); });
    // The distance's name turns back likewise, so that it stays upright on the screen.
    edit.Sample("movie/pot_all/span/name", "rotation.y", STEP_FRAMES, [](double seconds) { return TurnAt(seconds); });
}

} // namespace Bake::EarthMoon
