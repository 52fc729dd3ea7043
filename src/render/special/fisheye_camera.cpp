/*
 * Builds a fisheye picture from the flat views of cube faces. On creation each face gets a texture
 * and a mesh bent to its place in the circle; later the side cameras of every started set are
 * pointed at those textures, which all sets share. The same mapping, CalcUV, bends the meshes and
 * converts world points, so labels placed by it match the picture. The fulldome part sends the
 * finished picture to a square texture and shows it on a panel.
 */
#include "render/special/fisheye_camera.h"

#include "engine/base/log.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

constexpr int WARP_STEPS = 32;

// With s and t from -1 to 1 at distance 1, a face spans 45 degrees to either side of its middle,
// so the faces join without gaps.
Vector3 FaceDirection(FisheyeCameras::Face face, float s, float t) {
    return Quaternion::Euler(FisheyeCameras::FACE_ANGLES[face]) * Vector3{s, t, 1};
}

} // namespace

// Distance from the centre grows evenly with the angle off the z axis: straight ahead gives (0.5,
// 0.5), and 90 degrees to the right gives 0.5 + 0.5 = 1, the circle's edge. Points behind land
// outside the circle, and z keeps its sign to tell them apart.
Vector3 FisheyeCamera::CalcUV(Vector3 p) {
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    const float theta = std::atan2(r, p.z);
    const float phi = std::atan2(p.y, p.x);
    return {0.5f + theta / Mathf::PI * std::cos(phi), 0.5f + theta / Mathf::PI * std::sin(phi), p.z};
}

Vector3 FisheyeCamera::ConvertFromCartesian3dToFishEyeProj(Vector3 p) const {
    const Camera* camera = Object().GetComponent<Camera>();
    const float aspect = camera ? camera->Aspect() : 1;
    const Vector3 uv = CalcUV(p);
    // Squeezes x about the middle so that the circle stays round in a wide view: at an aspect of
    // 2, its right edge moves from 1 to 0.75.
    return {0.5f + (uv.x - 0.5f) / aspect, uv.y, uv.z};
}

Vector3 FisheyeCamera::WorldToViewportPoint(Vector3 world) const {
    // Points are taken relative to the main camera if there is one, else to this object.
    const SceneObject* frame = mainCamera ? mainCamera.Get() : &Object();
    const Vector3 local = Quaternion::Inverse(frame->Rotation()) * (world - frame->Position());
    return ConvertFromCartesian3dToFishEyeProj(local);
}

// Lays a grid of (steps + 1) squared vertices over the face, 33 x 33 for 32 steps, and moves each
// to where CalcUV puts its direction. The texture coordinates stay even, so the bending is all in
// the positions.
MeshData FisheyeCamera::WarpMesh(FisheyeCameras::Face face, int steps) {
    MeshData mesh;
    const int side = steps + 1;
    std::vector<bool> ahead;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const float u = float(i) / float(steps), v = float(j) / float(steps);
            const Vector3 direction = FaceDirection(face, 2 * u - 1, 2 * v - 1);
            const Vector3 at = CalcUV(direction);
            mesh.vertices.push_back({at.x - 0.5f, at.y - 0.5f, WARP_DISTANCE});
            mesh.uv.push_back({u, v});
            // The circle's edge is at z = 0. The margin down to -0.5 keeps the cells that straddle
            // it; farther back, neighbouring directions spread widely round the rim and their
            // triangles would be badly stretched.
            ahead.push_back(direction.z > -0.5f);
        }
    std::vector<std::uint32_t>& triangles = mesh.subMeshes.emplace_back();
    const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 ab = mesh.vertices[b] - mesh.vertices[a], ac = mesh.vertices[c] - mesh.vertices[a];
        // Clockwise as the fisheye camera sees it.
        if (ab.x * ac.y - ab.y * ac.x > 0)
            std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    };
    for (int j = 0; j < steps; ++j)
        for (int i = 0; i < steps; ++i) {
            // Vertices were stored row by row, i running fastest; with 32 steps, the far corner of
            // cell i = 0, j = 1 is 2 * 33 + 1 = 67.
            const auto index = [&](int di, int dj) { return std::uint32_t((j + dj) * side + i + di); };
            // The shader cuts the rest at the circle.
            if (!ahead[index(0, 0)] && !ahead[index(1, 0)] && !ahead[index(0, 1)] && !ahead[index(1, 1)])
                continue;
            add(index(0, 0), index(0, 1), index(1, 0));
            add(index(1, 0), index(0, 1), index(1, 1));
        }
    return mesh;
}

