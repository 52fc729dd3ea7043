/// Turns polylines into thin ribbons on the screen, whose edges the line shader feathers.
///
/// The projection and the clipping are done here, in double precision, because an orbit can pass within a few
/// units of the camera and reach a million units behind it.
#pragma once

#include "engine/base/matrix4x4.h"
#include "engine/graphics/mesh.h"
#include "render/color_byte.h"

namespace Engine {
class Camera;
}

namespace Orvane {

class RibbonBuilder {
public:
    /// Forgets the earlier ribbons, but keeps their memory.
    void Begin(const Engine::Camera& camera);
    /// `colors` is at least as long as `points`.
    void Add(std::span<const Engine::Vector3> points, std::span<const ColorByte> colors, Engine::Color tint,
             const Engine::Matrix4x4& model);
    /// Positions run from -1 to 1; uv is the distance from the middle, and half the line's width, in pixels.
    const Engine::Mesh& Result() const { return _mesh; }

private:
    struct ClipPoint;
    struct ScreenPoint {
        /// In pixels from the centre of the viewport.
        Engine::Vector2 position;
        float depth;
        Engine::Color color;
    };

    ClipPoint Project(const Engine::Matrix4x4& model, Engine::Vector3 point) const;
    void Extend(const ClipPoint& point, Engine::Color color, bool endsRun);
    bool CanReplaceLast(Engine::Vector2 position, Engine::Color color) const;
    void EndRun();

    /// Projects offsets from the camera.
    Engine::Matrix4x4 _projection;
    Engine::Vector3 _cameraPosition;
    Engine::Vector2 _halfSize;
    float _halfWidth = 0;
    /// The unbroken stretch of the line that is in view.
    std::vector<ScreenPoint> _run;
    Engine::Mesh _mesh;
};

} // namespace Orvane
