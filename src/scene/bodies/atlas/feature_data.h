/// One named surface feature of a body's atlas.
#pragma once

#include "engine/base/vector.h"

#include <string>

namespace Orvane::Space::Planets {

class RecordReader;
class RecordWriter;

struct FeatureData {
    /// Unit direction from the body's centre, in the body's frame.
    Engine::Vector3 loc;
    std::string name;
    /// The label's size in body radii; -1 until the body's atlas has set it.
    float drawSize = 0;
    /// Degrees north and east.
    float lat = 0;
    float lon = 0;
    /// Position in the category table.
    int kind = 0;
    /// Kilometres in the files; the body's atlas turns it into body radii.
    float realSize = 0;

    void Save(RecordWriter& writer) const;
    static FeatureData Load(RecordReader& reader);
};

/// By category, then by name.
struct FeatureComparer {
    static int Compare(const FeatureData& a, const FeatureData& b);
    bool operator()(const FeatureData& a, const FeatureData& b) const { return Compare(a, b) < 0; }
};

/// (cos lat cos lon, sin lat, cos lat sin lon), from degrees.
Engine::Vector3 SurfaceDirection(float lat, float lon);

} // namespace Orvane::Space::Planets
