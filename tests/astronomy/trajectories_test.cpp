/*
 * Checks the paths that carry craft between bodies, hold stations in place or read trajectories
 * from data. The Trajectories fixture supplies a planet with two satellites, and most tests
 * compare a path with a body just inside the path's ends, in position alone or in velocity as
 * well. Bodies need an orbit cache, attached with AddToPlanet, before transfers or corrections can
 * use them. The Lambert arcs at the end need no fixture: they are checked against published
 * vectors and for constant energy.
 */
#include "astronomy/bodies/body_math.h"
#include "astronomy/bodies/satellites/satellite_body_math.h"
#include "astronomy/bodies/trajectories/dynamic_ellipse_body_math.h"
#include "astronomy/bodies/trajectories/multi_ellipse_body_math.h"
#include "astronomy/bodies/trajectories/orbit_cache.h"
#include "astronomy/bodies/trajectories/spline_body_math.h"
#include "astronomy/bodies/trajectories/stations/halo_body_math.h"
#include "astronomy/bodies/trajectories/stations/lagrange_body_math.h"
#include "astronomy/bodies/trajectories/stations/stationary_body_math.h"
#include "astronomy/bodies/trajectories/stations/superposition_body_math.h"
#include "astronomy/bodies/trajectories/transfers/apollo_two_point_body_math.h"
#include "astronomy/bodies/trajectories/transfers/bezier_body_math.h"
#include "astronomy/bodies/trajectories/transfers/lambert_arc.h"
#include "astronomy/bodies/trajectories/transfers/landing_body_math.h"
#include "astronomy/bodies/trajectories/transfers/launch_body_math.h"
#include "astronomy/bodies/trajectories/transfers/merge_ellipse_body_math.h"
#include "astronomy/bodies/trajectories/transfers/two_point_circle_body_math.h"
#include "astronomy/bodies/trajectories/transfers/two_point_ellipse_body_math.h"
#include "astronomy/bodies/trajectories/transfers/two_point_spline_body_math.h"
#include "astronomy/helpers.h"
#include "astronomy/theories/rotation/earth_rotation_model.h"

#include <numbers>

namespace Orvane::Astronomy {
namespace {

// About 0.09 seconds, the step used both to stay inside a path's ends and to measure velocities.
constexpr double TICK = 1e-6;

BodyMath Orbiting(const EllipticalOrbit& orbit) {
    return {std::make_unique<EllipticalOrbit>(orbit), std::make_unique<EarthRotationModel>(), BodyMath::EclipticFrame(),
            BodyMath::EclipticFrame()};
}

// Takes a central difference, so the result is in km per day and the body is sampled one tick to
// each side of the date.
Vector3D Velocity(const IBodyMath& body, double jd) {
    return (body.GetPosition(jd + TICK) - body.GetPosition(jd - TICK)) / (2 * TICK);
}

/// A planet with a low and a high satellite. Dates are near 0, where they resolve finely.
class Trajectories : public testing::Test {
protected:
    Trajectories() {
        // The planet is the root and has no parent position to add. Its cache is set first because
        // the satellites' caches ask the planet for its position.
        planet.SetCache(std::make_unique<OrbitCache>(planet, nullptr, true, 0));
        AddToPlanet(low);
        AddToPlanet(high);
    }

    void AddToPlanet(IBodyMath& body) {
        // The function keeps a pointer to the fixture, not a copy of the planet. It also serves
        // bodies local to a test, which are destroyed before the fixture is.
        body.SetCache(std::make_unique<OrbitCache>(
            body, [this](double jd) { return planet.GetPosition(jd); }, true, 0));
    }

    /// Just inside its end at `jd`, `path` is where `body` is.
    static void ExpectMeets(const IBodyMath& path, const IBodyMath& body, double jd, double inwards) {
        // Pass 1 as inwards at a path's start and -1 at its end, so that the sample falls within
        // the path.
        EXPECT_TRUE(Near(path.GetPosition(jd + inwards * TICK), body.GetPosition(jd + inwards * TICK), 1e-3)) << jd;
    }

