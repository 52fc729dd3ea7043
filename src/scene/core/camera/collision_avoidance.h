/// Keeps the camera out of every body but the selected one, whose own distance limit does that.
#pragma once

namespace Orvane::Skyloom {

class SolarSystem;

/// Answers whether it moved the camera, so that a flight has to take up from there.
bool AvoidCameraCollisions(SolarSystem& scene);

} // namespace Orvane::Skyloom
