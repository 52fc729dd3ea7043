/*
 * Supplies the noise and the masks that limit steps to part of a globe. A Region multiplies up to
 * three optional masks, a latitude band, an oval and noise patches, and without them is 1
 * everywhere. Random offsets are drawn on construction; reading a strength afterwards changes
 * nothing.
 */
#include "bake/bodies/region.h"

#include "bake/imaging/noise.h"

namespace Bake {
namespace {

/// Far enough for noise at two such offsets to be unrelated.
constexpr float NOISE_SPACING = 60;

} // namespace

Pattern::Pattern(const Step& step, float scale, Engine::Random& random)
    : _scale{scale, scale * step.Number("stretch", 1), scale}, _offset(random.OnUnitSphere() * NOISE_SPACING),
      _octaves(step.Count("octaves", 5)), _roughness(step.Number("rough", 0.6f)), _warp(step.Number("warp", 0)) {}

float Pattern::At(Vector3 direction) const {
    Vector3 point = Vector3::Scale(direction, _scale) + _offset;
    // Shifting the point by other noise first bends the pattern's features.
    if (_warp != 0)
        point += Vector3{Noise(point + _offset), Noise(point - _offset * 2), Noise(-point)} * _warp;
    return Fractal(point, _octaves, _roughness);
}

Region::Region(const Step& step, Engine::Random& random)
    : _softness(step.Number("soft", 0.3f)), _raggedness(step.Number("ragged", 0.3f)),
      _edgeOffset(random.OnUnitSphere() * NOISE_SPACING) {
    if (step.Has("lat")) {
        const Vector2 limits = step.Pair("lat") * DEG_TO_RAD;
        // Holds the middle and half the width, in either order of limits: 10 to 30 degrees gives
        // 20 and 10.
        _band = Vector2{limits.x + limits.y, std::abs(limits.y - limits.x)} / 2;
        _edgeScale = 2 / _band->y;
    }
    if (step.Has("size")) {
        const Vector2 place = step.Pair("at"), radii = step.Pair("size") * DEG_TO_RAD;
        const Vector3 centre = DirectionOf(place.x, place.y);
        const float turn = step.Number("turn", 0);
        _oval = Oval{HeadingAt(centre, turn), HeadingAt(centre, turn + 90), radii};
        // Edge can reach this far: radii of 10 and 5 degrees with the default softness and
        // raggedness give 16.
        _bounds = {centre, std::max(radii.x, radii.y) * (1 + _softness + _raggedness)};
        _edgeScale = 1.8f / std::sqrt(radii.x * radii.y);
    }
    if (step.Has("patches")) {
        _patches.emplace(step, step.Number("patches"), random);
        _cover = step.Pair("cover", Vector2{0, 0.3f});
    }
}

float Region::Edge(float distance, Vector3 direction) const {
    // Farther from the edge, noise of at most `_raggedness` could not change the result, so its
    // cost is spared.
    if (_raggedness > 0 && std::abs(distance - 1) < _softness + _raggedness)
        distance += _raggedness * std::clamp(Fractal(direction * _edgeScale + _edgeOffset, 6, 0.68f), -1.0f, 1.0f);
    return Ramp(1 + _softness, 1 - _softness, distance);
}

float Region::At(Vector3 direction) const {
    float strength = 1;
    if (_band)
        strength = Edge(std::abs(Engine::Mathf::Asin(direction.y) - _band->x) / _band->y, direction);
    if (_oval && strength > 0) {
        const Vector2 level{Vector3::Dot(direction, _oval->along), Vector3::Dot(direction, _oval->across)};
        const float sine = std::sqrt(level.SqrMagnitude()) + 1e-9f;
        // Turns the sine into the true angle from the centre; the tiny term above prevents 0 / 0
        // there.
        const Vector2 offset = level * (std::atan2(sine, Vector3::Dot(direction, _bounds.centre)) / sine);
        const Vector2 scaled{offset.x / _oval->radii.x, offset.y / _oval->radii.y};
        strength *= Edge(std::sqrt(scaled.SqrMagnitude()), direction);
    }
    if (_patches && strength > 0)
        strength *= Ramp(_cover.x, _cover.y, _patches->At(direction));
    return strength;
}

Vector3 Region::RandomPlace(Engine::Random& random) const {
    constexpr int MAX_TRIES = 10000;
    for (int i = 0; i < MAX_TRIES; ++i) {
        const Vector3 place = random.OnUnitSphere();
        // Accepts a place with a chance equal to its strength, so soft edges get fewer. A region
        // over 1% of the sphere takes about 100 tries; after the last, the centre serves.
        if (random.Value() < At(place))
            return place;
    }
    return _bounds.centre;
}

} // namespace Bake