    /// And moves as it does.
    static void ExpectJoins(const IBodyMath& path, const IBodyMath& body, double jd, double inwards) {
        ExpectMeets(path, body, jd, inwards);
        const Vector3D velocity = Velocity(body, jd);
        // The path is measured two ticks inside because Velocity looks one tick to each side: the
        // samples fall one and three ticks in, and neither crosses the end.
        EXPECT_TRUE(Near(Velocity(path, jd + inwards * 2 * TICK), velocity, velocity.Magnitude() * 0.01)) << jd;
    }

    BodyMath planet = Orbiting({1.5e8, 0, 0, 0, 0, 0, 365, 0});
    BodyMath low = Orbiting({7000, 0, 0, 0, 0, 30, 0.07, 0});
    BodyMath high = Orbiting({20000, 0.1, 25, 70, 10, 200, 0.4, 0});
    // Longitude, latitude and distance from the planet's centre. StationaryBodyMath takes the
    // latitude first, which is why y is passed before x below.
    Vector3D cape{-80, 28, 1};
};

TEST_F(Trajectories, ACacheFollowsItsBodyFromDateZeroOn) {
    for (const bool regular : {true, false}) {
        // The parent stays at a constant Up, so the cached real position must be the body's own
        // plus that vector, from date 0 through two and a half revolutions. The irregular cache is
        // held to a much looser tolerance.
        OrbitCache cache(
            high, [](double) { return Vector3D::Up(); }, regular, 1);
        for (double jd = 0; jd < 1; jd += 0.037)
            EXPECT_TRUE(
                Near(cache.GetRealPositionFromCache(jd), high.GetPosition(jd) + Vector3D::Up(), regular ? 1e-5 : 0.02));
    }
    // The body passed here was never given a cache, and the transfer must refuse it.
    EXPECT_THROW(TwoPointSplineBodyMath(planet, Orbiting({7000, 0, 0, 0, 0, 0, 1, 0}), high, 0, 1),
                 std::invalid_argument);
}

TEST_F(Trajectories, TransfersLeaveAndArriveWithTheirBodies) {
    const TwoPointSplineBodyMath spline(planet, low, high, 1, 1.2);
    const ApolloTwoPointBodyMath cruising(planet, low, high, 1, 1.2, 0.5), hurried(planet, low, high, 1, 1.2, 1.2);
    const TwoPointCircleBodyMath circle(MotionState::Leaving(planet, low, 1), MotionState::Joining(planet, high, 1.2),
                                        1, 1.2);
    const MergeEllipseBodyMath merge(planet, low, high, 1, 1.2);
    // Pointers to the common interface let five different kinds of transfer go through the same
    // checks at both ends.
    for (const IBodyMath* path :
         std::initializer_list<const IBodyMath*>{&spline, &cruising, &hurried, &circle, &merge}) {
        ExpectJoins(*path, low, 1, 1);
        ExpectJoins(*path, high, 1.2, -1);
    }
    // Before departure the path waits at its starting point instead of running backwards.
    EXPECT_TRUE(Near(cruising.GetPosition(0), low.GetPosition(1), 1e-9));

    BezierBodyMath bezier(planet, low, high, 1, 1.2, 0.3, 0.3);
    ExpectMeets(bezier, low, 1, 1);
    ExpectMeets(bezier, high, 1.2, -1);
    // The curve is required to match the arrival only in direction, not in speed.
    EXPECT_LT(DegreesBetween(Velocity(bezier, 1.2), Velocity(high, 1.2)), 0.1);
    bezier.SetLanding(1000);
    // With a landing set, the final approach points towards the planet's centre instead of along
    // the satellite's motion.
    EXPECT_LT(DegreesBetween(Velocity(bezier, 1.2), -high.GetPosition(1.2)), 4);
}

TEST_F(Trajectories, AnEllipsePassesThroughBothItsPoints) {
    // The last point is exactly opposite the start, where the two points and the centre do not fix
    // a plane. The negative dates put the second point earlier than the first.
    for (const Vector3D point : {Vector3D(0, 0, 3), Vector3D(-1, 0.5, -3), Vector3D(-5, 0, 0)}) {
        for (const double jd : {-2.0, 2.0}) {
            const TwoPointEllipseBodyMath ellipse({2, 0, 0}, point, 0, jd);
            EXPECT_TRUE(Near(ellipse.GetPosition(0), {2, 0, 0}, 1e-9));
            EXPECT_TRUE(Near(ellipse.GetPosition(jd), point, 1e-9));
        }
    }
}

TEST_F(Trajectories, AMergeGrowsIntoAnEccentricSatellitesEllipse) {
    // The elements give an eccentricity of 0.3, six revolutions a day and pericentre at the epoch,
    // which is J2000.
    const SatelliteOrbit orbit =
        SatelliteOrbit::FromLines("", "1 00001U 00001A   00001.50000000  .00000000  00000-0  00000-0 0  0000",
                                  "2 00001  30.0000  10.0000 3000000  20.0000   0.0000  6.00000000000000")
            .value();
    SatelliteBodyMath satellite(orbit);
    AddToPlanet(satellite);
    // The fractions set where on the ellipse the craft arrives: 6.0 is pericentre, 6.5 apocentre,
    // and 6.3 and 6.8 lie on the way out and back in.
    for (const double revolutions : {6.0, 6.3, 6.5, 6.8}) {
        const double finish = J2000 + revolutions * orbit.Period();
        const MergeEllipseBodyMath merge(planet, low, satellite, J2000, finish);
        ExpectMeets(merge, low, J2000, 1);
        ExpectMeets(merge, satellite, finish, -1);
        EXPECT_LT(DegreesBetween(Velocity(merge, finish - 2 * TICK), Velocity(satellite, finish)), 2);
    }
}

TEST_F(Trajectories, LaunchesRiseFromThePadIntoTheirOrbit) {
    const StationaryBodyMath pad(planet, cape.y, cape.x, cape.z);
    const LaunchBodyMath toHigh(planet, &high, 1, 1.3, cape, 40), fromLow(planet, low, &high, 1, 1.3);
    ExpectMeets(toHigh, pad, 1, 1);
    ExpectJoins(toHigh, high, 1.3, -1);
    ExpectMeets(fromLow, low, 1, 1);
    ExpectJoins(fromLow, high, 1.3, -1);

    // In these axes position cross velocity of an eastward orbit points south, so its angle from
    // the south pole is the inclination.
    const Vector3D south = LocalRotation(planet, 1) * Vector3D::Down();
    // A launch cannot reach an inclination below the latitude of its pad, so 10 degrees asked from
    // latitude 28 becomes 28. Steeper orbits are reached as asked, including the retrograde 98.
    for (const auto& [asked, reached] : {std::pair{10, 28}, {51, 51}, {98, 98}}) {
        // There is no target, so the craft stays in a parking orbit. Date 2 is long after the
        // launch ends at 1.05, and the orbit must still be 1.03 from the centre.
        const LaunchBodyMath parked(planet, nullptr, 1, 1.05, cape, asked);
        EXPECT_NEAR(DegreesBetween(Vector3D::Cross(parked.GetPosition(2), Velocity(parked, 2)), south), reached, 0.01);
        EXPECT_NEAR(parked.GetPosition(2).Magnitude(), 1.03, 1e-9);
    }
    const LaunchBodyMath aimed(planet, cape, Vector3D::Forward(), Vector3D::Up(), 1, 1.1);
    EXPECT_LT(DegreesBetween(Velocity(aimed, 1.1), Vector3D::Forward()), 0.01);
    // Even in a climb lasting 0.001 days, the height just before the end must be close to the
    // final 2.
    EXPECT_NEAR(LaunchBodyMath::Height(1, 2, 0, 0.001, 0.001 - 1e-9), 2, 1e-6);
}

TEST_F(Trajectories, LandingsLeaveTheirOrbitAndEndOnTheSpot) {
    const StationaryBodyMath pad(planet, cape.y, cape.x, cape.z);
    const LandingBodyMath fromHigh(planet, high, cape, 1, 1.3), parked(planet, cape, Vector3D::Forward(), 1, 1.3);
    ExpectJoins(fromHigh, high, 1, 1);
    ExpectMeets(fromHigh, pad, 1.3, -1);
    ExpectMeets(parked, pad, 1.3, -1);
    // A landing may also end on a moving body instead of a fixed spot.
    ExpectMeets(LandingBodyMath(planet, high, low, 1, 1.3), low, 1.3, -1);
    EXPECT_LT(DegreesBetween(Velocity(parked, 1), Vector3D::Forward()), 0.01);
    // The pad is at distance 1, so its position is also the unit vector that its local up must
    // equal.
    EXPECT_TRUE(Near(LocalRotation(pad, 1) * Vector3D::Up(), pad.GetPosition(1), 1e-9));
}

TEST_F(Trajectories, StationsKeepTheirPlaceOnTheLineFromTheSun) {
    // The planet's position is measured from the Sun, so multiples of it are points on the line
    // through both.
    const Vector3D line = planet.GetPosition(50);
    LagrangeBodyMath second(planet, LagrangeBodyMath::EARTH_TO_SUN_MASS_RATIO, 1, 2);
    EXPECT_TRUE(Near(second.GetPosition(50), line * 1.01, 0.2));
    // The function is stored in the object it refers to, so that object must stay where it is. At
    // the reference date 50 the deviation is its full 10 upwards and half of that, 5, along the
    // line.
    second.GetDeviation = [&second](double jd) { return second.LissajoisDeviation(jd, 50, 180, 10, 0, 1, 1, 0.5); };
    EXPECT_TRUE(Near(second.GetPosition(50), line * 1.01 + Vector3D::Up() * 10 + line.Normalized() * 5, 0.2));

    const HaloBodyMath halo(planet, 50, 0.99, 20, -180, 0);
    EXPECT_TRUE(Near(SuperpositionBodyMath(planet, halo).GetPosition(50), line * 0.99 + Vector3D::Up() * 20, 1e-6));
    // The period was given as -180 and is reported without its sign.
    EXPECT_EQ(halo.OrbitPeriod(50), 180);
}

TEST_F(Trajectories, ADynamicEllipseLengthensItsRevolutionsAsItGrows) {
    DynamicEllipseBodyMath ellipse({20000, 0.1, 25, 70, 10, 200, 0.4, 0}, BodyMath::EclipticFrame());
    // With no functions set, the ellipse must match the fixed orbit with the same elements
    // exactly.
    EXPECT_TRUE(Near(ellipse.GetPosition(3), high.GetPosition(3), 0));
    ellipse.GetInclination = [](double) { return 0.0; };
    EXPECT_NEAR(ellipse.GetPosition(3).y, 0, 1e-12);

    ellipse.GetPericenter = [](double jd) { return jd < 0.1 ? 20000 : 80000; };
    // Four times the size means 4^1.5 = 8 times the period, 3.2 days. Counting from 0, the
    // revolutions end at 0.4, 3.6 and 6.8. The next would end at 10, past the 7 asked for, so it
    // is not counted.
    EXPECT_DOUBLE_EQ(ellipse.CalculateDynamicPeriods(0, 7), 0.4 + 2 * 3.2);
    EXPECT_DOUBLE_EQ(ellipse.OrbitPeriod(100), 3.2);
    // A pericentre that is zero, negative, tiny or not a number gives no usable period. The count
    // must stop after the first revolution instead of stepping forever without getting ahead.
    for (const double collapsed : {0.0, -1.0, 1e-30, double(NAN)}) {
        ellipse.GetPericenter = [collapsed](double jd) { return jd < 0.1 ? 20000 : collapsed; };
        EXPECT_EQ(ellipse.CalculateDynamicPeriods(0, 7), 0.4);
    }
}

TEST_F(Trajectories, ASplineEphemerisIsReadWholeOrRefused) {
    // The piece starts at 10. Two days later the slope (1, 0, 0) and the constant (1, 2, 3) add up
    // to (3, 2, 3), which becomes (-3, 3, -2) in the engine's axes. The last number is the orbit
    // size.
    std::vector<double> values{10, 99, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 2, 3, 1, 42};
    // Counts are in bytes, and the whole table is 16 doubles, or 128 bytes. The lambda reads the
    // vector afresh, so the value changed further down is seen too.
    const auto bytes = [&values](size_t count) {
        return std::span(reinterpret_cast<const std::uint8_t*>(values.data()), count);
    };
    const SplineBodyMath path(bytes(128));
    EXPECT_TRUE(Near(path.GetPosition(12), {-3, 3, -2}, 0));
    EXPECT_EQ(path.OrbitSize(12), 42);
    // Nothing at all, two numbers only, one number short and one byte short.
    for (const size_t count : {0, 16, 120, 127})
        EXPECT_THROW(SplineBodyMath(bytes(count)), DataError) << count;
    values[3] = NAN;
    EXPECT_THROW(SplineBodyMath(bytes(128)), DataError);
    EXPECT_THROW(SplineBodyMath(std::filesystem::path("absent.bin")), DataError);
}

TEST_F(Trajectories, ASplineEphemerisIsPulledOntoItsBodies) {
    const Vector3D positions[] = {{1, 0, 0}, {0, 0, 2}, {-3, 0, 0}}, speeds[] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    const double dates[] = {0, 2, 4};
    SplineBodyMath path(positions, speeds, dates);
    // After the last date the path goes on in a straight line: one day at speed (0, 0, -1) from
    // (-3, 0, 0).
    EXPECT_TRUE(Near(path.GetPosition(5), {-3, 0, -1}, 0));
    // The path has no cache yet, so it cannot be corrected onto a body. The same call succeeds
    // after AddToPlanet.
    EXPECT_THROW(path.StartCorrection(low, 0, 1), std::invalid_argument);

    AddToPlanet(path);
    path.StartCorrection(low, 0, 1);
    path.FinishCorrection(high, 4, 1);
    ExpectMeets(path, low, 0, 1);
    ExpectMeets(path, high, 4, -1);
    // The corrections at dates 0 and 4 must have faded out completely by the middle point.
    EXPECT_TRUE(Near(path.GetPosition(2), positions[1], 0));
}

TEST_F(Trajectories, AChainOfEllipsesHasNoJumps) {
    // Builds a row of fixed columns. Each value overwrites as many blanks as it has characters, so
    // the length stays 337 and the later columns do not move.
    const auto line = [](const char* epoch, const char* inclination) {
        const std::pair<size_t, std::string> fields[] = {{0, epoch},  {51, "5.0E-01"}, {99, inclination}, {123, "10"},
                                                         {147, "20"}, {219, "30"},     {267, "1"},        {315, "365"}};
        std::string text(337, ' ');
        for (const auto& [column, value] : fields)
            text.replace(column, value.size(), value);
        return text;
    };
    // The rows are separated by mixed line ends with an empty line between them, which the parser
    // must skip.
    const MultiEllipseBodyMath chain(MultiEllipseBodyMath::ParseTable(line("100", "0") + "\r\n\r" + line("150", "15")));
    // Date 0 is earlier than the first epoch, so the first ellipse has to answer for it.
    EXPECT_NEAR(chain.OrbitSize(0), 35221.5988, 1e-4);
    // The inclination goes from 0 to 15 degrees between the rows, yet the path may not jump at
    // either epoch.
    for (const double epoch : {100, 150})
        EXPECT_TRUE(Near(chain.GetPosition(epoch - TICK), chain.GetPosition(epoch + TICK), 0.01));
    // An empty table, a row one character short and a word where a number belongs are all refused.
    for (const std::string& bad : {std::string(), line("100", "0").substr(1), line("100", "steep")})
        EXPECT_THROW(MultiEllipseBodyMath(MultiEllipseBodyMath::ParseTable(bad)), DataError);
}

// H. D. Curtis, Orbital Mechanics for Engineering Students (2005), example 5.2: an hour's arc about the Earth.
TEST(LambertArc, SolvesThePublishedCaseAndReachesItsEndOnTime) {
    constexpr double EARTH_MU = 398600;
    const Vector3D from{5000, 10000, 2100}, to{-14600, 2500, 7000};
    // The flight time is in days, though the gravitational parameter is in km and seconds. The
    // velocities come back in km/s.
    const auto arc = LambertArc::Solve(from, to, 1.0 / 24, EARTH_MU);
    // Stops the test here if there is no solution, since the lines below read the arc.
    ASSERT_TRUE(arc);
    EXPECT_NEAR(Vector3D::Distance(arc->DepartureVelocity(), {-5.9925, 1.9254, 3.2456}), 0, 1e-3);
    EXPECT_NEAR(Vector3D::Distance(arc->ArrivalVelocity(), {-3.3125, -4.1966, -0.38529}), 0, 1e-3);
    EXPECT_NEAR(Vector3D::Distance(arc->Position(0), from), 0, 1e-9);
    EXPECT_NEAR(Vector3D::Distance(arc->Position(1.0 / 24), to), 0, 1e-3);
}

TEST(LambertArc, GoesTheWayOfThePlanetsOnShortAndLongArcsAndKeepsItsEnergy) {
    constexpr double AU = AstroConstants::KM_PER_AU;
    struct Case {
        double angleDegrees, days, toRadius;
    };
    // From Venus's distance out to the Earth's and beyond, less and more than half a turn, short and long.
    for (const Case& c : {Case{100, 120, 1}, Case{200, 190, 1}, Case{320, 424, 0.73}, Case{160, 1800, 9.5}}) {
        const double angle = c.angleDegrees * std::numbers::pi / 180;
        const Vector3D from{0.73 * AU, 0, 0},
            to{c.toRadius * AU * std::cos(angle), c.toRadius * AU * std::sin(angle), 0};
        const auto arc = LambertArc::Solve(from, to, c.days);
        ASSERT_TRUE(arc) << c.angleDegrees;
        EXPECT_LT(Vector3D::Distance(arc->Position(c.days), to), 10) << c.angleDegrees;
        // The cross product must point along +z even for 200 and 320 degrees, where the shorter
        // way round would be retrograde.
        EXPECT_GT(Vector3D::Cross(from, arc->DepartureVelocity()).z, 0) << "prograde " << c.angleDegrees;
        // Speed comes from two positions 8.64 seconds apart, and v^2/2 - mu/r must be the same
        // along the whole arc. This catches a path that meets both ends but does not move under
        // gravity in between.
        const auto energy = [&](double days) {
            const Vector3D p = arc->Position(days), q = arc->Position(days + 1e-4);
            const double speed = (q - p).Magnitude() / (1e-4 * 86400);
            return speed * speed / 2 - LambertArc::SUN_MU / p.Magnitude();
        };
        EXPECT_NEAR(energy(c.days * 0.3) / energy(c.days * 0.8), 1, 1e-4) << c.angleDegrees;
    }
    // No arc covers a distance in no time, so the result is empty.
    EXPECT_FALSE(LambertArc::Solve({AU, 0, 0}, {0, AU, 0}, 0));
}

} // namespace
} // namespace Orvane::Astronomy
