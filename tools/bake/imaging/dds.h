/// Body textures as DDS files: DXT1, square, every mip level down to one texel, rows bottom-up.
#pragma once

#include "bake/imaging/raster.h"

namespace Bake {

/// `side` is a power of two.
Engine::Bytes EncodeDds(const Raster<Rgb>& map, int side);

/// The largest level of a file written by EncodeDds that is at most `maxSide` wide. Throws for any other file.
Raster<Rgb> DecodeDds(std::span<const std::uint8_t> file, int maxSide);

} // namespace Bake
