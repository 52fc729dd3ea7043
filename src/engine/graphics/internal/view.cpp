/*
 * Turns a camera into double-precision matrices and answers questions from them: whether a box is
 * in sight, where a viewport point lies in the world, how far away something is. View space looks
 * along -z, so the z axis is flipped on the way from the world. The constructor computes the
 * matrices once, and the methods only read them.
 */
#include "engine/graphics/internal/view.h"

#include "engine/graphics/camera.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

/// Keeps infinity just inside the clip volume, beyond the reach of single-precision rounding (Upchurch and Desbrun,
/// "Tightening the Precision of Perspective Rendering", 2012).
constexpr double FAR_MARGIN = 0x1p-20;

glm::dmat4 ProjectionOf(const Camera& camera) {
    glm::dmat4 projection = Widen(camera.ProjectionMatrix());
    // A perspective matrix has -1 at [2][3], and its [2][2] = -(far + near) / (far - near) nears
    // -1 as far grows: near 0.1 and far 1e6 miss it by 2e-7, under the margin of about 9.5e-7.
    const bool reachesInfinity = projection[2][3] == -1 && std::abs(projection[2][2] + 1) < FAR_MARGIN;
    if (reachesInfinity)
        projection[2][2] = FAR_MARGIN - 1;
    return projection;
}

glm::dmat4 WorldToCameraOf(const SceneObject& object) {
    const Quaternion q = object.Rotation();
    // The conjugate is the inverse only for a unit quaternion.
    const glm::dquat inverse = glm::conjugate(glm::normalize(glm::dquat(q.w, q.x, q.y, q.z)));
    const glm::dmat4 lookAlongMinusZ = glm::scale(glm::dmat4(1), {1, 1, -1});
    return glm::translate(lookAlongMinusZ * glm::mat4_cast(inverse), -Widen(object.Position()));
}

} // namespace

glm::dmat4 Widen(const Matrix4x4& matrix) {
    const float* m = matrix.m;
    return {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]};
}

Matrix4x4 Narrow(const glm::dmat4& matrix) {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i) {
        const glm::dvec4& column = matrix[i];
        result.SetColumn(i, {float(column.x), float(column.y), float(column.z), float(column.w)});
    }
    return result;
}

Rect WholePixels(Rect pixels, Rect limit) {
    // Edges from 10.4 to 20.5 become 10 to 21, and a neighbour starting at 20.5 also starts at 21,
    // so no gap opens. Taking `left` as the lower limit of the right edge keeps the width from
    // going negative.
    const auto snap = [](float edge, float min, float max) { return Mathf::Clamp(std::floor(edge + 0.5f), min, max); };
    const float left = snap(pixels.x, limit.x, limit.XMax());
    const float bottom = snap(pixels.y, limit.y, limit.YMax());
    return Rect::MinMax(left, bottom, snap(pixels.XMax(), left, limit.XMax()),
                        snap(pixels.YMax(), bottom, limit.YMax()));
}

View::View(const Camera& camera)
    : worldToCamera(WorldToCameraOf(camera.Object())), projection(ProjectionOf(camera)),
      viewProjection(projection * worldToCamera), position(Widen(camera.Object().Position())) {}

// The planes are sums and differences of the matrix's rows (Gribb and Hartmann, 2001).
bool View::Sees(const Bounds& bounds, const glm::dmat4& model) const {
    // The model matrix is included, so the planes are in the box's own space.
    const glm::dmat4 rows = glm::transpose(viewProjection * model);
    const glm::dvec4 center(Widen(bounds.center), 1);
    const glm::dvec3 extents = Widen(bounds.extents);
    for (int axis = 0; axis < 3; ++axis)
        for (const glm::dvec4& plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
            const double reach = glm::dot(glm::abs(glm::dvec3(plane)), extents);
            // Written so that a NaN counts as out of sight.
            if (!(glm::dot(plane, center) + reach >= 0))
                return false;
        }
    return true;
}

glm::dvec3 View::Unproject(Vector2 viewportPoint, double distance) const {
    const glm::dvec4 onAxis = projection * glm::dvec4(0, 0, -distance, 1);
    const glm::dvec4 inView((double(viewportPoint.x * 2 - 1) * onAxis.w - onAxis.x) / projection[0][0],
                            (double(viewportPoint.y * 2 - 1) * onAxis.w - onAxis.y) / projection[1][1], -distance, 0);
    // A vector on the left applies the transposed rotation, which is its inverse; the translation
    // reaches only the fourth component, which is dropped.
    return position + glm::dvec3(inView * worldToCamera);
}

double View::NearDistance() const {
    // Solves clip z = -w for the distance. For an orthographic range of 1 to 11 this is (-1.2 + 1)
    // / (-0.2 + 0) = 1.
    return (projection[3][2] + projection[3][3]) / (projection[2][2] + projection[2][3]);
}

double View::SortDistance(const glm::dvec3& world) const {
    const bool orthographic = projection[2][3] == 0;
    return orthographic ? -(worldToCamera * glm::dvec4(world, 1)).z : glm::distance(world, position);
}

} // namespace Engine
