/// Keeps the camera out of every body but the selected one, whose own distance limit does that.
#pragma once

namespace Orvane::Skyloom {

struct CameraPeers;

/// Answers whether it moved the camera, so that a flight has to take up from there.
bool AvoidCameraCollisions(const CameraPeers& scene);

} // namespace Orvane::Skyloom
