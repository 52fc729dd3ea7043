/*
 * Turns a latitude and longitude into a named unit direction, stores and reloads it as a binary
 * record, and ranks places.
 */
#include "scene/bodies/atlas/planet_loc.h"

#include "scene/bodies/atlas/binary_records.h"
#include "scene/bodies/atlas/feature_data.h"

#include <utility>

namespace Orvane::Space::Planets {

PlanetLoc::PlanetLoc(std::string placeName, float lat, float lon)
    : loc(SurfaceDirection(lat, lon)), name(std::move(placeName)) {}

// Load reads these fields in the same order, so the two must change together.
void PlanetLoc::Save(RecordWriter& writer) const {
    writer.WriteVector(loc);
    writer.WriteString(name);
    writer.WriteFloat(size);
    writer.WriteFloat(importance);
}

PlanetLoc PlanetLoc::Load(RecordReader& reader) {
    // The direction made from 0, 0 is only a placeholder for the stored one.
    PlanetLoc place({}, 0, 0);
    place.loc = reader.ReadVector();
    place.name = reader.ReadString();
    place.size = reader.ReadFloat();
    place.importance = reader.ReadFloat();
    return place;
}

int PlanetLoc::SizeComparer::Compare(const PlanetLoc& a, const PlanetLoc& b) {
    const std::pair first(a.size, a.importance);
    const std::pair second(b.size, b.importance);
    // Sizes decide first: (50, 10) against (50, 20) ties on size and gives 0 - 1 = -1.
    return int(first > second) - int(first < second);
}

} // namespace Orvane::Space::Planets
