/*
 * Draws craters, rings, spots and lines into a surface's colour and height grids. Each step
 * function reads its keys, draws its random numbers and visits the cells of a cap on the sphere,
 * mixing colour and adding height in place, so later shapes lie over earlier ones. Every crater
 * goes through StampCrater. Lines are cut into points by Meander, gathered as cover in Strokes,
 * and reach the surface only when Apply is called. The random draws have a fixed order, and an
 * added or moved draw changes whatever is drawn after it from the same generator.
 */
#include "bake/bodies/landforms.h"

#include "bake/imaging/noise.h"

namespace Bake {
namespace {

using Engine::Random;

/// Craters above this radius have flat floors and central peaks, and are shallower for their size.
constexpr float COMPLEX_RADIUS = 2.5f * DEG_TO_RAD;
/// Where a crater's raised ejecta end, in its radii.
constexpr float EJECTA_REACH = 2.2f;

float Chord(Vector3 a, Vector3 b) {
    return std::sqrt((a - b).SqrMagnitude());
}

// Straight distance between the ends of an arc on the unit sphere, so that an angle can be
// compared with Chord: 60 degrees gives 1, and small angles are nearly unchanged.
float ChordOf(float angle) {
    return 2 * std::sin(angle / 2);
}

Cap CapOf(const Step& step) {
    const Vector2 place = step.Pair("at");
    return {DirectionOf(place.x, place.y), step.Number("radius") * DEG_TO_RAD};
}

/// Radii in radians, largest first, with four times as many for each halving, as impacts give.
std::vector<float> RandomRadii(const Step& step, Random& random) {
    const Vector2 range = step.Pair("radius") * DEG_TO_RAD;
    std::vector<float> radii(step.Count("count"));
    // Mixing in 1 / radius² makes small radii common. For a range of 1 to 4, a draw of 0.5 gives 1
    // / sqrt(0.531), about 1.37. Neither end may be zero.
    for (float& radius : radii)
        radius = 1 / std::sqrt(Mix(1 / (range.x * range.x), 1 / (range.y * range.y), random.Value()));
    // Large shapes go first, or they would bury the small ones already placed.
    std::ranges::sort(radii, std::greater());
    return radii;
}

// Leaves `rim` unset; the caller fills it in before stamping.
Crater CraterStyle(const Step& step) {
    return {.depth = step.Number("depth", 1),
            .brightness = step.Number("bright", 0),
            .rays = step.Number("rays", 0),
            .ejecta = step.Color("color", Grey(1)),
            .darkFloor = step.Number("floor", 0),
            .bowl = step.Number("bowl", 0)};
}

/// Height at `x` crater radii from the centre, in crater depths.
float CraterProfile(float x, float complexity) {
    constexpr float RIM = 0.3f;
    if (x >= 1)
        return RIM * std::exp(3.5f * (1 - x)) * Ramp(EJECTA_REACH, 1.5f, x);
    // The wall climbs from 0 at the edge of the floor to 1 at the rim. With complexity 0 it starts
    // at the centre, a bowl; with 1 the inner 0.6 of the radius stays flat.
    const float wall = Engine::Mathf::InverseLerp(0.6f * complexity, 1, x);
    // A wall of 0 gives -0.7, the floor; a wall of 1 gives 0.3, which meets the outer branch at x
    // = 1 without a step. The bell is the central peak, which vanishes with complexity.
    return RIM - 1 + Mix(wall * wall, Ramp(0, 1, wall), 0.35f) + 0.45f * complexity * complexity * Bell(x, 0.15f);
}

// Changes colour only. StampCrater calls it first, so that the crater's own ejecta and dark floor
// lie over the rays.
void ThrowRays(Surface& surface, const Crater& crater, Vector3 offset) {
    const auto [centre, radius] = crater.rim;
    surface.ForEachCell({centre, radius * crater.rays}, [&](int x, int y, Vector3 direction) {
        // Removing the part along the centre leaves the compass direction out of the crater. Cells
        // in line with the centre share it, so noise read there gives streaks instead of blobs.
        const Vector3 bearing =
            (direction - crater.rim.centre * Vector3::Dot(direction, crater.rim.centre)).Normalized();
        const float out = Chord(direction, crater.rim.centre) / ChordOf(crater.rim.radius * crater.rays);
        const float mottling = Fractal(direction * (1.5f / crater.rim.radius) + offset, 3);
        // A share of the rays' full reach. The clamp below keeps it at 1 or less, so that a ray
        // fades out before the edge of the visited cap instead of being cut off there.
        const float length = 0.45f + 0.6f * Fractal(bearing * 3 + offset, 3, 0.7f) + 0.3f * mottling;
        const float ray = Ramp(std::clamp(length, 0.22f, 1.0f), 0, out) * (0.75f + 0.5f * mottling);
        surface.color.At(x, y) = Mix(surface.color.At(x, y), crater.ejecta, ray * crater.brightness);
    });
}

/// Gathers the lines of one step, so that their joints and crossings are not painted twice.
class Strokes {
public:
    explicit Strokes(Surface& surface)
        : _surface(surface), _cover(Raster<float>::Filled(surface.color.width, surface.color.height)) {}

