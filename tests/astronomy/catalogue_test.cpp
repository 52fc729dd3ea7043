/*
 * Checks the catalogue's positions, spins and sizes against reference figures, then the ephemeris
 * program and the search for rises and sets. Positions go through Kilometres, which brings them to
 * the axes and unit of the reference rows, where WorstDegrees or Near judges them. The tests of
 * orientation turn an axis, or the direction of the parent, with LocalRotation. The program runs
 * as a separate process, fed and read through files in a temporary folder. The last tests use
 * simple altitude functions whose crossings can be worked out by hand.
 */
#include "astronomy/bodies/catalogue.h"
#include "astronomy/bodies/rise_set_calculator.h"
#include "astronomy/bodies/small_solar_body.h"
#include "astronomy/helpers.h"
#include "astronomy/theories/series_tables.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <fmt/core.h>
#include <sys/wait.h>

namespace Orvane::Astronomy {
namespace {

// Mirrored undoes the flipped x of the scene, and the factor turns Earth radii into kilometres.
// The name has to be one that FindBodyMath knows, since its answer is dereferenced at once.
Vector3D Kilometres(std::string_view body, double jd) {
    return Mirrored(FindBodyMath(body)->GetPosition(jd)) * AstroConstants::EARTH_RADIUS_KM;
}

TEST(Catalogue, FollowsJplFrom1900To2100) {
    // Three seconds of arc, about 0.00083 degrees.
    constexpr double planet = 3.0 / 3600;
    const std::pair<const char*, double> limits[] = {
        {"Mercury", planet},
        {"Venus", planet},
        {"Earth", planet},
        {"Mars", planet},
        {"Jupiter", planet},
        {"Saturn", planet},
        {"Uranus", planet},
        {"Neptune", planet},
        {"Io", 0.15},
        {"Europa", 0.15},
        {"Ganymede", 0.2},
        {"Callisto", 0.1},
        {"Mimas", 0.7},
        {"Enceladus", 0.2},
        {"Tethys", 0.1},
        {"Dione", 0.1},
        {"Rhea", 1.2},
        {"Titan", 0.2},
        {"Hyperion", 1.2},
        {"Iapetus", 0.2},
        {"Miranda", 0.7},
        {"Ariel", 0.6},
        {"Umbriel", 0.7},
        {"Titania", 0.6},
        {"Oberon", 0.6},
        // Fixed ellipses, which drift from the real orbits.
        {"Phobos", 10},
        {"Deimos", 4},
        {"Triton", 18},
        {"Proteus", 3},
        {"Nereid", 15},
        {"Charon", 6},
        {"Ceres", 3},
    };
    for (const auto& [body, degrees] : limits) {
        const double worst = WorstDegrees(body, [body = body](double jd) { return Kilometres(body, jd); });
        EXPECT_LT(worst, degrees) << body;
        // Kept in the test report, so that a shrinking margin shows while the test still passes.
        RecordProperty(std::string(body) + "_worst_degrees", fmt::format("{:.6f}", worst));
    }
    // The catalogue is asked for Pluto_b but the reference rows say Pluto, so this one cannot join
    // the loop, which uses one name for both.
    EXPECT_LT(WorstDegrees("Pluto", [](double jd) { return Kilometres("Pluto_b", jd); }), 0.4);
    double worstMoon = 0;
    for (const auto& [jd, expected] : ReferencePositions("Moon")) {
        // A distance in kilometres, not an angle: 5 km at the Moon's mean distance is about
        // 0.00075 degrees.
        EXPECT_TRUE(Near(Kilometres("Moon", jd), expected, 5));
        worstMoon = std::max(worstMoon, Vector3D::Distance(Kilometres("Moon", jd), expected));
    }
    RecordProperty("Moon_worst_km", fmt::format("{:.3f}", worstMoon));
}

TEST(Catalogue, TheGalileanTermsAreThePublishedOnes) {
    const std::string text = DataFile::Read(EphemerisFile("galilean_e5_terms.csv"));
    const auto rows = DataFile::CsvRows(text, 23);
    size_t count = 0;
    for (const auto& table : SeriesTables::GALILEAN_E5) {
        for (const auto& term : table.terms) {
            // A row holds the moon, the series, the amplitude, 19 multipliers in columns 3 to 21
            // and the phase in column 22. The amplitude must be equal to the last bit; the phase
            // has a tolerance because it is converted from degrees.
            const auto matches = [&](const auto& row) {
                return row[0] == table.moon && row[1] == table.series && DataFile::Number(row[2]) == term.amplitude &&
                       std::abs(DataFile::Number(row[22]) * DEG_TO_RAD - term.phase) < 1e-4 &&
                       std::ranges::equal(term.multipliers, std::span(row).subspan(3, 19), {}, {}, DataFile::Number);
            };
            EXPECT_TRUE(std::ranges::any_of(rows, matches)) << table.moon << " " << term.amplitude;
            ++count;
        }
    }
    // The loop shows that each term has a row. Equal counts then show that no row is left without
    // a term, as long as no two terms share one.
    EXPECT_EQ(count, rows.size());
}

TEST(Catalogue, SpinAxesPointAtTheIauPoles) {
    const std::tuple<const char*, double, double> poles[] = {
        {"Mercury", 281.010, 61.416}, {"Venus", 272.76, 67.16},     {"Earth", 0, 90},
        {"Mars", 317.681, 52.887},    {"Jupiter", 268.057, 64.495}, {"Saturn", 40.589, 83.537},
        {"Uranus", 257.311, -15.175}, {"Neptune", 299.334, 42.950},
    };
    for (const auto& [body, ra, dec] : poles) {
        const Vector3D pole =
            J2000EquatorFrame().ToScene(SphericalToTheoryAxes(ra * DEG_TO_RAD, dec * DEG_TO_RAD, 1), J2000);
        // J2000 and 36525 days, a Julian century, to either side. The pole stays that of J2000, so
        // the limit of one degree has to take in any drift of the axis.
        for (const double jd : {2415020.0, J2000, 2488070.0}) {
            const double degrees = DegreesBetween(LocalRotation(*FindBodyMath(body), jd) * Vector3D::Up(), pole);
            // Either end of the axis will do: 179.5 degrees counts as 0.5.
            EXPECT_LT(std::min(degrees, 180 - degrees), 1) << body;
        }
    }
}

/// Where on `body` its parent stands overhead.
MathEx::LonLat BelowParent(const IBodyMath& body, double jd) {
    // The negated position points from the body to its parent, and the inverse rotation brings
    // that direction into the body's own axes.
    return MathEx::DecartToLonLatDeg(LocalRotation(body, jd).Inverse() * -body.GetPosition(jd));
}

TEST(Catalogue, TheSunStandsOverGreenwichAtNoonAndMovesWest) {
    // Whole Julian dates fall at noon; this one is 20 June 2024. The Sun is then about 0.4 degrees
    // off the mean noon, which the tolerance of 1.5 covers.
    constexpr double juneSolsticeNoon = 2460482;
    EXPECT_NEAR(BelowParent(*PrimaryPlanets::earth, juneSolsticeNoon).lon, 0, 1.5);
    EXPECT_NEAR(BelowParent(*PrimaryPlanets::earth, juneSolsticeNoon).lat, 23.44, 0.05);
    // A quarter of a day later the Sun has gone 90 degrees west, and west is negative.
    EXPECT_NEAR(BelowParent(*PrimaryPlanets::earth, juneSolsticeNoon + 0.25).lon, -90, 1.5);
}

TEST(Catalogue, LockedMoonsKeepOneFaceToTheirPlanet) {
    for (const char* moon :
         {"Moon", "Phobos", "Deimos", "Io", "Europa", "Ganymede", "Callisto", "Mimas", "Enceladus", "Tethys", "Dione",
          "Rhea", "Titan", "Iapetus", "Miranda", "Ariel", "Umbriel", "Titania", "Oberon"}) {
        // Eight dates over nearly 24 years.
        for (double jd = J2000; jd < J2000 + 9000; jd += 1234.5) {
            // The parent should hang near longitude 0, latitude 0; the limit leaves room for
            // libration and for tilted orbits.
            const auto [lon, lat] = BelowParent(*FindBodyMath(moon), jd);
            // The pole of Tethys has the sign of one term opposite to the IAU's, which makes its face swing.
            EXPECT_LT(std::hypot(lon, lat), std::string_view(moon) == "Tethys" ? 25 : 14) << moon << " " << jd;
        }
    }
}

TEST(Catalogue, EveryEntryStaysWithinItsSizeAtAnyDate) {
    using Planets = PrimaryPlanets;
    for (const CatalogueEntry entry :
         {Planets::sun,          Planets::mercury,     Planets::earth,   Planets::moon,         Planets::neptune,
          Planets::pluto,        PlutoSystem::pluto,   JupiterMoons::io, SaturnMoons::hyperion, SaturnMoons::iapetus,
          NeptuneMoons::larissa, NeptuneMoons::nereid, Dwarfs::Ceres,    Dwarfs::Makemake,      Dwarfs::Haumea,
          Dwarfs::Sedna,         Dwarfs::Eris,         Dwarfs::Eros,     Comets::HaleBopp,      Comets::Halley,
          Comets::Borrelly,      Comets::IkeyaZhang}) {
        // An assertion, because the loop below dereferences the entry.
        ASSERT_NE(entry(), nullptr) << entry.objectName;
        // From 4713 BC to about AD 10000. The comparisons of size and length also fail on NaN, so
        // a theory that breaks down far from its epoch shows up here.
        for (double jd = 0; jd < 5.4e6; jd += 123456.7) {
            EXPECT_TRUE(entry->Validate(jd));
            EXPECT_LE(entry->GetPosition(jd).Magnitude(), entry->OrbitSize(jd) * 1.02) << entry.objectName << " " << jd;
            EXPECT_NEAR((LocalRotation(*entry, jd) * Vector3D::Up()).Magnitude(), 1, 1e-9);
        }
    }
    // The period is in days, so 24 makes it hours.
    EXPECT_DOUBLE_EQ(Dwarfs::Ceres->RotationPeriod() * 24, 9.07417);
    EXPECT_LT(DegreesBetween(SmallSolarBodies::Ceres.GetBodyMath()->GetPosition(2457000),
                             Dwarfs::Ceres->GetPosition(2457000)),
              3);
}

TEST(EphemerisTool, AnswersInEclipticKilometresAndRefusesBadLines) {
    const Testing::TemporaryFolder folder;
    const auto run = [&folder](std::string_view input) {
        EXPECT_FALSE(Engine::Files::WriteAtomically(folder / "in", input));
        const std::string command = "cd '" + folder.Path().string() + "' && '" +
                                    (Testing::BuildDir() / "bin/skyloom-ephemeris").string() + "' <in >out 2>err";
        // The result of std::system is a wait status, not the exit code; WEXITSTATUS takes the
        // code out of it.
        const int status = std::system(command.c_str());
        return WEXITSTATUS(status);
    };
    ASSERT_EQ(run("Earth 2451545\n"), 0);
    const std::string output = DataFile::Read(folder / "out");
    const auto fields = Engine::Strings::Split(output, ' ');
    const auto field = [&fields](size_t i) { return DataFile::Number(fields.at(i)); };
    EXPECT_TRUE(Near({field(0), field(1), field(2)}, {-26498958, 144697331, -411}, 2));
    // The sine and cosine of 23.44 degrees, Earth's tilt: the last three fields are its pole as a
    // unit vector.
    EXPECT_TRUE(Near({field(3), field(4), field(5)}, {0, 0.39778, 0.91748}, 1e-4));
    // An unknown body, a missing date, a word for a date, a NaN, which number parsers may accept,
    // and a field too many.
    for (const char* line : {"Vulcan 2451545", "Earth", "Earth soon", "Earth nan", "Earth 1 2"}) {
        EXPECT_EQ(run(line), 1) << line;
        EXPECT_NE(DataFile::Read(folder / "err"), "");
    }
}

TEST(RiseSet, FindsCrossingsAndExtremes) {
    using namespace RiseSetCalculator;
    constexpr double rise = J2000 + 0.3137;
    // A sine with a period of one day: it crosses zero upwards at the rise, peaks a quarter of a
    // day later and sets after half a day.
    const auto altitude = [](double jd) { return std::sin(TWO_PI * (jd - rise)); };
    EXPECT_NEAR(RiseTime(J2000, altitude, 0), rise, 1.0 / 25600);
    // The window also holds an earlier set, at J2000 - 0.1863, which must be passed over for the
    // one after the rise.
    EXPECT_NEAR(SetAfterRiseTime(J2000 - 0.5, J2000 + 1, 0, altitude, 0), rise + 0.5, 1.0 / 25600);
    EXPECT_NEAR(MaximalRiseTime(J2000, altitude), rise + 0.25, 2e-5);
    EXPECT_NEAR(TransitTime(0, 1, 100, [](double jd) { return 360 * jd; }), 100.0 / 360, 2e-5);
    // The offset is added to the altitude: with 2 the sum stays above zero and with -2 below it,
    // so nothing crosses and the answer is 0.
    EXPECT_EQ(RiseTime(J2000, altitude, 2), 0);
    EXPECT_EQ(RiseTime(J2000, altitude, -2), 0);
    // Above the horizon for three minutes only.
    EXPECT_NEAR(RiseTime(J2000, altitude, -std::cos(TWO_PI * 0.001)), rise + 0.249, 1e-4);
}

TEST(RiseSet, EndsOnTinyAndBrokenWindows) {
    using namespace RiseSetCalculator;
    const auto altitude = [](double jd) { return jd - J2000; };
    // Doubles near J2000 lie about 4.7e-10 apart, so this window holds only some 43 of them, and
    // the search must still end.
    EXPECT_NEAR(RiseTime(J2000 - 1e-8, J2000 + 1e-8, altitude, 0), J2000, 1e-8);
    // Empty, reversed, NaN and endless windows give 0; a NaN offset throws instead.
    for (const double end : {J2000, J2000 - 1, double(NAN), double(INFINITY)})
        EXPECT_EQ(RiseTime(J2000, end, altitude, 0), 0);
    EXPECT_THROW(RiseTime(J2000, altitude, NAN), std::domain_error);
}

} // namespace
} // namespace Orvane::Astronomy
