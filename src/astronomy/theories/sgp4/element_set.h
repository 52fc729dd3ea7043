/// A two-line element set: the mean elements of an Earth satellite, as the SGP4 model defines them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Astronomy {

struct ElementSet {
    /// None unless both lines are complete, name the same satellite and hold usable numbers.
    static std::optional<ElementSet> Parse(std::string_view name, std::string_view line1, std::string_view line2);

    std::string name, line1, line2;
    /// Columns 3 to 7 of line 1, as they stand.
    std::string noradId;
    /// A UTC Julian date.
    double epoch = 0;
    /// The drag term B*, per Earth radius.
    double drag = 0;
    double eccentricity = 0;
    /// Radians.
    double inclination = 0, ascendingNode = 0, argOfPerigee = 0, meanAnomaly = 0;
    /// Radians per minute, in Kozai's convention.
    double meanMotion = 0;
};

} // namespace Orvane::Astronomy
