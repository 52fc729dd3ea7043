/*
 * Tests satellite propagation against published results, then the two kinds of satellite body,
 * then the reading of the JSON documents that carry element sets. Cases are derived from the lines
 * ISS_1 and ISS_2 by replacing text: Iss changes the day or the drag, while IssRow and Document
 * wrap the lines in JSON. The document tests hold IsUsableDocument, which only judges, and
 * OrbitsFromCouchDirect, which reads, to the same verdict on good, odd and damaged input. Two of
 * them also count allocations on huge documents, and the last covers the choice between cached and
 * packaged satellites.
 */
#include "astronomy/bodies/reference_frame.h"
#include "astronomy/bodies/satellites/artificial_satellite_object_math.h"
#include "astronomy/bodies/satellites/satellite_body_math.h"
#include "astronomy/bodies/satellites/tle_orbits.h"
#include "astronomy/helpers.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "support/allocations/allocations.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <sstream>

namespace Orvane::Astronomy {
namespace {

using namespace TleOrbits;
using Engine::Strings::Lines;
using Engine::Strings::ReplaceAll;

constexpr const char* ISS_1 = "1 25544U 98067A   22053.88147859  .00006978  00000-0  13056-3 0  9990";
constexpr const char* ISS_2 = "2 25544  51.6413 182.6542 0005405 155.4563 353.8725 15.49902234327456";

// A replacement has to be as long as what it replaces, since the fields of these lines stand in
// fixed columns. The checksum in the last column is not worked out again, so these sets rely on
// its not being enforced.
SatelliteOrbit Iss(const char* day = "22053", const char* drag = "13056-3") {
    return SatelliteOrbit::FromLines("ISS", ReplaceAll(ReplaceAll(ISS_1, "22053", day), "13056-3", drag), ISS_2)
        .value();
}

/// The published verification cases, from Debian's python3-sgp4.
class Sgp4Verification : public testing::Test {
protected:
    // The skip returns before anything is read, and googletest then leaves out the test's body
    // too.
    void SetUp() override {
        if (!std::filesystem::exists(folder / "tcppver.out"))
            GTEST_SKIP() << "python3-sgp4 is not installed";
        const std::string text = DataFile::Read(folder / "SGP4-VER.TLE");
        const auto lines = Lines(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            // A first line is followed by its second; other lines are passed over. The number
            // becomes an int, so leading zeros do not matter when the results are matched to it,
            // and emplace keeps the first set of a repeated number.
            if (lines[i].starts_with("1 ")) {
                const SatelliteOrbit orbit = SatelliteOrbit::FromLines("", lines[i], lines[i + 1]).value();
                orbits.emplace(std::stoi(orbit.Elements().noradId), orbit);
            }
        }
    }