void FisheyeCamera::OnCreate() {
    // Relies on the faces being numbered without gaps from RIGHT to LEFT, as they also index the
    // textures.
    for (int face = FisheyeCameras::RIGHT; face <= FisheyeCameras::LEFT; ++face) {
        const auto which = FisheyeCameras::Face(face);
        RenderTexturePtr& texture = _textures[face];
        texture = RenderTexture::Create(sidesTextureSize, sidesTextureSize, DepthBuffer::Bits24);
        // Faces meet at their edges, where anything but clamping would blend in the opposite edge.
        texture->SetWrap(TextureWrap::Clamp);
        texture->SetFilter(TextureFilter::Bilinear);
        SceneObject& surface = Object().AddChild(std::string(FisheyeCameras::FACE_NAMES[face]) + "Warp");
        MaterialPtr material = Material::Create("Special/FisheyeWarp");
        material->SetMainTexture(texture);
        surface.AddComponent<MeshRenderer>(Mesh::Create(WarpMesh(which, WARP_STEPS)), material);
    }
}

void FisheyeCamera::Update() {
    // The flag is cleared before the work, so the sets are wired once per change, and after a
    // throw not again until it is set anew.
    if (!std::exchange(dirtyCamerasSet, false))
        return;
    for (const Handle<FisheyeCameras>& set : listOfCamerasSet) {
        if (!set)
            throw std::invalid_argument("FisheyeCamera: an empty camera set");
        AddCameras(*set);
    }
    // Sets of equal depth keep their order in the list. The loop above has ruled out empty
    // handles, which the sort would follow.
    std::ranges::stable_sort(listOfCamerasSet, {}, [](const Handle<FisheyeCameras>& set) { return set->Depth(); });
}

void FisheyeCamera::AddCameras(FisheyeCameras& cameras) {
    // A set that has not started is left alone; it is wired by a later Update that finds the flag
    // set.
    if (!cameras.HasStarted())
        return;
    for (int face = FisheyeCameras::RIGHT; face <= FisheyeCameras::LEFT; ++face) {
        Camera& side = *cameras.SideCamera(FisheyeCameras::Face(face));
        // The camera is off while its target and rectangle change, and ends up on even if it was
        // off before.
        side.SetEnabled(false);
        side.target = _textures[face];
        side.SetPixelRect({0, 0, float(sidesTextureSize), float(sidesTextureSize)});
        side.SetEnabled(true);
    }
}

// Goes through the sets in the order Update sorted them, and skips those destroyed since.
void FisheyeCamera::RenderWithShader(const ShaderPtr& shader, std::string_view replacementTag) {
    for (const Handle<FisheyeCameras>& set : listOfCamerasSet)
        if (set)
            set->RenderWithShader(shader, replacementTag);
}

// Camera and panel are each optional. The texture is made first because both refer to it: the
// camera draws into it and the panel shows it.
void FulldomeCamera::OnCreate() {
    _texture = RenderTexture::Create(textureSize, textureSize, DepthBuffer::Bits24);
    _texture->SetWrap(TextureWrap::Clamp);
    if (fisheyeCamera)
        if (Camera* camera = fisheyeCamera->Object().GetComponent<Camera>()) {
            camera->target = _texture;
            camera->SetPixelRect({0, 0, float(textureSize), float(textureSize)});
        }
    if (panel) {
        MaterialPtr material = Material::Create("Unlit/Texture");
        material->SetMainTexture(_texture);
        panel->SetSharedMaterial(std::move(material));
    }
}

} // namespace Orvane
