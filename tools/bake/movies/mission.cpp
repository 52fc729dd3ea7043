/// Movie 8's generated motion. docs/movies/movie08.md describes what is generated and the scale it is drawn to.
#include "bake/movies/mission.h"

#include "astronomy/bodies/trajectories/transfers/lambert_arc.h"
#include "astronomy/theories/vsop87_orbits.h"
#include "movies/scripts/movie08_tracks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;
using Orvane::Astronomy::LambertArc;
using Orvane::Astronomy::Vector3D;
using Orvane::Astronomy::AstroConstants::KM_PER_AU;

/// Mission day 0: 15 October 1997, 0h UT.
constexpr double DAY0_JD = 2450736.5;
/// Stage units at 1 AU. Distances are drawn as STAGE_SCALE * sqrt(r / 1 AU), so that Venus's orbit (8.5 units) and
/// Saturn's (30.9) both fit one view while every direction stays true.
constexpr double STAGE_SCALE = 10;
/// Frames to which Cassini is drawn large in the overview, and at which it has shrunk for the launch (the stage's scale
/// curve of "movie/Cas_model1"); stage units outside the Earth's orbit at which it stands until then.
constexpr double CASSINI_INTRODUCED_UNTIL = 780, CASSINI_LAUNCH_SIZE_AT = 840, CASSINI_BESIDE_THE_EARTH = 6;

/// The overview's names of the Earth and Venus part, one over its planet and one under, when the planets stand closer
/// than the first figure (stage units at the overview's far height, where a name is about seven across); fully at the
/// second. Once the upper planet stands the third higher (a fifth of a name's height), its name has gone over.
/// A name over its planet stands this many times as far from it as one under it, clear of Cassini's name on its left.
constexpr double NAMES_PART_FROM = 13, NAMES_PARTED_AT = 9, NAMES_PART_SOFTNESS = 0.2, NAMES_OVER = 2;

enum class Planet { Venus, Earth, Jupiter, Saturn };

struct PlanetInfo {
    const char* theory;
    const char* name;
    double periodDays;
};
constexpr std::array<PlanetInfo, 4> PLANETS{{
    {"vsop87-venus", "Venus", 224.701},
    {"vsop87-earth", "Earth", 365.256},
    {"vsop87-jupiter", "Jupiter", 4332.59},
    {"vsop87-saturn", "Saturn", 10759.22},
}};

/// The points the cruise passes, in order; the engine burn of 3 December 1998 meets no planet.
struct Waypoint {
    int day;
    std::optional<Planet> planet;
};
constexpr std::array<Waypoint, 7> WAYPOINTS{{
    {0, Planet::Earth},      // launch, 15 October 1997
    {193, Planet::Venus},    // 26 April 1998
    {414, std::nullopt},     // the deep-space manoeuvre, 3 December 1998
    {617, Planet::Venus},    // 24 June 1999
    {672, Planet::Earth},    // 18 August 1999
    {1172, Planet::Jupiter}, // 30 December 2000
    {2451, Planet::Saturn},  // arrival, 1 July 2004
}};

/// The day counter: which mission day shows when, in seconds of the movie, held while each date is spoken and eased
/// between (docs/movies/movie08.md). Before the display fades in the planets run up to the launch date. While a
/// close-up fills the screen the counter moves on by a few days only, the time it takes Cassini to cross the view and
/// leave the planet behind; the months between encounters pass in the overview.
struct DayKey {
    double seconds, day;
};
constexpr std::array<DayKey, 24> DAY_KEYS{{
    {6.25, -60},   {25, 0},       {43.8, 0},     {73.75, 2},  {101, 193},    {107, 193},
    {140.4, 196},  {148.2, 412},  {154.1, 442},  {172, 617},  {178.4, 617},  {211.25, 619},
    {239, 672},    {244.6, 672},  {298.75, 675}, {322, 1172}, {328.8, 1172}, {382.1, 1180},
    {420.9, 2451}, {434.8, 2451}, {437.6, 2628}, {441, 2628}, {441.2, 2648}, {448.2, 2648},
}};
/// The same ease as a stage curve with flat tangents, so that the bodies agree with the counter at every frame.
double DayAt(double seconds) {
    if (seconds <= DAY_KEYS.front().seconds)
        return DAY_KEYS.front().day;
    for (size_t i = 1; i < DAY_KEYS.size(); ++i) {
        const DayKey &a = DAY_KEYS[i - 1], &b = DAY_KEYS[i];
        if (seconds <= b.seconds) {
            const double s = (seconds - a.seconds) / (b.seconds - a.seconds);
            return a.day + (b.day - a.day) * s * s * (3 - 2 * s);
        }
    }
    return DAY_KEYS.back().day;
}

