/// The bodies that a spacecraft scene shows around its craft: the Earth's limb below a satellite, and Saturn with its
/// rings behind a craft that visits it. They are drawn smaller than life and nearer, within the camera's reach, but
/// at the size that they have in the craft's sky; the camera stays so close to the craft that they barely shift.
#pragma once

#include "bake/bundles/bundle_writer.h"
#include "bake/imaging/raster.h"

namespace Bake {

struct EarthMaps {
    Raster<Rgb> day, clouds;
};

/// The Earth under the scene's origin, seen from a low orbit, with a thin glow over its limb. `horizon` is how far
/// the limb may lie from the origin, in scene units. A camera at `toCamera` from the origin looks north-east, up the
/// Red Sea towards Sinai and the Gulf, where coasts and sea show best against the desert.
void AddEarthBelow(BundleWriter& bundle, nlohmann::ordered_json& root, const EarthMaps& maps, float horizon,
                   Vector3 toCamera);

/// Saturn, its rings opened towards the camera, seen from `toCamera` beyond the scene's origin; it is centred
/// `distance` units away, a little above and to the left of the line of sight. `rings` holds the rings' colour and
/// opacity from their inner edge to their outer; `light` tints them as the Sun does.
void AddSaturnBeyond(BundleWriter& bundle, nlohmann::ordered_json& root, const Raster<Rgb>& map,
                     const Engine::Image& rings, Vector3 toCamera, Vector3 up, float distance, Rgb light);

} // namespace Bake
