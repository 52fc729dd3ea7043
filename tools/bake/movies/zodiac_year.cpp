#include "bake/movies/zodiac_year.h"

#include "bake/movies/stage_curves.h"

#include "astronomy/astro_constants.h"
#include "astronomy/theories/lunar_elp82_orbit.h"
#include "astronomy/theories/vsop87_orbits.h"
#include "engine/base/quaternion.h"
#include "movies/scripts/movie07_tracks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bake::ZodiacYear {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Json = nlohmann::ordered_json;
namespace Movie07 = Orvane::Skyloom::Movies::Movie07;

constexpr double DEG = 3.14159265358979323846 / 180;
/// The obliquity of the ecliptic at J2000 (IAU 2006), in degrees: the Earth's axis leans this far from the orbit's
/// pole, towards ecliptic longitude 90 degrees.
constexpr double OBLIQUITY = 23.4392794;
/// The March equinox of 2000, 20 March 07:35 UT, near enough to start the search: in that year the spring point of
/// the date and that of J2000 coincide.
constexpr double EQUINOX_GUESS_JD = 2451623.82;
/// The Sun's mean motion, degrees a day.
constexpr double SUN_DEGREES_PER_DAY = 0.985647;
/// The Sun's longitude at the first frame: early February, in front of Capricornus.
constexpr double OPENING_LONGITUDE = -40;
/// One key every this many frames: fine enough that the smooth curve between keys follows the orbit.
constexpr int STEP_FRAMES = 4;

/// Degrees of latitude from a zodiac figure's highest star up to its name, and the highest that a name stands, where
/// the view of the year still shows it whole.
constexpr double NAME_ABOVE = 3.5, NAME_HIGHEST = 13.5;
/// Half the length of the props' axis, in its own units.
constexpr double AXIS_HALF_LENGTH = 1.45;
/// The Moon and the planets on the sky, while the words say that they stay near the ecliptic (LINE08).
/// The size of their dots' pictures on the sky sphere, in its units: a dot of about 8 pixels in the wide window.
constexpr double PLANET_DOT = 8;
constexpr Orvane::Skyloom::Movies::ScriptKey MOON_AND_PLANETS[] = {{850, 0}, {870, 1}, {930, 1}, {950, 0}};
/// The line of sight from the Earth through the Sun while LINE04 (16.0-20.9 s) is said, once the orbit's name has
/// gone: fading in, held and fading out, in frames.
constexpr int LINE_OF_SIGHT[] = {420, 440, 488, 502};
/// The frames over which the swept axis goes half round its cone, slowly, carrying the globe, its equator and the
/// spring point with it; and the turn, in degrees, that it makes over them.
constexpr int PRECESSION_FRAMES[] = {2072, 2272};
constexpr double PRECESSION_TURN = 180;
/// The circles about the Earth in the close view of the wobble, where the equator's plane meets the ecliptic's: their
/// radius, in the Earth's radii, and when they show (with the spring point's ray).
constexpr double PLANE_CIRCLE_RADII = 2.3;
const nlohmann::ordered_json PLANE_CIRCLES = {{2060, 0}, {2090, 1}, {2174, 1}, {2181, 0}};
/// The sky's equator, drawn on the sky while the words say that the Sun reaches the spring point, where it meets the
/// ecliptic; its name stands on it this many degrees west of the point, outside the wide ring about the Sun.
const nlohmann::ordered_json SKY_EQUATOR = {{990, 0}, {1004, 1}, {1122, 1}, {1140, 0}};
constexpr double EQUATOR_NAME_WEST = 21;
/// The note that sizes are not to scale: in the opening, where the Earth stands beside the Sun, from the first second
/// until the camera draws back over the orbit, at the top left (under the Earth and the Sun in an upright window,
/// where the heading stands at the top); then, held at the top right, while the Sun is drawn against the sky: from
/// the view on the spring point, which widens enough to leave room for it, to the end, but for Ophiuchus, whose
/// figure reaches up there, and the close view of the wobble.
const nlohmann::ordered_json SCALE_NOTE = {{0, 0},    {24, 0},   {44, 1},   {262, 1},  {282, 0}, {1000, 0},
                                           {1020, 1}, {1912, 1}, {1913, 0}, {2182, 0}, {2183, 1}};
/// Where the note stands in the opening, in the camera's space, and by how much an upright window moves it there:
/// low enough under the title's row that a 4:3 window, which brings the note in towards the title, keeps them apart.
constexpr double SCALE_NOTE_OPENING[] = {-1.55, 0.82}, SCALE_NOTE_OPENING_TALL[] = {1.55, -2.32};
/// How high an upright window holds it above its place in the view of the spring point and the last view, while
/// the year's view, which keeps a narrower middle of the sky, holds it lower, and back for the last view.
constexpr std::pair<int, double> SCALE_NOTE_TALL_YEAR[] = {{1128, 1.4}, {1165, 0.7}, {1912, 0.7}, {1913, 1.4}};
/// The last frame of the opening's note, after which it stands in its later place.
constexpr int SCALE_NOTE_MOVES = 283;
/// The frame at which the view cuts from the last figure of the year to Ophiuchus, as LINE23 begins to speak of it.
constexpr int OPHIUCHUS_CUT = 1913;
/// The general precession in longitude (IAU 2006), arcseconds a year, and the zodiac's naming, in Babylon in the fifth
/// century BC: 500 BC, that many years before J2000.
constexpr double PRECESSION_ARCSEC_PER_YEAR = 50.28796;
constexpr double ZODIAC_NAMED_YEARS_BEFORE_J2000 = 2499;
/// The rings about the spring point at the end, today's and the old one, in degrees of radius on the sky.
constexpr double SPRING_RING_NOW_DEGREES = 2.2, SPRING_RING_THEN_DEGREES = 2.2;
/// The ecliptic's name on the sky while LINE06 calls it the Sun's path, this many degrees east of the Sun: the view
/// stands 25 degrees aside, so that the Earth is seen beside the Sun, and the name stands just west of the Sun in it.
const nlohmann::ordered_json SUN_PATH_NAME = {{636, 0}, {660, 1}, {735, 1}, {755, 0}};
constexpr double SUN_PATH_NAME_EAST_OF_SUN = 14;
/// The wide ring about the spring point that the Sun's disc sits in, seen from the Earth while LINE09-10 say that the
/// Sun reaches the point, in degrees of radius on the sky, and when it shows.
constexpr double SPRING_SUN_RING_DEGREES = 7;
const nlohmann::ordered_json SPRING_SUN_RING = {{990, 0}, {1004, 1}, {1122, 1}, {1140, 0}};
/// The Earth's name: its line height at a distance of one orbit's radius from the camera, when it shows, and from
/// when it stands below the globe rather than above it. It goes as the view comes in sunward of the Earth to show
/// the band as the Earth sees it (31.2-33.4 s), and it does not come back: the views after that are of the sky.
constexpr double EARTH_NAME_SIZE = 0.36;
const nlohmann::ordered_json EARTH_NAME = {{0, 0},   {12, 0},  {30, 1},  {705, 1}, {713, 0},
                                           {717, 0}, {725, 1}, {748, 1}, {756, 0}};
/// The frame after which the last view stands: the camera cuts to it while the picture has dipped to black, as LINE25
/// begins (90.6-91.3 s), so that the figures of Aries and Pisces are in view before "it lay in Aries" is said.
constexpr int CLOSING_CUT = 2182;
/// The frame from which the spring point's ring grows to its size, as LINE09 begins to speak of the point.
constexpr int SPRING_RING_GROWS = 946;
/// The stretch over which it stands below the globe: while the band's name comes on the band above and beside the
/// Earth.
constexpr int EARTH_NAME_BELOW[][2] = {{715, 760}};
/// The twelve figures in the band, faint, while LINE07 names the belt of constellations.
const nlohmann::ordered_json BAND_FIGURES = {{748, 0}, {776, 0.55}, {850, 0.55}, {872, 0}};
/// Ophiuchus's name stands this many degrees west of its figure's middle.
constexpr double OPHIUCHUS_NAME_WEST = 19;
/// How much larger an upright window draws the key to the two circles of the wobble.
constexpr double PLANES_KEY_TALL_SCALE = 1.4;
/// How much the two spring points' names grow in an upright window, against the stage's other labels.
constexpr double SPRING_NAMES_GROWTH = 0.9;
/// The arrow of the drift between them stands just above the ecliptic, which it leaves in sight.
constexpr double DRIFT_ARROW_LATITUDE = 2.6;
/// Degrees by which the grid of the orbit's plane is turned in that plane, to stand square to the view that shows it.
constexpr double GRID_TURN = -50;
/// The orbit's name stands on its far side, this many degrees east of the Sun as the Earth sees it, where the view
/// swinging aside leaves it clear of the Sun.
constexpr double ORBIT_NAME_EAST_OF_SUN = -50;
/// The middle of the last words, where the last view's names are sized to read alike.
constexpr int CLOSING_VIEW_FRAME = 2237;
/// The size of the names of the two spring points, at the middle of that view.
constexpr double SPRING_NAME_SIZE = 11;

