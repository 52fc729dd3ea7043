/*
 * Measures a tile's outline and tests it against the viewport by separating axes: if the two
 * shadows on some axis do not meet, neither do the shapes. The axes tried are the viewport's own
 * two and the normal of each edge.
 */
#include "loading/tiles/polygon.h"

#include <algorithm>

namespace Orvane {

using Engine::Vector2;

// The edges go round the outline, by corners 1, 0, 2, 3 and back to 1, although the points are in
// grid order.
Polygon::Polygon(const std::array<Vector2, 4>& points)
    : _points(points), _edges{points[0] - points[1], points[2] - points[0], points[3] - points[2],
                              points[1] - points[3]} {}

// Adds the triangles at corners 1 and 2, which share the diagonal from 0 to 3. Neither can be
// negative, whichever way the outline turns; the unit square gives 0.5 + 0.5.
float Polygon::Square() const {
    const auto area = [](Vector2 a, Vector2 b) { return std::abs(a.x * b.y - a.y * b.x) / 2; };
    return area(_edges[0], _edges[3]) + area(_edges[1], _edges[2]);
}

bool Polygon::EQuadCollision() const {
    return !IsSeparatedAlong({1, 0}) && !IsSeparatedAlong({0, 1}) && std::ranges::none_of(_edges, [this](Vector2 edge) {
        return IsSeparatedAlong({-edge.y, edge.x});
    });
}

Polygon::Interval Polygon::ProjectAxis(Vector2 axis) const {
    const auto along = [&](int corner) { return Vector2::Dot(axis, _points[corner]); };
    const auto [min, max] = std::minmax({along(0), along(1), along(2), along(3)});
    return {min, max};
}

Polygon::Interval Polygon::ProjectEQuad(Vector2 axis) {
    const auto [min, max] = std::minmax({0.0f, axis.x, axis.y, axis.x + axis.y});
    return {min, max};
}

bool Polygon::IsSeparatedAlong(Vector2 axis) const {
    const Interval own = ProjectAxis(axis), square = ProjectEQuad(axis);
    // An edge of no length gives a zero axis, on which both intervals are 0 to 0, so it separates
    // nothing.
    return own.min > square.max || own.max < square.min;
}

} // namespace Orvane
