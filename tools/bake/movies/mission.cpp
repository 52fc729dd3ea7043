/// Movie 8's generated motion. docs/movies/movie08.md describes what is generated and the scale it is drawn to.
#include "bake/movies/mission.h"

#include "astronomy/bodies/trajectories/transfers/lambert_arc.h"
#include "astronomy/theories/moons/saturn_moons_orbit.h"
#include "astronomy/theories/vsop87_orbits.h"
#include "movies/scripts/movie08_tracks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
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

constexpr double PI = 3.14159265358979323846;

enum class Planet { Venus, Earth, Jupiter, Saturn, Mars };

struct PlanetInfo {
    const char* theory;
    const char* name;
    double periodDays;
};
/// Mars is drawn only while the words pass it on the way to the asteroid belt (LINE51).
constexpr std::array<PlanetInfo, 5> PLANETS{{
    {"vsop87-venus", "Venus", 224.701},
    {"vsop87-earth", "Earth", 365.256},
    {"vsop87-jupiter", "Jupiter", 4332.59},
    {"vsop87-saturn", "Saturn", 10759.22},
    {"vsop87-mars", "Mars", 686.98},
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
constexpr std::array<DayKey, 26> DAY_KEYS{{
    {6.25, -60},
    {25, 0},
    {43.8, 0},
    {73.75, 2},
    {101, 193},
    {107, 193},
    {140.4, 196},
    {148.2, 412},
    {154.1, 442},
    {172, 617},
    {178.4, 617},
    {211.25, 619},
    {239, 672},
    {244.6, 672},
    {298.75, 675},
    {322, 1172},
    {328.8, 1172},
    {382.1, 1180},
    {420.9, 2451},
    {434.8, 2451},
    {437.6, 2628},
    {441, 2628},
    {441.2, 2648},
    {448.2, 2648},
    // The lakes that Cassini's radar "later found" on Titan, as the words tell of them: its flyby of 22 July 2006.
    {448.8, 2648},
    {450, 3202},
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

/// Replaces the keys of the position curves of the object at `path` from frame `first` to frame `last` with its place
/// at each of `frames` (in that span), rounded to 1e-4; its keys outside the span stay.
void ReplacePositionKeys(Json& curves, const std::string& path, double first, double last, const auto& frames,
                         const auto& placeAt) {
    for (Json& curve : curves) {
        if (curve.value("path", "") != path)
            continue;
        const std::string property = curve.value("property", "");
        const int axis = property == "position.x"   ? 0
                         : property == "position.y" ? 1
                         : property == "position.z" ? 2
                                                    : -1;
        if (axis < 0)
            continue;
        std::vector<Json> keys;
        for (const Json& key : curve.at("keys"))
            if (key[0].get<double>() < first || key[0].get<double>() > last)
                keys.push_back(key);
        for (const auto frame : frames) {
            const Vector3D p = placeAt(frame);
            const double value = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
            keys.push_back(Json::array({frame, std::round(value * 1e4) / 1e4}));
        }
        std::ranges::sort(keys, [](const Json& a, const Json& b) { return a[0].get<double>() < b[0].get<double>(); });
        curve["keys"] = Json(keys);
    }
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

/// A flyby's close-up, as the stage draws it: the planet's centre and drawn radius there, how far from that centre the
/// path passes, the frames at which Cassini's model comes into the view, passes nearest and has left it, and on which
/// side the inset stands. The view is camera 2's, 10 units from the planets' plane with a field of 30 degrees.
struct CloseUp {
    const char* name;
    size_t waypoint;
    Planet planet;
    double centreY, radius, periapsis;
    int begin, closest, end;
    bool insetRight;
    /// Whether the craft ends the close-up at the far end of its drawn path, not at the window's side: at Jupiter the
    /// words turn to Saturn and its moons while the close-up still shows it.
    bool staysInView;
};
constexpr std::array<CloseUp, 4> CLOSE_UPS{{
    {"venus1", 1, Planet::Venus, 0, 1, 1.35, 2400, 2560, 3400, true, false},
    {"venus2", 3, Planet::Venus, 0, 1, 1.35, 4100, 4200, 5100, false, false},
    {"earth", 4, Planet::Earth, 0, 1, 1.35, 5700, 5800, 7200, true, false},
    {"jupiter", 5, Planet::Jupiter, 0.35, 0.4, 1.25, 7700, 7810, 9200, false, true},
}};
constexpr double CLOSE_UP_Z = 5000, CLOSE_UP_HALF_HEIGHT = 2.679; // 10 * tan(15 degrees)

Vector3D PlanetVelocity(const Ephemeris& ephemeris, Planet planet, double day) {
    const double step = 0.01;
    return (ephemeris.At(planet, day + step) - ephemeris.At(planet, day - step)) * (1 / (2 * step * 86400));
}

/// The turn of a flyby in degrees and its sense seen from the ecliptic's north (1 anticlockwise, -1 clockwise).
std::pair<double, double> FlybyTurn(const Cruise& cruise, const Ephemeris& ephemeris, const CloseUp& closeUp) {
    const double day = WAYPOINTS[closeUp.waypoint].day;
    const Vector3D planet = PlanetVelocity(ephemeris, closeUp.planet, day);
    const Vector3D in = cruise.Arcs()[closeUp.waypoint - 1].ArrivalVelocity() - planet;
    const Vector3D out = cruise.Arcs()[closeUp.waypoint].DepartureVelocity() - planet;
    const double turn = std::acos(std::clamp(Vector3D::Dot(in, out) / (in.Magnitude() * out.Magnitude()), -1.0, 1.0));
    return {turn * 180 / PI, Vector3D::Cross(in, out).z >= 0 ? 1.0 : -1.0};
}

/// The close-up's path of a turn, as a diagram draws it: the straight leg that arrives, an arc about the planet's
/// centre `periapsis` from it through the turn's angle, its middle in the direction `facing` (radians on the screen
/// from its right), and the straight leg that leaves, turned anticlockwise for `sense` 1. `u` is the distance along it
/// from the arc's middle, negative before; screen units from the planet's centre.
/// A slight turn, which an arc would draw as a corner between two straight legs, is drawn as the hyperbola of that
/// turn about the planet instead, nearest it `periapsis` from its centre: a long, gentle bend, as a distant flyby is.
/// Beyond the hyperbola's tabled reach it holds its last point; the close-ups draw and fly less than that.
struct Bend {
    /// Points of a slight turn's hyperbola from its nearest point on, in its own axes (the nearest point on +X, the
    /// way on towards +Y), each with its distance along: x, y, distance.
    using Shape = std::vector<std::array<double, 3>>;
    static constexpr double SLIGHT = 30 * PI / 180;

    double turn, periapsis, facing, sense;
    std::shared_ptr<const Shape> shape = HyperbolaOf(turn, periapsis);

    /// The focus at the planet's centre: x = a (e - cosh H), y = b sinh H, stepped in H out to `REACH` along.
    static std::shared_ptr<const Shape> HyperbolaOf(double turn, double periapsis) {
        if (turn >= SLIGHT)
            return nullptr;
        const double e = 1 / std::sin(turn / 2), a = periapsis / (e - 1), b = a * std::sqrt(e * e - 1);
        auto shape = std::make_shared<Shape>();
        constexpr double DH = 1e-3, REACH = 14;
        double walked = 0;
        for (double h = 0; walked < REACH; h += DH) {
            const double x = a * (e - std::cosh(h)), y = b * std::sinh(h);
            if (!shape->empty())
                walked += std::hypot(x - shape->back()[0], y - shape->back()[1]);
            shape->push_back({x, y, walked});
        }
        return shape;
    }

    std::pair<double, double> At(double u) const {
        if (shape)
            return OnHyperbola(u);
        const double half = periapsis * turn / 2;
        const double along = std::clamp(u, -half, half);
        const double angle = facing + sense * along / periapsis;
        double x = periapsis * std::cos(angle), y = periapsis * std::sin(angle);
        const double heading = angle + sense * PI / 2, beyond = u - along;
        x += beyond * std::cos(heading);
        y += beyond * std::sin(heading);
        return {x, y};
    }

private:
    /// The point `u` along the hyperbola from its nearest point, negative before it.
    std::pair<double, double> OnHyperbola(double u) const {
        const double distance = std::min(std::abs(u), shape->back()[2]);
        const auto next = std::ranges::lower_bound(*shape, distance, {}, [](const auto& p) { return p[2]; });
        double x = (*next)[0], y = (*next)[1];
        if (next != shape->begin()) {
            const auto& p = *(next - 1);
            const double t = (distance - p[2]) / ((*next)[2] - p[2]);
            x = p[0] + ((*next)[0] - p[0]) * t;
            y = p[1] + ((*next)[1] - p[1]) * t;
        }
        y *= (u < 0 ? -1 : 1) * sense;
        return {x * std::cos(facing) - y * std::sin(facing), x * std::sin(facing) + y * std::cos(facing)};
    }
};

void AddFlybyPaths(Json& stage, const Cruise& cruise, const Ephemeris& ephemeris) {
    Json& objects = stage["objects"];
    Json& curves = stage["curves"];
    constexpr double HALF_WIDTH = CLOSE_UP_HALF_HEIGHT * 16 / 9;
    objects.push_back({{"path", "movie/flyby_paths"}});
    // The share of the 16:9 width that an upright window keeps of the close-ups, where the craft must be whole too.
    const double keptUpright = Authored(stage, "movie/camera2/MainCamera2").at("camera").value("upright", 1.0);
    for (const CloseUp& closeUp : CLOSE_UPS) {
        const auto [turn, sense] = FlybyTurn(cruise, ephemeris, closeUp);
        // Screen places from the view's centre; the line stays where every window shape shows it (a 4:3 window is
        // the narrowest), above the subtitles and the figure under the planet, below the note over it, off the inset,
        // and at Jupiter below the row of its moons and their names.
        const auto screen = [&](std::pair<double, double> p) { return std::pair{p.first, p.second + closeUp.centreY}; };
        const bool jupiter = closeUp.planet == Planet::Jupiter;
        const auto inInset = [&](double x, double y, double margin) {
            return (closeUp.insetRight ? x > 2.1 - margin : x < -2.1 + margin) && y > 0.35 - margin;
        };
        const auto onWords = [](double x, double y, double margin) {
            const bool note = std::abs(x) < 1.5 + margin && y > 2.0 - margin;
            const bool figure = std::abs(x) < 1.6 + margin && y < -1.2 + margin;
            const bool date = x < -3.3 + margin && y > 1.8 - margin;
            return note || figure || date;
        };
        // The Earth's Moon, where its close-up draws it: a quarter of the Earth's size up to its left and behind it.
        const auto onMoon = [&](double x, double y, double margin) {
            return closeUp.planet == Planet::Earth && std::hypot(x + 1.82, y - 0.85) < 0.23 + margin;
        };
        const auto drawable = [&](std::pair<double, double> p) {
            const auto [x, y] = screen(p);
            return std::abs(x) < 3.3 && y > -1.25 && y < (jupiter ? -0.2 : 1.95) && !inInset(x, y, 0) &&
                   !onWords(x, y, 0.05) && !onMoon(x, y, 0.2) && std::hypot(p.first, p.second) > closeUp.radius + 0.2;
        };
        // The model, 0.3 units across its dish and booms, keeps off the subtitles, the inset, the words and the planet
        // while in view.
        const auto inView = [&](std::pair<double, double> p) {
            const auto [x, y] = screen(p);
            return std::abs(x) < HALF_WIDTH + 0.3 && std::abs(y) < CLOSE_UP_HALF_HEIGHT + 0.3;
        };
        const auto modelFault = [&](std::pair<double, double> p) {
            const auto [x, y] = screen(p);
            return y < -1.3 || y > 2.2 || onWords(x, y, 0.25) || onMoon(x, y, 0.4) ||
                   std::hypot(p.first, p.second) < closeUp.radius + 0.3;
        };
        constexpr double STEP = 0.02, REACH = 12;
        const double turnRadians = turn * PI / 180;
        double bestScore = -1e30, bestFacing = 0;
        for (int degrees = 0; degrees < 360; ++degrees) {
            const Bend path{turnRadians, closeUp.periapsis, degrees * PI / 180, sense};
            if (!drawable(path.At(0)))
                continue;
            std::array<double, 2> length{};
            double faults = 0;
            for (size_t side = 0; side < 2; ++side) {
                const double direction = side == 0 ? -1 : 1;
                bool drawing = true;
                for (double u = 0; u < REACH; u += STEP) {
                    const auto q = path.At(direction * (u + STEP));
                    if (drawing && drawable(q))
                        length[side] += STEP;
                    else
                        drawing = false;
                    if (inView(q) && modelFault(q))
                        faults += STEP;
                }
            }
            // Both legs in sight, so that the bend shows, and the model clear of the words while it is seen.
            const double score = std::min(length[0], 3.0) + std::min(length[1], 3.0) - 5 * faults;
            if (score > bestScore) {
                bestScore = score;
                bestFacing = degrees * PI / 180;
            }
        }
        const Bend path{turnRadians, closeUp.periapsis, bestFacing, sense};

        // The line: short straight pieces from the arc's middle out each way while it may be drawn, fading towards its
        // ends.
        std::vector<std::pair<double, double>> points;
        constexpr double PIECE = 0.08;
        std::array<double, 2> reach{};
        for (size_t side = 0; side < 2; ++side) {
            const double direction = side == 0 ? -1 : 1;
            while (reach[side] < REACH && drawable(path.At(direction * (reach[side] + STEP))))
                reach[side] += STEP;
        }
        const int pieces = int(std::ceil((reach[0] + reach[1]) / PIECE));
        for (int i = 0; i <= pieces; ++i)
            points.push_back(path.At(-reach[0] + (reach[0] + reach[1]) * i / pieces));
        std::vector<double> along{0};
        for (size_t i = 1; i < points.size(); ++i)
            along.push_back(along.back() +
                            std::hypot(points[i].first - points[i - 1].first, points[i].second - points[i - 1].second));
        const std::string group = fmt::format("movie/flyby_paths/{}", closeUp.name);
        objects.push_back({{"path", group}});
        const double fadeIn = closeUp.begin + 20, shown = closeUp.begin + 50, fading = closeUp.end - 40,
                     fadeOut = closeUp.end - 10;
        curves.push_back(
            {{"path", group},
             {"property", "active"},
             {"keys", Json::array({Json::array({0, 0}), Json::array({fadeIn, 1}), Json::array({fadeOut + 1, 0})})}});
        constexpr double WIDTH = 0.02, OPACITY = 0.7, TAPER = 0.9;
        for (size_t i = 1; i < points.size(); ++i) {
            const auto [x0, y0] = screen(points[i - 1]);
            const auto [x1, y1] = screen(points[i]);
            const double middle = (along[i] + along[i - 1]) / 2;
            const double taper = std::clamp(std::min(middle, along.back() - middle) / TAPER, 0.0, 1.0);
            const double alpha = std::round(OPACITY * taper * taper * (3 - 2 * taper) * 1e3) / 1e3;
            const std::string piece = fmt::format("{}/line {}", group, i - 1);
            objects.push_back(
                {{"path", piece},
                 {"position", Triple({x0, y0, CLOSE_UP_Z})},
                 {"rotation", Json::array({0, 0, std::round(std::atan2(y1 - y0, x1 - x0) * 180 / PI * 1e3) / 1e3})},
                 {"scale", Triple({std::hypot(x1 - x0, y1 - y0), WIDTH, WIDTH})},
                 {"mesh", "Models/Props/Segment"},
                 {"material", "flyby_path"}});
            curves.push_back({{"path", piece},
                              {"property", "color.a"},
                              {"keys", Json::array({Json::array({fadeIn, 0}), Json::array({shown, alpha}),
                                                    Json::array({fading, alpha}), Json::array({fadeOut, 0})})}});
        }

        // The model: off the view as it comes in and as it has gone, at the arc's middle on the day of the flyby, and
        // moving along it as a monotone cubic of the frame through those three moments, fastest at the turn.
        // It is whole in every window's picture from the close-up's first frame to its last, off the inset: it
        // stands in sight on the leg that arrives as the view opens, and at the close-up's end it has flown out to the
        // window's side, or at Jupiter, where the words turn to Saturn while the close-up lasts, to its line's end.
        const auto wholeInView = [&](std::pair<double, double> p) {
            const auto [x, y] = screen(p);
            return std::abs(x) < HALF_WIDTH * keptUpright - 0.45 && y < CLOSE_UP_HALF_HEIGHT - 0.4 && y > -1.3 &&
                   !inInset(x, y, 0.35);
        };
        const auto lastInView = [&](double direction) {
            double u = 0;
            while (u < REACH && wholeInView(path.At(direction * (u + STEP))))
                u += STEP;
            return direction * u;
        };
        const double from = lastInView(-1),
                     to = closeUp.staysInView ? std::min(reach[1], lastInView(1)) : lastInView(1);
        const int first = closeUp.begin, last = closeUp.end;
        const double comeIn = closeUp.closest - first, goOut = last - closeUp.closest;
        const double rateIn = -from / comeIn, rateOut = to / goOut;
        const double rateAtClosest = 2 * rateIn * rateOut / (rateIn + rateOut);
        const auto hermite = [](double t, double p0, double p1, double m0, double m1, double span) {
            const double t2 = t * t, t3 = t2 * t;
            return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * span * m0 + (-2 * t3 + 3 * t2) * p1 +
                   (t3 - t2) * span * m1;
        };
        const auto alongAt = [&](double frame) {
            if (frame <= closeUp.closest)
                return hermite((frame - first) / comeIn, from, 0, rateIn, rateAtClosest, comeIn);
            return hermite((frame - closeUp.closest) / goOut, 0, to, rateAtClosest, rateOut, goOut);
        };
        std::vector<int> frames;
        for (int frame = first; frame <= last; frame += 2)
            frames.push_back(frame);
        ReplacePositionKeys(curves, "movie/Cas_model2", first, last, frames, [&](double frame) {
            const auto [x, y] = screen(path.At(alongAt(frame)));
            return Vector3D{x, y, CLOSE_UP_Z};
        });
    }
}

/// A stage rotation's Euler angles (degrees; turned about Z, then X, then Y) as a matrix, and back.
using Matrix3 = std::array<std::array<double, 3>, 3>;
Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 m{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            for (size_t k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}
Matrix3 AboutX(double degrees) {
    const double c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Matrix3 AboutY(double degrees) {
    const double c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Matrix3 AboutZ(double degrees) {
    const double c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
Matrix3 FromEuler(Vector3D degrees) {
    return Multiply(AboutY(degrees.y), Multiply(AboutX(degrees.x), AboutZ(degrees.z)));
}
Vector3D ToEuler(const Matrix3& m) {
    const double x = std::asin(std::clamp(-m[1][2], -1.0, 1.0));
    return {x * 180 / PI, std::atan2(m[0][2], m[2][2]) * 180 / PI, std::atan2(m[1][0], m[1][1]) * 180 / PI};
}
Vector3D Apply(const Matrix3& m, Vector3D v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

/// The turn of a stretched "Models/Props/Segment" (along its +X) that lays it from one point to another.
Json SegmentRotation(Vector3D along) {
    const Vector3D d = along.Normalized();
    const auto round = [](double value) { return std::round(value * 1e3) / 1e3; };
    return Json::array(
        {0, round(std::atan2(-d.z, d.x) * 180 / PI), round(std::asin(std::clamp(d.y, -1.0, 1.0)) * 180 / PI)});
}

/// A thin leader from one point to another, coming in with a name from `from` to `shown`.
void AddLeader(Json& objects, Json& curves, const std::string& path, Vector3D from, Vector3D to, double shownFrom,
               double shown) {
    objects.push_back({{"path", path},
                       {"position", Triple(from)},
                       {"rotation", SegmentRotation(to - from)},
                       {"scale", Triple({(to - from).Magnitude(), 0.008, 0.008})},
                       {"mesh", "Models/Props/Segment"},
                       {"material", "leader"},
                       {"active", false}});
    curves.push_back({{"path", path},
                      {"property", "active"},
                      {"keys", Json::array({Json::array({0, 0}), Json::array({shownFrom, 1})})}});
    curves.push_back({{"path", path},
                      {"property", "color.a"},
                      {"keys", Json::array({Json::array({shownFrom, 0}), Json::array({shown, 0.8})})}});
}

/// Jupiter's four large moons in its close-up go round it as the days of the flyby pass, each at its own period, from
/// the place the stage gives it on the day of the flyby, anticlockwise seen from the north (the near side from left to
/// right); each name rides with its moon where the stage puts it beside it, and fades while the moon is in front of
/// the planet's disc or behind it.
void AddJupiterMoons(Json& stage, double frameRate) {
    struct Moon {
        const char* name;
        double periodDays;
    };
    constexpr std::array<Moon, 4> MOONS{{{"Io", 1.769}, {"Europa", 3.551}, {"Ganymede", 7.155}, {"Callisto", 16.689}}};
    constexpr int FROM = Orvane::Skyloom::Movies::Movie08::KF_JUPITER_BEGIN, TO = 8840;
    const double flybyDay = WAYPOINTS[5].day;
    const Json& planet = Authored(stage, "movie/___Jupiter");
    const Vector3D centre{planet.at("position")[0].get<double>(), planet.at("position")[1].get<double>(),
                          planet.at("position")[2].get<double>()};
    const double scale = planet.at("scale")[0].get<double>();
    Json& curves = stage["curves"];
    const auto round = [](double value) { return std::round(value * 1e4) / 1e4; };
    struct Orbit {
        std::string path, namePath;
        double radius, phase, y;
        Vector3D beside;
        double halfWidth, halfHeight;
    };
    std::vector<Orbit> orbits;
    for (const Moon& moon : MOONS) {
        Orbit orbit{fmt::format("movie/___Jupiter/{}", moon.name), fmt::format("movie/jupiter_names/{}", moon.name)};
        const Json& authored = Authored(stage, orbit.path).at("position");
        const double x0 = authored[0].get<double>(), z0 = authored[2].get<double>();
        orbit.y = authored[1].get<double>();
        orbit.radius = std::hypot(x0, z0);
        orbit.phase = std::atan2(z0, x0);
        const Json& name = Authored(stage, orbit.namePath);
        const Json& named = name.at("position");
        // The name's place beside its moon, as the stage gives it on the day of the flyby.
        orbit.beside = {named[0].get<double>() - (centre.x + scale * x0),
                        named[1].get<double>() - (centre.y + scale * orbit.y),
                        named[2].get<double>() - (centre.z + scale * z0)};
        // The app's type is about 0.6 of its size a letter and a line 1.3 of it.
        const double size = name.value("labelSize", 1.0);
        orbit.halfWidth = 0.3 * size * double(std::string_view(moon.name).size());
        orbit.halfHeight = 0.65 * size;
        orbits.push_back(std::move(orbit));
    }
    std::vector<std::array<Json, 6>> keys(orbits.size());
    for (auto& k : keys)
        k.fill(Json::array());
    for (int frame = FROM; frame <= TO; frame += 2) {
        const double day = DayAt(frame / frameRate);
        std::vector<Vector3D> moons, names;
        for (size_t i = 0; i < orbits.size(); ++i) {
            const double angle = orbits[i].phase + 2 * PI * (day - flybyDay) / MOONS[i].periodDays;
            const double x = orbits[i].radius * std::cos(angle), z = orbits[i].radius * std::sin(angle);
            keys[i][0].push_back(Json::array({frame, round(x)}));
            keys[i][1].push_back(Json::array({frame, round(z)}));
            moons.push_back({centre.x + scale * x, centre.y + scale * orbits[i].y, centre.z + scale * z});
            names.push_back(moons.back() + orbits[i].beside);
        }
        for (size_t i = 0; i < orbits.size(); ++i) {
            // Seen against the disc or hidden behind it, a moon is not named: clear of it by a tenth of a unit, it is.
            double alpha = std::clamp((std::abs(moons[i].x - centre.x) - scale * 1.2) / 0.1, 0.0, 1.0);
            // Where two names would overlap, the farther moon's gives way.
            for (size_t j = 0; j < orbits.size(); ++j) {
                if (j == i || moons[j].z > moons[i].z)
                    continue;
                const double overlapX =
                    orbits[i].halfWidth + orbits[j].halfWidth + 0.05 - std::abs(names[i].x - names[j].x);
                const double overlapY = orbits[i].halfHeight + orbits[j].halfHeight - std::abs(names[i].y - names[j].y);
                if (overlapY > 0)
                    alpha = std::min(alpha, std::clamp(1 - overlapX / 0.1, 0.0, 1.0));
            }
            keys[i][2].push_back(Json::array({frame, round(names[i].x)}));
            keys[i][3].push_back(Json::array({frame, round(names[i].y)}));
            keys[i][4].push_back(Json::array({frame, round(names[i].z)}));
            keys[i][5].push_back(Json::array({frame, round(alpha)}));
        }
    }
    for (size_t i = 0; i < orbits.size(); ++i) {
        curves.push_back({{"path", orbits[i].path}, {"property", "position.x"}, {"keys", std::move(keys[i][0])}});
        curves.push_back({{"path", orbits[i].path}, {"property", "position.z"}, {"keys", std::move(keys[i][1])}});
        for (size_t axis = 0; axis < 3; ++axis)
            curves.push_back({{"path", orbits[i].namePath},
                              {"property", fmt::format("position.{}", "xyz"[axis])},
                              {"keys", std::move(keys[i][2 + axis])}});
        curves.push_back({{"path", orbits[i].namePath}, {"property", "color.a"}, {"keys", std::move(keys[i][5])}});
    }
}

/// Saturn drawn beside Jupiter as the words turn to it (LINE61-64), with the five moons the words name: Titan, and
/// the four that Giovanni Cassini found. Each stands where our theory of Saturn's moons puts it on the day shown, as
/// seen from Cassini at Jupiter: on its side of Saturn and as far along the rings as it appeared, in the plane of the
/// rings as the preview tilts them, its distance squeezed to a cube root and its size enlarged. The four come in and
/// are named as they are said.
void AddSaturnsMoonsAhead(Json& stage, const Ephemeris& ephemeris, double frameRate) {
    namespace Moons = Orvane::Astronomy::SaturnMoonsOrbit;
    // LINE63, "Giovanni Cassini found four more of Saturn's moons", begins at 372.91 s.
    constexpr double MOONS_NAMED_AT = 373;
    // "...and a gap in its rings" is said from about 375.5 s; the gap's name stands this many Saturn radii out.
    // The division itself lies 1.95 to 2.03 Saturn radii out.
    constexpr double DIVISION_NAMED_AT = 375.3, DIVISION_NAME_RADII = 2.75, DIVISION_RADII = 1.99;
    struct Moon {
        const char* name;
        const char* key;
        std::unique_ptr<Orvane::Astronomy::Orbit> orbit;
        double radiusKm;
        bool found; // by Giovanni Cassini, and so named with the words that say so
    };
    std::array<Moon, 5> moons{{
        {"Titan", "MOVIE08_NAME_TITAN", Moons::TitanOrbit(), 2575, false},
        {"Tethys", "MOVIE08_NAME_TETHYS", Moons::TethysOrbit(), 531, true},
        {"Dione", "MOVIE08_NAME_DIONE", Moons::DioneOrbit(), 561, true},
        {"Rhea", "MOVIE08_NAME_RHEA", Moons::RheaOrbit(), 764, true},
        {"Iapetus", "MOVIE08_NAME_IAPETUS", Moons::IapetusOrbit(), 734, true},
    }};
    // The day on screen as the four are named; they hardly move in the few seconds they are seen.
    const int namedFrom = int(std::round(MOONS_NAMED_AT * frameRate)), grown = namedFrom + 12;
    const double day = DayAt(MOONS_NAMED_AT);
    // Saturn's equator on the ecliptic (its node and tilt), the frame of the moons' theory.
    constexpr double NODE = 168.8112 * PI / 180, TILT = 28.0817 * PI / 180;
    const Vector3D node{std::cos(NODE), std::sin(NODE), 0};
    const Vector3D ahead{-std::sin(NODE) * std::cos(TILT), std::cos(NODE) * std::cos(TILT), std::sin(TILT)};
    const Vector3D pole = Vector3D::Cross(node, ahead);
    const Vector3D sight = ephemeris.At(Planet::Saturn, day) - ephemeris.At(Planet::Jupiter, day);
    const Vector3D right = Vector3D::Cross(sight, pole).Normalized();
    const Vector3D towards = Vector3D::Cross(pole, right); // from Saturn towards the viewer, in its equator
    // The preview's Saturn, as the stage places and turns it (about Z, then X): its ring plane's across and towards
    // the camera, in the group's frame, in Saturn's radii.
    const Json& saturn = Authored(stage, "movie/jupiter_saturn/Saturn");
    const double saturnRadius = saturn.at("scale")[0].get<double>();
    const Vector3D centre{saturn.at("position")[0].get<double>(), saturn.at("position")[1].get<double>(),
                          saturn.at("position")[2].get<double>()};
    const double roll = saturn.at("rotation")[2].get<double>() * PI / 180,
                 tilt = saturn.at("rotation")[0].get<double>() * PI / 180;
    const auto turned = [&](Vector3D v) {
        const Vector3D z{v.x * std::cos(roll) - v.y * std::sin(roll), v.x * std::sin(roll) + v.y * std::cos(roll), v.z};
        return Vector3D{z.x, z.y * std::cos(tilt) - z.z * std::sin(tilt), z.y * std::sin(tilt) + z.z * std::cos(tilt)};
    };
    const Vector3D across = turned({1, 0, 0}), near = turned({0, 0, -1});
    constexpr double SATURN_KM = 60330, TETHYS_RADII = 4.89, TETHYS_DRAWN = 2.55, TITAN_DRAWN_RADIUS = 0.07;
    constexpr double NAME_SIZE = 0.13;
    Json& objects = stage["objects"];
    Json& curves = stage["curves"];
    // The names' boxes already taken, in the group's frame: Saturn with its rings and its own name.
    struct Box {
        double x0, y0, x1, y1;
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    std::vector<Box> taken;
    // Saturn's rings as the preview shows them, an ellipse a little larger than their outer edge.
    const double ringsWide = 2.4 * saturnRadius,
                 ringsHigh = std::max(ringsWide * std::abs(std::sin(tilt)), 1.05 * saturnRadius);
    const auto onRings = [&](const Box& box) {
        for (const double fx : {0.0, 0.5, 1.0})
            for (const double fy : {0.0, 0.5, 1.0}) {
                const double dx = box.x0 + fx * (box.x1 - box.x0) - centre.x,
                             dy = box.y0 + fy * (box.y1 - box.y0) - centre.y;
                const double u = dx * std::cos(roll) + dy * std::sin(roll),
                             v = -dx * std::sin(roll) + dy * std::cos(roll);
                if (u * u / (ringsWide * ringsWide) + v * v / (ringsHigh * ringsHigh) < 1)
                    return true;
            }
        return false;
    };
    const Json& saturnName = Authored(stage, "movie/jupiter_saturn/saturn_name");
    const double saturnNameX = saturnName.at("position")[0].get<double>(),
                 saturnNameY = saturnName.at("position")[1].get<double>();
    const double saturnNameWide =
        0.25 * saturnName.at("labelSize").get<double>() * 28; // "Saturn, still 3.5 years away"
    taken.push_back({saturnNameX - saturnNameWide, saturnNameY - 0.1, saturnNameX + saturnNameWide, saturnNameY + 0.1});
    std::vector<Vector3D> places;
    for (const Moon& moon : moons) {
        const Vector3D p = moon.orbit->positionAtTime(DAY0_JD + day); // theory axes of Saturn's equator
        const Vector3D inEquator{p.x, -p.z, p.y};
        const Vector3D km = node * inEquator.x + ahead * inEquator.y + pole * inEquator.z;
        const double radii = km.Magnitude() / SATURN_KM;
        const double drawn = TETHYS_DRAWN * std::cbrt(radii / TETHYS_RADII);
        const double a = Vector3D::Dot(km, right), b = Vector3D::Dot(km, towards);
        const double inPlane = std::hypot(a, b);
        places.push_back(centre + (across * (a / inPlane) + near * (b / inPlane)) * (drawn * saturnRadius));
        taken.push_back(
            {places.back().x - 0.06, places.back().y - 0.06, places.back().x + 0.06, places.back().y + 0.06});
    }
    for (size_t i = 0; i < moons.size(); ++i) {
        const Moon& moon = moons[i];
        const Vector3D at = places[i];
        const std::string body = fmt::format("movie/jupiter_saturn/{}", moon.name);
        const double size = std::round(TITAN_DRAWN_RADIUS * std::pow(moon.radiusKm / 2575, 0.4) * 1e4) / 1e4;
        if (!moon.found) {
            Authored(stage, body)["position"] = Triple(at);
        } else {
            objects.push_back({{"path", body},
                               {"position", Triple(at)},
                               {"scale", Triple({size, size, size})},
                               {"body",
                                {{"name", moon.name},
                                 {"light", "movie/closeup_sun"},
                                 {"camera", "movie/camera2/MainCamera2"},
                                 {"rotateSpeed", 0}}}});
            curves.push_back({{"path", body},
                              {"property", "active"},
                              {"keys", Json::array({Json::array({0, 0}), Json::array({namedFrom, 1})})}});
            for (const char* axis : {"scale.x", "scale.y", "scale.z"})
                curves.push_back(
                    {{"path", body},
                     {"property", axis},
                     {"tangents", "flat"},
                     {"keys", Json::array({Json::array({namedFrom, 0.001}), Json::array({grown, size})})}});
        }
        // The name under the moon, or over it, or beside it: the first place that covers no other name, no moon and
        // not Saturn with its rings.
        const double width = 0.5 * NAME_SIZE * std::string_view(moon.name).size() + 0.04, height = 1.2 * NAME_SIZE;
        const double gap = size + 0.03;
        const double below = -gap - height / 2, over = gap + height / 2, side = gap + width / 2;
        const std::array<std::pair<double, double>, 10> offsets{{{0, below},
                                                                 {0, over},
                                                                 {-side, 0},
                                                                 {side, 0},
                                                                 {0, below - height},
                                                                 {0, over + height},
                                                                 {-side, below},
                                                                 {side, below},
                                                                 {-side, over},
                                                                 {side, over}}};
        std::pair<double, double> chosen = offsets[0];
        size_t chosenAt = 0;
        for (const auto& offset : offsets) {
            const Box box{at.x + offset.first - width / 2, at.y + offset.second - height / 2,
                          at.x + offset.first + width / 2, at.y + offset.second + height / 2};
            const bool free = !onRings(box) && std::ranges::none_of(taken, [&](const Box& other) {
                const bool own = std::abs((other.x0 + other.x1) / 2 - at.x) < 1e-9 &&
                                 std::abs((other.y0 + other.y1) / 2 - at.y) < 1e-9;
                return !own && box.Overlaps(other);
            });
            if (free) {
                chosen = offset;
                chosenAt = size_t(&offset - offsets.data());
                taken.push_back(box);
                break;
            }
        }
        std::string lower = moon.name;
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const std::string name = fmt::format("movie/jupiter_saturn/{}_name", lower);
        const Vector3D namePlace{at.x + chosen.first, at.y + chosen.second - 0.04, at.z};
        if (!moon.found) {
            Authored(stage, name)["position"] = Triple(namePlace);
            continue;
        }
        objects.push_back({{"path", name},
                           {"position", Triple(namePlace)},
                           {"label", moon.key},
                           {"labelSize", NAME_SIZE},
                           {"active", false}});
        curves.push_back({{"path", name},
                          {"property", "active"},
                          {"keys", Json::array({Json::array({0, 0}), Json::array({namedFrom, 1})})}});
        curves.push_back({{"path", name},
                          {"property", "color.a"},
                          {"keys", Json::array({Json::array({namedFrom, 0}), Json::array({grown + 3, 1})})}});
        // A name that stands a line farther out, where the nearer places are taken, is joined to its moon by a
        // thin leader, so that it is not read as another's or as naming empty sky.
        if (chosenAt >= 4) {
            const double upwards = chosen.second > 0 ? 1 : chosen.second < 0 ? -1 : 0;
            const Vector3D from{at.x, at.y + upwards * (size + 0.015), at.z};
            const Vector3D to{at.x + chosen.first, at.y + chosen.second - upwards * (height / 2 + 0.005), at.z};
            AddLeader(objects, curves, fmt::format("movie/jupiter_saturn/{}_leader", lower), from, to, namedFrom,
                      grown + 3);
        }
    }
    // "...and a gap in its rings": the gap he found, the Cassini Division, is named as it is said, beside the rings'
    // end on the right of the picture, level with the dark line that it draws along the ring, starting just off the
    // rings' outer edge (2.27 radii) and growing away from them.
    {
        const Vector3D outwards = across.x >= 0 ? across : across * -1.0;
        const Vector3D end = centre + outwards * (DIVISION_NAME_RADII * saturnRadius);
        const int from = int(std::round(DIVISION_NAMED_AT * frameRate));
        // A leader runs in along the ring from the name to the dark line itself.
        AddLeader(objects, curves, "movie/jupiter_saturn/division_leader",
                  centre + outwards * (DIVISION_RADII * saturnRadius),
                  centre + outwards * ((DIVISION_NAME_RADII - 0.08) * saturnRadius), from, from + 12);
        const std::string name = "movie/jupiter_saturn/division_name";
        objects.push_back({{"path", name},
                           {"position", Triple({end.x, end.y - 0.04, end.z})},
                           {"label", "MOVIE08_NAME_CASSINI_DIVISION"},
                           {"labelSize", NAME_SIZE},
                           {"labelAnchor", "left"},
                           {"active", false}});
        curves.push_back({{"path", name},
                          {"property", "active"},
                          {"keys", Json::array({Json::array({0, 0}), Json::array({from, 1})})}});
        curves.push_back({{"path", name},
                          {"property", "color.a"},
                          {"keys", Json::array({Json::array({from, 0}), Json::array({from + 12, 1})})}});
    }
}

/// The arrival at Saturn (LINE71-73): Cassini comes in from below the rings' plane with its dish ahead as a shield,
/// crosses the plane through the gap between the F and G rings (drawn faint for the crossing, and named), turns its
/// engine ahead, and fires it against its motion, slowing as the flame streams the way it goes; then it turns back
/// and lets Huygens go. A faint line traces its way as it passes, dimmer on the side of the plane beneath the rings.
void AddSaturnArrival(Json& stage) {
    Json& objects = stage["objects"];
    Json& curves = stage["curves"];
    const Json& saturn = Authored(stage, "movie/___Saturn");
    const Vector3D centre{saturn.at("position")[0].get<double>(), saturn.at("position")[1].get<double>(),
                          saturn.at("position")[2].get<double>()};
    const Matrix3 rings = FromEuler({saturn.at("rotation")[0].get<double>(), saturn.at("rotation")[1].get<double>(),
                                     saturn.at("rotation")[2].get<double>()});
    // The rings' plane: across it, its far side and its north, as the close-up turns Saturn.
    const Vector3D across = Apply(rings, {1, 0, 0}), far = Apply(rings, {0, 0, 1}), north = Apply(rings, {0, 1, 0});
    // Where the way crosses the plane: 2.57 Saturn radii out by the left end of the rings, between the F ring (2.33)
    // and the G ring (2.8); and the way, rising through the plane to the right.
    const Vector3D crossing = centre + across * -2.55 + far * 0.3;
    const Vector3D heading = (across + north * 0.35).Normalized();
    constexpr double IN = 10078, CROSSED = 10250, TURNED = 10300, BURN_END = 10460, FREE = 10505;
    constexpr double START = -1.5, SPEED = -START / (CROSSED - IN), SLOW = 0.0015;
    // Distance along the way at a frame: even until the burn, then slowing evenly while it burns.
    const auto along = [&](double frame) {
        if (frame <= TURNED)
            return START + SPEED * (frame - IN);
        const double coasted = START + SPEED * (TURNED - IN);
        const double t = std::min(frame, BURN_END) - TURNED, span = BURN_END - TURNED;
        const double rate = SPEED + (SLOW - SPEED) * t / span;
        return coasted + (SPEED + rate) / 2 * t + SLOW * std::max(0.0, frame - BURN_END);
    };
    const auto placeAt = [&](double frame) { return crossing + heading * along(frame); };

    // The model's turn: as authored, its dish ahead on the way in; turned half round about the line of sight (so its
    // engine points the way it goes) from the crossing, and back before Huygens leaves.
    const Json& model = Authored(stage, "movie/Cas_model2");
    const Vector3D authored{model.at("rotation")[0].get<double>(), model.at("rotation")[1].get<double>(),
                            model.at("rotation")[2].get<double>()};
    const Matrix3 rest = FromEuler(authored);
    constexpr double TURN_FROM = CROSSED + 4, TURN_BACK_FROM = BURN_END + 2, TURN_BACK_AT = FREE - 3;
    // Unturned, the model's engine points 215 degrees round the screen from its right (the flame's way), its dish
    // the opposite; the way rises at this angle.
    constexpr double ENGINE_UNTURNED = 215.5;
    const double wayOnScreen = std::atan2(heading.y, heading.x) * 180 / PI;
    const double halfRound = std::remainder(ENGINE_UNTURNED - wayOnScreen, 360.0);
    const auto smooth = [](double t) {
        t = std::clamp(t, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    const auto turnAt = [&](double frame) {
        return halfRound * (smooth((frame - TURN_FROM) / (TURNED - TURN_FROM)) -
                            smooth((frame - TURN_BACK_FROM) / (TURN_BACK_AT - TURN_BACK_FROM)));
    };

    std::vector<double> frames;
    for (double frame = IN; frame <= FREE; frame = frame + 3 > FREE && frame < FREE ? FREE : frame + 3)
        frames.push_back(frame);
    ReplacePositionKeys(curves, "movie/Cas_model2", IN, FREE, frames, placeAt);
    {
        std::array<Json, 3> keys{Json::array(), Json::array(), Json::array()};
        const auto push = [&](double frame, Vector3D euler) {
            const double values[3] = {euler.x, euler.y, euler.z};
            for (size_t i = 0; i < 3; ++i)
                keys[i].push_back(Json::array({frame, std::round(values[i] * 1e3) / 1e3}));
        };
        push(0, authored);
        Vector3D last = authored;
        for (double frame = TURN_FROM; frame <= TURN_BACK_AT + 2; frame += 2) {
            Vector3D euler = ToEuler(Multiply(AboutZ(-turnAt(frame)), rest));
            // The angles run on without a jump of a whole turn, so that the eased keys between them do not spin.
            euler = {last.x + std::remainder(euler.x - last.x, 360.0), last.y + std::remainder(euler.y - last.y, 360.0),
                     last.z + std::remainder(euler.z - last.z, 360.0)};
            push(frame, euler);
            last = euler;
        }
        push(TURN_BACK_AT + 4, authored);
        for (size_t i = 0; i < 3; ++i)
            curves.push_back({{"path", "movie/Cas_model2"},
                              {"property", fmt::format("rotation.{}", "xyz"[i])},
                              {"keys", std::move(keys[i])}});
    }
    // Huygens leaves from where the craft has come to.
    const Vector3D free = placeAt(FREE);
    for (const char* path : {"movie/saturn_moons/huygens", "movie/saturn_moons/huygens_name"})
        for (Json& curve : curves) {
            if (curve.value("path", "") != path)
                continue;
            const std::string property = curve.value("property", "");
            const double offset = std::string_view(path).ends_with("name") ? 0.35 : 0;
            const double value = property == "position.x"   ? free.x
                                 : property == "position.y" ? free.y + offset
                                 : property == "position.z" ? free.z
                                                            : NAN;
            if (!std::isnan(value))
                curve["keys"][0][1] = std::round(value * 1e4) / 1e4;
        }

    // The crossing, ringed as the craft reaches it, and named near it with a leader to the ring: above it in a wide
    // window, clear of the window's left edge and of the way the craft comes in by, and under the rings' left end
    // in a tall one, which keeps too little of the width beside them.
    {
        constexpr double RING_FROM = CROSSED - 8, RING_SHOWN = CROSSED, RING_FADING = 10370, RING_GONE = 10399;
        objects.push_back({{"path", "movie/ring_crossing"},
                           {"position", Triple(crossing)},
                           {"picture", {0.2, 0.2}},
                           {"material", "crossing_ring"},
                           {"active", false}});
        curves.push_back({{"path", "movie/ring_crossing"},
                          {"property", "active"},
                          {"keys", Json::array({Json::array({0, 0}), Json::array({RING_FROM, 1}),
                                                Json::array({RING_GONE + 1, 0})})}});
        curves.push_back({{"path", "movie/ring_crossing"},
                          {"property", "color.a"},
                          {"keys", Json::array({Json::array({RING_FROM, 0}), Json::array({RING_SHOWN, 1}),
                                                Json::array({RING_FADING, 1}), Json::array({RING_GONE, 0})})}});
        Json& name = Authored(stage, "movie/ring_gap_name");
        const Vector3D above{crossing.x - 0.75, crossing.y + 0.78, crossing.z};
        const Vector3D under{crossing.x + 1.45, crossing.y - 1.17, crossing.z};
        name["position"] = Triple(above);
        name["tall"] = {{"offset", Triple(under - above)}};
        // The leader runs from the name to the ring's rim, in the plane of the picture, so that its turn is about the
        // line of sight alone and the tall pose turns it by the difference.
        constexpr double RIM = 0.11;
        const Vector3D from{crossing.x - 0.62, crossing.y + 0.64, crossing.z},
            toRim = crossing + Vector3D{-0.08, 0.075, 0};
        const Vector3D tallFrom{crossing.x + 0.3, crossing.y - 1.04, crossing.z},
            tallTo = crossing + Vector3D{0.05, -RIM, 0};
        constexpr const char* LEADER = "movie/ring_gap_leader";
        const auto elevation = [](Vector3D d) { return std::atan2(d.y, d.x) * 180 / PI; };
        const auto round = [](double value) { return std::round(value * 1e3) / 1e3; };
        Json leader = {{"path", LEADER},
                       {"position", Triple(from)},
                       {"rotation", SegmentRotation(toRim - from)},
                       {"scale", Triple({(toRim - from).Magnitude(), 0.008, 0.008})},
                       {"mesh", "Models/Props/Segment"},
                       {"material", "leader"},
                       {"active", false}};
        leader["tall"] = {
            {"offset", Triple(tallFrom - from)},
            {"scale", round((tallTo - tallFrom).Magnitude() / (toRim - from).Magnitude())},
            {"rotation", Json::array({0, 0, round(elevation(tallTo - tallFrom) - elevation(toRim - from))})}};
        objects.push_back(std::move(leader));
        curves.push_back({{"path", LEADER},
                          {"property", "color.a"},
                          {"keys", Json::array({Json::array({RING_FROM + 2, 0}), Json::array({RING_SHOWN + 2, 0.8}),
                                                Json::array({RING_FADING, 0.8}), Json::array({RING_GONE, 0})})}});
        curves.push_back({{"path", LEADER},
                          {"property", "active"},
                          {"keys", Json::array({Json::array({0, 0}), Json::array({RING_FROM + 2, 1}),
                                                Json::array({RING_GONE + 1, 0})})}});
    }

    // The trace: short pieces along the way, each drawn as the craft passes it, gone after the burn.
    constexpr double PIECE = 0.12, TRACE_GONE = BURN_END + 30;
    objects.push_back({{"path", "movie/arrival_trace"}});
    curves.push_back(
        {{"path", "movie/arrival_trace"},
         {"property", "active"},
         {"keys", Json::array({Json::array({0, 0}), Json::array({IN, 1}), Json::array({TRACE_GONE + 1, 0})})}});
    int count = 0;
    for (double from = along(IN); from + PIECE <= along(BURN_END); from += PIECE, ++count) {
        const Vector3D a = crossing + heading * from, b = crossing + heading * (from + PIECE * 0.8);
        double passed = IN;
        while (along(passed) < from + PIECE && passed < BURN_END)
            passed += 1;
        const double beneath = Vector3D::Dot(a - crossing, north) < 0 ? 0.3 : 0.65;
        const std::string piece = fmt::format("movie/arrival_trace/line {}", count);
        objects.push_back({{"path", piece},
                           {"position", Triple(a)},
                           {"rotation", SegmentRotation(b - a)},
                           {"scale", Triple({(b - a).Magnitude(), 0.015, 0.015})},
                           {"mesh", "Models/Props/Segment"},
                           {"material", "arrival_trail"}});
        curves.push_back({{"path", piece},
                          {"property", "color.a"},
                          {"keys", Json::array({Json::array({0, 0}), Json::array({passed - 1, 0}),
                                                Json::array({passed + 2, beneath}), Json::array({BURN_END, beneath}),
                                                Json::array({TRACE_GONE, 0})})}});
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

    const std::array<const char*, 5> markers{"movie/planets_sphere/pl_Ven", "movie/planets_sphere/pl_Earth",
                                             "movie/planets_sphere/pl_Jup", "movie/planets_sphere/pl_Sat",
                                             "movie/planets_sphere/pl_Mars"};
    const auto inPlace = [](double) { return 0.0; };
    for (size_t i = 0; i < PLANETS.size(); ++i)
        AddPositionCurves(
            curves, markers[i], sampleFrames, frameRate, [&](double day) { return ephemeris.At(Planet(i), day); },
            inPlace);
    // While Cassini is introduced, drawn large, it stands just outside the Earth's orbit so that the Earth still shows
    // beside it; it comes in to the Earth as it shrinks for the launch.
    // While the words tell of its dish as a sunshade (LINE39-40) it keeps its place on its path, inside the Earth's
    // orbit and closing on the Earth, as small as on the rest of the way, and turns its dish to the Sun.
    constexpr double TURN_FROM = 5290, TURNED_AT = 5330, TURN_BACK = 5600, TURNED_BACK_AT = 5640;
    const auto ease = [](double t) {
        t = std::clamp(t, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    const auto shading = [&](double frame) {
        return ease((frame - TURN_FROM) / (TURNED_AT - TURN_FROM)) *
               (1 - ease((frame - TURN_BACK) / (TURNED_BACK_AT - TURN_BACK)));
    };
    const auto besideTheEarth = [&](double frame) {
        const double t = (frame - CASSINI_INTRODUCED_UNTIL) / (CASSINI_LAUNCH_SIZE_AT - CASSINI_INTRODUCED_UNTIL);
        return CASSINI_BESIDE_THE_EARTH * (1 - ease(t));
    };
    AddPositionCurves(
        curves, "movie/Cas_model1", sampleFrames, frameRate, [&](double day) { return cruise.At(day); },
        besideTheEarth);
    {
        Json yaw = Json::array({Json::array({0, 0}), Json::array({TURN_FROM, 0})});
        for (double frame = TURN_FROM + 2; frame < TURNED_BACK_AT; frame += 2) {
            const Vector3D at = ToStage(cruise.At(DayAt(frame / frameRate)));
            // Unturned, the model's dish points 39 degrees above the overview's right; a turn of the model about the
            // ecliptic's pole turns it clockwise on the screen.
            constexpr double DISH_UNTURNED = 39;
            const double sun = std::atan2(-at.z, -at.x) * 180 / PI;
            const double towardsTheSun = std::remainder(DISH_UNTURNED - sun, 360.0);
            yaw.push_back(Json::array({frame, std::round(shading(frame) * towardsTheSun * 1e3) / 1e3}));
        }
        yaw.push_back(Json::array({TURNED_BACK_AT, 0}));
        yaw.push_back(Json::array({frames, 0}));
        curves.push_back({{"path", "movie/Cas_model1"}, {"property", "rotation.y"}, {"keys", std::move(yaw)}});
    }

    // The overview's names: one placement pass over every frame keeps each name beside its body, off every disc, off
    // the other names, inside the window and above the subtitles, and off the orbits' dotted lines where it can. The
    // names keep their size on the screen as the overview's camera comes in and draws back, so they are laid out in
    // stage units scaled by the camera's height; and at the size an upright window draws them, the largest, so that
    // they stand clear at every size.
    const auto curveAt = [&](const char* path, const char* property) {
        for (const Json& curve : curves)
            if (curve.value("path", "") == path && curve.value("property", "") == property)
                return curve.at("keys");
        throw std::runtime_error(fmt::format("movie 8's stage has no curve {} of \"{}\"", property, path));
    };
    // The camera's curves ease from rest to rest between their keys.
    const auto easedAt = [](const Json& keys, double frame) {
        if (frame <= keys.front()[0].get<double>())
            return keys.front()[1].get<double>();
        for (size_t i = 1; i < keys.size(); ++i) {
            const double f0 = keys[i - 1][0], f1 = keys[i][0], v0 = keys[i - 1][1], v1 = keys[i][1];
            if (frame <= f1) {
                const double t = (frame - f0) / (f1 - f0);
                return v0 + (v1 - v0) * t * t * (3 - 2 * t);
            }
        }
        return keys.back()[1].get<double>();
    };
    // On/off curves hold each key's value until the next.
    const auto heldAt = [](const Json& keys, double frame) {
        double value = keys.front()[1].get<double>();
        for (const Json& key : keys)
            if (key[0].get<double>() <= frame)
                value = key[1].get<double>();
        return value;
    };
    const Json heightKeys = curveAt("movie/camera1", "position.y");
    // The share of the overview's width that an upright window keeps in view, its stage camera's: half the 16:9
    // width, and more while the camera is drawn in round the inner planets, so that Jupiter stays inside.
    const Json uprightKeys = curveAt("movie/camera1/MainCamera1", "upright");
    const Json cameraXKeys = curveAt("movie/camera1", "position.x");
    const Json cameraZKeys = curveAt("movie/camera1", "position.z");
    const Json cassiniScaleKeys = curveAt("movie/Cas_model1", "scale.x");
    const double farHeight = heightKeys.front()[1].get<double>();
    namespace Movie08 = Orvane::Skyloom::Movies::Movie08;
    const auto trackOf = [](std::string_view mark) {
        const auto track = std::ranges::find_if(Movie08::AUX_TRACKS, [&](const Movie08::ObjectTrack& t) {
            return t.path.starts_with(mark) && t.kind == Movie08::TrackKind::Alpha;
        });
        if (track == std::end(Movie08::AUX_TRACKS))
            throw std::runtime_error(fmt::format("movie 8's script does not fade \"{}\"", mark));
        return track->keys;
    };
    // A fade's keys, linear between them as the script's envelopes are.
    const auto fadeAt = [](std::span<const Orvane::Skyloom::Movies::ScriptKey> keys, double frame) {
        if (frame <= keys.front().frame)
            return double(keys.front().value);
        for (size_t i = 1; i < keys.size(); ++i)
            if (frame <= keys[i].frame) {
                const double t = (frame - keys[i - 1].frame) / double(keys[i].frame - keys[i - 1].frame);
                return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * t;
            }
        return double(keys.back().value);
    };

    const int lastFrame = int(frames);
    constexpr int LOOK_AHEAD = 24; // frames: a name moves a second before it would be covered
    const int frameCount = lastFrame + LOOK_AHEAD + 1;
    struct Disc {
        double x, z, radius;
        bool shown;
    };
    // The discs, as drawn: a body's scale is its radius; the Sun with its glow, Saturn with its rings, Cassini's model
    // about 3.5 of its scale's units from its middle to its dish's rim and booms.
    // The belt's name stands in the belt, round the Sun; its place covers nothing.
    enum DiscIndex { SUN, VENUS, EARTH, MARS, JUPITER, SATURN, CASSINI, BELT, MARKS };
    struct Mark {
        const char* path;
        Vector3D place;
        double radius;
        const char* label; // the name of a coming encounter, or none
        int characters;    // as wide as this many letters: digits, commas and spaces are narrower
    };
    // The asteroid that Cassini photographed as it crossed the belt, 2685 Masursky, stands where Cassini passed it on
    // 23 January 2000 (1.6 million km off, a point at the overview's scale), named while the words tell of it.
    constexpr double MASURSKY_DAY = 830;
    // The cue that tells of it, in two halves: Mars named as "Beyond Mars" is said, and it stays named; then the
    // asteroid too, once Cassini has passed it and Mars has moved on past the place of its name, as "photographs a
    // small one" is.
    constexpr std::array<double, 4> MASURSKY_HOLDS{305, 308.75, 311.5, 316};
    constexpr size_t MARK_COUNT = 9, MASURSKY = 8;
    const std::array<Mark, MARK_COUNT> marks{{
        {"movie/planets_sphere/plan_Venus_trans1", cruise.Place(1), 0.85, "MOVIE08_LABEL_VENUS1", 14},
        {"movie/planets_sphere/plan_Venus_trans2", cruise.Place(3), 0.85, "MOVIE08_LABEL_VENUS2", 13},
        {"movie/planets_sphere/plan_Venus_trans3", ephemeris.At(Planet::Venus, WAYPOINTS[2].day), 0.85, nullptr, 0},
        {"movie/planets_sphere/plan_Venus_trans4", cruise.Place(3), 0.85, nullptr, 0},
        {"movie/planets_sphere/plan_Earth_trans", cruise.Place(0), 0.85, nullptr, 0},
        {"movie/planets_sphere/plan_Earth_trans2", cruise.Place(4), 0.85, nullptr, 0},
        {"movie/planets_sphere/plan_Jupiter_trans", cruise.Place(5), 1.4, "MOVIE08_LABEL_JUPITER", 18},
        {"movie/planets_sphere/plan_Saturn_trans", cruise.Place(6), 1.3, "MOVIE08_LABEL_SATURN", 14},
        {"movie/planets_sphere/masursky", cruise.At(MASURSKY_DAY), 0.4, "MOVIE08_LABEL_MASURSKY", 8},
    }};
    // Each mark's fade: the script's, or the stage's own for a mark that the script does not know.
    std::array<std::vector<Orvane::Skyloom::Movies::ScriptKey>, MARK_COUNT> markFades;
    for (size_t i = 0; i < marks.size(); ++i) {
        const bool scripted = std::ranges::any_of(Movie08::AUX_TRACKS, [&](const Movie08::ObjectTrack& t) {
            return t.path.starts_with(marks[i].path) && t.kind == Movie08::TrackKind::Alpha;
        });
        if (scripted) {
            const auto keys = trackOf(marks[i].path);
            markFades[i].assign(keys.begin(), keys.end());
            continue;
        }
        for (const Json& key : curveAt((std::string(marks[i].path) + "/Surface").c_str(), "color.a"))
            markFades[i].push_back({key[0].get<int>(), key[1].get<float>()});
    }
    const auto frameSlots = static_cast<size_t>(frameCount);
    std::vector<std::array<Disc, MARKS + MARK_COUNT>> discs(frameSlots);
    std::vector<double> shares(frameSlots), cameraX(frameSlots), cameraZ(frameSlots), uprights(frameSlots);
    const Json jupiterShown = curveAt("movie/overview_names/Jupiter", "active"),
               saturnShown = curveAt("movie/planets_sphere/pl_Sat", "active");
    const Json beltShown = curveAt("movie/all_ways/belt_name", "active");
    const Json marsShown = curveAt("movie/planets_sphere/pl_Mars", "active");
    const double BELT_MIDDLE = ToStage({2.7 * KM_PER_AU, 0, 0}).Magnitude();
    for (int frame = 0; frame < frameCount; ++frame) {
        const double day = DayAt(frame / frameRate);
        shares[size_t(frame)] = easedAt(heightKeys, frame) / farHeight;
        uprights[size_t(frame)] = easedAt(uprightKeys, frame);
        cameraX[size_t(frame)] = easedAt(cameraXKeys, frame);
        cameraZ[size_t(frame)] = easedAt(cameraZKeys, frame);
        auto& at = discs[size_t(frame)];
        const auto disc = [](Vector3D stage, double radius, bool shown) {
            return Disc{stage.x, stage.z, radius, shown};
        };
        at[SUN] = disc({}, 1.6, true);
        at[VENUS] = disc(ToStage(ephemeris.At(Planet::Venus, day)), 0.7, true);
        at[EARTH] = disc(ToStage(ephemeris.At(Planet::Earth, day)), 0.7, true);
        at[MARS] = disc(ToStage(ephemeris.At(Planet::Mars, day)), 0.6, heldAt(marsShown, frame) > 0);
        at[JUPITER] = disc(ToStage(ephemeris.At(Planet::Jupiter, day)), 1.2, heldAt(jupiterShown, frame) > 0);
        at[SATURN] = disc(ToStage(ephemeris.At(Planet::Saturn, day)), 2.5, heldAt(saturnShown, frame) > 0);
        Vector3D cassini = ToStage(cruise.At(day));
        if (const double away = besideTheEarth(frame); away != 0 && cassini.Magnitude() > 0)
            cassini = cassini * ((cassini.Magnitude() + away) / cassini.Magnitude());
        at[CASSINI] = disc(cassini, 3.5 * easedAt(cassiniScaleKeys, frame), frame >= Movie08::KF_BEGIN);
        at[BELT] = disc({}, 0, heldAt(beltShown, frame) > 0);
        for (size_t i = 0; i < marks.size(); ++i)
            at[MARKS + i] = disc(ToStage(marks[i].place), marks[i].radius, fadeAt(markFades[i], frame) > 0);
    }

    struct Name {
        std::string path;
        size_t disc;
        int characters; // as wide as this many letters: i, t and r are narrower
        double size;
        std::function<bool(int)> shown;
    };
    const Json namesShown = curveAt("movie/overview_names", "active");
    const auto shownBy = [&](const char* path) {
        std::optional<Json> own;
        for (const Json& curve : curves)
            if (curve.value("path", "") == path && curve.value("property", "") == "active")
                own = curve.at("keys");
        return [&, own](int frame) { return heldAt(namesShown, frame) > 0 && (!own || heldAt(*own, frame) > 0); };
    };
    constexpr double NAME_SIZE = 2.4, MARK_NAME_SIZE = 2.25;
    std::vector<Name> names{
        {"movie/overview_names/Sun", SUN, 3, NAME_SIZE, shownBy("movie/overview_names/Sun")},
        {"movie/overview_names/Venus", VENUS, 5, NAME_SIZE, shownBy("movie/overview_names/Venus")},
        {"movie/overview_names/Earth", EARTH, 5, NAME_SIZE, shownBy("movie/overview_names/Earth")},
        {"movie/overview_names/Mars", MARS, 4, NAME_SIZE, shownBy("movie/overview_names/Mars")},
        {"movie/overview_names/Jupiter", JUPITER, 6, NAME_SIZE, shownBy("movie/overview_names/Jupiter")},
        {"movie/overview_names/Saturn", SATURN, 6, NAME_SIZE, shownBy("movie/overview_names/Saturn")},
        {"movie/overview_names/Cassini", CASSINI, 7, NAME_SIZE, shownBy("movie/overview_names/Cassini")},
    };
    names.push_back({"movie/all_ways/belt_name", BELT, 10, NAME_SIZE, shownBy("movie/all_ways/belt_name")});
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i].label)
            names.push_back({std::string(marks[i].path) + "/name", MARKS + i, marks[i].characters, MARK_NAME_SIZE,
                             [&, i](int frame) { return fadeAt(markFades[i], frame) > 0; }});

    // The player writes the stage's words larger in an upright window by its height over its width times the share
    // of the width that the camera keeps there, up to half again, and never smaller: the names are laid out at that
    // size at each frame, the largest they are drawn at.
    constexpr double UPRIGHT_ASPECT = 720.0 / 1280, WIDE = 16.0 / 9;
    const auto growthAt = [&](int frame) { return std::clamp(uprights[size_t(frame)] / UPRIGHT_ASPECT, 1.0, 1.5); };
    // A name's half width and height in stage units at a frame: the app's type is about 0.6 of its size a character
    // and a line 1.3 of it; and a margin round it.
    constexpr double CHARACTER = 0.6, LINE = 1.3, MARGIN = 0.15;
    const auto halfSize = [&](const Name& name, int frame) {
        const double share = shares[size_t(frame)];
        const double grown = name.size * growthAt(frame) * share;
        return std::pair{0.5 * name.characters * CHARACTER * grown + MARGIN * share,
                         0.5 * LINE * grown + MARGIN * share};
    };
    // The distance from a body's middle at which a name of half size (w, h) in the direction `angle` just clears its
    // disc and a gap.
    const auto clearing = [](double angle, double radius, double w, double h) {
        const double ux = std::cos(angle), uz = std::sin(angle);
        double low = 0, high = radius + w + h;
        for (int i = 0; i < 30; ++i) {
            const double d = (low + high) / 2;
            const double nearest = std::hypot(std::max(0.0, std::abs(d * ux) - w), std::max(0.0, std::abs(d * uz) - h));
            (nearest < radius ? low : high) = d;
        }
        return high;
    };
    struct Box {
        double x, z, w, h;
        bool onPath = false; // over the dotted line of Cassini's way on to Saturn
        bool Overlaps(const Box& other) const {
            return std::abs(x - other.x) < w + other.w && std::abs(z - other.z) < h + other.h;
        }
        bool Covers(const Disc& disc) const {
            return std::hypot(std::max(0.0, std::abs(disc.x - x) - w), std::max(0.0, std::abs(disc.z - z) - h)) <
                   disc.radius;
        }
    };
    // The places tried round a body, best first: under it, over it, beside it, and at its corners; then the same a
    // line farther out, where the near ones are taken. Each is an angle, its cost and how much farther out it stands.
    struct Place {
        double angle, preference, farther;
    };
    constexpr std::array<Place, 16> PLACES = [] {
        constexpr std::array<std::pair<double, double>, 8> NEAR{{
            {-PI / 2, 0},
            {PI / 2, 0.4},
            {PI, 0.6},
            {0, 0.6},
            {-3 * PI / 4, 0.9},
            {-PI / 4, 0.9},
            {3 * PI / 4, 1.1},
            {PI / 4, 1.1},
        }};
        std::array<Place, 16> places{};
        for (size_t i = 0; i < NEAR.size(); ++i) {
            places[i] = {NEAR[i].first, NEAR[i].second, 0};
            places[i + NEAR.size()] = {NEAR[i].first, NEAR[i].second + 3, 1};
        }
        return places;
    }();
    const std::array<double, 5> orbitRadii{
        ToStage({0.7233 * KM_PER_AU, 0, 0}).Magnitude(), ToStage({KM_PER_AU, 0, 0}).Magnitude(),
        ToStage({1.5237 * KM_PER_AU, 0, 0}).Magnitude(), ToStage({5.203 * KM_PER_AU, 0, 0}).Magnitude(),
        ToStage({9.537 * KM_PER_AU, 0, 0}).Magnitude()};
    // The overview's view: half as high as 0.296 of its camera's height (a field of 33 degrees), and half as wide as
    // the narrowest window keeps, an upright one its share of the 16:9 width, a 4:3 one the width of its height; the
    // top seventh holds the date and the close button, the lowest quarter the subtitles.
    constexpr double HALF_HEIGHT = 0.2962;
    const auto halfWidthAt = [&](int frame) { return std::min(uprights[size_t(frame)] * WIDE, 4.0 / 3) * HALF_HEIGHT; };
    // A farther place stands a name's height farther out.
    const auto boxAt = [&](const Name& name, int frame, double angle, double farther) {
        const double share = shares[size_t(frame)];
        const auto [w, h] = halfSize(name, frame);
        const Disc& disc = discs[size_t(frame)][name.disc];
        // The belt's name stands in the belt, at one of the places round the Sun.
        if (name.disc == BELT)
            return Box{BELT_MIDDLE * std::cos(angle), BELT_MIDDLE * std::sin(angle), w, h, false};
        const double d =
            clearing(angle, disc.radius + (0.35 + farther * LINE * name.size * growthAt(frame)) * share, w, h);
        return Box{disc.x + d * std::cos(angle), disc.z + d * std::sin(angle), w, h, false};
    };
    // Where the months race by, the inner planets circle the Sun in a few seconds each: rather than dodge the others'
    // names many times a second, their names ride with them on the line from the Sun, Venus's inside its orbit, the
    // Earth's outside, where no other body's name stands for long.
    constexpr double RACING = 15; // days a second
    const auto racing = [&](int frame) {
        return std::abs(DayAt((frame + 12) / frameRate) - DayAt((frame - 12) / frameRate)) * frameRate / 24 > RACING;
    };
    const auto rideAt = [&](const Name& name, int frame) {
        const Disc& disc = discs[size_t(frame)][name.disc];
        const double outward = std::atan2(disc.z, disc.x);
        return boxAt(name, frame, name.disc == VENUS ? outward + PI : outward, 0);
    };
    // Where the view stands so far out that the name on that line would cover the Sun or another body, it goes until
    // the months slow down again; so it does while the words cross the asteroid belt, where Mars, the belt, the
    // asteroid and Cassini are named and a name sweeping round the Sun would push theirs about.
    const auto rideIsClear = [&](const Name& name, int frame) {
        const Box box = rideAt(name, frame);
        for (size_t i = 0; i < discs[size_t(frame)].size(); ++i) {
            const Disc& other = discs[size_t(frame)][i];
            // A named mark's name may stand anywhere round it: its room is as wide as a name.
            const double room = other.radius + (i >= MARKS ? box.w + box.h : box.h);
            if (i != name.disc && other.shown && box.Covers({other.x, other.z, room, true}))
                return false;
        }
        return true;
    };
    const auto racer = [&](const Name& name) { return name.disc == VENUS || name.disc == EARTH; };
    std::vector<std::vector<char>> rider(names.size(), std::vector<char>(size_t(frameCount)));
    for (size_t n = 0; n < names.size(); ++n)
        if (racer(names[n]))
            for (int frame = 0; frame < frameCount; ++frame)
                rider[n][size_t(frame)] =
                    racing(frame) && rideIsClear(names[n], frame) && !discs[size_t(frame)][BELT].shown;
    const auto nameIndex = [&](const Name& name) { return size_t(&name - names.data()); };
    const auto riding = [&](const Name& name, int frame) {
        return frame >= 0 && frame < frameCount && rider[nameIndex(name)][size_t(frame)] != 0;
    };
    const auto hiddenRacing = [&](const Name& name, int frame) {
        return racer(name) && racing(frame) && !riding(name, frame);
    };
    // The dots of Cassini's way on to Saturn, drawn from the frame the path's last segment comes in: a name keeps off
    // them where it can, as off the orbits.
    constexpr int WAY_ON = 5300;
    std::vector<Vector3D> way;
    for (double day = WAYPOINTS[3].day; day <= WAYPOINTS.back().day; day += 2)
        if (const Vector3D p = ToStage(cruise.At(day)); way.empty() || (p - way.back()).Magnitude() > 0.3)
            way.push_back(p);
    const auto overWay = [&](const Box& box) {
        return std::ranges::any_of(
            way, [&](const Vector3D& p) { return std::abs(p.x - box.x) < box.w && std::abs(p.z - box.z) < box.h; });
    };
    // Each name's box at each place and frame, and whether it is shown, worked out once.
    std::vector<std::vector<std::array<Box, PLACES.size()>>> boxes(names.size());
    std::vector<std::vector<char>> shown(names.size());
    for (size_t n = 0; n < names.size(); ++n) {
        boxes[n].resize(size_t(frameCount));
        shown[n].resize(size_t(frameCount));
        for (int frame = 0; frame < frameCount; ++frame) {
            shown[n][size_t(frame)] = names[n].shown(frame) && !hiddenRacing(names[n], frame);
            for (size_t place = 0; place < PLACES.size(); ++place) {
                Box& box = boxes[n][size_t(frame)][place];
                box = riding(names[n], frame) ? rideAt(names[n], frame)
                                              : boxAt(names[n], frame, PLACES[place].angle, PLACES[place].farther);
                box.onPath = frame >= WAY_ON && overWay(box);
            }
        }
    }
    const auto cost = [&](size_t n, int frame, size_t place, const std::vector<size_t>& placedAt) {
        double total = 0;
        for (int ahead = 0; ahead <= LOOK_AHEAD; ahead += LOOK_AHEAD / 3) {
            const int at = frame + ahead;
            const Box& box = boxes[n][size_t(at)][place];
            const double share = shares[size_t(at)], height = farHeight * share, z0 = cameraZ[size_t(at)];
            for (size_t i = 0; i < discs[size_t(at)].size(); ++i)
                if (i != names[n].disc && discs[size_t(at)][i].shown && box.Covers(discs[size_t(at)][i]))
                    total += 100;
            for (size_t i = 0; i < names.size(); ++i)
                if (i != n && shown[i][size_t(at)] && box.Overlaps(boxes[i][size_t(at)][placedAt[i]]))
                    total += 100;
            // The belt's name, which may stand anywhere round the Sun, keeps clear of the room just beside a body,
            // which its name needs.
            if (names[n].disc == BELT)
                for (size_t i = VENUS; i <= CASSINI; ++i) {
                    const Disc& body = discs[size_t(at)][i];
                    if (body.shown && box.Covers({body.x, body.z, body.radius + 2 * box.h, true}))
                        total += 40;
                }
            // A name reads as the name of the nearest body: no other body, nor Cassini, stands nearer it than its own.
            // (The faint names of coming encounters name a planet and a month, and may stand by the planet; the
            // asteroid's names the point alone.)
            if (names[n].disc < BELT || names[n].disc == MARKS + MASURSKY) {
                const auto gapTo = [&](const Disc& disc) {
                    return std::hypot(std::max(0.0, std::abs(disc.x - box.x) - box.w),
                                      std::max(0.0, std::abs(disc.z - box.z) - box.h)) -
                           disc.radius;
                };
                const Disc& body = discs[size_t(at)][names[n].disc];
                const double own = gapTo(body);
                // The asteroid too, which is named beside Jupiter and Cassini: neither its name nor theirs may read
                // as the other's.
                for (size_t i = SUN; i <= MARKS + MASURSKY; i = i == CASSINI ? MARKS + MASURSKY : i + 1) {
                    const Disc& other = discs[size_t(at)][i];
                    // Bodies that stand together share their names' places, but a planet does not share the
                    // asteroid's (the craft, which passes it, does).
                    const bool asteroid = (i == MARKS + MASURSKY && names[n].disc != CASSINI) ||
                                          (names[n].disc == MARKS + MASURSKY && i != CASSINI);
                    const bool together =
                        !asteroid &&
                        std::hypot(other.x - body.x, other.z - body.z) - other.radius - body.radius < 4 * box.h;
                    if (i != names[n].disc && other.shown && !together && gapTo(other) < own)
                        total += 70;
                }
            }
            if (std::abs(box.x - cameraX[size_t(at)]) + box.w > halfWidthAt(at) * height * 0.97)
                total += 50;
            if (box.z + box.h > z0 + HALF_HEIGHT * height * (1 - 2.0 / 7) ||
                box.z - box.h < z0 - HALF_HEIGHT * height * 0.5)
                total += 30;
            if (box.onPath)
                total += 0.5;
            const double nearest =
                std::hypot(std::max(0.0, std::abs(box.x) - box.w), std::max(0.0, std::abs(box.z) - box.h));
            const double farthest = std::hypot(std::abs(box.x) + box.w, std::abs(box.z) + box.h);
            for (double radius : orbitRadii)
                if (nearest < radius && radius < farthest)
                    total += 0.25;
        }
        return total;
    };
    // Frame by frame, each name in turn keeps its place unless another is clearly better, given where the others
    // stand; a few rounds of that let names make way for each other. A name that has just moved stays unless it would
    // be covered.
    constexpr double MOVING = 5, MOVING_AGAIN = 50;
    constexpr int SETTLING = 48;
    std::vector<int> movedAt(names.size(), -SETTLING);
    constexpr int ROUNDS = 4;
    std::vector<std::vector<size_t>> places(names.size(), std::vector<size_t>(size_t(lastFrame) + 1));
    std::vector<size_t> current(names.size(), 0), before(names.size(), 0);
    // Some names would move more than once while one sentence is said, making way for each other as bodies pass;
    // over such a cue (or half-cue) each of them takes the one place that suits it best and holds it, so that it
    // moves at most once, as the cue begins.
    struct Hold {
        double from, to; // seconds
        std::vector<size_t> discs;
        // Whether a name already held keeps its place unless another is clearly better.
        bool keeping = false;
    };
    // While the words cross the belt and name the asteroid (LINE51), Mars, Jupiter and the asteroid stand nearly still
    // and Cassini passes among them: each of their names, the belt's and the craft's takes the one place that suits it
    // best over each half of the cue, before and after the craft meets the asteroid, and holds it, so that none fades
    // out to make way for another as the craft goes by, and each moves at most once. As the overview draws back after
    // the cue (LINE52), only the belt's name, which the words speak of, holds.
    const std::vector<size_t> belt{MARS, JUPITER, CASSINI, BELT, MARKS + MASURSKY};
    const std::vector<Hold> holdsInSeconds{
        {MASURSKY_HOLDS[0], MASURSKY_HOLDS[1], belt},
        {MASURSKY_HOLDS[1], MASURSKY_HOLDS[2], belt, true},
        {MASURSKY_HOLDS[2], MASURSKY_HOLDS[3], {BELT}, true},
        // Venus passing the Earth as its first flyby is told (LINE15), the Earth passing Venus (LINE30).
        {78.61, 83.39, {VENUS}},
        {164, 168.61, {EARTH}},
        // Cassini closing on the Earth, beside it, as its dish is told of (LINE39).
        {222, 227.31, {CASSINI}},
        // Cassini leaving Jupiter, both named, as the cruise goes on (LINE65).
        {386, 391.16, {JUPITER, CASSINI}},
        // The Earth in the inset as Saturn is reached (LINE74).
        {436.78, 441.08, {EARTH}},
    };
    struct FrameHold {
        int from, to;
        const Hold* hold;
    };
    std::vector<FrameHold> holds;
    for (const Hold& hold : holdsInSeconds)
        holds.push_back({int(std::lround(hold.from * frameRate)), int(std::lround(hold.to * frameRate)), &hold});
    const auto heldBy = [&](const FrameHold& hold, size_t n, int frame) {
        return frame >= hold.from && frame <= hold.to && std::ranges::count(hold.hold->discs, names[n].disc) > 0;
    };
    const auto held = [&](size_t n, int frame) {
        return std::ranges::any_of(holds, [&](const FrameHold& hold) { return heldBy(hold, n, frame); });
    };
    // A racing planet's name that is held does not ride with it meanwhile, which would take it away from its place
    // and back each time the line from the Sun is covered: while the months race, it is not drawn.
    for (const FrameHold& hold : holds)
        for (size_t n = 0; n < names.size(); ++n)
            for (int frame = hold.from; frame <= hold.to && frame < frameCount; ++frame)
                if (heldBy(hold, n, frame))
                    rider[n][size_t(frame)] = 0;
    for (int frame = 0; frame <= lastFrame; ++frame) {
        before = current;
        for (const FrameHold& hold : holds) {
            if (frame != hold.from)
                continue;
            const std::vector<size_t> stood = current;
            for (int round = 0; round < ROUNDS; ++round)
                for (size_t n = 0; n < names.size(); ++n) {
                    bool named = false;
                    for (int at = hold.from; at <= hold.to; at += 6)
                        named = named || shown[n][size_t(at)];
                    if (!heldBy(hold, n, frame) || !named)
                        continue;
                    double best = 1e30;
                    for (size_t place = 0; place < PLACES.size(); ++place) {
                        double value = PLACES[place].preference + (hold.hold->keeping && place != stood[n] ? 2000 : 0);
                        // Squared, so that a place that is covered for a moment costs more than one a little
                        // worse throughout.
                        for (int at = hold.from; at <= hold.to; at += 6)
                            if (shown[n][size_t(at)])
                                value += std::pow(cost(n, at, place, current), 2);
                        if (value < best) {
                            best = value;
                            current[n] = place;
                        }
                    }
                }
        }
        for (int round = 0; round < ROUNDS; ++round)
            for (size_t n = 0; n < names.size(); ++n) {
                if (!shown[n][size_t(frame)] || riding(names[n], frame) || held(n, frame))
                    continue;
                double best = 1e30;
                size_t bestPlace = current[n];
                for (size_t place = 0; place < PLACES.size(); ++place) {
                    const double value = cost(n, frame, place, current) + PLACES[place].preference +
                                         (place == before[n]              ? 0
                                          : frame - movedAt[n] < SETTLING ? MOVING_AGAIN
                                                                          : MOVING);
                    if (value < best) {
                        best = value;
                        bestPlace = place;
                    }
                }
                current[n] = bestPlace;
            }
        for (size_t n = 0; n < names.size(); ++n) {
            if (current[n] != before[n])
                movedAt[n] = frame;
            places[n][size_t(frame)] = current[n];
        }
    }
    // A name that moves fades out where it stood and in where it goes, so that it never slides across another: its
    // place changes between two frames while it is unseen.
    constexpr int FADE = 6, UNSEEN = 2;
    // The belt's and Mars's own fades, authored, go into their names' one fade curve each.
    const Json beltFade = curveAt("movie/all_ways/belt_name", "color.a"),
               marsFade = curveAt("movie/overview_names/Mars", "color.a");
    for (auto curve = curves.begin(); curve != curves.end();)
        if ((curve->value("path", "") == "movie/all_ways/belt_name" ||
             curve->value("path", "") == "movie/overview_names/Mars") &&
            curve->value("property", "") == "color.a")
            curve = curves.erase(curve);
        else
            ++curve;
    const auto linearAt = [](const Json& keys, double frame) {
        if (frame <= keys.front()[0].get<double>())
            return keys.front()[1].get<double>();
        for (size_t i = 1; i < keys.size(); ++i) {
            const double f0 = keys[i - 1][0], f1 = keys[i][0], v0 = keys[i - 1][1], v1 = keys[i][1];
            if (frame <= f1)
                return v0 + (v1 - v0) * (frame - f0) / (f1 - f0);
        }
        return keys.back()[1].get<double>();
    };
    // While the overview is shrunk into the inset beside a close-up its names would be a few pixels high: they fade
    // out as it shrinks and in as it grows back, and the inset shows the planets, the orbits and the way alone.
    constexpr int INSET_FADE = 12;
    constexpr std::array<std::pair<int, int>, 6> INSET_SPANS{{{Movie08::KF_LAUNCH_BEGIN, Movie08::KF_LAUNCH_END},
                                                              {Movie08::KF_VENUS1_BEGIN, Movie08::KF_VENUS1_END},
                                                              {Movie08::KF_VENUS2_BEGIN, Movie08::KF_VENUS2_END},
                                                              {Movie08::KF_EARTH_BEGIN, Movie08::KF_EARTH_END},
                                                              {Movie08::KF_JUPITER_BEGIN, Movie08::KF_JUPITER_END},
                                                              {Movie08::KF_SATURN_BEGIN, Movie08::KF_SATURN_END}}};
    const auto inView = [&](double frame) {
        double share = 1;
        for (const auto& [from, to] : INSET_SPANS)
            if (frame > from && frame < to + INSET_FADE)
                share = std::min(
                    share, 1 - std::clamp(std::min((frame - from) / INSET_FADE, (to + INSET_FADE - frame) / INSET_FADE),
                                          0.0, 1.0));
        return share;
    };
    for (size_t n = 0; n < names.size(); ++n) {
        const Name& name = names[n];
        const bool mark = name.disc >= MARKS;
        std::vector<int> moves;
        for (int frame = 1; frame <= lastFrame; ++frame)
            if (places[n][size_t(frame)] != places[n][size_t(frame - 1)] && shown[n][size_t(frame)])
                moves.push_back(frame);
        std::vector<int> rides;
        for (int frame = 1; frame <= lastFrame; ++frame)
            if (riding(name, frame) != riding(name, frame - 1))
                rides.push_back(frame);
        const auto seen = [&](int frame) {
            double share = 1;
            if (racer(name))
                for (int at = frame - FADE - UNSEEN; at <= frame + FADE + UNSEEN; ++at)
                    if (hiddenRacing(name, at))
                        share = std::min(share, std::clamp((std::abs(frame - at) - UNSEEN) / double(FADE), 0.0, 1.0));
            // It fades out and in again where it starts or stops riding with its planet, as where it moves.
            for (int ride : rides)
                share = std::min(share, std::clamp((std::abs(frame - ride + 0.5) - UNSEEN + 0.5) / FADE, 0.0, 1.0));
            for (int move : moves)
                share = std::min(share, std::clamp((std::abs(frame - move + 0.5) - UNSEEN + 0.5) / FADE, 0.0, 1.0));
            return share;
        };
        std::vector<double> keyFrames(sampleFrames);
        for (const auto& [from, to] : INSET_SPANS)
            for (const int frame : {from, from + INSET_FADE, to, to + INSET_FADE})
                keyFrames.push_back(frame);
        for (const std::vector<int>* changes : {&moves, &rides})
            for (int change : *changes)
                for (int frame = change - FADE - UNSEEN; frame <= change + FADE + UNSEEN; ++frame)
                    if (frame >= 0 && frame <= lastFrame)
                        keyFrames.push_back(frame);
        std::ranges::sort(keyFrames);
        const auto [repeated, last] = std::ranges::unique(keyFrames);
        keyFrames.erase(repeated, last);
        std::array<Json, 3> keys{Json::array(), Json::array(), Json::array()};
        Json alpha = Json::array();
        for (double frame : keyFrames) {
            const int at = std::clamp(int(std::lround(frame)), 0, lastFrame);
            const Box& box = boxes[n][size_t(at)][places[n][size_t(at)]];
            const Disc& disc = discs[size_t(at)][name.disc];
            // A mark's name is its child, placed from it; the others stand on their own.
            const double values[3] = {mark ? box.x - disc.x : box.x, 0, mark ? box.z - disc.z : box.z};
            for (size_t axis = 0; axis < 3; ++axis)
                keys[axis].push_back(Json::array({frame, std::round(values[axis] * 1e5) / 1e5}));
            // A mark's name comes and goes with its mark, but is written clear at full strength; the belt's and
            // Mars's fade as authored.
            const double faint = mark ? std::clamp(fadeAt(markFades[name.disc - MARKS], frame) / 0.15, 0.0, 1.0)
                                 : name.disc == BELT ? linearAt(beltFade, frame)
                                 : name.disc == MARS ? linearAt(marsFade, frame)
                                                     : 1;
            alpha.push_back(Json::array({frame, std::round(faint * seen(at) * inView(frame) * 1e4) / 1e4}));
        }
        for (size_t axis = 0; axis < 3; ++axis)
            curves.push_back({{"path", name.path},
                              {"property", fmt::format("position.{}", "xyz"[axis])},
                              {"keys", std::move(keys[axis])}});
        curves.push_back({{"path", name.path}, {"property", "color.a"}, {"keys", std::move(alpha)}});
        Json scaleKeys = Json::array();
        for (const Json& key : heightKeys)
            scaleKeys.push_back(Json::array({key[0], std::round(key[1].get<double>() / farHeight * 1e4) / 1e4}));
        for (const char* axis : {"scale.x", "scale.y", "scale.z"})
            curves.push_back({{"path", name.path}, {"property", axis}, {"tangents", "flat"}, {"keys", scaleKeys}});
    }

    // The faint spheres where a planet stands at an encounter; the third shows Venus on the day of the burn.
    for (const Mark& mark : marks)
        Authored(stage, mark.path)["position"] = Triple(ToStage(mark.place));
    // Each faint sphere of a coming encounter is named with the planet and the month of the meeting, in a light grey
    // that reads at a glance, and fades with it.
    {
        Json& objects = stage["objects"];
        for (const Mark& mark : marks) {
            if (!mark.label)
                continue;
            objects.push_back({{"path", std::string(mark.path) + "/name"},
                               {"rotation", {90, 0, 0}},
                               {"label", mark.label},
                               {"labelSize", MARK_NAME_SIZE},
                               {"labelColor", "#dde4ec"}});
        }
    }
    Authored(stage, "movie/all_ways/burn")["position"] = Triple(ToStage(cruise.Place(2)));

    Json& objects = stage["objects"];
    // The orbits, each over one turn from the day its planet is met (Venus: the first flyby; Mars, which is not met:
    // the day Cassini crosses its orbit).
    const std::array<double, 5> orbitFrom{193, 0, 1172, 2451, 760};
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
    // Each flyby's close-up draws Cassini's path past its planet, turned as that flyby turned it: the angle between
    // the craft's velocity relative to the planet on the cruise's leg that arrives and on the one that leaves, and the
    // way it turned seen from the ecliptic's north, as the close-up looks. The path is the hyperbola of that turn about
    // the planet, drawn beside it at the close-up's own scale, and the model flies along it, nearest on the day of the
    // flyby, as fast as a body on that hyperbola would go, only more slowly after the closest point, so that it stays
    // in view while the words follow it away.
    AddFlybyPaths(stage, cruise, ephemeris);
    AddJupiterMoons(stage, frameRate);
    AddSaturnsMoonsAhead(stage, ephemeris, frameRate);
    AddSaturnArrival(stage);

    // While the words say that plutonium, not sunlight, powers Cassini (LINE12-13), a ring marks its three generators
    // at the foot of the craft, named beside it, as it draws away from the Earth: each takes Cassini's own keys, less
    // the generators' place on the model as the close-up turns it.
    {
        // The ring stands a little nearer the camera than the generators, clear of the craft's body round them; the
        // name stands under the ring, clear of it even as an upright window draws it half as large again.
        constexpr double GENERATORS[3] = {0.0197, -0.195, -0.0282};
        constexpr double RING[3] = {0, 0, -0.25}, NAMED[3] = {0, -0.46, -0.25};
        const Json cassini = curves;
        for (const Json& curve : cassini) {
            if (curve.value("path", "") != "movie/Cas_model2")
                continue;
            const std::string property = curve.value("property", "");
            if (!property.starts_with("position."))
                continue;
            const size_t axis = size_t(property.back() - 'x');
            for (const auto& [path, offset] : {std::pair{"movie/generators_ring", GENERATORS[axis] + RING[axis]},
                                               std::pair{"movie/generators_name", GENERATORS[axis] + NAMED[axis]}}) {
                Json copy = curve;
                copy["path"] = path;
                for (Json& key : copy["keys"])
                    key[1] = std::round((key[1].get<double>() + offset) * 1e4) / 1e4;
                curves.push_back(std::move(copy));
            }
        }
    }

    // While the words tell of Cassini's radio signals passing close to the Sun on their way to the Earth (LINE66-67,
    // 392-402.7 s), a thin line in the accent joins Cassini to the Earth; as the months run by it swings past the Sun,
    // nearest it at the conjunction of June 2002.
    {
        constexpr double FROM = 9400, SHOWN = 9420, FADING = 9650, GONE = 9670, WIDTH = 0.3;
        objects.push_back(
            {{"path", "movie/radio"}, {"mesh", "Models/Props/Segment"}, {"material", "radio"}, {"active", false}});
        std::array<Json, 5> keys{Json::array(), Json::array(), Json::array(), Json::array(), Json::array()};
        for (double frame = FROM; frame <= GONE; frame += 2) {
            const double day = DayAt(frame / frameRate);
            const Vector3D from = ToStage(cruise.At(day)), to = ToStage(ephemeris.At(Planet::Earth, day));
            const Vector3D along = to - from;
            const auto round = [](double value) { return std::round(value * 1e4) / 1e4; };
            keys[0].push_back(Json::array({frame, round(from.x)}));
            keys[1].push_back(Json::array({frame, round(from.z)}));
            // A turn about the ecliptic's pole takes the line's +X clockwise on the overview's screen.
            keys[2].push_back(Json::array({frame, round(std::atan2(-along.z, along.x) * 180 / PI)}));
            keys[3].push_back(Json::array({frame, round(std::hypot(along.x, along.z))}));
        }
        const char* properties[] = {"position.x", "position.z", "rotation.y", "scale.x"};
        for (size_t i = 0; i < 4; ++i)
            curves.push_back({{"path", "movie/radio"}, {"property", properties[i]}, {"keys", std::move(keys[i])}});
        for (const char* axis : {"scale.y", "scale.z"})
            curves.push_back(
                {{"path", "movie/radio"}, {"property", axis}, {"keys", Json::array({Json::array({FROM, WIDTH})})}});
        curves.push_back(
            {{"path", "movie/radio"}, {"property", "position.y"}, {"keys", Json::array({Json::array({FROM, 0.5})})}});
        curves.push_back(
            {{"path", "movie/radio"},
             {"property", "active"},
             {"keys", Json::array({Json::array({0, 0}), Json::array({FROM, 1}), Json::array({GONE + 1, 0})})}});
        curves.push_back({{"path", "movie/radio"},
                          {"property", "color.a"},
                          {"keys", Json::array({Json::array({FROM, 0}), Json::array({SHOWN, 0.85}),
                                                Json::array({FADING, 0.85}), Json::array({GONE, 0})})}});
    }

    // Cassini's path in its three segments: to the first Venus flyby, between the flybys, and on to Saturn.
    const std::array<std::pair<int, int>, 3> segments{{{0, 1}, {1, 3}, {3, 6}}};
    for (size_t i = 0; i < segments.size(); ++i)
        AddDots(objects, fmt::format("movie/all_ways/way_{}", i + 1), "way", 0.25, 0.15,
                WAYPOINTS[size_t(segments[i].first)].day, WAYPOINTS[size_t(segments[i].second)].day,
                [&](double day) { return cruise.At(day); });
}

} // namespace Bake
