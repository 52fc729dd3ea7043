/*
 * Reads the fixed columns of a two-line element set into radians and minutes. Parse checks the
 * shape of both lines first, since ReadFields cuts out columns without looking at the length, and
 * then checks the ranges of the values that the orbit model divides by or dates from. Malformed
 * input gives an empty result, not an exception.
 */
#include "astronomy/theories/sgp4/element_set.h"

#include "astronomy/theories/data_file.h"
#include "astronomy/theories/theory_math.h"
#include "engine/base/strings.h"

namespace Orvane::Astronomy {
namespace {

using DataFile::NumberAt;

/// Without the checksum, which hand-edited sets get wrong and the model does not need.
constexpr size_t LINE_LENGTH = 68;

/// Digits that have an implied "0." before them.
double Fraction(std::string_view digits) {
    // Blanks count as zeros, so "12 4567" is read as 0.1204567.
    return DataFile::Number("0." + Engine::Strings::ReplaceAll(digits, " ", "0"));
}

/// "-12345-6" is -0.12345e-6.
double PackedNumber(std::string_view field) {
    const double sign = field.front() == '-' ? -1 : 1;
    return sign * Fraction(field.substr(1, 5)) * std::pow(10.0, NumberAt(field, 6, 2));
}

ElementSet ReadFields(std::string_view name, std::string_view line1, std::string_view line2) {
    ElementSet set{std::string(name), std::string(line1), std::string(line2), std::string(line1.substr(2, 5))};
    // The first satellite flew in 1957.
    const int shortYear = int(NumberAt(line1, 18, 2));
    // Days of the year count from 1, so 1.5 is noon on 1 January and one day comes off. Short
    // years 57 to 99 become 1957 to 1999, and 0 to 56 become 2000 to 2056.
    set.epoch = AstroConstants::YearToJD(shortYear + (shortYear < 57 ? 2000 : 1900)) + (NumberAt(line1, 20, 12) - 1);
    set.drag = PackedNumber(line1.substr(53, 8));
    set.inclination = NumberAt(line2, 8, 8) * DEG_TO_RAD;
    set.ascendingNode = NumberAt(line2, 17, 8) * DEG_TO_RAD;
    set.eccentricity = Fraction(line2.substr(26, 7));
    set.argOfPerigee = NumberAt(line2, 34, 8) * DEG_TO_RAD;
    set.meanAnomaly = NumberAt(line2, 43, 8) * DEG_TO_RAD;
    // From revolutions per day: 15 becomes about 0.06545 radians per minute.
    set.meanMotion = NumberAt(line2, 52, 11) * TWO_PI / 1440;
    return set;
}

} // namespace

std::optional<ElementSet> ElementSet::Parse(std::string_view name, std::string_view line1, std::string_view line2) {
    line1 = Engine::Strings::Trim(line1);
    line2 = Engine::Strings::Trim(line2);
    // The satellite numbers are compared as text, so "00005" and "    5" do not match.
    if (line1.size() < LINE_LENGTH || line2.size() < LINE_LENGTH || !line1.starts_with("1 ") ||
        !line2.starts_with("2 ") || line1.substr(2, 5) != line2.substr(2, 5))
        return std::nullopt;
    try {
        ElementSet set = ReadFields(name, line1, line2);
        const double revolutionsPerDay = set.meanMotion * 1440 / TWO_PI;
        const bool datedSanely =
            set.epoch > AstroConstants::YearToJD(1956) && set.epoch < AstroConstants::YearToJD(2058);
        // The comparisons are phrased so that a NaN fails them. The lower limit on the motion
        // keeps out 0, for which the semi-major axis would be infinite.
        if (datedSanely && set.eccentricity < 1 && revolutionsPerDay >= 1e-8 && revolutionsPerDay < 100)
            return set;
        return std::nullopt;
    } catch (const DataError&) {
        return std::nullopt;
    }
}

} // namespace Orvane::Astronomy
