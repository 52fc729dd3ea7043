// A body is drawn at the size, and turns at the rate, that its page gives; and the figures of a page agree with one
// another.
#include "astronomy/astro_constants.h"
#include "astronomy/bodies/catalogue.h"
#include "catalogues/catalogue_files.h"
#include "core/localization/string_list.h"
#include "engine/base/strings.h"
#include "scene/bodies/building/planet_loader.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <regex>

namespace {

namespace Strings = Engine::Strings;
using namespace Orvane;

// The table is built at the first call and the same map is returned from then on. The tests depend
// on this when they compare an iterator from one call of Figures() with the end() of another.
const std::map<std::string, std::string>& Figures() {
    static const auto table = [] {
        std::map<std::string, std::string> figures;
        for (const auto& [key, value] :
             StringList::Read(Testing::PackagedText("streaming/Localization/en_info.strings")))
            figures[key] = value;
        return figures;
    }();
    return table;
}

/// The numbers of a figure such as "About 1,430 km" or "216 × 204 × 168 km", in the order written.
std::vector<double> NumbersOf(const std::string& figure) {
    std::vector<double> numbers;
    // Without the commas "1,430" is read as 1430; with them it would give two numbers, 1 and 430.
    const std::string plain = Strings::ReplaceAll(figure, ",", "");
    static const std::regex number(R"(\d+(\.\d+)?)");
    for (auto match = std::sregex_iterator(plain.begin(), plain.end(), number); match != std::sregex_iterator();
         ++match)
        numbers.push_back(std::stod(match->str()));
    return numbers;
}

/// Days, from "15.8 days", "About 23 h" or "10 h 34 min".
double DaysOf(const std::string& figure) {
    // Each number with its unit is one term, and the terms are added up. "10 h 34 min" gives 10 /
    // 24 + 34 / 1440, about 0.440 days. A text without such a term gives 0, which the caller has
    // to reject.
    static const std::regex term(R"((\d+(?:\.\d+)?)\s*(days|h|min))");
    double days = 0;
    for (auto match = std::sregex_iterator(figure.begin(), figure.end(), term); match != std::sregex_iterator();
         ++match) {
        const double value = std::stod((*match)[1].str());
        const std::string unit = (*match)[2].str();
        days += unit == "days" ? value : unit == "h" ? value / 24 : value / 1440;
    }
    return days;
}

// The described radius is in Earth radii. An unknown body gives 0, which then fails the comparison
// with its page.
double DrawnKilometres(const std::string& body) {
    const auto description = Skyloom::PlanetLoader::DescribeBody(body);
    return description ? description->first.radius * Astronomy::AstroConstants::EARTH_RADIUS_KM : 0;
}

TEST(DrawnFigures, BodiesAreAsLargeAsTheirPagesSay) {
    // Larissa's page gives its three axes; the drawn radius is their mean.
    for (const std::string body : {"Triton", "Larissa", "Proteus", "Nereid", "Sedna", "Makemake", "Ceres", "Pluto",
                                   "Europa", "Eris", "Ganymede"}) {
        SCOPED_TRACE(body);
        const auto diameter = Figures().find("DIAMETER_TAG_VALUE_" + body);
        const auto axes = Figures().find("DIMENSIONS_TAG_VALUE_" + body);
        // One of the two figures is enough. The diameter is preferred below, and the axes are used
        // only when there is none.
        ASSERT_TRUE(diameter != Figures().end() || axes != Figures().end());
        const std::vector<double> numbers = NumbersOf((diameter != Figures().end() ? diameter : axes)->second);
        ASSERT_FALSE(numbers.empty());
        // Three numbers are taken as axes, and their geometric mean is the diameter of a sphere of
        // equal volume: 216 × 204 × 168 gives about 194.9, a radius of 97.4 km. With any other
        // count the first number is the diameter.
        const double written =
            numbers.size() == 3 ? std::cbrt(numbers[0] * numbers[1] * numbers[2]) / 2 : numbers[0] / 2;
        // The tolerance is relative, so a radius of 97.4 km may be off by about 2.9 km.
        EXPECT_NEAR(DrawnKilometres(body), written, 0.03 * written);
    }
}

TEST(DrawnFigures, BodiesTurnAsTheirPagesSay) {
    for (const std::string body : {"Saturn", "Makemake", "Eris", "Ceres", "Pluto", "Sedna", "Sun"}) {
        SCOPED_TRACE(body);
        const auto figure = Figures().find("ROTATION_PERIOD_TAG_VALUE_" + body);
        ASSERT_NE(figure, Figures().end());
        const double written = DaysOf(figure->second);
        // A figure that could not be read would be 0 and make the tolerance below 0 as well. The
        // sign of the computed period is dropped there, as the page gives only a length of time.
        // For 10 h 34 min the two percent allow nearly 13 minutes.
        ASSERT_GT(written, 0) << figure->second;
        // The figures are rounded: to the minute, the hour, or a tenth of a day.
        EXPECT_NEAR(std::abs(Astronomy::FindBodyMath(body)->RotationPeriod()), written, 0.02 * written)
            << figure->second;
    }
}

/// Kilograms, from "1.30 × 10²² kg".
std::optional<double> KilogramsOf(const std::string& figure) {
    // The superscripts are alternatives and not a bracketed class, because each takes two or three
    // bytes in UTF-8 and a class of std::regex matches a single char.
    static const std::regex mass(R"(([\d.]+) × 10((?:⁻|⁰|¹|²|³|⁴|⁵|⁶|⁷|⁸|⁹)+) kg)");
    std::smatch match;
    if (!std::regex_search(figure, match, mass))
        return std::nullopt;
    std::string exponent = match[2].str();
    // Replaces each superscript by its plain character so that stoi can read the exponent: "²²"
    // becomes "22", and "1.30 × 10²² kg" comes out as 1.3e22.
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{{"⁻", "-"},
                                                                                             {"⁰", "0"},
                                                                                             {"¹", "1"},
                                                                                             {"²", "2"},
                                                                                             {"³", "3"},
                                                                                             {"⁴", "4"},
                                                                                             {"⁵", "5"},
                                                                                             {"⁶", "6"},
                                                                                             {"⁷", "7"},
                                                                                             {"⁸", "8"},
                                                                                             {"⁹", "9"}})
        exponent = Strings::ReplaceAll(exponent, from, to);
    return std::stod(match[1].str()) * std::pow(10.0, std::stoi(exponent));
}

