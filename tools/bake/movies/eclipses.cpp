#include "bake/movies/eclipses.h"

#include "bake/movies/generated_curves.h"
#include "bake/movies/schedule.h"
#include "engine/base/quaternion.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Bake::Eclipses {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Json = nlohmann::ordered_json;

constexpr double PI = 3.14159265358979323846, DEG = PI / 180;
constexpr int STEP_FRAMES = 3;

const std::string POT = "movie/Potate_round360/pot_360";
const std::string NODES = POT + "/potate_global10";
const std::string MOON_TURN = NODES + "/pot_rounde360";
const std::string MOON_CARRIER = MOON_TURN + "/pot_360 1";
const std::string SHADOW = MOON_CARRIER + "/moon/pot_25/pot/shadow";
// The shadow's umbra and penumbra, whose length (their own scale along the shadow, as authored) the bake shortens
// as the Moon leaves new: a Moon a quarter turn or more from the Sun's side casts no shadow that the view need show,
// and one trailing from a Moon beyond the Earth, away from everything, would read as a comet's tail.
const std::string SHADOW_CONES[] = {SHADOW + "/pSphere7", SHADOW + "/pSphere8"};
/// The shadow keeps its whole length within this many degrees of new Moon, and is gone by the second.
constexpr double SHADOW_WHOLE_WITHIN = 45, SHADOW_GONE_BY = 95;
// The nodes' names stand in the Earth's frame, where the camera is, so that they keep facing it while the nodes' own
// frame turns through the year; the bake carries them along above the two nodes.
const std::string NODE_NAMES[] = {POT + "/node1_name", POT + "/node2_name"};
const std::string NODE_SPOTS[] = {NODES + "/node1", NODES + "/node2"};
// While LINE19-21 show the Earth drawn large (88-99 s), the names stand farther out along the line of
// nodes, so that the near one is not written across the Earth's limb.
const Schedule NODE_NAMES_OUT{{86.6, 1}, {88.0, 1.35}, {99.0, 1.35}, {100.2, 1}};
// The line of nodes where it stood before its year's drift, kept in that direction while the nodes turn away from it.
const std::string NODES_BEFORE = POT + "/nodes_before";
// The new Moon's name, while LINE12 asks why not every new Moon brings an eclipse: it stands in the Earth's frame too,
// facing the camera, and the bake carries it along above the Moon.
const std::string NEW_MOON_NAME = POT + "/new_moon_name";
constexpr float NEW_MOON_ABOVE = 1.1f;
// While LINE20 says that the Earth moves on to the other node, seen from the camera standing still beside the Sun,
// the Moon is drawn larger, at 0.7 against the Earth drawn 1.7 there, named, with a leader down to it, so that it
// is found at once: the name and the leader stand in the Earth's frame, facing the camera, carried along above it.
const std::string MOON_NAME = POT + "/moon_name";
const std::string MOON_LEADER = POT + "/moon_leader";
constexpr float MOON_NAME_ABOVE = 3.3f, MOON_LEADER_ABOVE = 0.9f;
// While LINE14 says that the new Moon's shadow usually passes above or below the Earth, and LINE19 that at the
// side-on place it misses, the shadow is named over it, a third of the way from the Moon towards the Earth, in the
// Earth's frame and facing the camera, so that the long thin shadow beside the small Earth is seen for what it is.
const std::string SHADOW_NAME = POT + "/shadow_name";
constexpr float SHADOW_NAME_ABOVE = 3.0f, SHADOW_NAME_ALONG = 0.35f;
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
// outside its dashed arc, far enough that the orbit's line and the arc do not run through its words, carried along
// in the same way.
const std::string NEXT_SEASON = "movie/next_sum";
const std::string NEXT_SEASON_NAME = POT + "/next_season_name";
constexpr float NEXT_NAME_OUTSIDE = 1.25f;
// While LINE23-24 count the two eclipse seasons over the whole year, each season's arc is named: the far one outside
// the orbit, where the arc is thin with distance, the near one inside it, clear of the subtitles below.
const std::string SEASON_NAMES[] = {POT + "/season_name_win", POT + "/season_name_sum"};
constexpr float SEASON_NAME_OUT[] = {1.13f, 0.84f};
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
// The line of nodes keeps its direction for the year, then shows a year's drift as LINE25 tells of it (117-119.6 s),
// seen from the view at rest over the whole year (from 110.8 s), after which the stage draws the angle it turned
// through and next year's seasons while the words say they come earlier.
const Schedule NODE_LINE{{0, 90}, {117, 90}, {119.6, 90 - NODE_REGRESSION}, {141.67, 90 - NODE_REGRESSION}};
// One lunation between each two of the new Moons: as LINE12 asks why not every new Moon brings an eclipse (57.7 s),
// in the middle of LINE14 (68.6 s), far from the nodes, so that its shadow is seen to pass below the Earth, in the
// middles of LINE16 (77.4 s) and LINE22 (104.9 s), near them, where it falls on the Earth, and at the two side-on
// places (88.3 and 115.4 s), where it misses. Near the two that fall on the Earth the Moon slows to a few degrees a
// second, so that its shadow lies on the Earth for a second or so, not a flicker.
// While LINE17 names the eclipse season (79.5-84 s) the Moon stays within a few degrees of new, its shadow beside
// the Earth, until 83 s, and makes up its month while the view draws back over the orbit for LINE18; it lingers near
// new at the side-on place (88.3 s) for the middle of LINE19, where its shadow is seen to miss.
const Schedule ELONGATION{{0, -100},     {50.8, -100},  {57.7, 0},     {68.6, 360},   {76.4, 718.5}, {77.4, 720},
                          {78.4, 721.5}, {83.0, 731},   {87.3, 1076},  {88.3, 1080},  {90.4, 1089},  {104.2, 1437},
                          {104.9, 1440}, {105.6, 1443}, {115.4, 1800}, {141.67, 2460}};