    /// The line tapers towards both ends, and `width` is in radians.
    void Draw(const std::vector<Vector3>& points, float width, float strength) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            // The middle of this piece as a share of the line: five points give 0.125, 0.375,
            // 0.625 and 0.875.
            const float along = (i - 0.5f) / (points.size() - 1);
            const float taper = Ramp(-0.03f, 0.25f, std::min(along, 1 - along));
            // The noise frequency falls as the width grows, so swellings keep their proportions on
            // thin and thick lines.
            const float swell = 1 + 0.6f * Noise(points[i] * (0.12f / width));
            DrawSegment(points[i - 1], points[i], width * swell * Mix(0.4f, 1.0f, taper) / 2, strength * taper);
        }
    }

    void Apply(const Step& step) {
        const Rgb color = step.Color("color", Rgb{});
        // Without a colour, alpha is 0 and the lines change only the height.
        const float alpha = step.Has("color") ? step.Number("alpha", 1) : 0, height = step.Number("height", 0);
        for (std::size_t i = 0; i < _cover.values.size(); ++i) {
            _surface.color.values[i] = Mix(_surface.color.values[i], color, _cover.values[i] * alpha);
            _surface.height.values[i] += _cover.values[i] * height;
        }
    }

private:
    void DrawSegment(Vector3 from, Vector3 to, float halfWidth, float strength) {
        // A line thinner than a cell is drawn a cell wide, and fainter.
        const float drawn = std::max(halfWidth, 0.7f * _surface.CellSize());
        const Vector3 span = to - from;
        // Cover fades out at 1.8 times `drawn` from the segment, so a margin of 2 holds all of it.
        const Cap bounds{(from + to).Normalized(), Chord(from, to) / 2 + 2 * drawn};
        _surface.ForEachCell(bounds, [&](int x, int y, Vector3 direction) {
            // The nearest point of the segment, as a share of its length; the clamp rounds the
            // ends.
            const float t = Engine::Mathf::Clamp01(Vector3::Dot(direction - from, span) / span.SqrMagnitude());
            const float cover = Ramp(1.8f * drawn, 0.2f * drawn, Chord(direction, from + span * t));
            // Keeps the stronger cover: two pieces of 0.6 that meet give 0.6, where a sum would
            // show a dark joint.
            _cover.At(x, y) = std::max(_cover.At(x, y), cover * strength * halfWidth / drawn);
        });
    }

    Surface& _surface;
    // Has the size of the colour grid, so that Apply can walk both with one index.
    Raster<float> _cover;
};

/// Great-circle arcs between the corners, in short pieces that stray sideways by about `wiggle` radians.
std::vector<Vector3> Meander(const std::vector<Vector3>& corners, float wiggle, Random& random) {
    constexpr float PIECE = 0.8f * DEG_TO_RAD;
    const Vector3 offset = random.OnUnitSphere() * 40;
    std::vector<Vector3> points;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        // At least two pieces; corners 10 degrees apart give 2 + 12 = 14.
        const int pieces = 2 + int(Chord(corners[i - 1], corners[i]) / PIECE);
        // Stops short of the second corner, which the next leg adds as its own first point, so no
        // joint comes twice.
        for (int piece = 0; piece < pieces; ++piece) {
            const Vector3 point = Vector3::Slerp(corners[i - 1], corners[i], float(piece) / pieces);
            const Vector3 at = point * 3 + offset;
            const Vector3 stray{Fractal(at, 4, 0.45f), Fractal(at + offset, 4, 0.45f), Fractal(-at, 4, 0.45f)};
            points.push_back((point + stray * wiggle).Normalized());
        }
    }
    return points;
}

} // namespace

