/// The Galilean moons in the frame of Jupiter's equator, by theory E5 as J. Meeus abridges it (Astronomical Algorithms,
/// 2nd edition, chapter 44).
#pragma once

#include "astronomy/theories/orbit.h"

#include <memory>

namespace Orvane::Astronomy::JupiterMoonsOrbit {

std::unique_ptr<Orbit> IoOrbit();
std::unique_ptr<Orbit> EuropaOrbit();
std::unique_ptr<Orbit> GanymedeOrbit();
std::unique_ptr<Orbit> CallistoOrbit();

} // namespace Orvane::Astronomy::JupiterMoonsOrbit