// While LINE18-20 tell how the Earth goes on round the Sun (84-98.4 s), the camera leaves the Earth's frame, where it
// rides for the rest of the orbit view, and stands still beside the Sun: the Earth is seen to travel a third of its
// orbit, the line of nodes keeping its direction while the Sun's turns from along it to across it and back. Its pose
// there, in the Sun's frame (the stage's), looks along the Earth's way from behind the side-on place, the Sun at the
// left; it eases in from the Earth's frame and back into it, so that LINE22's eclipse is seen close again.
const std::string CAMERA = POT + "/camera";
const Schedule STILL_CAMERA{{84.0, 0}, {86.6, 1}, {98.4, 1}, {101.2, 0}};
constexpr double STILL_FROM = 84.0, STILL_TO = 101.2;
const Vector3 STILL_AT{-47.5, 18.1, 75.3};
constexpr double STILL_YAW = 165, STILL_PITCH = 15;
// The names that face the camera in the Earth's frame, turned with it while it stands still, and grown by as much as
// it is farther than its usual distance from them, up to 1.4 times.
const std::string FACING_NAMES[] = {POT + "/node1_name", POT + "/node2_name", POT + "/quarter_name",
                                    POT + "/earth_name", MOON_NAME,           SHADOW_NAME};
constexpr double MOST_NAME_GROWTH = 1.4;
// The nodes' names come to one size sooner than the camera comes to rest, within the first second of its move, so
// that the near one is never seen looming over the far one while LINE18 names them side-on.
const Schedule NAMES_ALIKE{{84.0, 0}, {85.0, 1}, {100.2, 1}, {101.2, 0}};
// In a window taller than wide the still camera stands this share of the way nearer a point just right of the Earth
// (`TALL_AIM` units along the camera's right), so that the Earth and the Moon's ring, a narrow strip across such a
// window from beside the Sun, are drawn larger, growing towards the window's left where the Sun stands, and the
// shadow's miss is seen plainly; the names facing it are drawn smaller there, so that they keep to the size they
// have in a wide window, a little larger.
constexpr double TALL_NEARER = 0.38, TALL_AIM = 7, TALL_NAMES_LARGER = 1.25;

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