/// Half a unit of the last digit written, as "0.62" is anything from 0.615 to 0.625.
double RoundingOf(const std::string& figure) {
    static const std::regex number(R"(\d+(?:\.(\d+))?)");
    std::smatch match;
    // Without a number there is no rounding to allow for, and only the relative part of a caller's
    // tolerance remains.
    if (!std::regex_search(figure, match, number))
        return 0;
    // The group holds the digits after the point and has length 0 when there are none: "0.62"
    // gives 0.005 and "210" gives 0.5.
    return 0.5 * std::pow(10.0, -double(match[1].length()));
}

TEST(PageFigures, DensityAndGravityFollowFromTheMassAndTheDiameter) {
    constexpr double G = 6.674e-11, PI = 3.14159265358979;
    // Bodies that lack one of the figures are passed over, so the count at the end makes sure that
    // the loop compared more than a few.
    int checked = 0;
    for (const auto& [key, density] : Figures()) {
        if (!key.starts_with("DENSITY_TAG_VALUE_"))
            continue;
        // What follows the prefix is the body's name, and the keys of its other figures end in the
        // same name.
        const std::string body = key.substr(std::string_view("DENSITY_TAG_VALUE_").size());
        const auto mass = Figures().find("MASS_TAG_VALUE_" + body);
        const auto diameter = Figures().find("DIAMETER_TAG_VALUE_" + body);
        const auto gravity = Figures().find("GRAVITY_TAG_VALUE_" + body);
        // The giants give their equatorial width, which no mean density follows from.
        if (mass == Figures().end() || diameter == Figures().end() || gravity == Figures().end())
            continue;
        SCOPED_TRACE(body);
        const std::optional<double> kilograms = KilogramsOf(mass->second);
        ASSERT_TRUE(kilograms) << mass->second;
        // Half the diameter, from kilometres to metres: this is the radius, used for both the
        // volume and the gravity.
        const double metres = NumbersOf(diameter->second).at(0) * 1000 / 2;
        // Kilograms become grams and metres become centimetres. A mass of 5.97e24 kg and a
        // diameter of 12,742 km give about 5.51 g/cm³, and below a gravity of about 9.82 m/s².
        const double gramsPerCm3 = *kilograms * 1000 / (4 * PI / 3 * std::pow(metres * 100, 3));
        const double written = NumbersOf(density).at(0), writtenGravity = NumbersOf(gravity->second).at(0);
        // The written figure may be off by its own rounding, and another percent covers the
        // rounding of mass and diameter. A density of 0.62 may thus differ by 0.005 + 0.0062.
        EXPECT_NEAR(gramsPerCm3, written, RoundingOf(density) + 0.01 * written) << density;
        EXPECT_NEAR(G * *kilograms / (metres * metres), writtenGravity,
                    RoundingOf(gravity->second) + 0.01 * writtenGravity)
            << gravity->second;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    for (const char* body : {"Pluto", "Ceres", "Eris"})
        EXPECT_TRUE(Figures().contains(std::string("DENSITY_TAG_VALUE_") + body)) << body << ", as Charon";
}

TEST(PageFigures, ADistanceFromTheSunIsInKilometresAndAstronomicalUnitsThatAgree) {
    constexpr double MILLION_KM_PER_AU = 149.5979;
    // Covers the whole figure, as in "About 149.6 million km (1.00 AU)". Figures that do not
    // mention AU are skipped, but one that does must have exactly this form or the test stops.
    static const std::regex distance(R"(^(?:About )?([\d,.]+) million km \(([\d.]+) AU\)$)");
    int checked = 0;
    for (const auto& [key, figure] : Figures()) {
        if (!key.starts_with("AVERAGE_DISTANCE_FROM_PARENT_TAG_VALUE_") || figure.find("AU") == std::string::npos)
            continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(figure, match, distance)) << key << " = " << figure;
        const double km = std::stod(Strings::ReplaceAll(match[1].str(), ",", "")), au = std::stod(match[2].str());
        // The tolerance is made up in astronomical units and then converted. For 5.2 AU it is 0.05
        // + 0.026 = 0.076 AU, about 11.4 million km on an expected 777.9 million.
        EXPECT_NEAR(km, au * MILLION_KM_PER_AU, (RoundingOf(match[2].str()) + 0.005 * au) * MILLION_KM_PER_AU)
            << key << " = " << figure;
        ++checked;
    }
    // Fails when keys or wording change so that the loop skips nearly everything.
    EXPECT_GT(checked, 12);
}

} // namespace
