/*
 * Checks orbit and rotation theories against fixed numbers, against JPL positions through
 * WorstDegrees, and against one another. Positions are in kilometres and dates are Julian dates.
 * Orbits that keep results between calls are asked for dates in a chosen order, because the answer
 * to one call must not spoil the next. Tests that need data from OutsideEphemerisFile begin with
 * SKIP_WITHOUT_REFERENCE, and several tests also hand a theory the wrong file and expect
 * DataError.
 */
#include "astronomy/helpers.h"
#include "astronomy/theories/analytic/lunar_orbit.h"
#include "astronomy/theories/analytic/planet_orbits.h"
#include "astronomy/theories/comet_orbit.h"
#include "astronomy/theories/formula_orbit.h"
#include "astronomy/theories/lunar_elp82_orbit.h"
#include "astronomy/theories/mixed_orbit.h"
#include "astronomy/theories/moons/htc20_orbit.h"
#include "astronomy/theories/moons/mars_moons_orbit.h"
#include "astronomy/theories/moons/neptune_moons_orbit.h"
#include "astronomy/theories/moons/saturn_moons_orbit.h"
#include "astronomy/theories/rotation/earth_rotation_model.h"
#include "astronomy/theories/rotation/moons_rotation.h"
#include "astronomy/theories/rotation/uniform_rotation_model.h"
#include "astronomy/theories/vsop87_orbits.h"
#include "engine/base/files.h"

