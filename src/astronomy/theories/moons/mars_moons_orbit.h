/// Phobos and Deimos as precessing ellipses on their Laplace planes, in the frame of Mars's equator. An alternative to
/// the fixed ellipses of the catalogue.
#pragma once

#include "astronomy/theories/orbit.h"

#include <memory>

namespace Orvane::Astronomy::MarsMoonsOrbit {

std::unique_ptr<Orbit> PhobosOrbit();
std::unique_ptr<Orbit> DeimosOrbit();

} // namespace Orvane::Astronomy::MarsMoonsOrbit
