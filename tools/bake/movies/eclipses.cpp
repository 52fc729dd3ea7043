#include "bake/movies/eclipses.h"

#include "bake/movies/generated_curves.h"
#include "bake/movies/schedule.h"
#include "engine/base/quaternion.h"

#include <cmath>
#include <stdexcept>

namespace Bake::Eclipses {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Json = nlohmann::ordered_json;

constexpr double DEG = 3.14159265358979323846 / 180;
constexpr int STEP_FRAMES = 3;

const std::string POT = "movie/Potate_round360/pot_360";
const std::string NODES = POT + "/potate_global10";
const std::string MOON_TURN = NODES + "/pot_rounde360";
const std::string MOON_CARRIER = MOON_TURN + "/pot_360 1";
const std::string SHADOW = MOON_CARRIER + "/moon/pot_25/pot/shadow";
// The nodes' names stand in the Earth's frame, where the camera is, so that they keep facing it while the nodes' own
// frame turns through the year; the bake carries them along above the two nodes.
const std::string NODE_NAMES[] = {POT + "/node1_name", POT + "/node2_name"};
const std::string NODE_SPOTS[] = {NODES + "/node1", NODES + "/node2"};
// The line of nodes where it stood before its year's drift, kept in that direction while the nodes turn away from it.
const std::string NODES_BEFORE = POT + "/nodes_before";
// The new Moon's name, while LINE12 asks why not every new Moon brings an eclipse: it stands in the Earth's frame too,
// facing the camera, and the bake carries it along above the Moon.
const std::string NEW_MOON_NAME = POT + "/new_moon_name";
constexpr float NEW_MOON_ABOVE = 1.1f;
// While LINE26 counts the year's solar eclipses, a small eclipse (a dark disc over most of the Sun's, named) stands
// inside the Earth's orbit at each of the two places where the year's eclipse seasons were shown. They stand in the
// Earth's frame, turned as the camera is, so that they face it, and the bake carries them along to those places,
// which turn against that frame as the Earth goes on.
const std::string ECLIPSE_ICONS[] = {POT + "/eclipse_icons/win", POT + "/eclipse_icons/sum"};
const std::string SEASON_MARKS[] = {"movie/punk_win", "movie/punk_sum"};
// The summer one, on the orbit's left in the closing view, stands farther in: its name, wider than the eclipse, would
// otherwise reach back over the orbit's line and next year's dashed arc there.
constexpr float ICON_INSIDE[] = {0.8f, 0.73f};
constexpr float ICON_ABOVE = 2.0f;
// Once the nodes have drifted, while LINE25 says the seasons come earlier, the nearer of next year's seasons is named
// just outside its dashed arc, carried along in the same way.
const std::string NEXT_SEASON = "movie/next_sum";
const std::string NEXT_SEASON_NAME = POT + "/next_season_name";
constexpr float NEXT_NAME_OUTSIDE = 1.12f;
constexpr float NAME_ABOVE = 1.0f;

// The Earth stands still for the close views, sets off while it is hidden and redrawn, and reaches the four places
// as their markers come on: 73.5 s (the nodes point at the Sun), 88.3 s (side-on), 102.9 s (at the Sun again) and
// 115.4 s (side-on). Before the first of them it keeps near its starting place, where the nodes are 65 degrees from
// the Sun, for the new Moon whose shadow passes below the Earth while LINE14 says so (68.6 s), then hurries to the
// place where they point at the Sun. At the two places where they do, it creeps on a couple of degrees until the new
// Moon that the words name, so that the shadow reaches the Earth as they say it can (LINE16, 77.4 s) and as they say
// the shadows line up again (LINE22, 104.9 s), not before; then it goes slowly for a while, so that it is still in
// that eclipse season's arc (17 degrees either side) while the season is named.
const Schedule ORBIT{{0, 0},      {50.8, 0},   {61.7, 8},    {68.6, 25},   {73.5, 90},   {77.4, 92},
                     {82.5, 102}, {88.3, 180}, {102.9, 270}, {104.9, 272}, {115.4, 360}, {141.67, 500}};
// The line of nodes keeps its direction for the year, then shows a year's drift while LINE25 tells of it (116.5-121 s),
// after which the stage draws the angle it turned through.
const Schedule NODE_LINE{{0, 90}, {116.5, 90}, {121, 90 - NODE_REGRESSION}, {141.67, 90 - NODE_REGRESSION}};
// One lunation between each two of the new Moons: as LINE12 asks why not every new Moon brings an eclipse (57.7 s),
// in the middle of LINE14 (68.6 s), far from the nodes, so that its shadow is seen to pass below the Earth, in the
// middles of LINE16 (77.4 s) and LINE22 (104.9 s), near them, where it falls on the Earth, and at the two side-on
// places (88.3 and 115.4 s), where it misses. Near the two that fall on the Earth the Moon slows to a few degrees a
// second, so that its shadow lies on the Earth for a second or so, not a flicker.
const Schedule ELONGATION{{0, -100},     {50.8, -100},  {57.7, 0},     {68.6, 360},   {76.7, 717},
                          {77.4, 720},   {78.1, 723},   {88.3, 1080},  {104.2, 1437}, {104.9, 1440},
                          {105.6, 1443}, {115.4, 1800}, {141.67, 2460}};

Vector3 Triple(const Json& object, const char* key, Vector3 fallback = {}) {
    if (!object.contains(key))
        return fallback;
    const Json& value = object.at(key);
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

/// The direction at `degrees` anticlockwise from +x seen from the north (+y).
Vector3 Towards(double degrees) {
    return {float(std::cos(degrees * DEG)), 0, float(std::sin(degrees * DEG))};
}

} // namespace

double OrbitAngleAt(double seconds) {
    return ORBIT.At(seconds);
}

double NodesAt(double seconds) {
    return NODE_LINE.At(seconds);
}

double ElongationAt(double seconds) {
    return ELONGATION.At(seconds);
}

void Generate(Json& stage, int frames, float frameRate) {
    const std::string movie = "Movie03";
    const Vector3 sunAt = Triple(StageObject(stage, movie, "movie/sun"), "position");
    const Vector3 orbitAt = Triple(StageObject(stage, movie, POT), "position");
    const double radius = (orbitAt - sunAt).Magnitude();
    const double moonRadius = Triple(StageObject(stage, movie, MOON_CARRIER), "position").x;
    for (const std::string& path : {std::string("movie/Potate_round360"), NODES, MOON_TURN, SHADOW})
        StageObject(stage, movie, path);
    const Vector3 spots[] = {Triple(StageObject(stage, movie, NODE_SPOTS[0]), "position"),
                             Triple(StageObject(stage, movie, NODE_SPOTS[1]), "position")};
    for (const std::string& path : NODE_NAMES)
        StageObject(stage, movie, path);
    StageObject(stage, movie, NODES_BEFORE);
    StageObject(stage, movie, NEW_MOON_NAME);
    // Objects in the Earth's frame that stand at places fixed around the Sun.
    std::vector<std::pair<std::string, Vector3>> carried;
    for (std::size_t n = 0; n < 2; ++n) {
        StageObject(stage, movie, ECLIPSE_ICONS[n]);
        carried.emplace_back(ECLIPSE_ICONS[n],
                             Triple(StageObject(stage, movie, SEASON_MARKS[n]), "position") * ICON_INSIDE[n] +
                                 Vector3{0, ICON_ABOVE, 0});
    }
    StageObject(stage, movie, NEXT_SEASON_NAME);
    const Vector3 nextTurn = Triple(StageObject(stage, movie, NEXT_SEASON), "rotation");
    carried.emplace_back(NEXT_SEASON_NAME,
                         Quaternion::Euler(0, nextTurn.y, 0) * Vector3{float(radius), 0, 0} * NEXT_NAME_OUTSIDE);
    if (!(radius > 0 && moonRadius > 0 && sunAt.SqrMagnitude() == 0))
        throw std::runtime_error("Movie03: the Sun must stand at the orbit's centre, the Earth and the Moon away");

    std::vector<GeneratedCurve> curves{{"movie/Potate_round360", "rotation.y"},
                                       {NODES, "rotation.y"},
                                       {NODES, "rotation.z"},
                                       {MOON_TURN, "rotation.y"},
                                       {SHADOW, "rotation.x"},
                                       {SHADOW, "rotation.y"},
                                       {SHADOW, "rotation.z"}};
    for (const std::string& path : NODE_NAMES)
        for (const char* axis : {"position.x", "position.y", "position.z"})
            curves.push_back({path, axis});
    curves.push_back({NODES_BEFORE, "rotation.y"});
    const std::size_t newMoonCurves = curves.size();
    for (const char* axis : {"position.x", "position.y", "position.z"})
        curves.push_back({NEW_MOON_NAME, axis});
    const std::size_t iconCurves = curves.size();
    for (const auto& [path, place] : carried)
        for (const char* axis : {"position.x", "position.y", "position.z"})
            curves.push_back({path, axis});
    for (int frame = 0;; frame = std::min(frame + STEP_FRAMES, frames)) {
        const double seconds = frame / double(frameRate), place = OrbitAngleAt(seconds);
        // Turned by -place about y, the orbit's frame carries the Earth anticlockwise seen from the north.
        const double turn = -place;
        const Vector3 earth = Quaternion::Euler(0, float(turn), 0) * orbitAt;
        // The Moon's orbit tilts about the line of nodes, which keeps its direction whatever the orbit's frame does.
        const double nodes = NodesAt(seconds);
        const Quaternion plane = Quaternion::Euler(0, float(90 - nodes), float(INCLINATION));
        // The Moon's ecliptic longitude is the Sun's, seen from the Earth, plus the elongation; its place on the
        // tilted orbit is that direction brought into the orbit's plane.
        const Vector3 toSun = (sunAt - earth).Normalized();
        const double sunLongitude = std::atan2(double(toSun.z), double(toSun.x)) / DEG;
        const Vector3 wanted = Towards(sunLongitude + ElongationAt(seconds));
        const Vector3 normal = plane * Vector3::Up();
        const Vector3 inPlane = Quaternion::Inverse(plane) * (wanted - normal * Vector3::Dot(wanted, normal));
        const double moonTurn = std::atan2(-double(inPlane.z), double(inPlane.x)) / DEG;
        // The shadow's +z points away from the Sun, from the Moon.
        const Quaternion carrier = plane * Quaternion::Euler(0, float(moonTurn), 0);
        const Vector3 moon = earth + carrier * Vector3{float(moonRadius), 0, 0};
        const Vector3 away = (moon - sunAt).Normalized();
        const Vector3 shadow =
            (Quaternion::Inverse(carrier) * Quaternion::LookRotation(away, Vector3::Up())).EulerAngles();
        const double values[] = {turn, 90 - nodes - turn, INCLINATION, moonTurn, shadow.x, shadow.y, shadow.z};
        for (std::size_t i = 0; i < std::size(values); ++i) {
            // Pitches near a whole turn are written about zero, so that no curve crosses from 359 to 0.
            double value = values[i];
            if (curves[i].property == "rotation.x" && value > 180)
                value -= 360;
            curves[i].Add(frame, value);
        }
        // The nodes' frame is turned within the Earth's by the same angles as the curves above give it.
        const Quaternion nodeFrame = Quaternion::Euler(0, float(values[1]), float(INCLINATION));
        for (std::size_t n = 0; n < 2; ++n) {
            const Vector3 at = nodeFrame * spots[n] + Vector3{0, NAME_ABOVE, 0};
            const float axes[] = {at.x, at.y, at.z};
            for (std::size_t a = 0; a < 3; ++a)
                curves[std::size(values) + 3 * n + a].Add(frame, axes[a]);
        }
        curves[newMoonCurves - 1].Add(frame, 90 - NodesAt(0) - turn);
        const Vector3 moonInEarth =
            nodeFrame * Quaternion::Euler(0, float(moonTurn), 0) * Vector3{float(moonRadius), 0, 0} +
            Vector3{0, NEW_MOON_ABOVE, 0};
        const float moonAxes[] = {moonInEarth.x, moonInEarth.y, moonInEarth.z};
        for (std::size_t a = 0; a < 3; ++a)
            curves[newMoonCurves + a].Add(frame, moonAxes[a]);
        // A place fixed around the Sun, seen from the Earth's frame: turned back by the Earth's turn, less the
        // Earth's place in its carrier.
        for (std::size_t n = 0; n < carried.size(); ++n) {
            const Vector3 at = Quaternion::Inverse(Quaternion::Euler(0, float(turn), 0)) * carried[n].second - orbitAt;
            const float axes[] = {at.x, at.y, at.z};
            for (std::size_t a = 0; a < 3; ++a)
                curves[iconCurves + 3 * n + a].Add(frame, axes[a]);
        }
        if (frame == frames)
            break;
    }
    AddCurves(stage, curves);
}

} // namespace Bake::Eclipses
