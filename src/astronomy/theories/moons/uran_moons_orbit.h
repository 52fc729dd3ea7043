/// The five major moons of Uranus in the frame of its equator, by the leading terms of GUST86 (J. Laskar and
/// R. A. Jacobson, A&A 188, 212, 1987).
#pragma once

#include "astronomy/theories/orbit.h"

#include <memory>

namespace Orvane::Astronomy::UranMoonsOrbit {

/// 0 is Miranda, then Ariel, Umbriel, Titania and Oberon; any other number throws std::out_of_range.
std::unique_ptr<Orbit> CreateUranianSatelliteOrbit(int number);

} // namespace Orvane::Astronomy::UranMoonsOrbit
