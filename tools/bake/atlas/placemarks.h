/// Reads the packaged lists of places on the Earth and the Moon.
#pragma once

#include "bake/framework/io.h"

namespace Bake {

struct Placemark {
    std::string name;
    /// Degrees north and east.
    double latitude = 0;
    double longitude = 0;
    /// The list's code for the kind of place, such as "c" for a crater or "PPLC" for a capital.
    std::string role;
    /// Square kilometres; negative when unknown.
    double area = 0;
    /// Inhabitants on the Earth; the diameter in metres on the Moon.
    std::int64_t magnitude = 0;
};

std::vector<Placemark> ReadPlacemarks(const Path& file);

} // namespace Bake