/// Heliocentric positions in km, right-handed J2000 ecliptic axes.
class Ephemeris {
public:
    Ephemeris() {
        for (const PlanetInfo& planet : PLANETS) {
            auto orbit = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit(planet.theory);
            if (!orbit)
                throw std::runtime_error(fmt::format("no theory {}", planet.theory));
            _orbits.push_back(std::move(orbit));
        }
    }

    Vector3D At(Planet planet, double day) const {
        // Theory axes are (x, z, -y) of the ecliptic.
        const Vector3D p = _orbits[size_t(planet)]->positionAtTime(DAY0_JD + day);
        return {p.x, -p.z, p.y};
    }

private:
    std::vector<std::unique_ptr<Orvane::Astronomy::Orbit>> _orbits;
};

LambertArc Arc(Vector3D from, Vector3D to, double days) {
    auto arc = LambertArc::Solve(from, to, days);
    if (!arc)
        throw std::runtime_error(fmt::format("no transfer arc of {} days fits", days));
    return *arc;
}

/// The cruise: one arc between each pair of waypoints. The burn's place is not published with the dates, so it is
/// the point that needs the smallest burn while each Venus flyby leaves at the speed it arrived with, as an unpowered
/// flyby must (its pull turns the craft's velocity relative to the planet but cannot change its size).
class Cruise {
public:
    explicit Cruise(const Ephemeris& ephemeris) : _ephemeris(ephemeris) {
        const Vector3D venus1 = Place(1), venus2 = Place(3);
        const double toBurn = WAYPOINTS[2].day - WAYPOINTS[1].day, fromBurn = WAYPOINTS[3].day - WAYPOINTS[2].day;
        // Start from the single arc between the flybys, which needs no burn at all.
        const Vector3D guess = Arc(venus1, venus2, toBurn + fromBurn).Position(toBurn);
        const LambertArc toVenus1 = Arc(Place(0), venus1, WAYPOINTS[1].day);
        const LambertArc toEarth = Arc(venus2, Place(4), WAYPOINTS[4].day - WAYPOINTS[3].day);
        const Vector3D venus1Velocity = PlanetVelocity(Planet::Venus, WAYPOINTS[1].day);
        const Vector3D venus2Velocity = PlanetVelocity(Planet::Venus, WAYPOINTS[3].day);
        const auto cost = [&](Vector3D burn) {
            const auto first = LambertArc::Solve(venus1, burn, toBurn),
                       second = LambertArc::Solve(burn, venus2, fromBurn);
            if (!first || !second)
                return 1e30;
            const double burnSize = (second->DepartureVelocity() - first->ArrivalVelocity()).Magnitude();
            const double mismatch1 = (first->DepartureVelocity() - venus1Velocity).Magnitude() -
                                     (toVenus1.ArrivalVelocity() - venus1Velocity).Magnitude();
            const double mismatch2 = (toEarth.DepartureVelocity() - venus2Velocity).Magnitude() -
                                     (second->ArrivalVelocity() - venus2Velocity).Magnitude();
            return burnSize * burnSize + 100 * (mismatch1 * mismatch1 + mismatch2 * mismatch2);
        };
        _burn = Minimize(cost, guess, 0.05 * guess.Magnitude());
        for (size_t i = 1; i < WAYPOINTS.size(); ++i)
            _arcs.push_back(Arc(Place(i - 1), Place(i), WAYPOINTS[i].day - WAYPOINTS[i - 1].day));
    }

