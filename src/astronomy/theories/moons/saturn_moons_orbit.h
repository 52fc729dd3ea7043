/// Saturn's moons in the frame of its equator, with x towards that equator's ascending node on the ecliptic of B1950
/// (J. Meeus, Astronomical Algorithms, 2nd edition, chapter 46). Phoebe follows a precessing ellipse.
#pragma once

#include "astronomy/theories/orbit.h"

#include <memory>

namespace Orvane::Astronomy::SaturnMoonsOrbit {

std::unique_ptr<Orbit> MimasOrbit();
std::unique_ptr<Orbit> EnceladusOrbit();
std::unique_ptr<Orbit> TethysOrbit();
std::unique_ptr<Orbit> DioneOrbit();
std::unique_ptr<Orbit> RheaOrbit();
std::unique_ptr<Orbit> TitanOrbit();
std::unique_ptr<Orbit> HyperionOrbit();
std::unique_ptr<Orbit> IapetusOrbit();
std::unique_ptr<Orbit> PhoebeOrbit();

} // namespace Orvane::Astronomy::SaturnMoonsOrbit
