#include "bake/movies/day_and_year.h"

#include "bake/movies/generated_curves.h"
#include "bake/movies/schedule.h"
#include "engine/base/quaternion.h"
#include "movies/scripts/movie02_tracks.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

namespace Bake::DayAndYear {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Json = nlohmann::ordered_json;

constexpr double DEG = 3.14159265358979323846 / 180;
constexpr int STEP_FRAMES = 3;

// The Earth keeps its December place through the day and the overview, then takes a quarter of the orbit before each
// season is named, and waits there while it is told. As the movie closes it goes on past the December place to its
// nearest to the Sun, early in January (13 degrees on), reaching it before LINE23 names it, and creeps on from there.
// It leaves the September place only once LINE21 has told of autumn and the camera has begun to draw back: the camera
// follows it along the orbit, and had it left sooner the autumn marker it uncovers would pass under the camera, seen
// close as a wide ring round the globe. The view over the Sun turns with it, so it gets there by 108.9 s, nearly three
// seconds before LINE22 ends: from then the view stands still, and the two distances drawn from the Sun read level
// while the words say that our distance does not make the seasons. Until the camera turns back from the Sun's side
// (107.6 s), while "the tilt of the axis" is said, it goes on only slowly: seen from there its lean turns away along
// the view as it goes round, and would be lost just as the tilt is named.
// It waits at each of the first three places until the words have said what the day's length is there (LINE15, 17
// and 19), while a circle of latitude shows the day's share of it, and takes the quarter to the next place just before
// that place's name comes.
const Schedule ORBIT{{0, 0},      {73.9, 0},    {77.3, 90},   {83.6, 90},    {87.1, 180}, {93.8, 180},
                     {97.1, 270}, {105.5, 270}, {107.6, 283}, {108.93, 372}, {112, 373},  {116.67, 374}};

Vector3 Triple(const Json& object, const char* key, Vector3 fallback = {}) {
    if (!object.contains(key))
        return fallback;
    const Json& value = object.at(key);
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

/// The signed angle from `from` to `to` about `axis`, in degrees, both taken in the plane across the axis.
double AngleAbout(Vector3 from, Vector3 to, Vector3 axis) {
    const Vector3 a = from - axis * Vector3::Dot(from, axis), b = to - axis * Vector3::Dot(to, axis);
    return std::atan2(double(Vector3::Dot(Vector3::Cross(a, b), axis)), double(Vector3::Dot(a, b))) / DEG;
}

/// The Earth's turn in degrees through the movie: one turn in about eight seconds, timed so that the meridian faces
/// the Sun, noon on the clock, as each line of the day points at it: as LINE07 says that noon comes back (29.2 s), and
/// in the middles of LINE08, where the face has gone and the Earth alone keeps the time (36.8 s), and of LINE09, which
/// names noon (43.1 s), facing away, midnight, as LINE09 ends (46.25 s). From there it turns once in eight seconds.
/// `hourAngle(turn, seconds)` gives the degrees past noon, growing with the turn.
template <typename HourAngle>
Schedule Turn(HourAngle hourAngle) {
    constexpr double FIRST_NOON = 29.2, NOONS[] = {36.8, 43.1}, MIDNIGHT = 46.25, END = 116.67;
    // The turn at the first noon nearest the steady one.
    const double steady = SPIN_RATE * FIRST_NOON;
    const double noon = steady - std::remainder(hourAngle(steady, FIRST_NOON), 360.0);
    std::vector<Moment> moments{{0, 0}, {FIRST_NOON, noon}};
    for (const double seconds : NOONS)
        moments.push_back({seconds, moments.back().value + 360});
    moments.push_back({MIDNIGHT, moments.back().value + 180});
    moments.push_back({END, moments.back().value + SPIN_RATE * (END - MIDNIGHT)});
    return Schedule(std::move(moments));
}

/// The value at `frame` of an authored curve of flat tangents: each stretch between two keys eased in and out.
double FlatAt(const Json& keys, double frame) {
    if (keys.empty())
        return 0;
    if (frame <= keys.front()[0].get<double>())
        return keys.front()[1].get<double>();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const double from = keys[i - 1][0].get<double>(), to = keys[i][0].get<double>();
        if (frame <= to) {
            const double t = (frame - from) / (to - from), eased = t * t * (3 - 2 * t);
            return keys[i - 1][1].get<double>() + (keys[i][1].get<double>() - keys[i - 1][1].get<double>()) * eased;
        }
    }
    return keys.back()[1].get<double>();
}

/// The authored keys of the camera's `property`, taken out of the stage's curves; throws when it has none.
Json TakeCameraCurve(Json& stage, const std::string& camera, const std::string& property) {
    Json& curves = stage.at("curves");
    for (auto curve = curves.begin(); curve != curves.end(); ++curve)
        if (curve->value("path", "") == camera && curve->value("property", "") == property) {
            Json keys = curve->at("keys");
            curves.erase(curve);
            return keys;
        }
    throw std::runtime_error("Movie02: the camera has no curve of " + property);
}

/// The camera's pitch, eased so that the Earth keeps a steady place on the screen while the camera moves. The authored
/// keys hold the views; between two of them the camera flies off or back in, rising as it goes, and with its pitch
/// eased like its place, the Earth, at the centre of both views, sank to the bottom of the picture under the subtitle
/// in the middle of the flight. From the frame on which the camera stops turning aside (`from`), its pitch follows
/// the Earth instead: the Earth's height on the screen, as a share of the half-height, goes from one view's to the
/// next, eased like the flight, and the pitch is the one that puts it there. Before, the authored pitch stands.
void EaseCameraPitch(Json& stage, const std::string& camera, int frames, int from) {
    Json pitch = TakeCameraCurve(stage, camera, "rotation.x");
    Json keys[3], fov;
    const char* axes[] = {"position.x", "position.y", "position.z"};
    Json& curves = stage.at("curves");
    for (const Json& curve : curves) {
        if (curve.value("path", "") != camera)
            continue;
        for (int n = 0; n < 3; ++n)
            if (curve.value("property", "") == axes[n])
                keys[n] = curve.at("keys");
        if (curve.value("property", "") == "fov")
            fov = curve.at("keys");
    }
    for (const Json& axis : keys)
        if (axis.empty())
            throw std::runtime_error("Movie02: the camera's place has no curves");
    // The Earth's height on the screen, a share of the half-height, and its elevation seen from the camera.
    const auto elevation = [&](double frame) {
        const double y = FlatAt(keys[1], frame), z = FlatAt(keys[2], frame);
        return std::atan2(y, -z) / DEG;
    };
    const auto halfHeight = [&](double frame) { return std::tan((fov.empty() ? 34.0 : FlatAt(fov, frame)) / 2 * DEG); };
    const auto share = [&](double frame, double degrees) {
        return std::tan((elevation(frame) - degrees) * DEG) / halfHeight(frame);
    };
    Json shares = Json::array();
    for (const Json& key : pitch)
        shares.push_back({key[0], share(key[0].get<double>(), key[1].get<double>())});
    // Sampled on the grid and on every key of the camera's place as well, so that a cut (two keys a frame apart)
    // turns the pitch with it on the same frame rather than over the frames of a step before it.
    std::set<int> sampled;
    for (int frame = 0;; frame = std::min(frame + STEP_FRAMES, frames)) {
        sampled.insert(frame);
        if (frame == frames)
            break;
    }
    for (const Json& axis : keys)
        for (const Json& key : axis)
            if (const double frame = key[0].get<double>(); frame >= from && frame == std::floor(frame))
                sampled.insert(int(frame));
    GeneratedCurve eased{camera, "rotation.x"};
    for (const int frame : sampled) {
        if (frame < from)
            eased.Add(frame, FlatAt(pitch, frame));
        else
            eased.Add(frame, elevation(frame) - std::atan(FlatAt(shares, frame) * halfHeight(frame)) / DEG);
    }
    std::vector<GeneratedCurve> added{std::move(eased)};
    AddCurves(stage, added);
}

} // namespace

