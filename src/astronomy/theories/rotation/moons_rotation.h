/// The IAU rotation models of the moons. Their body frame is the J2000 equator.
#pragma once

#include "astronomy/theories/rotation/iau_rotation_model.h"

namespace Orvane::Astronomy {

// The functions in this header return their model by value, so the caller owns the object and has
// to keep it alive for as long as it holds a pointer or reference to it.
IAURotationModel IAULunarRotationModel();

namespace JupiterMoonsRotation {
// Vectors handed to these models start in J2000 equator axes. SimpleRotationModel starts from the
// J2000 ecliptic, so exchanging one kind for the other also means changing the body frame, or the
// pole ends up tilted by the angle between the two planes.
IAURotationModel IAUIoRotationModel();
IAURotationModel IAUEuropaRotationModel();
IAURotationModel IAUGanymedeRotationModel();
IAURotationModel IAUCallistoRotationModel();
IAURotationModel IAUAmaltheaRotationModel();
IAURotationModel IAUThebeRotationModel();
} // namespace JupiterMoonsRotation

namespace SaturnMoonsRotation {
IAURotationModel IAUMimasRotationModel();
IAURotationModel IAUEnceladusRotationModel();
IAURotationModel IAUTethysRotationModel();
IAURotationModel IAUTelestoRotationModel();
IAURotationModel IAUCalypsoRotationModel();
IAURotationModel IAUDioneRotationModel();
IAURotationModel IAUHeleneRotationModel();
IAURotationModel IAURheaRotationModel();
IAURotationModel IAUTitanRotationModel();
IAURotationModel IAUIapetusRotationModel();
IAURotationModel IAUPhoebeRotationModel();
} // namespace SaturnMoonsRotation

namespace UranusMoonsRotation {
IAURotationModel IAUMirandaRotationModel();
IAURotationModel IAUArielRotationModel();
IAURotationModel IAUUmbrielRotationModel();
IAURotationModel IAUTitaniaRotationModel();
IAURotationModel IAUOberonRotationModel();
} // namespace UranusMoonsRotation

namespace MarsMoonsRotation {
IAURotationModel IAUPhobosRotationModel();
IAURotationModel IAUDeimosRotationModel();
} // namespace MarsMoonsRotation

} // namespace Orvane::Astronomy
