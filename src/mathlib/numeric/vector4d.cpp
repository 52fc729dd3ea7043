/*
 * Formats the 4-vector and forwards its geometry to the templates shared with the 3-vector.
 */
#include "mathlib/numeric/vector4d.h"

#include "mathlib/numeric/vector_algorithms.h"

#include <fmt/core.h>

namespace Orvane::MathLib {

std::string Vector4D::ToString(int decimals) const {
    // Argument 0 sets the precision of the other four: with 2, a component of 1.5 prints as 1.50.
    return fmt::format("({1:.{0}f}, {2:.{0}f}, {3:.{0}f}, {4:.{0}f})", decimals, x, y, z, w);
}

Vector4D Vector4D::Normalize(Vector4D value) {
    return VectorAlgorithms::Normalize(value);
}

double Vector4D::Angle(Vector4D from, Vector4D to) {
    return VectorAlgorithms::Angle(from, to);
}

double Vector4D::DistanceToSegment(Vector4D point, Vector4D start, Vector4D end) {
    return VectorAlgorithms::DistanceToSegment(point, start, end);
}

} // namespace Orvane::MathLib
