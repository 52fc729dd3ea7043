#include "bake/movies/moon_phases.h"

#include "bake/movies/schedule.h"
#include "engine/base/quaternion.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bake::MoonPhases {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view SUN_CENTER = "Movie/dynamic_phases:group/dynamic_phases:SunCenter";
constexpr std::string_view PIVOT = "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot";

/// The inclination of the Moon's orbit to the ecliptic (mean value).
constexpr double INCLINATION = 5.145;
constexpr double DEG = 3.14159265358979323846 / 180;
/// One key every this many frames: fine enough that the smooth curve between keys follows the geometry.
constexpr int STEP_FRAMES = 3;

// The tags' and headings' midpoints, where the Moon shows the phase that is named: new at 0 degrees, then every 45.
// The Moon waits at new Moon for the tour, goes round once in ten seconds, waits again, then takes its month through
// the headings, and goes round once more while the closing view looks on. Under the last heading, "Waning crescent",
// which stands from 120 to 138 s, it thins from the last quarter to a thin crescent by the time LINE23 says "a thin
// crescent" (34 degrees from the Sun at 122.6 s), then, day by day as LINE24 says, thinner: 27 degrees at 127 s, 20
// at 131 s, 14 at 134 s and a hairline 11 to 9 degrees from the Sun from 136.5 to 138.2 s, as the view widens to the
// Sun's glare, and is new only once the heading has gone, by 140.2 s, as the closing view comes. The waxing gibbous
// Moon stays 125 to 133 degrees from the Sun while its heading stands, 10 to 11 days old, so that a clear crescent of
// shadow lies on its limb away from the Sun as LINE15 is said, and only then fills out towards full. In the closing
// view from the side it is full as LINE28 is said, passing above the Earth's shadow, not into it.
constexpr Elongation SCHEDULE[] = {
    {0, 0},        {9.75f, 0},    {10.85f, 45},  {12.0f, 90},   {13.25f, 135}, {14.75f, 180},
    {15.95f, 225}, {17.25f, 270}, {18.75f, 315}, {19.75f, 360}, {32.5f, 360},  {43.5f, 405},
    {57.5f, 450},  {72, 485},     {77.5f, 493},  {86.5f, 540},  {100.5f, 585}, {113, 630},
    {118, 642},    {122.6f, 686}, {127, 693},    {131, 700},    {134, 706},    {136.5f, 709},
    {138.2f, 711}, {139.4f, 716}, {140.2f, 720}, {141, 720},    {146.6f, 900}, {165, 1080},
};

Json& Objects(Json& stage) {
    if (!stage.contains("objects") || !stage["objects"].is_array())
        throw std::runtime_error("Movie04: the stage has no objects to move");
    return stage["objects"];
}

const Json& Find(Json& stage, const std::string& path) {
    for (const Json& object : Objects(stage))
        if (object.is_object() && object.value("path", "") == path)
            return object;
    throw std::runtime_error(fmt::format("Movie04: the Moon's motion drives \"{}\", which the stage lacks", path));
}

} // namespace

std::span<const Elongation> Schedule() {
    return SCHEDULE;
}

double ElongationAt(double seconds) {
    // The class, not this movie's Schedule() of the same name.
    static const Bake::Schedule schedule = [] {
        std::vector<Bake::Moment> moments;
        for (const Elongation& moment : SCHEDULE)
            moments.push_back({moment.seconds, moment.degrees});
        return Bake::Schedule(std::move(moments));
    }();
    return schedule.At(seconds);
}

double LatitudeAt(double elongationDegrees) {
    return -INCLINATION * std::cos(elongationDegrees * DEG);
}