/// The keys of the stage's curve of `property` on `path`, made, empty, if the stage has none.
Json& CurveKeys(Json& stage, const std::string& path, const std::string& property) {
    for (Json& curve : stage["curves"])
        if (curve.value("path", "") == path && curve.value("property", "") == property)
            return curve["keys"];
    stage["curves"].push_back({{"path", path}, {"property", property}, {"keys", Json::array()}});
    return stage["curves"].back()["keys"];
}

/// The keys of the stage's curve of `property` on `path`, if it has one.
const Json* FoundKeys(const Json& stage, const std::string& path, const std::string& property) {
    for (const Json& curve : stage["curves"])
        if (curve.value("path", "") == path && curve.value("property", "") == property)
            return &curve["keys"];
    return nullptr;
}

/// The value that `keys` hold from frame `from` to frame `to`, or `authored` where there are none; throws, naming
/// `what`, if they change in between, since the generated keys replace theirs there.
double HeldValue(const Json* keys, int from, int to, double authored, const std::string& what) {
    std::optional<double> held;
    for (const Json& key : keys ? *keys : Json::array()) {
        const double frame = key.at(0).get<double>(), value = key.at(1).get<double>();
        if (frame <= from || !held)
            held = value;
        else if (frame <= to && std::abs(value - *held) > 1e-6)
            throw std::runtime_error("Movie03: " + what + " changes while the camera stands still beside the Sun");
    }
    return held.value_or(authored);
}

/// The value of `keys` at `frame`, straight between the keys on either side, or `authored` where there are none.
double ValueAt(const Json* keys, double frame, double authored) {
    if (!keys || keys->empty())
        return authored;
    const Json* before = nullptr;
    for (const Json& key : *keys) {
        const double at = key.at(0).get<double>(), value = key.at(1).get<double>();
        if (at >= frame) {
            if (!before)
                return value;
            const double from = before->at(0).get<double>(), was = before->at(1).get<double>();
            return at > from ? was + (value - was) * (frame - from) / (at - from) : value;
        }
        before = &key;
    }
    return before->at(1).get<double>();
}

/// Puts `generated` in the place of the keys strictly between its first frame and its last.
void Splice(Json& keys, const GeneratedCurve& generated) {
    const double from = generated.keys.front().at(0).get<double>(), to = generated.keys.back().at(0).get<double>();
    Json spliced = Json::array();
    bool placed = false;
    for (const Json& key : keys) {
        const double frame = key.at(0).get<double>();
        if (frame >= from && !placed) {
            for (const Json& made : generated.keys)
                spliced.push_back(made);
            placed = true;
        }
        if (frame < from || frame > to)
            spliced.push_back(key);
    }
    if (!placed)
        for (const Json& made : generated.keys)
            spliced.push_back(made);
    keys = std::move(spliced);
}

