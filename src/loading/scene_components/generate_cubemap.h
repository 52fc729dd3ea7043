/// Gives its object's materials a reflection: two frames after it starts, it renders the scene around a point into
/// a cube map and sets it as the texture "_Cube" of every material of the object's renderer.
#pragma once

#include "engine/graphics/cubemap.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace Orvane {

class ZKL_GenerateCubemap final : public Engine::Component {
public:
    static constexpr int LARGEST_SIZE = 1024, SMALLEST_SIZE = 16;

    /// A power of two from SMALLEST_SIZE to LARGEST_SIZE; below quality 3 a quarter of it is rendered.
    int cubemapSize = 512;
    /// Where to render from; the object's own position without one.
    Engine::Handle<Engine::SceneObject> transformMirrorPoint;
    /// The layers drawn into the cube.
    Engine::LayerMask cullingMask = 1;
    /// Not read: the cube is rendered whole, once, two frames after the start.
    bool oneFacePerFrame = false;

    /// Renders the faces of `faceMask`, bit i for face i.
    void UpdateCubemap(int faceMask);
    /// Null until the first UpdateCubemap.
    const Engine::CubemapPtr& Cube() const { return rtex; }
    /// The side that a size asks for at a quality level.
    static int SizeFor(int size, int quality);

private:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    Engine::Routine RenderLater();
    void DropCamera();

    Engine::Handle<Engine::SceneObject> cam;
    Engine::CubemapPtr rtex;
};

} // namespace Orvane