namespace Orvane::Astronomy {
namespace {

using AstroConstants::KM_PER_AU;
using VSOP87Orbits::CreateVSOP87Orbit;

// The first number is the pericentre distance, not the semi-major axis, which is why eccentricity
// 0.5 below gives a bounding radius of 1e8 * 1.5 / 0.5 = 3e8. The mean anomaly is 10 degrees at
// J2000 and the period is 500 days.
EllipticalOrbit Conic(double eccentricity) {
    return {1e8, eccentricity, 20, 40, 60, 10, 500, J2000};
}

TEST(CachingOrbit, ComputesEachDateOnce) {
    int calls = 0;
    // The lambda counts its own calls, so a second request for the same date must be answered from
    // the stored position and leave the count at 1.
    const FormulaOrbit orbit([&](double jd) { return ++calls, Vector3D(3 * jd, 0, 0); }, 1, 1);
    orbit.positionAtTime(0);
    orbit.positionAtTime(0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(orbit.velocityAtTime(7), {3, 0, 0}, 1e-9));
    // The velocity request for date 7 came first. Whatever dates it sampled, the position at 7
    // must still be exactly 3 * 7.
    EXPECT_EQ(orbit.positionAtTime(7).x, 21);
}

TEST(EllipticalOrbit, SolvesKeplersEquationInEveryBand) {
    // For closed orbits the result E satisfies E - e sin E = M: with e = 0.5, 1.4987 - 0.5 *
    // 0.9974 = 1. Above eccentricity 1 the equation is e sinh E - E = M: 1.5 * -8.563 + 2.844 =
    // -10.
    EXPECT_NEAR(Conic(0.1).eccentricAnomaly(1), 1.0885977, 1e-7);
    EXPECT_NEAR(Conic(0.5).eccentricAnomaly(1), 1.4987011335, 1e-10);
    EXPECT_NEAR(Conic(0.95).eccentricAnomaly(1), 1.8992233430, 1e-10);
    EXPECT_NEAR(Conic(1.5).eccentricAnomaly(-10), -2.8439472024, 1e-10);
    EXPECT_EQ(Conic(0.5).getBoundingRadius(), 3e8);
    // An open orbit has no farthest point, so its bound is infinite.
    EXPECT_EQ(Conic(2).getBoundingRadius(), INFINITY);
    for (const double e : {0.0, 0.5, 0.95, 1.5}) {
        const EllipticalOrbit orbit = Conic(e);
        // A central difference over 0.02 days stands in for the true derivative, so the velocity
        // is checked against the positions the same orbit returns.
        const Vector3D slope = (orbit.positionAtTime(J2000 + 30.01) - orbit.positionAtTime(J2000 + 29.99)) / 0.02;
        EXPECT_TRUE(Near(orbit.velocityAtTime(J2000 + 30), slope, slope.Magnitude() * 1e-6)) << e;
    }
}

TEST(CometOrbit, AgreesWithTheEllipseAndHandlesOpenOrbits) {
    for (const double e : {0.5, 0.99, 1.5}) {
        // The comet takes its pericentre in au and a daily motion in degrees, the ellipse a
        // distance in kilometres and a period. A period of 360 days is the comet's 1 degree a day,
        // and a mean anomaly of 0 puts both at pericentre on J2000.
        const EllipticalOrbit same(KM_PER_AU, e, 20, 40, 60, 0, 360, J2000);
        EXPECT_TRUE(Near(CometOrbit(1, e, 20, 40, 60, J2000, 1).positionAtTime(J2000 - 50),
                         same.positionAtTime(J2000 - 50), 1));
    }
    // At a mean anomaly of 2, the tangent of half the true anomaly is 1.
    EXPECT_TRUE(Near(CometOrbit(1, 1, 0, 0, 0, 0, RAD_TO_DEG).positionAtTime(2), {0, 0, -2 * KM_PER_AU}, 1e-3));
    // A date that is not a number must come back as a position that is not finite, not as a
    // plausible place.
    EXPECT_FALSE(CometOrbit(1, 2, 0, 0, 0, 0, 1).positionAtTime(NAN).IsFinite());
}

TEST(Vsop87, GivesItsCheckValuesAndKnowsOnlyItsOwnNames) {
    EXPECT_TRUE(Near(CreateVSOP87Orbit("vsop87-earth")->positionAtTime(J2000), {-26498958, -411, -144697331}, 2));
    const auto mercury = CreateVSOP87Orbit("vsop87-mercury");
    EXPECT_TRUE(Near(mercury->positionAtTime(J2000), {-19461799, -3679752, 66913287}, 2));
    EXPECT_NEAR(mercury->getBoundingRadius(), 6.98e7, 1e5);
    // Names are matched with their case, and the Sun is known only when its file is passed as
    // well, as in the balance test below. Callers have to check for null.
    for (const char* name : {"vsop87-Earth", "vsop87-pluto", "vsop87-sun"})
        EXPECT_EQ(CreateVSOP87Orbit(name), nullptr);
}

TEST(Vsop87, HandsOverToEllipsesWithoutAJumpOrAKink) {
    for (const std::string planet : {"mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune"}) {
        const auto orbit = CreateVSOP87Orbit("vsop87-" + planet);
        // These are the first days of the years -4000 and 4000.
        for (const double seam : {260057.5, 3182029.5}) {
            // The largest double below the seam, so the two samples lie on either side of it with
            // practically no motion between them. Any difference is then the step itself.
            const double before = std::nextafter(seam, 0);
            const Vector3D velocity = orbit->velocityAtTime(seam);
            EXPECT_TRUE(Near(orbit->positionAtTime(before), orbit->positionAtTime(seam), 30)) << planet;
            EXPECT_TRUE(Near(orbit->velocityAtTime(before), velocity, velocity.Magnitude() * 1e-4)) << planet;
        }
    }
}

TEST(Vsop87, TheSunFromItsFileBalancesTheGiantPlanets) {
    SKIP_WITHOUT_REFERENCE();
    // Each number is the Sun's mass divided by the planet's. About the common centre of mass, the
    // Sun sits opposite the sum of the planets' positions, each divided by its ratio.
    const std::pair<std::string, double> massRatios[] = {
        {"jupiter", 1047.35}, {"saturn", 3497.9}, {"uranus", 22903}, {"neptune", 19412}};
    // The planets are measured from the Sun, so the sum is also divided by the mass of the whole
    // system in Suns: 1 + 1/1047.35 + 1/3497.9 + 1/22903 + 1/19412 = 1.00134. Jupiter alone moves
    // the Sun by some 700000 km. The 1500 km allowed leaves room for the inner planets, of which
    // the Earth accounts for about 450.
    Vector3D expected;
    for (const auto& [planet, ratio] : massRatios)
        expected -= CreateVSOP87Orbit("vsop87-" + planet)->positionAtTime(2460000) / ratio / 1.00134;
    EXPECT_TRUE(Near(CreateVSOP87Orbit("vsop87-sun", OutsideEphemerisFile("VSOP87E.sun"))->positionAtTime(2460000),
                     expected, 1500));
    EXPECT_THROW(CreateVSOP87Orbit("vsop87-sun", EphemerisFile("moons.csv")), DataError);
}

// Builds a new orbit for every call, so nothing kept from an earlier date can enter the result.
// The grid test below uses this as its reference.
Vector3D ExactMoon(double jd) {
    return LunarElp82Orbit().positionAtTime(jd);
}

TEST(Elp82, GivesItsCheckValues) {
    EXPECT_TRUE(Near(ExactMoon(J2000), {-291608.2, 36271.2, 274979.9}, 0.1));
    EXPECT_TRUE(Near(ExactMoon(2448724.5), {-252118.9, -20748.1, -267821.3}, 0.1));
    // Velocities are in km per day: this one is about 84000, or 0.97 km/s.
    EXPECT_TRUE(Near(LunarElp82Orbit().velocityAtTime(J2000), {55605, -1029, 63125}, 1));

    using DataFile::Number;
    const std::string text = DataFile::Read(EphemerisFile("elp82b_check_values.csv"));
    // A row is a date and three coordinates in the theory's own axes, so the orbit's result is
    // converted before it is compared, to within a metre.
    for (const auto& row : DataFile::CsvRows(text, 4))
        EXPECT_TRUE(
            Near(FromTheoryAxes(ExactMoon(Number(row[0]))), {Number(row[1]), Number(row[2]), Number(row[3])}, 1e-3));
}

TEST(Elp82, SumsEveryTermToWithinRounding) {
    // Longitude, latitude (radians) and distance (au) as a walk of the instruction stream one node and one term after
    // another gives them. The smallest terms are near 5e-11 radians, so one left out or taken twice would show; the
    // longitude also carries the mean longitude, whose last bits are those of a large number.
    const std::pair<double, Vector3D> sums[] = {
        {-30, {-251986.87367065198, 0.054287022529621975, 0.0025529117761702628}},
        {-12.345, {-103690.2505852749, 0.023037957674696012, 0.0027088784105805878}},
        {-0.01, {-80.134384552291237, -0.072909538721471601, 0.0024424688828902658}},
        {0, {3.8976511354107157, 0.090248663859385264, 0.0026902031691487128}},
        {0.25, {2103.6488308511794, -0.08231650272844479, 0.0025575697906604702}},
        {5.5, {46202.036436889364, -0.0033930941115926081, 0.0024126018182957401}},
        {30, {251994.27584167334, 0.039233270411398034, 0.0024053976108725627}},
    };
    // The time t is in Julian centuries: between 0 and 30 the longitude gains about 8400 radians,
    // or 1337 turns, per unit.
    for (const auto& [t, expected] : sums) {
        const Vector3D coordinates = LunarElp82Orbit::GetElp82bSphericalCoor(t);
        // The allowance grows with the longitude. At t = 0 it is about 1e-12, well below the
        // smallest term, while at t = -30 it reaches 2.5e-10, because neighbouring doubles near
        // 252000 are already 2.9e-11 apart.
        EXPECT_NEAR(coordinates.x, expected.x, 1e-12 + 1e-15 * std::abs(expected.x)) << t;
        EXPECT_NEAR(coordinates.y, expected.y, 1e-12) << t;
        EXPECT_NEAR(coordinates.z, expected.z, 1e-12 * expected.z) << t;
    }
}

TEST(Elp82, ItsGridFollowsTheClockBothWaysAndSurvivesNonsense) {
    // One orbit serves the whole sequence, forwards, backwards and across J2000, so what it keeps
    // from one date is carried to the next.
    const LunarElp82Orbit moon;
    for (const double hours : {0.0, 0.5, 1.5, 2.9, 3.1, 1.6, 0.2, -1.3, -0.4})
        EXPECT_TRUE(Near(moon.positionAtTime(J2000 + hours / 24), ExactMoon(J2000 + hours / 24), 1)) << hours;
    // After a date that is not a number, the next answer must equal a new orbit's with no
    // tolerance, so nothing of the bad request may remain.
    moon.positionAtTime(NAN);
    EXPECT_TRUE(Near(moon.positionAtTime(J2000 + 0.3), ExactMoon(J2000 + 0.3), 0));
}

/// The worst angle from JPL of an older theory's planet, once the precession of its equinox of date is taken out.
double WorstDegreesOfDate(const char* body, const Orbit& orbit) {
    // The equinox drifts by 5029.1 arcseconds, about 1.4 degrees, a century. Left in, that would
    // swamp limits as tight as 0.02 degrees for dates even a few years from J2000.
    return WorstDegrees(body, [&](double jd) {
        return QuaternionD::YRotation(-5029.1 * ARCSEC_TO_RAD * Centuries(jd)) * orbit.positionAtTime(jd);
    });
}

double WorstLunarDegrees(const Analytic::LunarOrbit& moon) {
    // The lunar theory answers in the J2000 equator frame, so the inverse rotation is needed here
    // in place of the precession taken out for the planets.
    return WorstDegrees(
        "Moon", [&](double jd) { return AstroConstants::J2000EquatorFrameRotD().Inverse() * moon.positionAtTime(jd); });
}

TEST(AnalyticTheories, FollowJplWithinTheirPrecision) {
    using namespace Analytic;
    // The last number is the largest error allowed, in degrees. With the fuller terms of the next
    // test, Jupiter's limit falls from 0.2 to 0.03 and Saturn's from 1.3 to 0.04.
    const std::tuple<const char*, std::unique_ptr<Orbit>, double> cases[] = {
        {"Mercury", MercuryOrbit(), 0.02}, {"Venus", VenusOrbit(), 0.02},    {"Earth", EarthOrbit(), 0.02},
        {"Mars", MarsOrbit(), 0.02},       {"Jupiter", JupiterOrbit(), 0.2}, {"Saturn", SaturnOrbit(), 1.3},
        {"Pluto", PlutoOrbit(), 3},
    };
    for (const auto& [body, orbit, degrees] : cases)
        EXPECT_LT(WorstDegreesOfDate(body, *orbit), degrees) << body;
    EXPECT_LT(WorstLunarDegrees(LunarOrbit()), 0.4);
}

TEST(AnalyticTheories, FollowJplCloserWithTheFullerTermsFromFiles) {
    // Meeus's transcribed terms are not kept with the code.
    SKIP_WITHOUT_REFERENCE();
    using namespace Analytic;
    const auto terms = OutsideEphemerisFile("meeus_outer_planet_perturbations.csv");
    const std::tuple<const char*, std::unique_ptr<Orbit>, double> cases[] = {
        {"Jupiter", JupiterOrbit(terms), 0.03},
        {"Saturn", SaturnOrbit(terms), 0.04},
        {"Uranus", UranusOrbit(terms), 0.04},
        {"Neptune", NeptuneOrbit(terms), 0.04},
    };
    for (const auto& [body, orbit, degrees] : cases)
        EXPECT_LT(WorstDegreesOfDate(body, *orbit), degrees) << body;
    EXPECT_LT(WorstLunarDegrees(LunarOrbit(OutsideEphemerisFile("meeus_moon_terms.csv"))), 0.04);
    // The braces matter: with parentheses the statement would declare a new LunarOrbit named
    // terms, built without a file, and nothing would be thrown.
    EXPECT_THROW(LunarOrbit{terms}, DataError);
}

TEST(SpareMoonTheories, CloseTheirOrbitsAtTheRightDistance) {
    const std::pair<std::unique_ptr<Orbit>, double> cases[] = {
        {MarsMoonsOrbit::PhobosOrbit(), 9380},       {MarsMoonsOrbit::DeimosOrbit(), 23460},
        {NeptuneMoonsOrbit::TritonOrbit(), 354800},  {HTC20Orbit::CreateHeleneOrbit(), 377000},
        {SaturnMoonsOrbit::PhoebeOrbit(), 12951466},
    };
    for (const auto& [orbit, distance] : cases) {
        const Vector3D start = orbit->positionAtTime(J2000);
        // The distance may be off by 17 per cent because the start can fall anywhere on an
        // eccentric orbit, such as Phoebe's.
        EXPECT_NEAR(start.Magnitude(), distance, distance * 0.17);
        EXPECT_LT(DegreesBetween(start, orbit->positionAtTime(J2000 + orbit->getPeriod())), 3) << distance;
        // Half a period must lead to the far side. Without this, a period twice too long would
        // pass the check above, since two full turns also end at the start.
        EXPECT_GT(DegreesBetween(start, orbit->positionAtTime(J2000 + orbit->getPeriod() / 2)), 140) << distance;
    }
}

TEST(SpareMoonTheories, Htc20TakesFullerTermsFromAFile) {
    const Testing::TemporaryFolder folder;
    // The row has sine 0 and all four multipliers 0, so its term is a constant cosine of 1 and the
    // z amplitude of 1 is the whole position.
    ASSERT_FALSE(
        Engine::Files::WriteAtomically(folder / "terms.csv", "moon,sine,k1,k2,k3,k4,x,y,z\nTelesto,0,0,0,0,0,0,0,1\n"));
    EXPECT_TRUE(
        Near(HTC20Orbit::CreateTelestoOrbit(folder / "terms.csv")->positionAtTime(J2000), {0, 0, -149597872}, 0));
    // The file has no row for Calypso, which must still get a position away from the origin.
    EXPECT_GT(HTC20Orbit::CreateCalypsoOrbit(folder / "terms.csv")->positionAtTime(J2000).Magnitude(), 0);
}

TEST(RotationModels, GiveTheirCheckValues) {
    // Compares what the rotations do to a vector, not their components, since a quaternion and its
    // negative are the same rotation. Three different coordinates make a turn about any of the
    // axes show.
    const auto expectSame = [](QuaternionD a, QuaternionD b) {
        EXPECT_TRUE(Near(a * Vector3D(1, 2, 3), b * Vector3D(1, 2, 3), 1e-8));
    };
    expectSame(EarthRotationModel().ComputeEquatorOrientation(J2000), QuaternionD::XRotation(0.4090926006));
    expectSame(EarthRotationModel().ComputeSpin(J2000), QuaternionD::YRotation(-0.2781861111111111 * TWO_PI));
    // Far outside the range of the theory the orientation stands still, so two very distant dates
    // agree.
    expectSame(EarthRotationModel().ComputeEquatorOrientation(1e9),
               EarthRotationModel().ComputeEquatorOrientation(2e9));
    expectSame(UniformRotationModel(4, 0, 0, 0, 0).ComputeSpin(1), QuaternionD::YRotation(-1.5 * PI));
    // The node starts at 100 degrees and goes back a full turn in 4 days. After one day it has
    // moved 90 degrees, to the 10 given to the uniform model.
    expectSame(PrecessingRotationModel(1, 0, 0, 30, 100, 4).ComputeEquatorOrientation(1),
               UniformRotationModel(1, 0, 0, 30, 10).ComputeEquatorOrientation(1));
    expectSame(IAUPrecessingRotationModel(-90, 0, 90, 0, 0, -1).ComputeEquatorOrientation(J2000),
               QuaternionD::XRotation(PI));
    // The pole is asked for 100 centuries after J2000 but drifts for only 50: 318.16 - 197.45 =
    // 120.71 degrees.
    EXPECT_DOUBLE_EQ(SaturnMoonsRotation::IAUIapetusRotationModel().Pole(100 * 36525).ra, 318.16 - 3.949 * 50);
}

} // namespace
} // namespace Orvane::Astronomy