constexpr std::string_view EARTH = "movie/box1/all_earth";
constexpr std::string_view PIVOT = "movie/pot_360";

Json& Objects(Json& stage) {
    if (!stage.contains("objects") || !stage["objects"].is_array())
        throw std::runtime_error("Movie07: the stage has no objects to place");
    return stage["objects"];
}

Json& Authored(Json& stage, std::string_view path) {
    for (Json& object : Objects(stage))
        if (object.is_object() && object.value("path", "") == path)
            return object;
    throw std::runtime_error(fmt::format("Movie07: the sky's motion places \"{}\", which the stage lacks", path));
}

double Round(double value) {
    return std::round(value * 1e4) / 1e4;
}

Json Triple(Vector3 v) {
    return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

/// Euler angles that turn +Z to `forward` and +Y as near `up` as it allows.
Json Facing(Vector3 forward, Vector3 up) {
    return Triple(Quaternion::LookRotation(forward, up).EulerAngles());
}

Vector3 North() {
    return SkyDirection(0, 90);
}

/// Heliocentric ecliptic longitudes of J2000 from our theory of the Earth's motion.
class Ephemeris {
public:
    Ephemeris() : _earth(Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth")) {
        if (!_earth)
            throw std::runtime_error("Movie07: there is no theory of the Earth's motion");
        _equinox = DateOfSunAt(0, EQUINOX_GUESS_JD);
    }

    double EarthLongitude(double jd) const {
        // Theory axes are (x, z, -y) of the ecliptic.
        const auto p = _earth->positionAtTime(jd);
        return std::atan2(-p.z, p.x) / DEG;
    }
    double SunLongitude(double jd) const { return EarthLongitude(jd) + 180; }

    /// The date on which the Sun stands at `longitude`, counted on from the March equinox of 2000.
    double DateOfSunAt(double longitude) const {
        return DateOfSunAt(longitude, _equinox + longitude / SUN_DEGREES_PER_DAY);
    }

private:
    double DateOfSunAt(double longitude, double guess) const {
        double jd = guess;
        for (int i = 0; i < 8; ++i)
            jd += std::remainder(longitude - SunLongitude(jd), 360) / SUN_DEGREES_PER_DAY;
        return jd;
    }

    std::unique_ptr<Orvane::Astronomy::Orbit> _earth;
    double _equinox = 0;
};

double Middle(const Orvane::Skyloom::Movies::StageTrack& picture) {
    return (picture.keys.front().frame + picture.keys.back().frame) / 2.0;
}

} // namespace

Vector3 SkyDirection(double longitude, double latitude) {
    // The star field turns the star files' frame into the scene's.
    return (Orvane::Astronomy::AstroConstants::GalaToScreen() *
            DirectionOfEcliptic({float(longitude), float(latitude)}))
        .Normalized();
}

std::vector<SunKey> Schedule(std::span<const PlacedFigure> figures) {
    if (figures.size() != Movie07::PICTURES.size())
        throw std::runtime_error(
            fmt::format("Movie07: {} zodiac figures for {} pictures", figures.size(), Movie07::PICTURES.size()));
    // The Earth comes to its March place as the spring point is named, and waits there until the first picture.
    std::vector<SunKey> keys{
        {0, OPENING_LONGITUDE}, {double(Movie07::SPRING_NAME[0].frame), 0}, {double(Movie07::PICTURE01[0].frame), 0}};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const double longitude = figures[i].longitude;
        if (!(longitude > keys.back().longitude && longitude < 360))
            throw std::runtime_error(fmt::format("Movie07: {} is not east of the picture before it, within the turn",
                                                 figures[i].figure.picture));
        keys.push_back({Middle(Movie07::PICTURES[i]), longitude});
    }
    // Back at the spring point as the last picture fades out, and there to the end.
    keys.push_back({double(Movie07::PICTURES.back().keys.back().frame), 360});
    keys.push_back({double(Movie07::TRACKS.lastFrame), 360});
    return keys;
}

