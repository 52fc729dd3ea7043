/*
 * Decodes a big-endian list record by record until the file ends, converting angles from radians
 * to degrees. Fields that a Placemark does not keep are still read, in file order, to bring the
 * reader to the next one.
 */
#include "bake/atlas/placemarks.h"

#include "bake/framework/big_endian_reader.h"

#include <cmath>
#include <numbers>

namespace Bake {

std::vector<Placemark> ReadPlacemarks(const Path& file) {
    constexpr double DEGREES_PER_RADIAN = 180 / std::numbers::pi;
    BigEndianReader reader(file);
    reader.Expect(4, 0x31415926);
    reader.Expect(4, 13);
    std::vector<Placemark> places;
    while (!reader.AtEnd()) {
        Placemark& place = places.emplace_back();
        place.name = reader.ReadString();
        std::erase(place.name, '\\'); // apostrophes come escaped
        // Brings the longitude into the range from -180 to 180: 190 degrees become -170.
        place.longitude = std::remainder(reader.ReadDouble() * DEGREES_PER_RADIAN, 360);
        place.latitude = reader.ReadDouble() * DEGREES_PER_RADIAN;
        reader.ReadDouble(); // altitude
        place.role = reader.ReadString();
        reader.ReadString(); // description
        reader.ReadString(); // country
        reader.ReadString(); // state
        place.area = reader.ReadDouble();
        place.magnitude = std::int64_t(reader.ReadBits(8));
        reader.ReadBits(3); // time zone
    }
    return places;
}

} // namespace Bake
