/// Gives the scene camera on its object four side cameras of 90 degrees, looking forward-right, forward-left, up and
/// down in the camera's own frame: four faces of a cube turned 45 degrees about the vertical, which together see the
/// forward hemisphere. A FisheyeCamera makes them draw into its face textures. They follow the camera's pose,
/// settings at start, and near plane.
#pragma once

#include "engine/graphics/camera.h"

#include <array>

namespace Orvane {

class FisheyeCameras final : public Engine::Component {
public:
    enum Face { RIGHT, TOP, BOTTOM, LEFT };
    static constexpr std::array<const char*, 4> FACE_NAMES = {"right", "top", "bottom", "left"};
    /// Euler angles in degrees of each face, in the order of Face.
    static constexpr std::array<Engine::Vector3, 4> FACE_ANGLES = {
        Engine::Vector3{0, 45, 0}, Engine::Vector3{270, 45, 0}, Engine::Vector3{90, 135, 0},
        Engine::Vector3{0, 315, 0}};

    /// With an infinite far plane, built for the square faces.
    bool isUseInfiniteMatrix = false;

    Engine::Camera* SideCamera(Face face) const { return _cameras[face]; }
    Engine::Camera* rightCamera() const { return _cameras[RIGHT]; }
    Engine::Camera* topCamera() const { return _cameras[TOP]; }
    Engine::Camera* bottomCamera() const { return _cameras[BOTTOM]; }
    Engine::Camera* leftCamera() const { return _cameras[LEFT]; }
    /// The source camera's, truncated.
    int Depth() const { return _depth; }
    bool HasStarted() const { return _cameras[LEFT] != nullptr; }

    /// Sets the side cameras up from `source`: its settings, a child pose each, and its point and line renderers.
    void CopyFrom(const Engine::Camera& source);
    /// Gives the side cameras the near plane of the camera on this object.
    void UpdateZnear();
    /// Renders each side camera once, with `shader` in place of the materials' own.
    void RenderWithShader(const Engine::ShaderPtr& shader, std::string_view replacementTag);

private:
    void Start() override;
    void Update() override;

    std::array<Engine::Handle<Engine::Camera>, 4> _cameras;
    int _depth = 0;
};

} // namespace Orvane