    /// Heliocentric km at a mission day: on the pad before the launch, and with Saturn after the arrival.
    Vector3D At(double day) const {
        if (day <= 0)
            return _ephemeris.At(Planet::Earth, day);
        if (day >= WAYPOINTS.back().day)
            return _ephemeris.At(Planet::Saturn, day);
        size_t leg = 1;
        while (WAYPOINTS[leg].day < day)
            ++leg;
        return _arcs[leg - 1].Position(day - WAYPOINTS[leg - 1].day);
    }

    std::span<const LambertArc> Arcs() const { return _arcs; }
    Vector3D Place(size_t waypoint) const {
        const Waypoint& point = WAYPOINTS[waypoint];
        return point.planet ? _ephemeris.At(*point.planet, point.day) : _burn;
    }

private:
    Vector3D PlanetVelocity(Planet planet, double day) const {
        const double step = 0.01;
        return (_ephemeris.At(planet, day + step) - _ephemeris.At(planet, day - step)) * (1 / (2 * step * 86400));
    }

    /// The downhill simplex of J. A. Nelder and R. Mead (Computer Journal 7, 308, 1965), in three dimensions.
    template <typename Cost>
    static Vector3D Minimize(const Cost& cost, Vector3D start, double size) {
        std::array<Vector3D, 4> points{start, start + Vector3D{size, 0, 0}, start + Vector3D{0, size, 0},
                                       start + Vector3D{0, 0, size}};
        std::array<double, 4> values{};
        for (size_t i = 0; i < 4; ++i)
            values[i] = cost(points[i]);
        for (int step = 0; step < 2000; ++step) {
            std::array<size_t, 4> order{0, 1, 2, 3};
            std::ranges::sort(order, [&](size_t a, size_t b) { return values[a] < values[b]; });
            const size_t best = order[0], worst = order[3];
            if (values[worst] - values[best] < 1e-14 && step > 50)
                break;
            Vector3D centre{};
            for (size_t i = 0; i < 3; ++i)
                centre += points[order[i]] * (1.0 / 3);
            const auto along = [&](double t) { return centre + (points[worst] - centre) * t; };
            const Vector3D reflected = along(-1);
            const double reflectedValue = cost(reflected);
            if (reflectedValue < values[best]) {
                const Vector3D expanded = along(-2);
                const double expandedValue = cost(expanded);
                points[worst] = expandedValue < reflectedValue ? expanded : reflected;
                values[worst] = std::min(expandedValue, reflectedValue);
            } else if (reflectedValue < values[order[2]]) {
                points[worst] = reflected;
                values[worst] = reflectedValue;
            } else {
                const Vector3D contracted = along(0.5);
                const double contractedValue = cost(contracted);
                if (contractedValue < values[worst]) {
                    points[worst] = contracted;
                    values[worst] = contractedValue;
                } else {
                    for (size_t i = 1; i < 4; ++i) {
                        points[order[i]] = points[best] + (points[order[i]] - points[best]) * 0.5;
                        values[order[i]] = cost(points[order[i]]);
                    }
                }
            }
        }
        return points[size_t(std::ranges::min_element(values) - values.begin())];
    }

    const Ephemeris& _ephemeris;
    Vector3D _burn;
    std::vector<LambertArc> _arcs;
};

/// Stage units in the stage's axes (left-handed, Y up the ecliptic pole) from heliocentric ecliptic km.
Vector3D ToStage(Vector3D km) {
    const double r = km.Magnitude();
    if (r == 0)
        return {};
    const Vector3D scaled = km * (STAGE_SCALE * std::sqrt(r / KM_PER_AU) / r);
    return {-scaled.x, scaled.z, -scaled.y};
}

Json Triple(Vector3D v) {
    const auto round = [](double value) { return std::round(value * 1e5) / 1e5; };
    return Json::array({round(v.x), round(v.y), round(v.z)});
}

