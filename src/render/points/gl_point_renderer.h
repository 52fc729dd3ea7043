/// Draws point clouds after the camera of its object has rendered: added to the picture, and hidden by what wrote
/// depth in front of them.
#pragma once

#include "engine/graphics/camera_hooks.h"
#include "engine/scene/component.h"
#include "render/points/gl_points_data.h"

namespace Orvane {

class GLPointRenderer final : public Engine::Component, public Engine::CameraHooks {
public:
    /// Never null. Several renderers may share one list.
    std::shared_ptr<GLPointsList> ListPointsData = std::make_shared<GLPointsList>();

    /// Through the camera that is rendering.
    void DrawPointsData(GLPointsData& data);

private:
    void OnCreate() override;
    void OnPostRender(Engine::Camera& camera) override;

    Engine::MaterialPtr _material;
};

} // namespace Orvane
