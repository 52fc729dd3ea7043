/*
 * Creates four child cameras once at start and afterwards watches only the near plane. Start makes
 * the objects and, if a camera sits beside the component, hands it to CopyFrom, which copies
 * settings and pose and ends in UpdateZnear. Update compares near planes each frame and calls
 * UpdateZnear again when they differ.
 */
#include "render/special/fisheye_cameras.h"

#include "render/graphics_utils.h"
#include "render/lines/gl_line_renderer.h"
#include "render/points/gl_point_renderer.h"

using namespace Engine;

namespace Orvane {
namespace {

constexpr float SIDE_FIELD_OF_VIEW = 90;
constexpr float INFINITE_FAR_PLANE = 1e10f;

} // namespace

void FisheyeCameras::Start() {
    for (int face = RIGHT; face <= LEFT; ++face)
        _cameras[face] = &SceneObject::Create(FACE_NAMES[face]).AddComponent<Camera>();
    if (const Camera* own = Object().GetComponent<Camera>())
        CopyFrom(*own);
}

void FisheyeCameras::CopyFrom(const Camera& source) {
    const auto* points = source.Object().GetComponent<GLPointRenderer>();
    const auto* lines = source.Object().GetComponent<GLLineRenderer>();
    for (int face = RIGHT; face <= LEFT; ++face) {
        // The handles are used unchecked here, so Start must have filled them before this is
        // called.
        Camera& side = *_cameras[face];
        side.CopyFrom(source);
        side.depth = source.depth;
        side.Object().SetParent(&source.Object(), Keep::Local);
        side.Object().SetLocalPosition({});
        side.Object().SetLocalEulerAngles(FACE_ANGLES[face]);
        side.Object().SetLocalScale(Vector3::One());
        // Set after the copy from the source, which would otherwise leave its own field of view
        // here.
        side.fieldOfView = SIDE_FIELD_OF_VIEW;
        if (points)
            side.Object().AddComponent<GLPointRenderer>().ListPointsData = points->ListPointsData;
        if (lines) {
            auto& copy = side.Object().AddComponent<GLLineRenderer>();
            copy.material = lines->material;
            copy.Lines = lines->Lines;
        }
    }
    UpdateZnear();
    _depth = int(source.depth);
}

void FisheyeCameras::UpdateZnear() {
    const Camera* own = Object().GetComponent<Camera>();
    if (!own || !HasStarted())
        return;
    const float near = own->nearClipPlane;
    for (Camera* side : _cameras) {
        if (!side)
            continue;
        // A face is square, so its projection is too: any other shape would open a seam where faces meet.
        if (isUseInfiniteMatrix) {
            side->farClipPlane = INFINITE_FAR_PLANE;
            // The window is twice the near distance each way, which gives 90 degrees: with near
            // 0.1 it is 0.2 wide, half of that over 0.1 is 1, the tangent of 45 degrees.
            side->customProjection = lib::Utils::GetInfiniteMatrix(2 * near, 2 * near, near);
        }
        side->nearClipPlane = near;
    }
}

void FisheyeCameras::Update() {
    const Camera* own = Object().GetComponent<Camera>();
    // LEFT is the last face Start makes, so once it exists the other three do too. The exact
    // comparison settles because UpdateZnear assigns the same value.
    if (own && HasStarted() && own->nearClipPlane != _cameras[LEFT]->nearClipPlane)
        UpdateZnear();
}

void FisheyeCameras::RenderWithShader(const ShaderPtr& shader, std::string_view replacementTag) {
    for (Face face : {LEFT, RIGHT, TOP, BOTTOM})
        if (Camera* side = _cameras[face])
            side->RenderWithShader(shader, replacementTag);
}

} // namespace Orvane
