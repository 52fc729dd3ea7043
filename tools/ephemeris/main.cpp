/// skyloom-ephemeris: for each line "BODY JD" on standard input, prints "x y z px py pz": the position relative to the
/// parent in kilometres, and the unit spin axis, both in the right-handed J2000 ecliptic frame. BODY is an object name
/// of the scene, such as Earth, Io, Pluto_b or 1P_Halley.
#include "astronomy/bodies/catalogue.h"
#include "engine/base/strings.h"

#include <fmt/core.h>
#include <iostream>
#include <sstream>

namespace {

using namespace Orvane::Astronomy;

Vector3D SceneToEcliptic(Vector3D v) {
    return {-v.x, -v.z, v.y};
}

/// Throws when the line cannot be answered.
std::string Answer(const std::string& line) {
    std::istringstream words(line);
    std::string name, date, extra;
    words >> name >> date >> extra;
    const auto jd = Engine::Strings::Parse<double>(date);
    if (!jd || !extra.empty())
        throw std::runtime_error("expected a body and a Julian date");
    const auto body = FindBodyMath(name);
    if (!body)
        throw std::runtime_error("unknown body " + name);

    const Vector3D position = SceneToEcliptic(body->GetPosition(*jd)) * AstroConstants::EARTH_RADIUS_KM;
    const Vector3D axis = SceneToEcliptic(LocalRotation(*body, *jd) * Vector3D::Up());
    if (!position.IsFinite() || !axis.IsFinite())
        throw std::runtime_error("the date is beyond the theory's reach");
    return fmt::format("{:.4f} {:.4f} {:.4f} {:.9f} {:.9f} {:.9f}", position.x, position.y, position.z, axis.x, axis.y,
                       axis.z);
}

} // namespace

int main() {
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        try {
            if (!Engine::Strings::Trim(line).empty())
                std::cout << Answer(line) << '\n';
        } catch (const std::exception& error) {
            std::cerr << "skyloom-ephemeris: line " << number << ": " << error.what() << '\n';
            return 1;
        }
    }
    return std::cout.flush() ? 0 : 1;
}
