/*
 * Holds the non-inline part of the vector, handing the geometry to templates shared with the
 * 4-vector.
 */
#include "mathlib/numeric/vector3d.h"

#include "mathlib/numeric/vector_algorithms.h"

#include <fmt/core.h>

namespace Orvane::MathLib {

// Divides by the length directly, while Normalize multiplies by its reciprocal, so the last digits
// can differ.
Vector3D Vector3D::Normalized() const {
    const double length = Magnitude();
    return length > 0 ? Vector3D(x / length, y / length, z / length) : *this;
}

std::string Vector3D::ToString(int decimals) const {
    // Argument 0 is the precision of the others.
    return fmt::format("({1:.{0}f}, {2:.{0}f}, {3:.{0}f})", decimals, x, y, z);
}

Vector3D Vector3D::Normalize(Vector3D value) {
    return VectorAlgorithms::Normalize(value);
}

double Vector3D::Angle(Vector3D from, Vector3D to) {
    return VectorAlgorithms::Angle(from, to);
}

double Vector3D::DistanceToSegment(Vector3D point, Vector3D start, Vector3D end) {
    return VectorAlgorithms::DistanceToSegment(point, start, end);
}

} // namespace Orvane::MathLib