double OrbitAngleAt(double seconds) {
    return ORBIT.At(seconds);
}

void Generate(Json& stage, int frames, float frameRate) {
    const std::string movie = "Movie02";
    const std::string box = "movie/box1", earth = box + "/all_earth", meridian = "movie/merid1";
    const Json& sun = StageObject(stage, movie, "movie/sun");
    const Json& boxObject = StageObject(stage, movie, box);
    const Json& tiltObject = StageObject(stage, movie, earth);
    for (const std::string& path : {earth + "/earth", box + "/view", box + "/sun_lines", box + "/sun_lines3", meridian,
                                    meridian + "/spin", std::string("movie/clock/hand")})
        StageObject(stage, movie, path);
    const Vector3 sunAt = Triple(sun, "position");
    const double radius = (Triple(boxObject, "position") - sunAt).Magnitude();
    if (!(radius > 0))
        throw std::runtime_error("Movie02: the Earth must stand away from the Sun");
    // The axis keeps its direction in space: the meridian's tilt is the Earth's.
    const Vector3 angles = Triple(tiltObject, "rotation");
    const Quaternion tilt = Quaternion::Euler(angles.x, angles.y, angles.z);
    const Vector3 axis = tilt * Vector3::Up();
    // The turn starts from the globe as it is authored, which the icon shows.
    const double startTurn = Triple(StageObject(stage, movie, earth + "/earth"), "rotation").y;

    std::vector<GeneratedCurve> curves{{box, "position.x"},
                                       {box, "position.z"},
                                       {box + "/view", "rotation.y"},
                                       {box + "/sun_lines", "rotation.y"},
                                       {box + "/sun_lines3", "rotation.y"},
                                       {earth + "/earth", "rotation.y"},
                                       {meridian + "/spin", "rotation.y"},
                                       {"movie/clock/hand", "rotation.z"}};
    // The hour angle at the meridian, from noon, when the Earth has turned through `turn` degrees at `seconds`.
    const auto hourAngleAfter = [&](double turn, double seconds) {
        const double spin = startTurn - turn, place = OrbitAngleAt(seconds) * DEG;
        const Vector3 at = sunAt + Vector3{float(radius * std::cos(place)), 0, float(radius * std::sin(place))};
        const Vector3 facing = tilt * (Quaternion::Euler(0, float(spin), 0) * Vector3::Right());
        return AngleAbout((sunAt - at).Normalized(), facing, axis);
    };
    // It grows as the Earth turns; its sense in the stage's axes is taken from the turn itself.
    const double sense = hourAngleAfter(SPIN_RATE * 0.1, 0.1) > hourAngleAfter(0, 0) ? 1 : -1;
    const Schedule turnAt = Turn([&](double turn, double seconds) { return sense * hourAngleAfter(turn, seconds); });
    const auto hourAngle = [&](double seconds) { return hourAngleAfter(turnAt.At(seconds), seconds); };
    for (int frame = 0;; frame = std::min(frame + STEP_FRAMES, frames)) {
        const double seconds = frame / double(frameRate), place = OrbitAngleAt(seconds);
        const double spin = startTurn - turnAt.At(seconds);
        const double values[] = {sunAt.x + radius * std::cos(place * DEG), sunAt.z + radius * std::sin(place * DEG),
                                 -place, -place, -place, spin, spin,
                                 // Noon at the top, the hours clockwise: a turn of the picture against its +z.
                                 -sense * hourAngle(seconds)};
        for (std::size_t i = 0; i < curves.size(); ++i)
            curves[i].Add(frame, values[i]);
        if (frame == frames)
            break;
    }
    // The circles of latitude that show the day's length at each solstice and equinox turn in the tilted frame so
    // that their noon side, angle 0, faces the Sun: their lit share then lies on the day side.
    {
        const Quaternion untilt = Quaternion::Inverse(tilt);
        std::vector<GeneratedCurve> noons{
            {earth + "/day_win", "rotation.y"}, {earth + "/day_spr", "rotation.y"}, {earth + "/day_sum", "rotation.y"}};
        double previous = 0;
        for (int frame = 0;; frame = std::min(frame + STEP_FRAMES, frames)) {
            const double place = OrbitAngleAt(frame / double(frameRate)) * DEG;
            const Vector3 at = sunAt + Vector3{float(radius * std::cos(place)), 0, float(radius * std::sin(place))};
            const Vector3 toSun = untilt * (sunAt - at).Normalized();
            // A turn by a about +y carries +x to (cos a, 0, -sin a).
            double noon = std::atan2(-double(toSun.z), double(toSun.x)) / DEG;
            if (frame > 0)
                noon += 360 * std::round((previous - noon) / 360);
            previous = noon;
            for (GeneratedCurve& curve : noons)
                curve.Add(frame, noon);
            if (frame == frames)
                break;
        }
        AddCurves(stage, noons);
    }
    // The hand goes and comes back with its dial, on the dial's own keys, rather than stay alone in space.
    GeneratedCurve hand{"movie/clock/hand", "color.a"};
    for (const auto& key : Orvane::Skyloom::Movies::Movie02::CLOCK_FACE)
        hand.Add(key.frame, key.value);
    curves.push_back(std::move(hand));
    AddCurves(stage, curves);
    // From the frame on which it has turned to look along the orbit, the camera keeps the Earth steady as it flies.
    EaseCameraPitch(stage, box + "/view/camera", frames, 1225);
}

} // namespace Bake::DayAndYear
