/// The planets by the low-precision theories of J. Meeus, Astronomical Formulae for Calculators: heliocentric, in the
/// ecliptic and mean equinox of date. The catalogue uses VSOP87 instead.
#pragma once

#include "astronomy/theories/orbit.h"

#include <filesystem>
#include <memory>

namespace Orvane::Astronomy::Analytic {

std::unique_ptr<Orbit> MercuryOrbit();
std::unique_ptr<Orbit> VenusOrbit();
std::unique_ptr<Orbit> EarthOrbit();
std::unique_ptr<Orbit> MarsOrbit();
/// For `termsFile` see OuterPlanetTerms. Without it these four can be off by a degree.
std::unique_ptr<Orbit> JupiterOrbit(const std::filesystem::path& termsFile = {});
std::unique_ptr<Orbit> SaturnOrbit(const std::filesystem::path& termsFile = {});
std::unique_ptr<Orbit> UranusOrbit(const std::filesystem::path& termsFile = {});
std::unique_ptr<Orbit> NeptuneOrbit(const std::filesystem::path& termsFile = {});
std::unique_ptr<Orbit> PlutoOrbit();

} // namespace Orvane::Astronomy::Analytic