Json& Authored(Json& stage, const std::string& path) {
    for (Json& object : stage["objects"])
        if (object.value("path", "") == path)
            return object;
    throw std::runtime_error(fmt::format("movie 8's stage has no object \"{}\"", path));
}

/// Position curves of one object, sampled at `frames`; `outwards` moves it away from the Sun by that many stage
/// units at a frame.
void AddPositionCurves(Json& curves, const std::string& path, std::span<const double> frames, double frameRate,
                       const auto& place, const auto& outwards) {
    std::array<Json, 3> keys{Json::array(), Json::array(), Json::array()};
    for (double frame : frames) {
        Vector3D p = ToStage(place(DayAt(frame / frameRate)));
        if (const double away = outwards(frame); away != 0 && p.Magnitude() > 0)
            p = p * ((p.Magnitude() + away) / p.Magnitude());
        const double values[3] = {p.x, p.y, p.z};
        for (size_t axis = 0; axis < 3; ++axis)
            keys[axis].push_back(Json::array({frame, std::round(values[axis] * 1e5) / 1e5}));
    }
    for (size_t axis = 0; axis < 3; ++axis)
        curves.push_back(
            {{"path", path}, {"property", fmt::format("position.{}", "xyz"[axis])}, {"keys", std::move(keys[axis])}});
}

/// Flat dots along a path, one every `spacing` stage units, facing up to the overview camera.
void AddDots(Json& objects, const std::string& parent, const std::string& material, double spacing, double size,
             double fromDay, double toDay, const auto& place) {
    constexpr int SAMPLES = 20000;
    Vector3D last = ToStage(place(fromDay));
    double travelled = spacing;
    int count = 0;
    for (int i = 0; i <= SAMPLES; ++i) {
        const Vector3D p = ToStage(place(fromDay + (toDay - fromDay) * i / SAMPLES));
        travelled += (p - last).Magnitude();
        last = p;
        if (travelled < spacing)
            continue;
        travelled = 0;
        objects.push_back({{"path", fmt::format("{}/dot {}", parent, count++)},
                           {"position", Triple(p)},
                           {"rotation", {90, 0, 0}},
                           {"picture", {size, size}},
                           {"material", material}});
    }
}

} // namespace

