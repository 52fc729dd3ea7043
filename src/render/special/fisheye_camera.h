/// Turns the cameras that carry FisheyeCameras into one 180-degree fisheye picture, the format of a planetarium
/// dome: every side camera draws into the texture of its face, and the camera on this object sees the four
/// textures on warp surfaces that put each direction where the equidistant projection puts it. The forward axis
/// is the middle of the picture, and a direction 90 degrees off it lies on a circle of half the picture's height.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "render/special/fisheye_cameras.h"
#include "render/sun/fisheye_view.h"

namespace Orvane {

class FisheyeCamera final : public Engine::Component, public IFisheyeView {
public:
    /// Warp surfaces sit this far in front of the fisheye camera.
    static constexpr float WARP_DISTANCE = 1;

    int sidesTextureSize = 1024;
    /// Whose frame the fisheye's axes are: forward is its +Z.
    Engine::Handle<Engine::SceneObject> mainCamera;
    /// The sets to attach; sorted by depth once they are.
    std::vector<Engine::Handle<FisheyeCameras>> listOfCamerasSet;
    bool dirtyCamerasSet = true;

    const Engine::RenderTexturePtr& FaceTexture(FisheyeCameras::Face face) const { return _textures[face]; }

    /// x, y in 0..1 across the fisheye camera's viewport; z the depth along the forward axis.
    Engine::Vector3 WorldToViewportPoint(Engine::Vector3 world) const override;
    /// Every set's side cameras, sets in list order: the sun's surface effect on this camera draws its mask so.
    void RenderWithShader(const Engine::ShaderPtr& shader, std::string_view replacementTag) override;
    /// With the horizontal kept round on a wide viewport.
    Engine::Vector3 ConvertFromCartesian3dToFishEyeProj(Engine::Vector3 p) const;
    /// The picture's point of a direction given in mainCamera's frame, on a square picture.
    static Engine::Vector3 CalcUV(Engine::Vector3 p);
    /// Points a set's side cameras at the face textures. A set that has not started is left for later.
    void AddCameras(FisheyeCameras& cameras);
    /// A face of the cube as the warp surface sees it: a grid of `steps` squares each way, in the fisheye camera's
    /// frame, with texture coordinates into the face. Squares wholly behind the fisheye are left out.
    static Engine::MeshData WarpMesh(FisheyeCameras::Face face, int steps);

private:
    void OnCreate() override;
    void Update() override;

    std::array<Engine::RenderTexturePtr, 4> _textures;
};

/// Points a fisheye camera at a square texture and shows that on a panel: the dome master.
class FulldomeCamera final : public Engine::Component {
public:
    int textureSize = 1024;
    Engine::Handle<FisheyeCamera> fisheyeCamera;
    /// Shows the dome picture.
    Engine::Handle<Engine::MeshRenderer> panel;

    const Engine::RenderTexturePtr& Texture() const { return _texture; }

private:
    void OnCreate() override;

    Engine::RenderTexturePtr _texture;
};

} // namespace Orvane