void Generate(Json& stage, int frames, float frameRate) {
    const std::string pivot(PIVOT);
    const std::string moon = pivot + "/Moon", cameraX = pivot + "/dynamic_phases:CameraX",
                      earthView = pivot + "/dynamic_phases:EarthView", picture = pivot + "/dynamic_phases:MoonPhase",
                      phaseLight = picture + "/PhaseLight", sun = std::string(SUN_CENTER) + "/Sun",
                      orbit = std::string(SUN_CENTER) + "/orbit", orbitSide = std::string(SUN_CENTER) + "/orbit_side";
    const auto tiltOf = [&](const std::string& path) {
        const Json& object = Find(stage, path);
        if (!object.contains("rotation"))
            return Engine::Quaternion::Identity();
        const Json& angles = object.at("rotation");
        return Engine::Quaternion::Euler(angles.at(0).get<float>(), angles.at(1).get<float>(),
                                         angles.at(2).get<float>());
    };
    const Engine::Quaternion orbitTilt = tiltOf(orbit), sideTilt = tiltOf(orbitSide);
    Find(stage, pivot);
    Find(stage, earthView);
    // The orbit's radius is the Moon's authored distance, and the picture's light stands as far off as the Sun.
    const Json& moonObject = Find(stage, moon);
    const Json& sunObject = Find(stage, sun);
    Find(stage, phaseLight);
    // The view from above rides on the pivot but turns back against it, so that it stands still over the Earth's north
    // pole; the picture turns to face it with the north up on screen, wherever the pivot has carried the picture.
    const Json& pictureObject = Find(stage, picture);
    const Json& openingObject = Find(stage, cameraX);
    const auto triple = [](const Json& object, const char* key) {
        const Json& value = object.at(key);
        return Engine::Vector3{value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
    };
    const Engine::Vector3 pictureAt = triple(pictureObject, "position"), eye = triple(openingObject, "position");
    const double radius = moonObject.contains("position") ? moonObject["position"][2].get<double>() : 0;
    const double sunDistance = sunObject.contains("position") ? std::hypot(sunObject["position"][0].get<double>(),
                                                                           sunObject["position"][2].get<double>())
                                                              : 0;
    if (!(radius > 0 && sunDistance > radius))
        throw std::runtime_error("Movie04: the Moon must stand at +z of the pivot, and the Sun farther off");

    struct Track {
        std::string path, property;
        Json keys = Json::array();
    };
    std::vector<Track> tracks{{pivot, "rotation.y"},      {moon, "position.y"},       {moon, "position.z"},
                              {earthView, "rotation.x"},  {phaseLight, "position.x"}, {phaseLight, "position.y"},
                              {phaseLight, "position.z"}, {picture, "rotation.x"},    {picture, "rotation.y"},
                              {picture, "rotation.z"},    {cameraX, "rotation.y"},    {orbit, "rotation.x"},
                              {orbit, "rotation.y"},      {orbit, "rotation.z"},      {orbitSide, "rotation.x"},
                              {orbitSide, "rotation.y"},  {orbitSide, "rotation.z"}};
    const auto round = [](double value) { return std::round(value * 1e4) / 1e4; };
    for (int frame = 0;; frame = std::min(frame + STEP_FRAMES, frames)) {
        const double elongation = ElongationAt(frame / double(frameRate));
        const double latitude = LatitudeAt(elongation) * DEG;
        const double e = elongation * DEG;
        // The Sun lies along -x of the Sun's centre. Turned by -90 - e about y, the pivot's +z points at the Moon's
        // place east of the Sun; the Moon rides on it at its latitude, and the view from the Earth looks up to it.
        // The phase picture's frame stands for the view from the Earth: its light is where the Sun stands in that
        // view, (sin e, 0, cos e) in the pivot's axes, tipped by the latitude.
        const auto turn = Engine::Quaternion::Euler(0, float(-90 - elongation), 0);
        const auto within = Engine::Quaternion::Euler(0, float(-180 - elongation), 0);
        const Engine::Vector3 orbitTurn = (orbitTilt * within).EulerAngles(),
                              sideTurn = (sideTilt * within).EulerAngles();
        const Engine::Vector3 toPicture = (turn * pictureAt - eye).Normalized();
        const Engine::Vector3 facing = (Engine::Quaternion::Inverse(turn) *
                                        Engine::Quaternion::LookRotation(toPicture, Engine::Vector3::Forward()))
                                           .EulerAngles();
        const double values[] = {
            -90 - elongation,
            radius * std::sin(latitude),
            radius * std::cos(latitude),
            -latitude / DEG,
            sunDistance * std::sin(e),
            -sunDistance * std::cos(e) * std::sin(latitude),
            sunDistance * std::cos(e) * std::cos(latitude),
            facing.x,
            facing.y,
            facing.z,
            90 + elongation,
            // The orbits keep their authored tilt and turn within it with the Moon, their opening at +x carried
            // to the Moon's place.
            orbitTurn.x,
            orbitTurn.y,
            orbitTurn.z,
            sideTurn.x,
            sideTurn.y,
            sideTurn.z,
        };
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            double value = values[i];
            // Angles go on through whole turns rather than jump back, so that the curves between keys stay smooth.
            if (tracks[i].property.starts_with("rotation") && !tracks[i].keys.empty()) {
                const double last = tracks[i].keys.back()[1].get<double>();
                value += 360 * std::round((last - value) / 360);
            }
            tracks[i].keys.push_back({frame, round(value)});
        }
        if (frame == frames)
            break;
    }
    if (!stage.contains("curves"))
        stage["curves"] = Json::array();
    for (Track& track : tracks)
        stage["curves"].push_back(
            {{"path", track.path}, {"property", track.property}, {"keys", std::move(track.keys)}});
}

} // namespace Bake::MoonPhases