    std::filesystem::path folder = "/usr/lib/python3/dist-packages/sgp4";
    std::map<int, SatelliteOrbit> orbits;
};

TEST_F(Sgp4Verification, MatchesEveryPositionWithinAMetre) {
    const std::string text = DataFile::Read(folder / "tcppver.out");
    int satellite = 0;
    int count = 0;
    double worst = 0;
    for (const std::string_view line : Lines(text)) {
        std::istringstream fields{std::string(line)};
        // A header such as "5 xx" names the satellite for the lines up to the next header.
        if (line.find("xx") != std::string_view::npos) {
            fields >> satellite;
            continue;
        }
        // Minutes since the epoch, then the position in kilometres. The rest of the line stays
        // unread, and a line without these four numbers is passed over.
        double minutes = 0;
        Vector3D expected;
        // The one line of 33334 repeats the previous satellite's, since that set fails at once.
        if (!(fields >> minutes >> expected.x >> expected.y >> expected.z) || satellite == 33334)
            continue;
        const auto [position, error] = orbits.at(satellite).Propagate(minutes);
        ASSERT_EQ(error, SatelliteOrbit::Error::None) << satellite << " at " << minutes;
        EXPECT_TRUE(Near(position, expected, 0.001)) << satellite << " at " << minutes;
        worst = std::max(worst, Vector3D::Distance(position, expected));
        ++count;
    }
    // Guards against passing on nothing, should the results stop being parsed.
    EXPECT_GT(count, 600);
    // From kilometres to millimetres.
    RecordProperty("worst_millimetres", std::to_string(worst * 1e6));
}

TEST_F(Sgp4Verification, FailsWhereAndAsPublished) {
    // Satellite, minutes since the epoch and published error code. The codes are compared as
    // numbers, so the values of the Error enumerators must not be rearranged.
    const std::tuple<int, double, int> failures[] = {{22312, 494.2028672, 1}, {28350, 1560, 1}, {28872, 55, 6},
                                                     {29141, 440, 6},         {33333, 25, 4},   {33334, 0, 3},
                                                     {20413, 1844345, 6}};
    for (const auto& [satellite, minutes, code] : failures)
        EXPECT_EQ(int(orbits.at(satellite).Propagate(minutes).error), code) << satellite;
    // A time far beyond any calendar gets an error of its own instead of a position.
    EXPECT_EQ(orbits.at(28626).Propagate(1e300).error, SatelliteOrbit::Error::Date);
}

TEST(ElementSet, RefusesMalformedLines) {
    // Day 53.88147859 of 2022, counted from 2459579.5, which is day 0 of that year.
    EXPECT_NEAR(Iss().Epoch(), 2459633.38147859, 1e-8);
    // In turn: two lines for different satellites, a wrong line number, a letter in the
    // inclination, no mean motion, and a line cut short. The zero is padded with a space to keep
    // the columns in place.
    const std::pair<const char*, const char*> damage[] = {{"2 25544", "2 25545"},
                                                          {"2 25544", "1 25544"},
                                                          {"51.6413", "5x.6413"},
                                                          {"15.49902234", " 0.00000000"},
                                                          {"327456", ""}};
    for (const auto& [from, to] : damage)
        EXPECT_FALSE(ElementSet::Parse("", ISS_1, ReplaceAll(ISS_2, from, to))) << to;
    EXPECT_FALSE(ElementSet::Parse("", "", ""));
}

TEST(ArtificialSatellite, CirclesClearOfTheAtmosphereForAYearEitherWay) {
    const ArtificialSatelliteObjectMath iss(Iss());
    const double epoch = Iss().Epoch();
    const Vector3D now = iss.GetPosition(epoch);
    const Vector3D south = J2000EquatorFrame().ToScene(Vector3D::Down(), epoch);
    // The cross product of two places 86 seconds apart is the normal of the orbit. The scene's
    // mirrored axes reverse its sense, so its angle from south, not north, is the inclination.
    EXPECT_NEAR(DegreesBetween(Vector3D::Cross(now, iss.GetPosition(epoch + 0.001)), south), 51.64, 0.1);
    // The station's true height of some 420 km would give about 1.066 Earth radii; the scene's
    // orbit is wider.
    EXPECT_NEAR(now.Magnitude(), 1.08, 1e-6);
    // The size is the whole width of the orbit, twice 1.08.
    EXPECT_NEAR(iss.OrbitSize(epoch), 2.16, 0.01);
    // 1440 minutes over the 15.499 turns a day of the second line.
    EXPECT_NEAR(iss.OrbitPeriod(epoch) * 1440, 92.9, 0.1);
    // Beyond a year the date is held at the limit, hence the tolerance of 0. Validate still
    // refuses such dates, as the next check shows for the past.
    EXPECT_TRUE(Near(iss.GetPosition(epoch + 1000), iss.GetPosition(epoch + 365), 0));
    EXPECT_FALSE(iss.Validate(epoch - 366));
    EXPECT_THROW(iss.GetSpin(epoch), std::logic_error);
}

TEST(ArtificialSatellite, UsesTheNewestSetFromBeforeTheDate) {
    const SatelliteOrbit early = Iss("22060"), late = Iss("22070");
    ArtificialSatelliteObjectMath iss(Iss());
    // Given newest first, so the order of the argument must not matter.
    iss.AddTles(std::vector{late, early});
    EXPECT_EQ(iss.MinValidDate(), early.Epoch());
    // At the very epoch of the late set the early one still applies; the late one has taken over
    // by a day after.
    EXPECT_TRUE(Near(iss.GetPosition(late.Epoch()), ArtificialSatelliteObjectMath(early).GetPosition(late.Epoch()), 0));
    EXPECT_TRUE(
        Near(iss.GetPosition(late.Epoch() + 1), ArtificialSatelliteObjectMath(late).GetPosition(late.Epoch() + 1), 0));
}

TEST(ArtificialSatellite, KeepsItsLastPositionAfterDecayAndSaysSoOnce) {
    int lines = 0;
    const Engine::Log::Listener listener([&lines](auto, auto) { ++lines; });
    // A drag term of 0.05 instead of 0.00013, which brings the satellite down within the dates
    // below.
    const ArtificialSatelliteObjectMath doomed(Iss("22053", "50000-1"));
    // This call comes first because the object remembers the last place it could work out, and
    // later failures must return exactly that.
    const Vector3D last = doomed.GetPosition(Iss().Epoch() + 1);
    for (const double days : {100, 200, 365})
        EXPECT_TRUE(Near(doomed.GetPosition(Iss().Epoch() + days), last, 0));
    // Three dates after the decay, but one line in the log.
    EXPECT_EQ(lines, 1);
}

TEST(SatelliteBodyMath, RepeatsAClosedOrbitAfterAYearAndKnowsItsGroundTrack) {
    const SatelliteBodyMath iss(Iss());
    const double cycle = Iss().Epoch() + 365;
    // Just before and just after the point where one turn joins the next, 500 turns on: a jump at
    // the seam would show on one side. The offset is about a millisecond, or some seven metres of
    // flight.
    for (const double offset : {-1e-8, 1e-8})
        EXPECT_TRUE(Near(iss.GetPosition(cycle + 500 * iss.OrbitPeriod(0) + offset), iss.Position(cycle), 1e-5));

    // The set puts it 149.3 degrees past a node at right ascension 182.7, at a sidereal time of 110.1.
    const auto [latitude, longitude, altitude] = iss.GetCoordGeo(Iss().Epoch());
    // The sine of the latitude is sin 51.64 times sin 149.3, about 0.40, which gives nearly 23.6
    // degrees.
    EXPECT_NEAR(latitude * RAD_TO_DEG, 23.7, 0.3);
    // Those 149.3 degrees along the orbit are 159.8 in right ascension; 159.8 + 182.7 - 110.1 is
    // 232.4, or -127.6.
    EXPECT_NEAR(longitude * RAD_TO_DEG, -127.7, 0.5);
    EXPECT_NEAR(altitude, 420, 10);
}

// The name is a bare JSON number, which the reading has to turn into text. Different numbers let a
// test tell which document a satellite came from.
std::string IssRow(int name = 7) {
    return fmt::format(R"({{"doc": {{"name": {}, "tle1": "{}", "tle2": "{}"}}}})", name, ISS_1, ISS_2);
}

std::string Document(const std::string& rows) {
    return R"({"rows": [)" + rows + "]}";
}

TEST(TleOrbits, OneBadRowMakesTheDocumentUnusable) {
    // A row that is not an object, or whose doc is not one, is passed over without spoiling the
    // rest.
    EXPECT_EQ(OrbitsFromCouchDirect(Document(IssRow() + R"(, 5, {"doc": "text"})"))->at("sat25544").Elements().name,
              "7");
    // No rows is a valid reading with an empty map, yet not a usable document.
    EXPECT_TRUE(OrbitsFromCouchDirect(Document(""))->empty());
    EXPECT_FALSE(IsUsableDocument(Document("")));
    // No rows member, an array at the root, no JSON at all, a row without a doc, the same
    // satellite twice, and a line that is null.
    for (const std::string& bad :
         {std::string("{}"), std::string("[]"), std::string("<html>"), Document(IssRow() + ", {}"),
          Document(IssRow() + "," + IssRow()), Document(R"({"doc": {"tle1": null}})")})
        EXPECT_FALSE(OrbitsFromCouchDirect(bad)) << bad;

    // The check of a download judges each as the reading does; the last of two members of a name counts.
    const std::string twice = IssRow() + "," + ReplaceAll(IssRow(), "25544", "20580");
    // The substr calls open up finished JSON to add a second member: skipping 8 characters and
    // dropping the last brace leaves the inner object of a row. A rows member counts only at the
    // root, and if there are two the last one decides, so 5 before the array is harmless and 5
    // after it is not.
    for (const auto& [document, usable] : std::vector<std::pair<std::string, bool>>{
             {Document(IssRow() + R"(, 5, [{}], {"doc": "text"}, {"doc": [1], "x": {"doc": 5}})"), true},
             {Document(twice), true},
             {Document(IssRow() + "," + IssRow()), false},
             {Document(IssRow() + ", {}"), false},
             {Document(R"({"doc": {"tle1": null}})"), false},
             {Document(R"({"doc": {"name": 1}, "doc": )" + IssRow().substr(8, IssRow().size() - 9) + "}"), true},
             {Document(IssRow()).substr(0, Document(IssRow()).size() - 1) + R"(, "rows": 5})", false},
             {R"({"rows": 5, )" + Document(IssRow()).substr(1), true},
             {R"({"x": {"rows": [)" + IssRow() + "]}}", false},
             {Document(""), false},
             {"[" + Document(IssRow()) + "]", false},
             {Document(IssRow()) + " x", false}})
        EXPECT_EQ(IsUsableDocument(document), usable) << document;
}

/// 32 KB of gzip decodes to 33.5 MB of empty rows, under the cap of the download: checking it keeps no tree.
TEST(TleOrbits, ADownloadOfManyEmptyRowsIsCheckedWithoutATree) {
    std::string document = R"({"apps":[],"current_ids":[],"rows":[)";
    while (document.size() < 33'554'300)
        document += "{},";
    document += "{}]}";
    long allocations = 0;
    bool usable = true;
    allocations = Testing::CountAllocations([&] { usable = IsUsableDocument(document); });
    EXPECT_FALSE(usable) << "no row has a doc";
    // The document has about 11 million rows, so even one allocation for each would go far past
    // this.
    EXPECT_LT(allocations, 1000);
}

/// The check lets through one good row among millions of empty arrays; reading it must keep no tree either.
TEST(TleOrbits, AUsableDownloadOfOneRowAmongManyEmptyOnesIsReadWithoutATree) {
    std::string document = R"({"rows":[)" + IssRow();
    while (document.size() < 33'554'300)
        document += ",[]";
    document += "]}";
    ASSERT_TRUE(IsUsableDocument(document));
    std::optional<OrbitMap> orbits;
    // The result is declared outside the lambda so that it can be examined once the counting is
    // over.
    const long allocations = Testing::CountAllocations([&] { orbits = OrbitsFromCouchDirect(document); });
    ASSERT_TRUE(orbits);
    EXPECT_EQ(orbits->size(), 1u);
    EXPECT_LT(allocations, 1000);
}

/// What is read is propagated as the scene would, and must give finite places or say why not.
void ExpectFiniteOrReported(const SatelliteOrbit& orbit) {
    // 5.3e5 minutes are 368 days, a little more than the year either way that the scene allows.
    for (const double minutes : {0.0, 1e3, -5.3e5, 5.3e5}) {
        const SatelliteOrbit::State state = orbit.Propagate(minutes);
        // An error is a fair answer here; only a success with a place that is not finite fails.
        if (state.error == SatelliteOrbit::Error::None) {
            ASSERT_TRUE(std::isfinite(state.position.Magnitude())) << orbit.Elements().name << " " << minutes;
        }
    }
}

TEST(TleOrbits, DamagedDocumentsAndLinesAreRefusedOrPropagateFinitely) {
    const auto bytes = Engine::Files::ReadBytes(Testing::DataDir() / "resources/SatellitesCouch.json").value();
    const std::string packaged(bytes.begin(), bytes.end());
    const OrbitMap valid = OrbitsFromCouchDirect(packaged).value();
    ASSERT_FALSE(valid.empty());
    Testing::Mutator mutate(41);
    int refused = 0;
    const int rounds = Testing::MutationRounds(400);
    for (int round = 0; round < rounds; ++round) {
        const std::string document = mutate(packaged);
        const auto orbits = OrbitsFromCouchDirect(document);
        // The download is checked as a stream, and must judge as the reading does.
        EXPECT_EQ(IsUsableDocument(document), orbits && !orbits->empty()) << round;
        refused += !orbits;
        // A refused document gives an empty map here, and the loop does nothing.
        for (const auto& [key, orbit] : orbits.value_or(OrbitMap()))
            ExpectFiniteOrReported(orbit);
        // The lines alone, as a cached satellite's saved view holds them.
        const auto& set = std::next(valid.begin(), std::ptrdiff_t(mutate.Below(valid.size())))->second.Elements();
        // Odd rounds damage the first line and even rounds the second, so the other line is always
        // intact.
        const std::string line1 = round % 2 ? mutate(set.line1) : set.line1;
        const std::string line2 = round % 2 ? set.line2 : mutate(set.line2);
        if (const auto orbit = SatelliteOrbit::FromLines(set.name, line1, line2))
            ExpectFiniteOrReported(*orbit);
        else
            ++refused;
    }
    // A round can add two refusals, one for the document and one for the lines. In 400 rounds more
    // than 200 of 800 are needed, which shows that the damage does reach the checks.
    EXPECT_GT(refused, rounds / 2);
}

TEST(TleOrbits, PrefersTheCacheButNeverLosesAPackagedSatellite) {
    // The packaged station is named 1 and the cached one 7, so the name tells which was taken.
    // Satellite 20580 is in the packaged document alone.
    const std::string packaged = Document(IssRow(1) + "," + ReplaceAll(IssRow(), "25544", "20580"));
    const Testing::TemporaryFolder folder;
    // The slash of a category becomes an underscore, so that it stays a single file name.
    const auto cache = GetCategoryPath(folder.Path(), "a/b");
    EXPECT_EQ(cache, folder / "satellites/a_b");

    // A good cache wins; an empty or a broken one falls back to the packaged set.
    const std::pair<std::string, const char*> cases[] = {{Document(IssRow()), "7"}, {Document(""), "1"}, {"{", "1"}};
    for (const auto& [cached, name] : cases) {
        ASSERT_FALSE(Engine::Files::WriteAtomically(cache, cached));
        const OrbitMap orbits = GetDefaultOrbits(cache, packaged).value();
        // Two even when the cache holds only the station: the packaged satellites are merged in,
        // not replaced.
        EXPECT_EQ(orbits.size(), 2u);
        EXPECT_EQ(orbits.at("sat25544").Elements().name, name);
    }
    // Has to come before the call that logs the error.
    Testing::ExpectError("Missing settings file for satellites");
    EXPECT_FALSE(GetDefaultOrbits(folder / "absent", std::nullopt));
}

} // namespace
} // namespace Orvane::Astronomy
