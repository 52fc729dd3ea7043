#include "loading/tiles/tile_view.h"

#include "engine/graphics/camera.h"

using namespace Engine;

namespace Orvane {
namespace {

Plane ToPlane(Vector4 coefficients) {
    const Vector4 unit = coefficients * (1 / coefficients.XYZ().Magnitude());
    return {unit.XYZ(), unit.w};
}

} // namespace

// Gribb and Hartmann, "Fast extraction of viewing frustum planes from the world-view-projection matrix" (2001).
TileView TileView::Of(const Camera& camera, Vector3 center) {
    const Matrix4x4 toClip = camera.ModelViewProjection(Matrix4x4::TRS(center, Quaternion::Identity(), Vector3::One()));
    const Vector4 x = toClip.GetRow(0), y = toClip.GetRow(1), w = toClip.GetRow(3);
    return {{ToPlane(w + x), ToPlane(w - x), ToPlane(w + y), ToPlane(w - y)},
            camera.Object().Position() - center,
            camera.Object().Forward()};
}

} // namespace Orvane
