/*
 * Packs a feature into a record whose fields Load must read in the very order in which Save writes
 * them, orders features, and turns latitude and longitude into a direction.
 */
#include "scene/bodies/atlas/feature_data.h"

#include "scene/bodies/atlas/binary_records.h"
#include "scene/bodies/atlas/name_order.h"

#include <numbers>

namespace Orvane::Space::Planets {

void FeatureData::Save(RecordWriter& writer) const {
    writer.WriteFloat(lat);
    writer.WriteFloat(lon);
    writer.WriteVector(loc);
    writer.WriteString(name);
    writer.WriteFloat(realSize);
    writer.WriteInt(kind);
}

FeatureData FeatureData::Load(RecordReader& reader) {
    FeatureData feature;
    feature.lat = reader.ReadFloat();
    feature.lon = reader.ReadFloat();
    feature.loc = reader.ReadVector();
    feature.name = reader.ReadString();
    feature.realSize = reader.ReadFloat();
    feature.kind = reader.ReadInt();
    // The label size is not in the file.
    feature.drawSize = -1;
    return feature;
}

int FeatureComparer::Compare(const FeatureData& a, const FeatureData& b) {
    // Names are compared only within one category.
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    return CompareNames(a.name, b.name);
}

Engine::Vector3 SurfaceDirection(float lat, float lon) {
    // Worked in double and narrowed at the end. Latitude 0, longitude 90 gives (0, 0, 1) up to
    // rounding, and latitude 90 gives (0, 1, 0).
    const double north = lat * std::numbers::pi / 180;
    const double east = lon * std::numbers::pi / 180;
    return {float(std::cos(north) * std::cos(east)), float(std::sin(north)), float(std::cos(north) * std::sin(east))};
}

} // namespace Orvane::Space::Planets
