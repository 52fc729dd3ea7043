/// A point of view in double precision.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/matrix4x4.h"

#include <glm/mat4x4.hpp>

namespace Engine {

class Camera;

glm::dmat4 Widen(const Matrix4x4& matrix);
Matrix4x4 Narrow(const glm::dmat4& matrix);
inline glm::dvec3 Widen(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 Narrow(const glm::dvec3& v) {
    return {float(v.x), float(v.y), float(v.z)};
}

/// Rounds the edges of a rectangle, and cuts it to `limit`.
Rect WholePixels(Rect pixels, Rect limit);

struct View {
    View() = default;
    explicit View(const Camera& camera);

    /// Whether any of a box, given in the space of `model`, may be in view.
    bool Sees(const Bounds& bounds, const glm::dmat4& model) const;
    /// The point at these fractions of the viewport, `distance` in front of the camera.
    glm::dvec3 Unproject(Vector2 viewportPoint, double distance) const;
    double NearDistance() const;
    /// What to sort by: the distance of a point, or for an orthographic view its depth.
    double SortDistance(const glm::dvec3& world) const;

    glm::dmat4 worldToCamera{1}, projection{1}, viewProjection{1};
    glm::dvec3 position{0};
};

} // namespace Engine
