/// A named place on a body, ranked for its caption.
#pragma once

#include "engine/base/vector.h"

#include <string>

namespace Orvane::Space::Planets {

class RecordReader;
class RecordWriter;

struct PlanetLoc {
    /// Degrees north and east.
    PlanetLoc(std::string placeName, float lat, float lon);

    /// Unit direction from the body's centre, in the body's frame.
    Engine::Vector3 loc;
    std::string name;
    float size = 50;
    float importance = 50;

    void Save(RecordWriter& writer) const;
    static PlanetLoc Load(RecordReader& reader);

    /// By size, then by importance, both ascending.
    struct SizeComparer {
        static int Compare(const PlanetLoc& a, const PlanetLoc& b);
        bool operator()(const PlanetLoc& a, const PlanetLoc& b) const { return Compare(a, b) < 0; }
    };
};

} // namespace Orvane::Space::Planets
