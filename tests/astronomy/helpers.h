/// Comparisons of vectors, and the reference ephemerides.
#pragma once

#include "astronomy/theories/data_file.h"
#include "astronomy/theories/theory_math.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

namespace Orvane::Astronomy {

using AstroConstants::J2000;

inline testing::AssertionResult Near(Vector3D actual, Vector3D expected, double tolerance) {
    const double distance = Vector3D::Distance(actual, expected);
    if (distance <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.ToString() << " is " << distance << " from " << expected.ToString();
}

inline double DegreesBetween(Vector3D a, Vector3D b) {
    return Vector3D::Angle(a, b) * RAD_TO_DEG;
}

/// Scene axes mirror the theories' x.
inline Vector3D Mirrored(Vector3D v) {
    return {-v.x, v.y, v.z};
}

/// A file of the published figures kept with the tests.
inline std::filesystem::path EphemerisFile(const char* name) {
    return Testing::TestDataDir() / "ephemeris" / name;
}

/// A file of the series kept outside the repository: VSOP87E's Sun and Meeus's transcribed terms.
inline std::filesystem::path OutsideEphemerisFile(const char* name) {
    return Testing::ReferenceDir() / "ephemeris" / name;
}

struct ReferencePosition {
    double jd;
    /// Kilometres, in the theory axes of the J2000 ecliptic.
    Vector3D position;
};

/// JPL's positions of one body.
inline std::vector<ReferencePosition> ReferencePositions(std::string_view body) {
    using DataFile::Number;
    std::vector<ReferencePosition> positions;
    for (const char* file : {"planets_moon.csv", "moons.csv"}) {
        const std::string text = DataFile::Read(EphemerisFile(file));
        for (const auto& row : DataFile::CsvRows(text, 6)) {
            if (row[0] == body)
                positions.push_back({Number(row[2]), ToTheoryAxes({Number(row[3]), Number(row[4]), Number(row[5])})});
        }
    }
    EXPECT_FALSE(positions.empty()) << body;
    return positions;
}

/// The largest angle, in degrees, between JPL's positions and `positionAt`.
template <class Position>
double WorstDegrees(std::string_view body, const Position& positionAt) {
    double worst = 0;
    for (const auto& [jd, expected] : ReferencePositions(body)) {
        const double degrees = DegreesBetween(positionAt(jd), expected);
        worst = degrees <= worst ? worst : std::fmin(degrees, 180);
    }
    return worst;
}

} // namespace Orvane::Astronomy
