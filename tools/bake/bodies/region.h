/// Where on a globe a step of a recipe acts, and how strongly. docs/content.md lists the keys it reads.
#pragma once

#include "bake/bodies/surface.h"
#include "bake/imaging/recipe.h"
#include "engine/base/random.h"

namespace Bake {

/// Fractal noise over a globe, as the keys `octaves`, `rough`, `stretch` and `warp` shape it.
class Pattern {
public:
    /// `scale` is the number of features in a radian.
    Pattern(const Step& step, float scale, Engine::Random& random);

    float At(Vector3 direction) const;

private:
    Vector3 _scale, _offset;
    int _octaves;
    float _roughness, _warp;
};

/// The product of an oval, a band of latitude and noisy patches; each is left out unless the step asks for it.
class Region {
public:
    Region(const Step& step, Engine::Random& random);

    /// In 0..1.
    float At(Vector3 direction) const;
    /// Outside this the strength is zero.
    Cap Bounds() const { return _bounds; }
    /// A place drawn with a chance that follows the strength.
    Vector3 RandomPlace(Engine::Random& random) const;

private:
    struct Oval {
        Vector3 along, across;
        Vector2 radii;
    };

    /// The strength at `distance` from the middle of the oval or the band, whose edge is at 1.
    float Edge(float distance, Vector3 direction) const;

    Cap _bounds;
    std::optional<Oval> _oval;
    /// The middle latitude and half the width, in radians.
    std::optional<Vector2> _band;
    std::optional<Pattern> _patches;
    Vector2 _cover;
    float _softness, _raggedness, _edgeScale = 1;
    Vector3 _edgeOffset;
};

} // namespace Bake