/// Turns the camera, and the names that face it, so that the camera stands still beside the Sun while
/// `STILL_CAMERA` says so, easing from and back to the pose it keeps in the Earth's frame.
void HoldTheCameraStill(Json& stage, Vector3 orbitAt, int frames, float frameRate) {
    const int from = int(std::lround(STILL_FROM * frameRate)),
              to = std::min(frames, int(std::lround(STILL_TO * frameRate)));
    const Json& camera = StageObject(stage, "Movie03", CAMERA);
    const char* const axes[] = {"position.x", "position.y", "position.z", "rotation.x", "rotation.y", "rotation.z"};
    const Vector3 authoredAt = Triple(camera, "position"), authoredTurn = Triple(camera, "rotation");
    const double authored[] = {authoredAt.x,   authoredAt.y,   authoredAt.z,
                               authoredTurn.x, authoredTurn.y, authoredTurn.z};
    double held[6];
    for (std::size_t a = 0; a < 6; ++a)
        held[a] =
            HeldValue(FoundKeys(stage, CAMERA, axes[a]), from, to, authored[a], std::string("the camera's ") + axes[a]);
    if (std::abs(held[5]) > 1e-6)
        throw std::runtime_error("Movie03: the camera rolls while it would stand still beside the Sun");
    const Vector3 local{float(held[0]), float(held[1]), float(held[2])};
    const double localPitch = held[3], localYaw = held[4];

    std::vector<GeneratedCurve> curves;
    for (std::size_t a = 0; a < 5; ++a)
        curves.push_back({CAMERA, axes[a]});
    std::vector<GeneratedCurve> nearer{{CAMERA, "tallX"}, {CAMERA, "tallY"}, {CAMERA, "tallZ"}};
    for (const std::string& path : FACING_NAMES)
        nearer.push_back({path, "tallScale"});
    struct Facing {
        std::string path;
        double pitch, yaw, scale;
    };
    std::vector<Facing> names;
    for (const std::string& path : FACING_NAMES) {
        const Json& name = StageObject(stage, "Movie03", path);
        const Vector3 turn = Triple(name, "rotation");
        names.push_back({path, turn.x, turn.y,
                         HeldValue(FoundKeys(stage, path, "scale.x"), from, to, Triple(name, "scale", {1, 1, 1}).x,
                                   path + "'s scale")});
        for (const char* axis : {"rotation.x", "rotation.y", "scale.x", "scale.y", "scale.z"})
            curves.push_back({path, axis});
    }
    for (int frame = from;; frame = std::min(frame + STEP_FRAMES, to)) {
        const double seconds = frame / double(frameRate), turn = -OrbitAngleAt(seconds),
                     still = STILL_CAMERA.At(seconds);
        const Quaternion carrier = Quaternion::Euler(0, float(turn), 0);
        // Where the camera would be in the Earth's frame, seen from the Sun's, and where it stands still; between
        // them it goes round the Sun rather than across, so that it never passes over the Earth's orbit, whose line
        // would then run through the subtitles below it.
        const Vector3 riding = carrier * (orbitAt + local);
        const auto around = [](Vector3 point) { return std::atan2(double(point.z), double(point.x)); };
        const auto across = [](Vector3 point) { return std::hypot(double(point.x), double(point.z)); };
        const double angle = around(riding) + still * std::remainder(around(STILL_AT) - around(riding), 2 * PI),
                     distance = across(riding) + still * (across(STILL_AT) - across(riding));
        const Vector3 at{float(distance * std::cos(angle)), riding.y + (STILL_AT.y - riding.y) * float(still),
                         float(distance * std::sin(angle))};
        const double ridingYaw = localYaw + turn;
        const double yaw = ridingYaw + still * std::remainder(STILL_YAW - ridingYaw, 360.0);
        const double pitch = localPitch + still * (STILL_PITCH - localPitch);
        const Vector3 inFrame = Quaternion::Inverse(carrier) * at - orbitAt;
        const double values[] = {inFrame.x, inFrame.y, inFrame.z, pitch, yaw - turn};
        for (std::size_t a = 0; a < 5; ++a)
            curves[a].Add(frame, values[a]);
        // The Earth is the frame's origin; the camera's right, as it has no roll, lies level.
        const double frameYaw = (yaw - turn) * DEG;
        const Vector3 aim = Vector3{float(std::cos(frameYaw)), 0, float(-std::sin(frameYaw))} * float(TALL_AIM);
        // The offset that the stage gives the riding camera in such a window (where it looks down more steeply at
        // the orbits from higher up) hands over to this one as the camera comes to stand still, and back.
        const Vector3 ridingTall{float(ValueAt(FoundKeys(stage, CAMERA, "tallX"), frame, 0)),
                                 float(ValueAt(FoundKeys(stage, CAMERA, "tallY"), frame, 0)),
                                 float(ValueAt(FoundKeys(stage, CAMERA, "tallZ"), frame, 0))};
        const Vector3 towards = (aim - inFrame) * float(TALL_NEARER * still) + ridingTall * float(1 - still);
        nearer[0].Add(frame, towards.x);
        nearer[1].Add(frame, towards.y);
        nearer[2].Add(frame, towards.z);
        // The nodes' names, one on the near side of the Earth and one beyond it, are drawn as large as a name at
        // the Earth's distance from the still camera would be, so that the two read at one size; in a window taller
        // than wide the camera stands nearer, where the near one would loom larger still, so their tall scale
        // evens them out from that camera.
        double alike[std::size(FACING_NAMES)];
        std::ranges::fill(alike, 1.0);
        const Vector3 tallAt = inFrame + towards;
        for (std::size_t n = 0; n < names.size(); ++n) {
            double tallAlike = 1;
            if (n < std::size(NODE_NAMES)) {
                const Vector3 named{float(ValueAt(FoundKeys(stage, names[n].path, "position.x"), frame, 0)),
                                    float(ValueAt(FoundKeys(stage, names[n].path, "position.y"), frame, 0)),
                                    float(ValueAt(FoundKeys(stage, names[n].path, "position.z"), frame, 0))};
                const double far = std::clamp(double((named - inFrame).Magnitude() / inFrame.Magnitude()), 0.5, 2.0);
                const double tallFar = std::clamp(double((named - tallAt).Magnitude() / tallAt.Magnitude()), 0.5, 2.0);
                const double even = NAMES_ALIKE.At(seconds);
                alike[n] = 1 + even * (far - 1);
                tallAlike = 1 + even * (tallFar - 1);
            }
            nearer[3 + n].Add(frame,
                              std::min(1.0, TALL_NAMES_LARGER * (1 - TALL_NEARER * still)) * tallAlike / alike[n]);
        }
        const double growth = std::clamp(double(inFrame.Magnitude() / local.Magnitude()), 1.0, MOST_NAME_GROWTH);
        for (std::size_t n = 0; n < names.size(); ++n) {
            const double scale = names[n].scale * growth * alike[n];
            const double named[] = {names[n].pitch + pitch - localPitch, names[n].yaw + yaw - turn - localYaw, scale,
                                    scale, scale};
            for (std::size_t a = 0; a < 5; ++a)
                curves[5 + 5 * n + a].Add(frame, named[a]);
        }
        if (frame == to)
            break;
    }
    for (const GeneratedCurve& curve : curves)
        Splice(CurveKeys(stage, curve.path, curve.property), curve);
    for (const GeneratedCurve& curve : nearer)
        Splice(CurveKeys(stage, curve.path, curve.property), curve);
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
    for (const std::string& path : {NEW_MOON_NAME, MOON_NAME, MOON_LEADER, SHADOW_NAME})
        StageObject(stage, movie, path);
    Vector3 coneScale[std::size(SHADOW_CONES)];
    for (std::size_t n = 0; n < std::size(SHADOW_CONES); ++n)
        coneScale[n] = Triple(StageObject(stage, movie, SHADOW_CONES[n]), "scale", {1, 1, 1});
    // Objects in the Earth's frame that stand at places fixed around the Sun.
    std::vector<std::pair<std::string, Vector3>> carried;
    for (std::size_t n = 0; n < 2; ++n) {
        StageObject(stage, movie, ECLIPSE_ICONS[n]);
        carried.emplace_back(ECLIPSE_ICONS[n],
                             Triple(StageObject(stage, movie, SEASON_MARKS[n]), "position") * ICON_INSIDE[n] +
                                 Vector3{0, ICON_ABOVE, 0});
    }
    for (std::size_t n = 0; n < 2; ++n) {
        StageObject(stage, movie, SEASON_NAMES[n]);
        carried.emplace_back(SEASON_NAMES[n],
                             Triple(StageObject(stage, movie, SEASON_MARKS[n]), "position") * SEASON_NAME_OUT[n] +
                                 Vector3{0, NAME_ABOVE, 0});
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
    for (const std::string& path : {NEW_MOON_NAME, MOON_NAME, MOON_LEADER, SHADOW_NAME})
        for (const char* axis : {"position.x", "position.y", "position.z"})
            curves.push_back({path, axis});
    const std::size_t iconCurves = curves.size();
    for (const auto& [path, place] : carried)
        for (const char* axis : {"position.x", "position.y", "position.z"})
            curves.push_back({path, axis});
    const std::size_t coneCurves = curves.size();
    for (const std::string& path : SHADOW_CONES)
        for (const char* axis : {"scale.x", "scale.y", "scale.z"})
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
            const Vector3 at = nodeFrame * spots[n] * float(NODE_NAMES_OUT.At(seconds)) + Vector3{0, NAME_ABOVE, 0};
            const float axes[] = {at.x, at.y, at.z};
            for (std::size_t a = 0; a < 3; ++a)
                curves[std::size(values) + 3 * n + a].Add(frame, axes[a]);
        }
        curves[newMoonCurves - 1].Add(frame, 90 - NodesAt(0) - turn);
        const Vector3 moonInEarth =
            nodeFrame * Quaternion::Euler(0, float(moonTurn), 0) * Vector3{float(moonRadius), 0, 0};
        const float aboveTheMoon[] = {NEW_MOON_ABOVE, MOON_NAME_ABOVE, MOON_LEADER_ABOVE};
        for (std::size_t n = 0; n < std::size(aboveTheMoon); ++n) {
            const Vector3 at = moonInEarth + Vector3{0, aboveTheMoon[n], 0};
            const float axes[] = {at.x, at.y, at.z};
            for (std::size_t a = 0; a < 3; ++a)
                curves[newMoonCurves + 3 * n + a].Add(frame, axes[a]);
        }
        {
            // The shadow points away from the Sun: turned into the Earth's frame, and followed halfway to the Earth.
            const Vector3 along = Quaternion::Inverse(Quaternion::Euler(0, float(turn), 0)) * away;
            const float halfway = SHADOW_NAME_ALONG * std::max(Vector3::Dot(moonInEarth * -1.0f, along), 0.0f);
            const Vector3 at = moonInEarth + along * halfway + Vector3{0, SHADOW_NAME_ABOVE, 0};
            const float axes[] = {at.x, at.y, at.z};
            for (std::size_t a = 0; a < 3; ++a)
                curves[newMoonCurves + 3 * std::size(aboveTheMoon) + a].Add(frame, axes[a]);
        }
        // A place fixed around the Sun, seen from the Earth's frame: turned back by the Earth's turn, less the
        // Earth's place in its carrier.
        for (std::size_t n = 0; n < carried.size(); ++n) {
            const Vector3 at = Quaternion::Inverse(Quaternion::Euler(0, float(turn), 0)) * carried[n].second - orbitAt;
            const float axes[] = {at.x, at.y, at.z};
            for (std::size_t a = 0; a < 3; ++a)
                curves[iconCurves + 3 * n + a].Add(frame, axes[a]);
        }
        {
            // How far the Moon is from new, 0 to 180 degrees, and the share of the shadow's length drawn there.
            const double fromNew = std::abs(std::remainder(ElongationAt(seconds), 360.0));
            const double t =
                std::clamp((fromNew - SHADOW_WHOLE_WITHIN) / (SHADOW_GONE_BY - SHADOW_WHOLE_WITHIN), 0.0, 1.0);
            const double share = std::max(1 - t * t * (3 - 2 * t), 0.01);
            // The last tenth of the length also narrows the cones to nothing, so that no dark disc is left at the
            // Moon's night side.
            const double across = std::min(1.0, share * 10);
            for (std::size_t n = 0; n < std::size(SHADOW_CONES); ++n) {
                curves[coneCurves + 3 * n].Add(frame, coneScale[n].x * across);
                curves[coneCurves + 3 * n + 1].Add(frame, coneScale[n].y * across);
                curves[coneCurves + 3 * n + 2].Add(frame, coneScale[n].z * share);
            }
        }
        if (frame == frames)
            break;
    }
    AddCurves(stage, curves);
    HoldTheCameraStill(stage, orbitAt, frames, frameRate);
}

} // namespace Bake::Eclipses
