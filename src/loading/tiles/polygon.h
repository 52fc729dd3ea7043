/// A tile's outline in the viewport, which is the unit square.
#pragma once

#include "engine/base/vector.h"

#include <array>

namespace Orvane {

class Polygon {
public:
    struct Interval {
        float min = 0, max = 0;
    };

    /// In grid order: (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1).
    explicit Polygon(const std::array<Engine::Vector2, 4>& points);

    /// The area.
    float Square() const;
    /// Whether it overlaps or touches the unit square.
    bool EQuadCollision() const;

    Interval ProjectAxis(Engine::Vector2 axis) const;
    /// The same for the unit square.
    static Interval ProjectEQuad(Engine::Vector2 axis);

private:
    bool IsSeparatedAlong(Engine::Vector2 axis) const;

    std::array<Engine::Vector2, 4> _points, _edges;
};

} // namespace Orvane
