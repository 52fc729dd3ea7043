// A body is drawn at the size, and turns at the rate, that its page gives.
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
#include <regex>

namespace {

namespace Strings = Engine::Strings;
using namespace Orvane;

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
    const std::string plain = Strings::ReplaceAll(figure, ",", "");
    static const std::regex number(R"(\d+(\.\d+)?)");
    for (auto match = std::sregex_iterator(plain.begin(), plain.end(), number); match != std::sregex_iterator();
         ++match)
        numbers.push_back(std::stod(match->str()));
    return numbers;
}

/// Days, from "15.8 days", "About 23 h" or "10 h 34 min".
double DaysOf(const std::string& figure) {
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
        ASSERT_TRUE(diameter != Figures().end() || axes != Figures().end());
        const std::vector<double> numbers = NumbersOf((diameter != Figures().end() ? diameter : axes)->second);
        ASSERT_FALSE(numbers.empty());
        const double written =
            numbers.size() == 3 ? std::cbrt(numbers[0] * numbers[1] * numbers[2]) / 2 : numbers[0] / 2;
        EXPECT_NEAR(DrawnKilometres(body), written, 0.03 * written);
    }
}

TEST(DrawnFigures, BodiesTurnAsTheirPagesSay) {
    for (const std::string body : {"Saturn", "Makemake", "Eris", "Ceres", "Pluto", "Sedna", "Sun"}) {
        SCOPED_TRACE(body);
        const auto figure = Figures().find("ROTATION_PERIOD_TAG_VALUE_" + body);
        ASSERT_NE(figure, Figures().end());
        const double written = DaysOf(figure->second);
        ASSERT_GT(written, 0) << figure->second;
        // The figures are rounded: to the minute, the hour, or a tenth of a day.
        EXPECT_NEAR(std::abs(Astronomy::FindBodyMath(body)->RotationPeriod()), written, 0.02 * written)
            << figure->second;
    }
}

} // namespace