void StampCrater(Surface& surface, const Crater& crater, Random& random) {
    const Cap rim = crater.rim;
    const Vector3 offset = random.OnUnitSphere() * 50;
    if (crater.rays > 0)
        ThrowRays(surface, crater, offset);

    // 0 up to a radius of 1.25 degrees and 1 from 5 degrees on, unless `bowl` holds it down.
    const float complexity = (1 - crater.bowl) * Ramp(0.5f * COMPLEX_RADIUS, 2 * COMPLEX_RADIUS, rim.radius);
    // Small craters are 0.3 radii deep; at COMPLEX_RADIUS the root brings that down to about 0.21.
    const float depth = crater.depth * 0.3f * rim.radius / std::sqrt(1 + rim.radius / COMPLEX_RADIUS);
    // Must be read before the loop, which changes the heights it samples.
    const float ground = surface.height.Sample(UvOf(rim.centre)), chord = ChordOf(rim.radius);
    const int octaves = rim.radius > 12 * surface.CellSize() ? 4 : 1;
    surface.ForEachCell({rim.centre, rim.radius * EJECTA_REACH}, [&](int x, int y, Vector3 direction) {
        const float wobble = Fractal(direction * (1.6f / chord) + offset, octaves);
        // The wobble makes the outline uneven; near the centre it can push the distance below 0,
        // hence `abs`.
        const float out = std::abs(Chord(direction, rim.centre) / chord + 0.085f * wobble);
        float& height = surface.height.At(x, y);
        // Wipes out up to 70% of the older relief inside the rim before the new profile is added.
        // A worn crater of depth 0.5 wipes out only 35%.
        height = Mix(height, ground, 0.7f * Ramp(1.1f, 0.8f, out) * std::min(crater.depth, 1.0f));
        height += depth * CraterProfile(out, complexity);

        Rgb& color = surface.color.At(x, y);
        const float splash =
            Ramp(EJECTA_REACH - 0.2f, 0.8f, out - 0.4f * wobble) * 0.5f + Bell(out - 0.85f, 0.22f) * 0.5f;
        // The last ramp ignores the wobble and reaches 0 at the cap's edge, so no splash is cut
        // off in a circle.
        color = Mix(color, crater.ejecta, crater.brightness * splash * Ramp(EJECTA_REACH, 1.8f, out));
        color *= 1 - crater.darkFloor * Ramp(0.75f, 0.45f, out + 0.3f * wobble);
    });
}

void AddCrater(Surface& surface, const Step& step, Random& random) {
    Crater crater = CraterStyle(step);
    crater.rim = CapOf(step);
    StampCrater(surface, crater, random);
}

void AddCraters(Surface& surface, const Step& step, Random& random) {
    const Region region(step, random);
    const Crater style = CraterStyle(step);
    for (const float radius : RandomRadii(step, random)) {
        const float freshness = random.Value();
        Crater crater = style;
        crater.rim = {region.RandomPlace(random), radius};
        // Squaring makes worn craters the common case: a freshness of 0.5 leaves 0.25 + 0.75 *
        // 0.25, or 0.44, of the depth.
        crater.depth *= Mix(0.25f, 1.0f, freshness * freshness);
        crater.brightness *= Mix(style.rays > 0 ? 0.5f : 0.1f, 1.0f, freshness * freshness);
        crater.darkFloor *= random.Value();
        StampCrater(surface, crater, random);
    }
}

void AddRings(Surface& surface, const Step& step, Random& random) {
    const Cap outermost = CapOf(step);
    const Rgb color = step.Color("color");
    const float count = float(step.Count("count")), alpha = step.Number("alpha", 1), height = step.Number("height", 0);
    const float ragged = step.Number("ragged", 0.03f), chord = ChordOf(outermost.radius);
    const Vector3 offset = random.OnUnitSphere() * 50;
    surface.ForEachCell({outermost.centre, outermost.radius * (1 + 1 / count + ragged)}, [&](int x, int y, Vector3 at) {
        const float noise = Fractal(at * (3 / chord) + offset, 5, 0.65f);
        // Counts rings outwards, with crests at whole numbers: a count of 3 puts them at 1/3, 2/3
        // and all of the radius.
        const float phase = (Chord(at, outermost.centre) / chord + ragged * noise) * count;
        // The cosine below is 0 at half phases, so cutting here leaves no visible edge, and no
        // blob at the centre.
        if (phase < 0.5f || phase > count + 0.5f)
            return;
        const float cover = std::pow(std::cos(phase * PI), 4.0f) * Ramp(-0.9f, 0.4f, Noise(at * (7 / chord) - offset));
        surface.color.At(x, y) = Mix(surface.color.At(x, y), color, cover * alpha);
        surface.height.At(x, y) += cover * height;
    });
}

