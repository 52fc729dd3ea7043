/// What a camera sees of a tiled surface. Positions are measured from the surface's centre, so that they hold while
/// the body and the camera travel together.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/matrix4x4.h"

#include <array>

namespace Engine {
class Camera;
}

namespace Orvane {

struct TileView {
    /// Left, right, bottom and top, with their normals pointing into the view.
    std::array<Engine::Plane, 4> sidePlanes;
    Engine::Vector3 camPos, camForward;

    static TileView Of(const Engine::Camera& camera, Engine::Vector3 center);
};

} // namespace Orvane
