/// Triton as a circle on a precessing plane. An alternative to the fixed ellipse of the catalogue.
#pragma once

#include "astronomy/theories/orbit.h"

#include <memory>

namespace Orvane::Astronomy::NeptuneMoonsOrbit {

std::unique_ptr<Orbit> TritonOrbit();

} // namespace Orvane::Astronomy::NeptuneMoonsOrbit