void AddSpots(Surface& surface, const Step& step, Random& random) {
    constexpr float HALO_REACH = 4;
    const Region region(step, random);
    const Rgb color = step.Color("color"), haloColor = step.Color("halo", Rgb{});
    const float alpha = step.Number("alpha", 1), height = step.Number("height", 0), blur = step.Number("blur", 0.25f);
    // Without a halo, the reach allows for the blur and for noise that pushes the edge out by 0.8
    // radii.
    const float halo = step.Has("halo") ? 0.7f : 0, reach = halo > 0 ? HALO_REACH : 1.8f + blur;
    for (const float radius : RandomRadii(step, random)) {
        const Vector3 centre = region.RandomPlace(random), offset = random.OnUnitSphere() * 50;
        const float strength = random.Range(0.5f, 1.0f);
        surface.ForEachCell({centre, radius * reach}, [&](int x, int y, Vector3 direction) {
            const float out = Chord(direction, centre) / radius;
            const float noise = Fractal(direction * (0.8f / radius) + offset, 3);
            const float cover = Ramp(1 + blur, 1 - blur, out + 0.8f * noise) * strength;
            Rgb& cell = surface.color.At(x, y);
            // The halo goes first, so that the spot covers its middle.
            cell = Mix(cell, haloColor, halo * strength * Ramp(HALO_REACH, 0.5f, out * (1.25f + 0.3f * noise)));
            cell = Mix(cell, color, cover * alpha);
            surface.height.At(x, y) += cover * height;
        });
    }
}

void AddLine(Surface& surface, const Step& step, Random& random) {
    const std::vector<float> path = step.Numbers("path");
    if (path.size() < 4 || path.size() % 2 != 0)
        step.Fail("path must be two or more pairs of latitude and longitude");
    std::vector<Vector3> corners;
    for (std::size_t i = 0; i < path.size(); i += 2)
        corners.push_back(DirectionOf(path[i], path[i + 1]));

    Strokes strokes(surface);
    for (int i = 0; i < step.Count("strands", 1); ++i) {
        // Each strand draws its own noise offset, so strands between the same corners part and
        // cross.
        const auto points = Meander(corners, step.Number("wiggle", 1) * DEG_TO_RAD, random);
        strokes.Draw(points, step.Number("width") * DEG_TO_RAD, i == 0 ? 1 : random.Range(0.4f, 1.0f));
    }
    strokes.Apply(step);
}

void AddLines(Surface& surface, const Step& step, Random& random) {
    const Region region(step, random);
    const Vector2 lengths = step.Pair("length") * DEG_TO_RAD, widths = step.Pair("width") * DEG_TO_RAD;
    // Half a turn is enough by default, since a line looks the same from either end.
    const Vector2 headings = step.Pair("heading", Vector2{0, 180});
    const float wiggle = step.Number("wiggle", 1) * DEG_TO_RAD;
    const int strands = step.Count("strands", 1);

    Strokes strokes(surface);
    for (int i = 0; i < step.Count("count"); ++i) {
        const Vector3 middle = region.RandomPlace(random);
        const Vector3 along = HeadingAt(middle, random.Range(headings.x, headings.y));
        const float width = random.Range(widths.x, widths.y);
        // A generator kept as a template, from which each strand copies the same wandering.
        const Random shape(random.NextBits());
        for (int strand = 0; strand < strands; ++strand) {
            const float half = random.Range(lengths.x, lengths.y) / 2;
            // Spreads the strands sideways about the middle, 2.4 widths apart: three lie at -1, 0
            // and 1 spacings, two at -0.5 and 0.5.
            const Vector3 centre =
                middle + Vector3::Cross(middle, along) * ((strand - (strands - 1) / 2.0f) * width * 2.4f);
            const Vector3 base = centre * std::cos(half), reach = along * std::sin(half);
            // Meander advances the generator it is given, so each strand needs a new copy to stay
            // parallel with the others.
            Random sameShape = shape;
            strokes.Draw(Meander({base - reach, centre, base + reach}, wiggle, sameShape), width,
                         random.Range(0.4f, 1.0f));
        }
    }
    strokes.Apply(step);
}

} // namespace Bake
