/// The template "RealAtmosphere": the scattering shell "AtmFromSpace" and the ground "GroundFromSpace", for a globe
/// of radius 1 under the object that carries it.
#pragma once

namespace Orvane::RealAtmosphere {

void RegisterTemplate();

} // namespace Orvane::RealAtmosphere