void Generate(Json& stage, int frames, float frameRate, std::span<const PlacedFigure> allFigures) {
    (void)frameRate;
    // The twelve pictures the script lights in turn; the other figures (Ophiuchus) the clip shows on its own keys.
    std::vector<PlacedFigure> figures, others;
    for (const PlacedFigure& placed : allFigures)
        (placed.figure.picture.starts_with("pict") ? figures : others).push_back(placed);
    const Vector3 north = North();
    // The stage's rings lie flat about their Y axis: it must be the ecliptic's pole, as the app's scene has it.
    if (std::abs(north.y - 1) > 1e-4f)
        throw std::runtime_error("Movie07: the star field's ecliptic pole is not the stage's Y axis");
    const Vector3 springPoint = SkyDirection(0, 0);
    const Ephemeris ephemeris;

    // The ecliptic's plane: the orbit, the grid, the ecliptic and the band, with +X towards the spring point.
    for (const char* path : {"movie/earth_orbita", "movie/ecliptic", "movie/all_zod"})
        Authored(stage, path)["rotation"] = Facing(Vector3::Cross(springPoint, north), north);
    // The grid's lines run square to the view that shows it, which stands aside from the Earth so that its lit face
    // is seen: so its front edge stays a straight line above the subtitles, not a corner dipping into them.
    Authored(stage, "movie/grid")["rotation"] =
        Facing(Quaternion::AngleAxis(float(GRID_TURN), north) * Vector3::Cross(springPoint, north), north);

    // The Earth's places at the March equinox, the June solstice, the September equinox and the December solstice:
    // opposite the Sun, which stands at longitudes 0, 90, 180 and 270.
    for (int i = 0; i < 4; ++i)
        Authored(stage, fmt::format("movie/blue_sphere/sph{}", i + 1))["position"] =
            Triple(SkyDirection(90.0 * i + 180, 0) * float(ORBIT_RADIUS));

    // The axis keeps its direction in space: towards the sky's north pole.
    const Vector3 pole = SkyDirection(90, 90 - OBLIQUITY);
    for (const char* path : {"movie/box1/all_earth/earth", "movie/box1/all_earth/earth_os"})
        Authored(stage, path)["rotation"] = Facing(Vector3::Cross(springPoint, pole), pole);

    double sweepSign = 1;
    // Precession: the axis's tip goes round a cone about the ecliptic's pole, westwards, as the words tell of its
    // wobble. The path is drawn through the tip of the axis, and a second axis sweeps once round it.
    {
        Json& swept = Authored(stage, "movie/box1/all_earth/precession/spin/axis");
        const double tip = AXIS_HALF_LENGTH * swept["scale"][1].get<double>();
        Json& path = Authored(stage, "movie/box1/all_earth/precession/path");
        path["position"] = Json::array({0, Round(tip * std::cos(OBLIQUITY * DEG)), 0});
        const double radius = Round(tip * std::sin(OBLIQUITY * DEG));
        path["scale"] = Json::array({radius, radius, radius});
        Authored(stage, "movie/box1/all_earth/precession/spin/axis")["rotation"] =
            Facing(Vector3::Cross(springPoint, pole), pole);
        // The spring point lies where the equator meets the ecliptic: one named ray from the Earth towards it turns
        // with the swept axis, so that it drifts westwards along the ecliptic.
        Authored(stage, "movie/box1/all_earth/precession/spin/spring")["rotation"] =
            Facing(Vector3::Cross(springPoint, north), north);
        // Westwards is towards smaller longitudes: the way a turn about the pole carries the tip there.
        const Vector3 west = SkyDirection(80, 90 - OBLIQUITY);
        sweepSign = Vector3::Dot(Quaternion::Euler(0, 10, 0) * pole, west) >
                            Vector3::Dot(Quaternion::Euler(0, -10, 0) * pole, west)
                        ? 1
                        : -1;
        Json turn = Json::array();
        for (int frame = PRECESSION_FRAMES[0]; frame <= PRECESSION_FRAMES[1]; frame += STEP_FRAMES)
            turn.push_back({frame, Round(sweepSign * PRECESSION_TURN * (frame - PRECESSION_FRAMES[0]) /
                                         (PRECESSION_FRAMES[1] - PRECESSION_FRAMES[0]))});
        stage["curves"].push_back(
            {{"path", "movie/box1/all_earth/precession/spin"}, {"property", "rotation.y"}, {"keys", std::move(turn)}});

        // The globe turns with the swept axis, so that its poles stay on it; it is back at today's tilt as the
        // picture comes back from black on the last view.
        const Quaternion today = Quaternion::LookRotation(Vector3::Cross(springPoint, pole), pole);
        Json globe[3] = {Json::array(), Json::array(), Json::array()};
        for (int frame = PRECESSION_FRAMES[0];; frame = std::min(frame + STEP_FRAMES, CLOSING_CUT)) {
            const double spin = sweepSign * PRECESSION_TURN * (frame - PRECESSION_FRAMES[0]) /
                                (PRECESSION_FRAMES[1] - PRECESSION_FRAMES[0]);
            const Vector3 euler = (Quaternion::Euler(0, float(spin), 0) * today).EulerAngles();
            const float angles[3] = {euler.x, euler.y, euler.z};
            for (int axis = 0; axis < 3; ++axis) {
                double angle = angles[axis];
                if (!globe[axis].empty())
                    angle += 360 * std::round((globe[axis].back()[1].get<double>() - angle) / 360);
                globe[axis].push_back({frame, Round(angle)});
            }
            if (frame == CLOSING_CUT)
                break;
        }
        const Vector3 euler = today.EulerAngles();
        const float angles[3] = {euler.x, euler.y, euler.z};
        const char* properties[3] = {"rotation.x", "rotation.y", "rotation.z"};
        for (int axis = 0; axis < 3; ++axis) {
            globe[axis].push_back({CLOSING_CUT + 1, Round(angles[axis])});
            stage["curves"].push_back({{"path", "movie/box1/all_earth/earth"},
                                       {"property", properties[axis]},
                                       {"keys", std::move(globe[axis])}});
        }

        // About the Earth, the two planes whose meeting is the spring point: the ecliptic's, which stays, and the
        // equator's, which turns with the axis; the spring point's ray runs along the line where they cross.
        const double circle =
            Round(PLANE_CIRCLE_RADII * Authored(stage, "movie/box1/all_earth/earth")["scale"][0].get<double>());
        Json& materials = stage["materials"];
        materials["plane_ecliptic"] = {{"color", "#f0f4fa00"}, {"texture", "Textures/Props/Line"}};
        materials["plane_equator"] = {{"color", "#6cbeff00"}, {"texture", "Textures/Props/Line"}};
        for (const auto& [path, turn, material] :
             {std::tuple{"movie/box1/all_earth/precession/ecliptic", Facing(Vector3::Cross(springPoint, north), north),
                         "plane_ecliptic"},
              std::tuple{"movie/box1/all_earth/precession/spin/equator",
                         Facing(Vector3::Cross(springPoint, pole), pole), "plane_equator"}}) {
            Objects(stage).push_back({{"path", path},
                                      {"rotation", turn},
                                      {"scale", {circle, circle, circle}},
                                      {"mesh", "Models/Props/OrbitBold"},
                                      {"material", material}});
            stage["curves"].push_back({{"path", path}, {"property", "color.a"}, {"keys", PLANE_CIRCLES}});
        }
        // A key at the top left, held by the camera as the note on the precession is, says which circle is which; an
        // upright window, where the camera stands nearer the globe, holds it high over the middle, larger, so that it
        // reads at a glance there too.
        Objects(stage).push_back({{"path", "movie/pot_360/cam_rig/MainCamera/planes_key"},
                                  {"position", {-1.15, 0.95, 3}},
                                  {"label", "MOVIE07_LABEL_PLANES"},
                                  {"labelSize", 0.085},
                                  {"labelColor", "#6cbeff"},
                                  {"tall", {{"offset", {1.15, 1.25, 0}}, {"scale", PLANES_KEY_TALL_SCALE}}}});
        stage["curves"].push_back(
            {{"path", "movie/pot_360/cam_rig/MainCamera/planes_key"},
             {"property", "color.a"},
             {"keys", Json::array({Json::array({0, 0}), Json::array({2095, 0}), Json::array({2115, 1}),
                                   Json::array({2174, 1}), Json::array({2181, 0})})}});
    }

    // The year: the date moves smoothly and never backwards through the schedule, and the Earth is where our theory
    // puts it on each date. The direction from it through the Sun turns with it.
    const std::vector<SunKey> schedule = Schedule(figures);
    std::vector<double> keyFrames, keyDates;
    for (const SunKey& key : schedule) {
        keyFrames.push_back(key.frame);
        keyDates.push_back(ephemeris.DateOfSunAt(key.longitude));
    }
    const MonotoneCubic dateAt(keyFrames, keyDates);
    const auto sunAt = [&](double frame) {
        const double longitude = ephemeris.SunLongitude(dateAt(frame));
        return longitude;
    };
    Json x = Json::array(), z = Json::array(), yaw = Json::array();
    for (int frame = 0;; frame = std::min(frame + STEP_FRAMES, frames)) {
        const double sun = sunAt(frame);
        const Vector3 earth = SkyDirection(sun + 180, 0) * float(ORBIT_RADIUS);
        x.push_back({frame, Round(earth.x)});
        z.push_back({frame, Round(earth.z)});
        // The pivot's +Z points from the Earth through the Sun.
        double angle = std::atan2(-earth.x, -earth.z) / DEG;
        if (!yaw.empty())
            angle += 360 * std::round((yaw.back()[1].get<double>() - angle) / 360);
        yaw.push_back({frame, Round(angle)});
        if (frame == frames)
            break;
    }
    Authored(stage, EARTH)["position"] = Triple(SkyDirection(sunAt(0) + 180, 0) * float(ORBIT_RADIUS));
    Authored(stage, PIVOT)["rotation"] = Json::array({0, yaw.front()[1], 0});
    if (!stage.contains("curves"))
        stage["curves"] = Json::array();
    Json& curves = stage["curves"];
    curves.push_back({{"path", EARTH}, {"property", "position.x"}, {"keys", std::move(x)}});
    curves.push_back({{"path", EARTH}, {"property", "position.z"}, {"keys", std::move(z)}});
    curves.push_back({{"path", PIVOT}, {"property", "rotation.y"}, {"keys", std::move(yaw)}});

    // The spring point's name turns against the swept axis and with the camera, so that it faces the view however the
    // ray it names has drifted: its yaw and pitch are the camera's, less the turns of the frames it hangs from.
    {
        const MonotoneCubic rigYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.y", 0);
        const MonotoneCubic rigPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.x", 0);
        const MonotoneCubic cameraYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.y", 0);
        const MonotoneCubic cameraPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.x", 0);
        const double springYaw = Authored(stage, "movie/box1/all_earth/precession/spin/spring")["rotation"][1];
        const double sweep = sweepSign * PRECESSION_TURN / (PRECESSION_FRAMES[1] - PRECESSION_FRAMES[0]);
        Json nameYaw = Json::array(), namePitch = Json::array();
        double previous = 0;
        for (int frame = PRECESSION_FRAMES[0] - 16;; frame = std::min(frame + STEP_FRAMES, PRECESSION_FRAMES[1])) {
            const Vector3 earth = SkyDirection(sunAt(frame) + 180, 0);
            const double pivot = std::atan2(-earth.x, -earth.z) / DEG;
            const double spin =
                sweep * std::clamp(frame - PRECESSION_FRAMES[0], 0, PRECESSION_FRAMES[1] - PRECESSION_FRAMES[0]);
            double angle = pivot + rigYaw(frame) + cameraYaw(frame) - spin - springYaw;
            if (!nameYaw.empty())
                angle += 360 * std::round((previous - angle) / 360);
            previous = angle;
            nameYaw.push_back({frame, Round(angle)});
            namePitch.push_back({frame, Round(rigPitch(frame) + cameraPitch(frame))});
            if (frame == PRECESSION_FRAMES[1])
                break;
        }
        const std::string name = "movie/box1/all_earth/precession/spin/spring/text";
        curves.push_back({{"path", name}, {"property", "rotation.y"}, {"keys", std::move(nameYaw)}});
        curves.push_back({{"path", name}, {"property", "rotation.x"}, {"keys", std::move(namePitch)}});
    }

    // The Earth is named wherever it is seen: a name that hangs from it, turned as the camera is turned so that it
    // is read square to the view, scaled with the camera's distance so that it reads at one size, and standing just
    // clear of the globe: above it and, in the last view, where the path of the axis's tip stands above the globe,
    // below it, and below it too while the band is named above and beside it. It goes while the view stands sunward
    // of the Earth and in the close view of the axis's wobble.
    {
        const MonotoneCubic rigYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.y", 0);
        const MonotoneCubic rigPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.x", 0);
        const MonotoneCubic rigZ = AuthoredCurve(stage, "movie/pot_360/cam_rig", "position.z", 0);
        const MonotoneCubic cameraYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.y", 0);
        const MonotoneCubic cameraPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.x", 0);
        const MonotoneCubic cameraX = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "position.x", 0);
        const MonotoneCubic cameraZ = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "position.z", 0);
        const MonotoneCubic earthRadius = AuthoredCurve(stage, "movie/box1/all_earth/earth", "scale.x",
                                                        Authored(stage, "movie/box1/all_earth/earth")["scale"][0]);
        Json turns[3] = {Json::array(), Json::array(), Json::array()}, size = Json::array(), height = Json::array();
        for (int frame = 0;; frame = std::min(frame + STEP_FRAMES, frames)) {
            const Vector3 earth = SkyDirection(sunAt(frame) + 180, 0) * float(ORBIT_RADIUS);
            const double pivot = std::atan2(-earth.x, -earth.z) / DEG;
            const Quaternion pivotTurn = Quaternion::Euler(0, float(pivot), 0);
            const Quaternion rigTurn = Quaternion::Euler(float(rigPitch(frame)), float(rigYaw(frame)), 0);
            const Quaternion view =
                pivotTurn * rigTurn * Quaternion::Euler(float(cameraPitch(frame)), float(cameraYaw(frame)), 0);
            const Vector3 camera = pivotTurn * (Vector3{0, 0, float(rigZ(frame))} +
                                                rigTurn * Vector3{float(cameraX(frame)), 0, float(cameraZ(frame))});
            const double scale = Vector3::Distance(earth, camera) / ORBIT_RADIUS;
            const Vector3 euler = view.EulerAngles();
            const float angles[3] = {euler.x, euler.y, euler.z};
            for (int axis = 0; axis < 3; ++axis) {
                double angle = angles[axis];
                if (!turns[axis].empty())
                    angle += 360 * std::round((turns[axis].back()[1].get<double>() - angle) / 360);
                turns[axis].push_back({frame, Round(angle)});
            }
            size.push_back({frame, Round(scale)});
            const bool below = std::ranges::any_of(
                EARTH_NAME_BELOW, [&](const int(&stretch)[2]) { return frame >= stretch[0] && frame < stretch[1]; });
            const double above = below ? -1 : 1;
            height.push_back({frame, Round(above * ((earthRadius(frame) * 1.2) / scale + EARTH_NAME_SIZE * 0.6))});
            if (frame == frames)
                break;
        }
        const std::string holder = "movie/box1/all_earth/name";
        Objects(stage).push_back({{"path", holder}});
        Objects(stage).push_back({{"path", holder + "/text"},
                                  {"label", "MOVIE07_LABEL_EARTH"},
                                  {"labelSize", EARTH_NAME_SIZE},
                                  {"labelGrowth", 1.5}});
        const char* properties[3] = {"rotation.x", "rotation.y", "rotation.z"};
        for (int axis = 0; axis < 3; ++axis)
            curves.push_back({{"path", holder}, {"property", properties[axis]}, {"keys", std::move(turns[axis])}});
        for (const char* property : {"scale.x", "scale.y", "scale.z"})
            curves.push_back({{"path", holder}, {"property", property}, {"keys", size}});
        curves.push_back({{"path", holder + "/text"}, {"property", "position.y"}, {"keys", std::move(height)}});
        curves.push_back({{"path", holder + "/text"}, {"property", "color.a"}, {"keys", EARTH_NAME}});
    }

    // The last view's direction on the sky, as the star camera draws it: the pivot's turn, then the rig's and the
    // camera's own, at the middle of the last words.
    Vector3 closingView;
    Quaternion closingTurn;
    {
        const MonotoneCubic rigYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.y", 0);
        const MonotoneCubic rigPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.x", 0);
        const MonotoneCubic cameraYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.y", 0);
        const MonotoneCubic cameraPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.x", 0);
        const double frame = CLOSING_VIEW_FRAME;
        const Vector3 earth = SkyDirection(sunAt(frame) + 180, 0);
        const double pivot = std::atan2(-earth.x, -earth.z) / DEG;
        closingTurn = Quaternion::Euler(0, float(pivot), 0) *
                      Quaternion::Euler(float(rigPitch(frame)), float(rigYaw(frame)), 0) *
                      Quaternion::Euler(float(cameraPitch(frame)), float(cameraYaw(frame)), 0);
        closingView = (closingTurn * Vector3{0, 0, 1}).Normalized();
    }
    // A name on the sky that far from the middle of that wide view is drawn stretched, by about the cube of the
    // angle's secant in area: it is written smaller by the angle's cosine to the power 1.5, so that every name there
    // reads at one size.
    const auto closingSize = [&](double size, Vector3 direction, double power = 1.5) {
        const double cosine = std::clamp(double(Vector3::Dot(direction.Normalized(), closingView)), 0.3, 1.0);
        return Round(size * std::pow(cosine, power));
    };

    // The pictures lie on the sky sphere, centred on the ecliptic at their figures' longitudes, facing the middle
    // with the ecliptic's north up; each name stands over its figure's highest star, within the view, and fades with
    // the picture.
    const double width = 2 * SKY_RADIUS * std::tan(ZODIAC_PICTURE_SPAN / 2 * DEG);
    Json& materials = stage["materials"];
    const auto layFigure = [&](const std::string& path, const PlacedFigure& placed, const std::string& material) {
        const Vector3 centre = SkyDirection(placed.longitude, 0);
        Json& picture = Authored(stage, path);
        picture["position"] = Triple(centre * float(SKY_RADIUS));
        picture["rotation"] = Facing(centre, north);
        const double across = 2 * SKY_RADIUS * std::tan(placed.figure.span / 2 * DEG);
        picture["picture"] = Json::array({Round(across), Round(across)});
        picture["material"] = material;
        materials[material] = {{"color", "#ffffff00"}, {"texture", "Textures/Movies/Zodiac/" + placed.figure.picture}};

        float highest = -90;
        for (const Star& star : placed.stars)
            highest = std::max(highest, EclipticOf(star.direction).y);
        Json& name = Authored(stage, path + "/name");
        name["position"] =
            Json::array({0, Round(SKY_RADIUS * std::tan(std::min(highest + NAME_ABOVE, NAME_HIGHEST) * DEG)), 0});
        name["label"] = placed.figure.label;
    };
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const PlacedFigure& placed = figures[i];
        const std::string path = fmt::format("movie/zodiac_PICT/{}", placed.figure.picture);
        layFigure(path, placed, "zodiac_" + placed.figure.picture);
        Json keys = Json::array();
        for (const auto& key : Movie07::PICTURES[i].keys)
            keys.push_back({key.frame, key.value});
        curves.push_back({{"path", path + "/name"}, {"property", "color.a"}, {"keys", std::move(keys)}});
    }

    // A figure shown by the clip rather than the script: laid on the sky as the pictures are, its picture and its name
    // fading on `keys`.
    const auto showFigure = [&](const std::string& path, const PlacedFigure& placed, const Json& keys,
                                const Json& nameKeys) {
        layFigure(path, placed, "zodiac_" + path.substr(path.rfind('/') + 1));
        curves.push_back({{"path", path}, {"property", "color.a"}, {"keys", keys}});
        curves.push_back({{"path", path + "/name"}, {"property", "color.a"}, {"keys", nameKeys}});
    };
    // At the opening the Sun stands in front of the stars of one constellation: the one whose figure is nearest it.
    {
        const double sun = sunAt(0);
        const auto nearest = std::ranges::min_element(figures, {}, [&](const PlacedFigure& placed) {
            return std::abs(std::remainder(placed.longitude - sun, 360.0));
        });
        // Its name comes once the heading has gone.
        showFigure(
            "movie/zodiac_PICT/opening", *nearest,
            Json::array({Json::array({0, 0}), Json::array({30, 1}), Json::array({250, 1}), Json::array({290, 0})}),
            Json::array({Json::array({150, 0}), Json::array({170, 1}), Json::array({250, 1}), Json::array({290, 0})}));
    }
    // While LINE04 says that as we move we see the Sun in front of different stars, a line of sight runs from the
    // Earth through the Sun, and the constellation that stands behind the Sun on that line is named at its end: by
    // then the Sun has left the figure named at the opening for the next. The name turns with the camera, so that it
    // is read square to the view.
    {
        const auto sightAt = [&](int frame) {
            const double sun = sunAt(frame);
            return std::ranges::min_element(figures, {}, [&](const PlacedFigure& placed) {
                return std::abs(std::remainder(placed.longitude - sun, 360.0));
            });
        };
        const int middle = (LINE_OF_SIGHT[1] + LINE_OF_SIGHT[2]) / 2;
        Authored(stage, "movie/pot_360/sight_name")["label"] = sightAt(middle)->figure.label;
        const Json keys =
            Json::array({Json::array({0, 0}), Json::array({LINE_OF_SIGHT[0], 0}), Json::array({LINE_OF_SIGHT[1], 1}),
                         Json::array({LINE_OF_SIGHT[2], 1}), Json::array({LINE_OF_SIGHT[3], 0})});
        curves.push_back({{"path", "movie/pot_360/sight"}, {"property", "color.a"}, {"keys", keys}});
        curves.push_back({{"path", "movie/pot_360/sight_name"}, {"property", "color.a"}, {"keys", keys}});
        const MonotoneCubic rigYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.y", 0);
        const MonotoneCubic rigPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.x", 0);
        const MonotoneCubic cameraYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.y", 0);
        const MonotoneCubic cameraPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "rotation.x", 0);
        Json yaw = Json::array(), pitch = Json::array();
        for (int frame = LINE_OF_SIGHT[0];; frame = std::min(frame + STEP_FRAMES, LINE_OF_SIGHT[3])) {
            yaw.push_back({frame, Round(rigYaw(frame) + cameraYaw(frame))});
            pitch.push_back({frame, Round(rigPitch(frame) + cameraPitch(frame))});
            if (frame == LINE_OF_SIGHT[3])
                break;
        }
        curves.push_back({{"path", "movie/pot_360/sight_name"}, {"property", "rotation.y"}, {"keys", std::move(yaw)}});
        curves.push_back(
            {{"path", "movie/pot_360/sight_name"}, {"property", "rotation.x"}, {"keys", std::move(pitch)}});
    }
    // As the last words say that the spring point lay in Aries and now lies in Pisces, the camera looks along the
    // spring point's ray past the Earth, and the two figures stand where the ray points, with their names.
    {
        const Json keys =
            Json::array({Json::array({CLOSING_CUT, 0}), Json::array({CLOSING_CUT + 1, 1}), Json::array({frames, 1})});
        for (const auto& [copy, picture] :
             {std::pair{"closing_pisces", "pict01"}, std::pair{"closing_aries", "pict02"}}) {
            const auto placed = std::ranges::find(figures, std::string_view(picture), [](const PlacedFigure& figure) {
                return std::string_view(figure.figure.picture);
            });
            if (placed == figures.end())
                throw std::runtime_error(fmt::format("Movie07: there is no figure \"{}\"", picture));
            const std::string path = fmt::format("movie/zodiac_PICT/{}", copy);
            showFigure(path, *placed, keys, keys);
            Json& name = Authored(stage, path + "/name");
            const double latitude = std::atan(name["position"][1].get<double>() / SKY_RADIUS) / DEG;
            // Square to the view, as the spring points' names are: neither tilted nor stretched off its middle.
            const Quaternion facing = Quaternion::LookRotation(SkyDirection(placed->longitude, 0), north);
            name["rotation"] = Triple((Quaternion::Inverse(facing) * closingTurn).EulerAngles());
            name["labelSize"] =
                closingSize(name.value("labelSize", 10.0), SkyDirection(placed->longitude, latitude), 1);
        }
    }
    // With them, on the sky, the ecliptic through both figures, the spring point of today ringed where the Sun stands
    // at the March equinox, and its place when the zodiac was named, in Aries, ringed too, with an arrow along the
    // ecliptic for its drift westwards between the two. The old place is where today's precession in longitude, run
    // back, puts it: the sky's longitudes grow by that much a year.
    {
        const Json keys =
            Json::array({Json::array({CLOSING_CUT, 0}), Json::array({CLOSING_CUT + 1, 1}), Json::array({frames, 1})});
        Json& objects = Objects(stage);
        const double then = PRECESSION_ARCSEC_PER_YEAR * ZODIAC_NAMED_YEARS_BEFORE_J2000 / 3600;
        objects.push_back({{"path", "movie/closing_sky"}, {"layer", "Stars"}});
        materials["closing_ecliptic"] = {{"color", "#f0f4fa00"}, {"texture", "Textures/Props/Line"}};
        materials["closing_ring"] = {{"color", "#f0f4fa00"}, {"texture", "Textures/Props/Circle"}};
        materials["closing_drift"] = {{"color", "#6cbeff00"}, {"texture", "Textures/Props/Arrow"}};
        objects.push_back({{"path", "movie/closing_sky/ecliptic"},
                           {"rotation", Facing(Vector3::Cross(springPoint, north), north)},
                           {"scale", {SKY_RADIUS * 0.96, SKY_RADIUS * 0.96, SKY_RADIUS * 0.96}},
                           {"mesh", "Models/Props/Ecliptic"},
                           {"material", "closing_ecliptic"}});
        curves.push_back({{"path", "movie/closing_sky/ecliptic"}, {"property", "color.a"}, {"keys", keys}});
        const auto sky = [&](const std::string& name, double longitude, double latitude, Json picture,
                             const char* material, double turn) {
            const Vector3 at = SkyDirection(longitude, latitude);
            Json rotation = Facing(at, north);
            rotation[2] = Round(rotation[2].get<double>() + turn);
            const std::string path = "movie/closing_sky/" + name;
            objects.push_back({{"path", path},
                               {"position", Triple(at * float(SKY_RADIUS * 0.95))},
                               {"rotation", rotation},
                               {"picture", std::move(picture)},
                               {"material", material}});
            curves.push_back({{"path", path}, {"property", "color.a"}, {"keys", keys}});
            return path;
        };
        // A ring's picture, in sky units: its circle has a radius of 0.8 of half the picture.
        const auto ring = [](double degrees) { return Round(2 * SKY_RADIUS * 0.95 * std::tan(degrees * DEG) / 0.8); };
        const double ringNow = ring(SPRING_RING_NOW_DEGREES), ringThen = ring(SPRING_RING_THEN_DEGREES);
        // The two names are written square to the view, as the window's own text is, so that the one far from the
        // middle of this wide view is neither tilted nor stretched: it is only nearer, by the angle's cosine.
        // In an upright window, which draws them larger among the lines of Pisces, each stands right under its
        // ring instead, below the figure's lowest star: `tallLeft` and `tallBelow` more.
        const auto named = [&](const std::string& path, const char* label, double left, double below, double longitude,
                               double tallLeft, double tallBelow) {
            const Quaternion ring = Quaternion::LookRotation(SkyDirection(longitude, 0), north);
            objects.push_back(
                {{"path", path + "/text"},
                 {"position", {-left, -below, 0}},
                 {"tall", {{"offset", {Round(-tallLeft), Round(-tallBelow), 0}}}},
                 {"rotation", Triple((Quaternion::Inverse(ring) * closingTurn).EulerAngles())},
                 {"label", label},
                 // Sized where it stands: the sky's east is on the left in this view.
                 {"labelSize",
                  closingSize(SPRING_NAME_SIZE,
                              SkyDirection(longitude + left / SKY_RADIUS / DEG, -below / SKY_RADIUS / DEG), 1)},
                 // Among the figures' lines, they grow a little less than the stage's other labels in an upright
                 // window, enough to read at a glance.
                 {"labelGrowth", SPRING_NAMES_GROWTH}});
            curves.push_back({{"path", path + "/text"}, {"property", "color.a"}, {"keys", keys}});
        };
        // Today's name stands under its ring and to the west, clear of the Sun beside it even where an upright
        // window draws it larger.
        named(sky("spring_now", 0, 0, {ringNow, ringNow}, "closing_ring", 0), "MOVIE07_LABEL_SPRING_NOW", ringNow * 2.2,
              ringNow * 0.4 + 8, 0, -ringNow * 2, 14);
        // The old place's name stands a line lower than today's, so that the two never run into each other where an
        // upright window draws them larger, and to the west of its ring, clear of the long line of Pisces that runs
        // down just east of it.
        named(sky("spring_then", then, 0, {ringThen, ringThen}, "closing_ring", 0), "MOVIE07_LABEL_SPRING_THEN",
              ringThen * 1.1, ringThen * 0.4 + 8 + SPRING_NAME_SIZE * 0.8, then, -ringThen * 1.2, 22);
        // The arrow points along its picture's width, which faces the view with the ecliptic's north up: it is turned
        // to point west, from the old place towards today's.
        const double arrowFrom = then - SPRING_RING_THEN_DEGREES - 1.5, arrowTo = SPRING_RING_NOW_DEGREES + 1.5;
        const double arrowLength = 2 * SKY_RADIUS * 0.95 * std::tan((arrowFrom - arrowTo) / 2 * DEG);
        sky("drift", (arrowFrom + arrowTo) / 2, DRIFT_ARROW_LATITUDE, {Round(arrowLength), Round(arrowLength / 10)},
            "closing_drift", 0);
    }

    // As the words call the ecliptic on the sky the path the Sun follows, it is named so on the line, west of the Sun.
    {
        Json& objects = Objects(stage);
        const double longitude = sunAt(SUN_PATH_NAME[1][0].get<double>()) + SUN_PATH_NAME_EAST_OF_SUN;
        const Vector3 at = SkyDirection(longitude, 3.2);
        // An upright window, which draws it larger about its middle, stands it a little further from the Sun, clear of
        // its disc.
        const Vector3 away = (SkyDirection(longitude - 3, 3.2) - at) * float(SKY_RADIUS * 0.95);
        objects.push_back({{"path", "movie/sun_path"},
                           {"layer", "Stars"},
                           {"position", Triple(at * float(SKY_RADIUS * 0.95))},
                           {"rotation", Facing(at, north)},
                           {"label", "MOVIE07_LABEL_SUN_PATH"},
                           {"labelSize", 8},
                           {"labelGrowth", 1.5},
                           {"tall", {{"offset", Triple(away)}}}});
        curves.push_back({{"path", "movie/sun_path"}, {"property", "color.a"}, {"keys", SUN_PATH_NAME}});
    }
    // As the words tell of a belt of constellations about it, the twelve figures stand faintly in the band, without
    // their names, which come one by one as the year runs.
    {
        Json& objects = Objects(stage);
        objects.push_back({{"path", "movie/band_figures"}, {"layer", "Stars"}});
        for (const PlacedFigure& placed : figures) {
            const Vector3 centre = SkyDirection(placed.longitude, 0);
            const std::string path = "movie/band_figures/" + placed.figure.picture;
            const std::string material = "band_" + placed.figure.picture;
            materials[material] = {{"color", "#ffffff00"},
                                   {"texture", "Textures/Movies/Zodiac/" + placed.figure.picture}};
            objects.push_back({{"path", path},
                               {"layer", "Stars"},
                               {"position", Triple(centre * float(SKY_RADIUS))},
                               {"rotation", Facing(centre, north)},
                               {"picture", Json::array({Round(width), Round(width)})},
                               {"material", material}});
            curves.push_back({{"path", path}, {"property", "color.a"}, {"keys", BAND_FIGURES}});
        }
    }

    // Ophiuchus, on stage from the cut that carries the view back to it between Scorpius and Sagittarius as LINE23
    // begins, so that the thirteenth constellation is seen as its words start, until its words leave the screen; gone
    // as the view cuts to the Earth.
    for (const PlacedFigure& placed : others) {
        const Json keys = Json::array({Json::array({OPHIUCHUS_CUT - 1, 0}), Json::array({OPHIUCHUS_CUT, 1}),
                                       Json::array({2052, 1}), Json::array({2063, 0})});
        showFigure("movie/zodiac_PICT/" + placed.figure.picture, placed, keys, keys);
        // Its name stands west of the figure, clear of the lines from its shoulders down to its feet, which meet
        // where the others' names stand.
        Authored(stage, "movie/zodiac_PICT/" + placed.figure.picture + "/name")["position"][0] =
            Round(SKY_RADIUS * std::tan(OPHIUCHUS_NAME_WEST * DEG));
    }

    // The labels' marks: a dot on the far side of the orbit, a dot on the ecliptic, the band's width across it, and
    // a ring about the spring point; each faces the view from behind the Earth at its time. The script fades a mark
    // and switches it; its words, a child, fade with it on the same keys.
    const auto showing = [&](std::span<const Orvane::Skyloom::Movies::ScriptKey> keys) {
        return (keys.front().frame + keys.back().frame) / 2.0;
    };
    const auto withWords = [&](const std::string& path, std::span<const Orvane::Skyloom::Movies::ScriptKey> keys) {
        Authored(stage, path + "/text");
        Json alpha = Json::array();
        for (const auto& key : keys)
            alpha.push_back({key.frame, key.value});
        curves.push_back({{"path", path + "/text"}, {"property", "color.a"}, {"keys", std::move(alpha)}});
    };
    {
        const double sun = sunAt(showing(Movie07::ORBIT_NAME));
        Json& mark = Authored(stage, "movie/all_names/name_orbit");
        mark["position"] = Triple(SkyDirection(sun + ORBIT_NAME_EAST_OF_SUN, 0) * float(ORBIT_RADIUS));
        mark["rotation"] = Facing(SkyDirection(sun, 0), north);
        withWords("movie/all_names/name_orbit", Movie07::ORBIT_NAME);
    }
    // Marks on the sky stand a little inside the sky sphere, before the band that lies on it, so that the band never
    // veils them.
    const auto onTheSky = [&](const char* path, std::span<const Orvane::Skyloom::Movies::ScriptKey> keys,
                              double longitude, double latitude) {
        const Vector3 at = SkyDirection(longitude, latitude);
        Json& mark = Authored(stage, path);
        mark["position"] = Triple(at * float(SKY_RADIUS * 0.95));
        Json rotation = Facing(at, north);
        // A mark drawn across the band stands upright on it.
        if (mark.contains("rotation"))
            rotation[2] = Round(rotation[2].get<double>() + mark["rotation"][2].get<double>());
        mark["rotation"] = rotation;
        withWords(path, keys);
    };
    // The ecliptic is named while its plane is shown as a grid: on the grid, beyond the orbit on the right.
    {
        const double sun = sunAt(showing(Movie07::ECLIPTIC_NAME));
        Json& mark = Authored(stage, "movie/all_names/name_ecliptic");
        const Vector3 at = SkyDirection(sun - 70, 0) * float(ORBIT_RADIUS * 1.15);
        mark["position"] = Triple(at);
        // Square to the view, which looks at the Sun from about 24 units behind the Earth and 18 degrees above its
        // plane.
        const Vector3 back = SkyDirection(sun + 180, 0);
        const Vector3 camera =
            back * float(ORBIT_RADIUS + 24 * std::cos(18 * DEG)) + north * float(24 * std::sin(18 * DEG));
        mark["rotation"] = Facing(-camera, north);
        withWords("movie/all_names/name_ecliptic", Movie07::ECLIPTIC_NAME);
    }
    // The band's name stands left of the Sun, east of it, all the while it shows: in the view from the Earth, which
    // looks east of the Sun while the band's figures show, and beyond the Moon and the planets named after them.
    onTheSky("movie/all_names/name_Zod", Movie07::ZODIAC_NAME, sunAt(showing(Movie07::ZODIAC_NAME)) + 30, 0);
    // The spring point's ring comes as the words turn to it; its name only as they say it, late in LINE09, and it
    // goes with the ring.
    {
        constexpr int NAMED = 995;
        std::vector<Orvane::Skyloom::Movies::ScriptKey> named{{0, 0}, {NAMED, 0}, {NAMED + 20, 1}};
        for (const auto& key : Movie07::SPRING_NAME)
            if (key.frame > NAMED + 20)
                named.push_back(key);
        onTheSky("movie/all_names/name_spring", named, 0, 0);
        // The ring is on from LINE08, which speaks of the Moon and the planets: it grows to its size only as LINE09
        // turns to the point, so that no unexplained ring stands among the named planets.
        for (const char* axis : {"scale.x", "scale.y", "scale.z"})
            curves.push_back({{"path", "movie/all_names/name_spring"},
                              {"property", axis},
                              {"keys", Json::array({Json::array({0, 0}), Json::array({SPRING_RING_GROWS, 0}),
                                                    Json::array({SPRING_RING_GROWS + 14, 1})})}});
        // While the words say that the Sun reaches the point, the view stands on the line from the Earth through the
        // Sun, just sunward of the Earth, so that the Sun is seen where the Earth sees it: on the spring point, which a
        // wide ring round the Sun's disc marks, named beside it. The small ring lies behind the Sun then.
        const Vector3 at = SkyDirection(0, 0);
        const double radius = SKY_RADIUS * 0.95 * std::tan(SPRING_SUN_RING_DEGREES * DEG);
        Objects(stage).push_back({{"path", "movie/all_names/spring_round_sun"},
                                  {"layer", "Stars"},
                                  {"position", Triple(at * float(SKY_RADIUS * 0.95))},
                                  {"rotation", Facing(north, at)},
                                  {"scale", {Round(radius), Round(radius), Round(radius)}},
                                  {"mesh", "Models/Props/OrbitBold"},
                                  {"material", "spring_round_sun"}});
        materials["spring_round_sun"] = {{"color", "#f0f4fa00"}, {"texture", "Textures/Props/Line"}};
        curves.push_back(
            {{"path", "movie/all_names/spring_round_sun"}, {"property", "color.a"}, {"keys", SPRING_SUN_RING}});
        // The sky's equator, the circle that the ecliptic meets there, crosses it in the Sun's disc; named on its
        // western side, outside the wide ring. An arc of it, 30 degrees either side of the point, so that it does not
        // run on down through the subtitles into the controls.
        const Vector3 celestialPole = SkyDirection(90, 90 - OBLIQUITY);
        Objects(stage).push_back({{"path", "movie/sky_equator"},
                                  {"layer", "Stars"},
                                  {"rotation", Facing(Vector3::Cross(springPoint, celestialPole), celestialPole)},
                                  {"scale", {SKY_RADIUS * 0.96, SKY_RADIUS * 0.96, SKY_RADIUS * 0.96}},
                                  {"mesh", "Models/Props/SkyArc"},
                                  {"material", "sky_equator"}});
        materials["sky_equator"] = {{"color", "#6cbeff00"}, {"texture", "Textures/Props/Line"}};
        curves.push_back({{"path", "movie/sky_equator"}, {"property", "color.a"}, {"keys", SKY_EQUATOR}});
        {
            // West is the way that takes the point towards smaller longitudes.
            const Vector3 a = Quaternion::AngleAxis(float(EQUATOR_NAME_WEST), celestialPole) * springPoint,
                          b = Quaternion::AngleAxis(float(-EQUATOR_NAME_WEST), celestialPole) * springPoint;
            const Vector3 west = SkyDirection(-90, 0);
            const Vector3 on = Vector3::Dot(a, west) > Vector3::Dot(b, west) ? a : b;
            // Just off the line, on the side away from the ecliptic, turned along it.
            const Vector3 along = Vector3::Cross(celestialPole, on).Normalized();
            const Vector3 at = (on + Vector3::Cross(on, along).Normalized() * float(2.2 * DEG)).Normalized();
            Json rotation = Facing(at, north);
            const double slope = std::atan2(double(Vector3::Dot(along, north)),
                                            double(Vector3::Dot(along, Vector3::Cross(north, at).Normalized()))) /
                                 DEG;
            rotation[2] = Round(rotation[2].get<double>() + (slope > 90    ? slope - 180
                                                             : slope < -90 ? slope + 180
                                                                           : slope));
            Objects(stage).push_back({{"path", "movie/sky_equator_name"},
                                      {"layer", "Stars"},
                                      {"position", Triple(at * float(SKY_RADIUS * 0.95))},
                                      {"rotation", rotation},
                                      {"label", "MOVIE07_LABEL_EQUATOR"},
                                      {"labelSize", 9},
                                      {"labelColor", "#6cbeff"},
                                      {"labelGrowth", 1.5}});
            curves.push_back({{"path", "movie/sky_equator_name"}, {"property", "color.a"}, {"keys", SKY_EQUATOR}});
        }
        // Its name stands just above the wide ring, where an upright window keeps it in view too.
        Authored(stage, "movie/all_names/name_spring/text")["position"] =
            Json::array({0, Round(SKY_RADIUS * 0.95 * std::tan((SPRING_SUN_RING_DEGREES + 2.2) * DEG)), 0});
    }

    // As the words say that the Moon and planets like these keep close to the ecliptic, they are marked on the sky
    // where our theories put them, seen from the Earth, each at its own latitude and at its true angle from the Sun:
    // on the evening, within two years of the date shown, when the young Moon stands clear of the Sun in the east and
    // most of the planets stand within the view about the Sun.
    {
        const double shownAt = showing(MOON_AND_PLANETS), date = dateAt(shownAt);
        // The view stands aside from the Earth, so it draws the Sun against the sky some way from where the Earth
        // sees it: each mark stands at its true angle from the Sun as drawn, where the sky behind it is the view's.
        double sunShown = 0, earthShown = 0;
        bool earthInView = true;
        {
            const MonotoneCubic rigYaw = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.y", 0);
            const MonotoneCubic rigPitch = AuthoredCurve(stage, "movie/pot_360/cam_rig", "rotation.x", 0);
            const MonotoneCubic rigZ = AuthoredCurve(stage, "movie/pot_360/cam_rig", "position.z", 0);
            const MonotoneCubic cameraX = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "position.x", 0);
            const MonotoneCubic cameraZ = AuthoredCurve(stage, "movie/pot_360/cam_rig/MainCamera", "position.z", 0);
            const Vector3 earth = SkyDirection(sunAt(shownAt) + 180, 0);
            const Quaternion pivotTurn = Quaternion::Euler(0, float(std::atan2(-earth.x, -earth.z) / DEG), 0);
            const Quaternion rigTurn = Quaternion::Euler(float(rigPitch(shownAt)), float(rigYaw(shownAt)), 0);
            const Vector3 camera = pivotTurn * (Vector3{0, 0, float(rigZ(shownAt))} +
                                                rigTurn * Vector3{float(cameraX(shownAt)), 0, float(cameraZ(shownAt))});
            const auto longitudeOf = [](Vector3 seen) {
                return std::atan2(double(Vector3::Dot(seen, SkyDirection(90, 0))),
                                  double(Vector3::Dot(seen, SkyDirection(0, 0)))) /
                       DEG;
            };
            sunShown = longitudeOf(-camera);
            // Where the Earth stands in the view, some way from the Sun, no mark is laid over it; the view that
            // stands sunward of it has it behind.
            const Vector3 toEarth = earth * float(ORBIT_RADIUS) - camera;
            earthInView = Vector3::Dot(toEarth, -camera) > 0;
            earthShown = std::remainder(longitudeOf(toEarth) - sunShown, 360.0);
        }
        struct Body {
            const char* name;
            const char* theory;
            const char* label;
        };
        constexpr Body PLANETS[] = {{"mercury", "vsop87-mercury", "MOVIE07_LABEL_MERCURY"},
                                    {"venus", "vsop87-venus", "MOVIE07_LABEL_VENUS"},
                                    {"mars", "vsop87-mars", "MOVIE07_LABEL_MARS"},
                                    {"jupiter", "vsop87-jupiter", "MOVIE07_LABEL_JUPITER"},
                                    {"saturn", "vsop87-saturn", "MOVIE07_LABEL_SATURN"}};
        const auto earthTheory = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
        std::vector<std::unique_ptr<Orvane::Astronomy::Orbit>> theories;
        for (const Body& body : PLANETS) {
            theories.push_back(Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit(body.theory));
            if (!theories.back())
                throw std::runtime_error(fmt::format("Movie07: there is no theory {}", body.theory));
        }
        // Ecliptic longitude from the Sun (east positive) and latitude, degrees, seen from the Earth.
        struct Seen {
            double fromSun, latitude;
        };
        const auto ecliptic = [](const Orvane::Astronomy::Vector3D& p) {
            // Theory axes are (x, z, -y) of the ecliptic.
            return Orvane::Astronomy::Vector3D{p.x, -p.z, p.y};
        };
        const auto planetSeen = [&](std::size_t i, double jd) {
            const auto earth = ecliptic(earthTheory->positionAtTime(jd));
            const auto d = ecliptic(theories[i]->positionAtTime(jd)) - earth;
            const double sun = std::atan2(-earth.y, -earth.x) / DEG;
            return Seen{std::remainder(std::atan2(d.y, d.x) / DEG - sun, 360.0),
                        std::atan2(d.z, std::hypot(d.x, d.y)) / DEG};
        };
        const auto moonSeen = [&](double jd) {
            const auto moon = Orvane::Astronomy::LunarElp82Orbit::GetElp82bSphericalCoor(
                (jd - Orvane::Astronomy::AstroConstants::J2000) / Orvane::Astronomy::AstroConstants::DAYS_PER_CENTURY);
            return Seen{std::remainder(moon.x / DEG - ephemeris.SunLongitude(jd), 360.0), moon.y / DEG};
        };
        constexpr double MOON_FROM = 12, MOON_TO = 22, PLANET_NEAREST = 8, PLANET_FARTHEST = 19,
                         PLANET_FARTHEST_WEST = 27, PLANET_LATITUDE = 3.5, APART = 6, EARTH_APART = 4;
        // Evenings on which all five stand in the view about the Sun are rare: they are sought over decades.
        constexpr double SEARCH_DAYS = 365.25 * 40;
        // The view draws the Sun left of its middle, the Earth beside it on the east: west of the Sun, on the right,
        // it reaches farther.
        // A planet shown keeps close to the line, as the words say the planets do: not one of the few far from it.
        const auto inView = [&](const Seen& seen) {
            return std::abs(seen.latitude) <= PLANET_LATITUDE && std::abs(seen.fromSun) >= PLANET_NEAREST &&
                   (seen.fromSun > 0 ? seen.fromSun <= PLANET_FARTHEST : -seen.fromSun <= PLANET_FARTHEST_WEST);
        };
        double best = date;
        int mostShown = -1;
        for (double day = date - SEARCH_DAYS; day <= date + SEARCH_DAYS; day += 1) {
            const Seen moon = moonSeen(day);
            if (moon.fromSun < MOON_FROM || moon.fromSun > MOON_TO)
                continue;
            // Only an evening on which every mark stands clear of the others, so that each name reads.
            const auto clearOfEarth = [&](double place) {
                return !earthInView || std::abs(place - earthShown) > EARTH_APART;
            };
            std::vector<double> places{moon.fromSun};
            bool clear = clearOfEarth(moon.fromSun);
            for (std::size_t i = 0; i < std::size(PLANETS); ++i)
                if (const Seen seen = planetSeen(i, day); inView(seen)) {
                    for (const double place : places)
                        clear = clear && std::abs(place - seen.fromSun) > APART;
                    clear = clear && clearOfEarth(seen.fromSun);
                    places.push_back(seen.fromSun);
                }
            // Mercury's orbit lies inside Venus's: on some evenings Mercury stands the farther from the Sun, on its
            // side or on the other, but shown alone that teaches the wrong order, so only evenings with Venus the
            // farther from the Sun are taken.
            if (const Seen mercury = planetSeen(0, day), venus = planetSeen(1, day);
                inView(mercury) && inView(venus) && std::abs(mercury.fromSun) > std::abs(venus.fromSun))
                continue;
            if (!clear)
                continue;
            const int shown = int(places.size()) - 1;
            if (shown > mostShown || (shown == mostShown && std::abs(day - date) < std::abs(best - date))) {
                mostShown = shown;
                best = day;
            }
        }
        Json fade = Json::array();
        for (const auto& key : MOON_AND_PLANETS)
            fade.push_back({key.frame, key.value});
        Json& objects = Objects(stage);
        objects.push_back({{"path", "movie/sky_bodies"}, {"layer", "Stars"}});
        const auto mark = [&](const char* name, const char* label, const Seen& seen) {
            const Vector3 at = SkyDirection(sunShown + seen.fromSun, seen.latitude);
            // The view looks at the Sun, and a mark far out to its side is drawn stretched: it is made smaller by
            // the angle's cosine to the power 1.5, so that every dot and name reads at one size.
            const double shrink =
                std::pow(std::clamp(double(Vector3::Dot(at.Normalized(), SkyDirection(sunShown, 0))), 0.3, 1.0), 1.5);
            const double dot = Round(PLANET_DOT * shrink);
            const std::string path = fmt::format("movie/sky_bodies/{}", name);
            objects.push_back({{"path", path},
                               {"position", Triple(at * float(SKY_RADIUS * 0.95))},
                               {"rotation", Facing(at, north)},
                               {"picture", {dot, dot}},
                               {"material", "mark"}});
            objects.push_back({{"path", path + "/text"},
                               {"position", {0, Round(-dot / 2 - 5 * shrink), 0}},
                               {"label", label},
                               {"labelSize", Round(8 * shrink)}});
            curves.push_back({{"path", path}, {"property", "color.a"}, {"keys", fade}});
            curves.push_back({{"path", path + "/text"}, {"property", "color.a"}, {"keys", fade}});
        };
        mark("moon", "MOVIE07_LABEL_MOON", moonSeen(best));
        // The Sun is drawn many times larger than it looks on the sky: a note says so while it is drawn against it,
        // near white and as large as the sky's names, so that it reads at a glance. An upright window, which keeps a
        // narrower middle of the sky, draws it over the middle, high above the figures.
        objects.push_back({{"path", "movie/pot_360/cam_rig/MainCamera/scale_note"},
                           {"position", {1.5, 1.22, 3}},
                           {"label", "MOVIE07_NOTE_SCALE"},
                           {"labelSize", 0.115},
                           {"labelColor", "#e4f0ff"},
                           {"tall", {{"offset", {-1.5, 1.4, 0}}}}});
        curves.push_back(
            {{"path", "movie/pot_360/cam_rig/MainCamera/scale_note"}, {"property", "color.a"}, {"keys", SCALE_NOTE}});
        // It moves while it is not shown; an upright window, which through the year keeps a narrower middle of the
        // sky and so less of its height, holds it lower then, still over the middle, above the figures.
        const auto moves = [&](const char* property, Json keys) {
            curves.push_back({{"path", "movie/pot_360/cam_rig/MainCamera/scale_note"},
                              {"property", property},
                              {"keys", std::move(keys)}});
        };
        const auto opening = [](double value, double later) {
            return Json::array({Json::array({0, value}), Json::array({SCALE_NOTE_MOVES - 1, value}),
                                Json::array({SCALE_NOTE_MOVES, later})});
        };
        moves("position.x", opening(SCALE_NOTE_OPENING[0], 1.5));
        moves("position.y", opening(SCALE_NOTE_OPENING[1], 1.22));
        moves("tallX", opening(SCALE_NOTE_OPENING_TALL[0], -1.5));
        Json tallY = opening(SCALE_NOTE_OPENING_TALL[1], 1.4);
        for (const auto& [frame, value] : SCALE_NOTE_TALL_YEAR)
            tallY.push_back({frame, value});
        moves("tallY", std::move(tallY));
        for (std::size_t i = 0; i < std::size(PLANETS); ++i)
            if (const Seen seen = planetSeen(i, best); inView(seen))
                mark(PLANETS[i].name, PLANETS[i].label, seen);
    }
}

} // namespace Bake::ZodiacYear
