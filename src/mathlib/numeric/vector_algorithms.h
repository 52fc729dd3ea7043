/// What the 3- and the 4-vector compute alike.
#pragma once

#include <algorithm>
#include <cmath>

namespace Orvane::MathLib::VectorAlgorithms {

template <class Vector>
Vector Normalize(Vector value) {
    const double length = value.Magnitude();
    return length > 0 ? value / length : value;
}

template <class Vector>
double Angle(Vector from, Vector to) {
    const double fromLength = from.Magnitude();
    const double toLength = to.Magnitude();
    if (fromLength == 0 || toLength == 0)
        return 0;
    const Vector u = from / fromLength;
    const Vector v = to / toLength;
    // The arc cosine loses half the digits of a small angle; the chord does not.
    const double chord = Vector::Distance(u, v);
    return chord < 0.5 ? 2 * std::asin(chord * 0.5) : std::acos(std::clamp(Vector::Dot(u, v), -1.0, 1.0));
}

template <class Vector>
double DistanceToSegment(Vector point, Vector start, Vector end) {
    const Vector segment = end - start;
    const Vector offset = point - start;
    const double along = Vector::Dot(offset, segment);
    if (segment.SqrMagnitude() <= along)
        return Vector::Distance(point, end);
    return along > 0 ? Vector::Distance(offset, segment * along / segment.SqrMagnitude()) : offset.Magnitude();
}

} // namespace Orvane::MathLib::VectorAlgorithms