void AddMissionMotion(Json& stage) {
    const double frames = stage.at("frames").get<double>(), frameRate = stage.at("frameRate").get<double>();
    const Ephemeris ephemeris;
    const Cruise cruise(ephemeris);

    // Every sixth frame, every second one where the days run fast, and each end of a held date, where the smooth
    // curves then stay flat.
    std::vector<double> sampleFrames;
    for (double frame = 0; frame <= frames;) {
        sampleFrames.push_back(frame);
        const bool fast = std::abs(DayAt((frame + 6) / frameRate) - DayAt(frame / frameRate)) > 4;
        frame += fast ? 2 : 6;
    }
    for (const DayKey& key : DAY_KEYS)
        sampleFrames.push_back(std::round(key.seconds * frameRate * 1000) / 1000);
    std::ranges::sort(sampleFrames);
    const auto [duplicates, end] = std::ranges::unique(sampleFrames);
    sampleFrames.erase(duplicates, end);

    Json& curves = stage["curves"];
    if (!curves.is_array())
        curves = Json::array();
    Json timeKeys = Json::array();
    for (const DayKey& key : DAY_KEYS)
        timeKeys.push_back(Json::array({key.seconds * frameRate, -key.day}));
    curves.push_back({{"path", "movie/__time_line"},
                      {"property", "position.x"},
                      {"tangents", "flat"},
                      {"keys", std::move(timeKeys)}});

    const std::array<const char*, 4> markers{"movie/planets_sphere/pl_Ven", "movie/planets_sphere/pl_Earth",
                                             "movie/planets_sphere/pl_Jup", "movie/planets_sphere/pl_Sat"};
    const auto inPlace = [](double) { return 0.0; };
    for (size_t i = 0; i < PLANETS.size(); ++i)
        AddPositionCurves(
            curves, markers[i], sampleFrames, frameRate, [&](double day) { return ephemeris.At(Planet(i), day); },
            inPlace);
    // While Cassini is introduced, drawn large, it stands just outside the Earth's orbit so that the Earth still shows
    // beside it; it comes in to the Earth as it shrinks for the launch.
    const auto besideTheEarth = [](double frame) {
        const double t = std::clamp(
            (frame - CASSINI_INTRODUCED_UNTIL) / (CASSINI_LAUNCH_SIZE_AT - CASSINI_INTRODUCED_UNTIL), 0.0, 1.0);
        return CASSINI_BESIDE_THE_EARTH * (1 - t * t * (3 - 2 * t));
    };
    AddPositionCurves(
        curves, "movie/Cas_model1", sampleFrames, frameRate, [&](double day) { return cruise.At(day); },
        besideTheEarth);

    // The overview's names, under their bodies (Cassini's beside it): they keep their size on the screen as the
    // overview's camera comes in and draws back (its height, eased from rest to rest between its keys), and stand clear
    // of the bodies below them.
    const Json* cameraHeight = nullptr;
    for (const Json& curve : curves)
        if (curve.value("path", "") == "movie/camera1" && curve.value("property", "") == "position.y")
            cameraHeight = &curve;
    if (!cameraHeight)
        throw std::runtime_error("movie 8's stage has no height curve of \"movie/camera1\"");
    const Json heightKeys = cameraHeight->at("keys");
    const auto heightAt = [&](double frame) {
        if (frame <= heightKeys.front()[0].get<double>())
            return heightKeys.front()[1].get<double>();
        for (size_t i = 1; i < heightKeys.size(); ++i) {
            const double f0 = heightKeys[i - 1][0], f1 = heightKeys[i][0], h0 = heightKeys[i - 1][1],
                         h1 = heightKeys[i][1];
            if (frame <= f1) {
                const double t = (frame - f0) / (f1 - f0);
                return h0 + (h1 - h0) * t * t * (3 - 2 * t);
            }
        }
        return heightKeys.back()[1].get<double>();
    };
    const double farHeight = heightKeys.front()[1].get<double>();
    struct Name {
        const char* path;
        double below, left; // stage units from the body's centre to the name's, at the overview's far height
        std::function<Vector3D(double)> place;
    };
    // Cassini's stands on its left, so that it never covers the name of the planet it meets.
    const std::array<Name, 6> names{{
        {"movie/overview_names/Sun", 2.9, 0, [](double) { return Vector3D{}; }},
        {"movie/overview_names/Venus", 2.3, 0, [&](double day) { return ephemeris.At(Planet::Venus, day); }},
        {"movie/overview_names/Earth", 2.3, 0, [&](double day) { return ephemeris.At(Planet::Earth, day); }},
        {"movie/overview_names/Jupiter", 2.9, 0, [&](double day) { return ephemeris.At(Planet::Jupiter, day); }},
        {"movie/overview_names/Saturn", 3.6, 0, [&](double day) { return ephemeris.At(Planet::Saturn, day); }},
        {"movie/overview_names/Cassini", 0, 5.4, [&](double day) { return cruise.At(day); }},
    }};
    // Where the Earth and Venus come close on the screen, the upper planet's name goes over it, so that the two names
    // never cover each other; the lower's stays under. 1 is under, -NAMES_OVER over; between, it moves smoothly.
    const auto UnderOrOver = [&](std::string_view path, double frame, double share) {
        const bool venus = path.ends_with("Venus");
        if (!venus && !path.ends_with("Earth"))
            return 1.0;
        const double day = DayAt(frame / frameRate);
        const Vector3D apart = ToStage(ephemeris.At(Planet::Venus, day)) - ToStage(ephemeris.At(Planet::Earth, day));
        // Stage units at the overview's far height, as the names keep their size on the screen.
        const double across = std::hypot(apart.x, apart.z) / share;
        const double higher = (venus ? apart.z : -apart.z) / share;
        const auto ease = [](double t) {
            t = std::clamp(t, 0.0, 1.0);
            return t * t * (3 - 2 * t);
        };
        const double over =
            ease((NAMES_PART_FROM - across) / (NAMES_PART_FROM - NAMES_PARTED_AT)) * ease(higher / NAMES_PART_SOFTNESS);
        return 1 - over * (1 + NAMES_OVER);
    };
    for (const Name& name : names) {
        std::array<Json, 3> keys{Json::array(), Json::array(), Json::array()};
        for (double frame : sampleFrames) {
            const double share = heightAt(frame) / farHeight;
            Vector3D p = ToStage(name.place(DayAt(frame / frameRate)));
            if (std::string_view(name.path).ends_with("Cassini")) {
                if (const double away = besideTheEarth(frame); away != 0 && p.Magnitude() > 0)
                    p = p * ((p.Magnitude() + away) / p.Magnitude());
            }
            p.z -= name.below * share * UnderOrOver(name.path, frame, share);
            p.x -= name.left * share;
            const double values[3] = {p.x, p.y, p.z};
            for (size_t axis = 0; axis < 3; ++axis)
                keys[axis].push_back(Json::array({frame, std::round(values[axis] * 1e5) / 1e5}));
        }
        for (size_t axis = 0; axis < 3; ++axis)
            curves.push_back({{"path", name.path},
                              {"property", fmt::format("position.{}", "xyz"[axis])},
                              {"keys", std::move(keys[axis])}});
        Json scaleKeys = Json::array();
        for (const Json& key : heightKeys)
            scaleKeys.push_back(Json::array({key[0], key[1].get<double>() / farHeight}));
        for (const char* axis : {"scale.x", "scale.y", "scale.z"})
            curves.push_back({{"path", name.path}, {"property", axis}, {"tangents", "flat"}, {"keys", scaleKeys}});
    }

    // The faint spheres where a planet stands at an encounter; the third shows Venus on the day of the burn.
    const std::array<std::pair<const char*, Vector3D>, 8> encounterMarks{{
        {"movie/planets_sphere/plan_Venus_trans1", cruise.Place(1)},
        {"movie/planets_sphere/plan_Venus_trans2", cruise.Place(3)},
        {"movie/planets_sphere/plan_Venus_trans3", ephemeris.At(Planet::Venus, WAYPOINTS[2].day)},
        {"movie/planets_sphere/plan_Venus_trans4", cruise.Place(3)},
        {"movie/planets_sphere/plan_Earth_trans", cruise.Place(0)},
        {"movie/planets_sphere/plan_Earth_trans2", cruise.Place(4)},
        {"movie/planets_sphere/plan_Jupiter_trans", cruise.Place(5)},
        {"movie/planets_sphere/plan_Saturn_trans", cruise.Place(6)},
    }};
    for (const auto& [path, place] : encounterMarks)
        Authored(stage, path)["position"] = Triple(ToStage(place));
    // Each faint sphere of a coming encounter is named with the planet and the month of the meeting, beside it on the
    // right, faint as it is, and fades with it; the names keep their size on the screen as the planets' do.
    {
        namespace Movie08 = Orvane::Skyloom::Movies::Movie08;
        struct Named {
            const char* mark;
            const char* label;
            int characters; // of the label's words, for its half width
        };
        constexpr Named NAMED[] = {
            {"movie/planets_sphere/plan_Venus_trans1", "MOVIE08_LABEL_VENUS1", 17},
            {"movie/planets_sphere/plan_Venus_trans2", "MOVIE08_LABEL_VENUS2", 16},
            {"movie/planets_sphere/plan_Jupiter_trans", "MOVIE08_LABEL_JUPITER", 22},
            {"movie/planets_sphere/plan_Saturn_trans", "MOVIE08_LABEL_SATURN", 17},
        };
        const auto round = [](double value) { return std::round(value * 1e4) / 1e4; };
        Json& objects = stage["objects"];
        constexpr double LABEL_SIZE = 1.7, ASIDE = 1.6, CHARACTER = 0.5, SHOWN = 0.15;
        for (const Named& named : NAMED) {
            const auto track = std::ranges::find_if(Movie08::AUX_TRACKS, [&](const Movie08::ObjectTrack& t) {
                return t.path.starts_with(named.mark) && t.kind == Movie08::TrackKind::Alpha;
            });
            if (track == std::end(Movie08::AUX_TRACKS))
                throw std::runtime_error(fmt::format("movie 8's script does not fade \"{}\"", named.mark));
            const std::string path = std::string(named.mark) + "/name";
            const double words = named.characters;
            objects.push_back({{"path", path},
                               {"rotation", {90, 0, 0}},
                               {"label", named.label},
                               {"labelSize", LABEL_SIZE},
                               {"labelColor", "#b4bfca"}});
            Json alpha = Json::array(), offset = Json::array(), scale = Json::array();
            for (const auto& key : track->keys)
                alpha.push_back({key.frame, round(std::clamp(key.value / SHOWN, 0.0, 1.0) * 0.8)});
            for (const Json& key : heightKeys) {
                const double share = key[1].get<double>() / farHeight;
                offset.push_back({key[0], round((ASIDE + 0.5 * words * CHARACTER * LABEL_SIZE) * share)});
                scale.push_back({key[0], round(share)});
            }
            curves.push_back({{"path", path}, {"property", "color.a"}, {"keys", std::move(alpha)}});
            curves.push_back({{"path", path}, {"property", "position.x"}, {"tangents", "flat"}, {"keys", offset}});
            for (const char* axis : {"scale.x", "scale.y", "scale.z"})
                curves.push_back({{"path", path}, {"property", axis}, {"tangents", "flat"}, {"keys", scale}});
        }
    }
    Authored(stage, "movie/all_ways/burn")["position"] = Triple(ToStage(cruise.Place(2)));

    Json& objects = stage["objects"];
    // The orbits, each over one turn from the day its planet is met (Venus: the first flyby).
    const std::array<double, 4> orbitFrom{193, 0, 1172, 2451};
    for (size_t i = 0; i < PLANETS.size(); ++i) {
        const std::string parent = fmt::format("movie/all_ways/_plan2/orbit_{}", PLANETS[i].name);
        objects.push_back({{"path", parent}});
        AddDots(objects, parent, "orbit", 0.35, 0.15, orbitFrom[i], orbitFrom[i] + PLANETS[i].periodDays,
                [&](double day) { return ephemeris.At(Planet(i), day); });
    }
    // The asteroid belt, from 2.1 to 3.3 AU, as a scatter of faint dots in the plane of the ecliptic. The points are
    // the same at every bake: a fixed sequence, spread more thickly in the belt's middle.
    objects.push_back({{"path", "movie/all_ways/_plan2/asteroids"}, {"active", false}});
    std::uint32_t seed = 20000123;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 900; ++i) {
        const double au = 2.1 + 1.2 * (next() + next()) / 2, angle = 2 * M_PI * next();
        const Vector3D place{au * KM_PER_AU * std::cos(angle), au * KM_PER_AU * std::sin(angle), 0};
        objects.push_back({{"path", fmt::format("movie/all_ways/_plan2/asteroids/dot {}", i)},
                           {"position", Triple(ToStage(place))},
                           {"rotation", {90, 0, 0}},
                           {"picture", {0.16, 0.16}},
                           {"material", "asteroid"}});
    }
    // No close-up draws Cassini's path past its planet: the model's own way across each view is staged for the eye, not
    // a flyby's hyperbola (it crosses the planet's face and turns back at Jupiter, where the true turn was a few
    // degrees), and a wrong picture of a gravity assist is worse than none.

    // Cassini's path in its three segments: to the first Venus flyby, between the flybys, and on to Saturn.
    const std::array<std::pair<int, int>, 3> segments{{{0, 1}, {1, 3}, {3, 6}}};
    for (size_t i = 0; i < segments.size(); ++i)
        AddDots(objects, fmt::format("movie/all_ways/way_{}", i + 1), "way", 0.25, 0.15,
                WAYPOINTS[size_t(segments[i].first)].day, WAYPOINTS[size_t(segments[i].second)].day,
                [&](double day) { return cruise.At(day); });
}

} // namespace Bake
