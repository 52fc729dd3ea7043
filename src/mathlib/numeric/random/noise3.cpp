/*
 * Fills a table of random unit gradients and a shuffled index table once, then blends the
 * gradients at the eight corners of the cell around a point. Evaluation only reads the tables, so
 * the same point always gives the same value.
 */
#include "mathlib/numeric/random/noise3.h"

#include "mathlib/numeric/random/shuffle.h"

#include <numeric>

namespace Orvane::MathLib {

using Engine::Vector3;
using Engine::Mathf::Lerp;

Noise3::Noise3(Engine::Random& random) {
    for (Vector3& gradient : _gradients)
        gradient =
            Vector3{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}.Normalized();
    std::iota(_permutation.begin(), _permutation.end(), 0);
    ListExtension::Shuffle(_permutation, random);
}

float Noise3::Value(Vector3 point) const {
    const Vector3 cell{std::floor(point.x), std::floor(point.y), std::floor(point.z)};
    const Vector3 offset = point - cell;
    // The mask also makes negative cells valid indices: -1 becomes 255. The corner beyond 255 is
    // brought back to 0 in Gradient.
    const auto wrap = [](float coordinate) { return Engine::Mathf::ToInt(coordinate) & (SIZE - 1); };
    const auto corner = [&](int x, int y, int z) {
        return Vector3::Dot(Gradient(wrap(cell.x) + x, wrap(cell.y) + y, wrap(cell.z) + z),
                            offset - Vector3{float(x), float(y), float(z)});
    };
    const auto edge = [&](int y, int z) { return Lerp(corner(0, y, z), corner(1, y, z), sCurve(offset.x)); };
    const auto face = [&](int z) { return Lerp(edge(0, z), edge(1, z), sCurve(offset.y)); };
    return Lerp(face(0), face(1), sCurve(offset.z));
}

// Looking up between the additions keeps swapped coordinates from sharing a gradient merely
// because their sums agree. Arguments must not be negative.
Vector3 Noise3::Gradient(int x, int y, int z) const {
    return _gradients[(_permutation[(_permutation[x % SIZE] + y) % SIZE] + z) % SIZE];
}

} // namespace Orvane::MathLib
