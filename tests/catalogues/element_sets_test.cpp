/*
 * Checks the packaged two-line element sets of satellites, first as text and then as orbits.
 * PackagedSets reads the lines from the JSON document, and Number and Epoch cut values from their
 * fixed columns. The last test instead hands the same document to the app's own reader and
 * propagates the result.
 */
#include "astronomy/bodies/satellites/tle_orbits.h"
#include "catalogues/catalogue_files.h"
#include "engine/base/strings.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

namespace {

namespace chrono = std::chrono;

struct Lines {
    std::string first, second;
};

std::map<std::string, Lines> PackagedSets() {
    const auto document = nlohmann::json::parse(Testing::PackagedText("resources/SatellitesCouch.json"));
    std::map<std::string, Lines> sets;
    for (const auto& row : document.at("rows")) {
        const Lines lines{row.at("doc").at("tle1"), row.at("doc").at("tle2")};
        // Keyed by the catalogue number in characters 2 to 6, counted from 0. A second set with
        // the same number would replace the first.
        sets[lines.first.substr(2, 5)] = lines;
    }
    return sets;
}

double Number(std::string_view line, std::size_t column, std::size_t width) {
    return Engine::Strings::Parse<double>(line.substr(column, width)).value();
}

/// Days since noon of 1 January 2000.
double Epoch(const Lines& lines) {
    // The year has two digits and is taken as 20xx. Days of the year count from 1, so noon of 1
    // January is day 1.5; subtracting that makes the epoch of 2000 come out as 0.
    const chrono::sys_days newYear = chrono::year(2000 + int(Number(lines.first, 18, 2))) / 1 / 1;
    return double((newYear - chrono::sys_days(chrono::year(2000) / 1 / 1)).count()) + Number(lines.first, 20, 12) - 1.5;
}

TEST(PackagedElementSets, AreWellFormedAndFreeOfDrag) {
    using testing::Key;
    const auto sets = PackagedSets();
    // ElementsAre wants exactly these keys in the sorted order of the map, so an added satellite
    // fails as well as a missing one.
    EXPECT_THAT(sets, testing::ElementsAre(Key("10967"), Key("15354"), Key("20580"), Key("25544"), Key("27386"),
                                           Key("27424"), Key("28773"), Key("28931"), Key("33504")));
    for (const auto& [number, lines] : sets) {
        // These columns hold the two derivatives of the mean motion and the drag term.
        EXPECT_EQ(lines.first.substr(33, 28), " .00000000  00000-0  00000-0");
        for (const std::string& line : {lines.first, lines.second}) {
            ASSERT_EQ(line.size(), 69u);
            int sum = 0;
            // The checksum is the digit sum modulo 10, with a minus sign counting as 1 and other
            // characters as 0. The last character is the checksum itself and stays out of the sum.
            for (const char character : Engine::Strings::ReplaceAll(line.substr(0, 68), "-", "1"))
                sum += std::isdigit(character) ? character - '0' : 0;
            EXPECT_EQ(line.back() - '0', sum % 10) << line;
        }
    }
}

TEST(PackagedElementSets, ASunSynchronousOrbitKeepsItsLocalTime) {
    // Aqua crosses the equator northward at 13:36 mean solar time. Its node drifts from that by a few minutes a year.
    const Lines aqua = PackagedSets().at("27424");
    const double yearsMoved = (Epoch(aqua) - 8088) / 365.25;
    EXPECT_GT(yearsMoved, 1);
    const double meanSun = 280.46 + 0.9856474 * Epoch(aqua);
    // The node's angle from the mean Sun, brought into ±180 degrees, at 15 degrees an hour: 24
    // degrees is 1.6 hours after noon, or 13:36.
    const double hoursAfterNoon = std::remainder(Number(aqua.second, 17, 8) - meanSun, 360) / 15;
    EXPECT_NEAR(hoursAfterNoon, 1.6, 0.15 * yearsMoved);
}

TEST(PackagedElementSets, StayInOrbitForAYearEitherWay) {
    using namespace Orvane::Astronomy;
    const auto orbits =
        TleOrbits::GetDefaultOrbits({}, Testing::PackagedText("resources/SatellitesCouch.json")).value();
    EXPECT_EQ(orbits.size(), 9u);
    for (const auto& [key, orbit] : orbits) {
        // Propagate takes minutes from the epoch of the set, hence 1440 to a day.
        for (const double days : {-365, 0, 365})
            EXPECT_EQ(orbit.Propagate(days * 1440).error, SatelliteOrbit::Error::None) << key;
    }
}

} // namespace
