/*
 * Builds a globe by running a recipe's steps in order on one surface, which each step changes in
 * place, so their order matters. PaintSurface makes the canvas, then finds each step's function by
 * its verb in STEPS. Steps limited to a region go through Within; the others work on the whole
 * grid. Each step has its own generator, so the number of draws in one does not disturb the next.
 */
#include "bake/bodies/painter.h"

#include "bake/bodies/landforms.h"

namespace Bake {
namespace {

using Engine::Random;

/// Calls `apply(x, y, direction, strength)` wherever the step's region reaches.
template <class Action>
void Within(Surface& surface, const Step& step, Random& random, Action apply) {
    // Building the region draws from `random`, so whatever the caller draws beforehand shifts the
    // region's edges and patches.
    const Region region(step, random);
    surface.ForEachCell(region.Bounds(), [&](int x, int y, Vector3 direction) {
        if (const float strength = region.At(direction); strength > 0)
            apply(x, y, direction, strength);
    });
}

void Paint(Surface& surface, const Step& step, Random& random) {
    const Rgb color = step.Color("color");
    const float alpha = step.Number("alpha", 1), level = step.Number("level", 0), height = step.Number("height", 0);
    Within(surface, step, random, [&](int x, int y, Vector3, float strength) {
        surface.color.At(x, y) = Mix(surface.color.At(x, y), color, alpha * strength);
        // `level` flattens the old relief before `height` is added. With level 1, height 0.2 and
        // strength 0.5, an old height of 0.6 becomes 0.3 + 0.1 = 0.4.
        surface.height.At(x, y) = surface.height.At(x, y) * (1 - level * strength) + height * strength;
    });
}

void Tint(Surface& surface, const Step& step, Random& random) {
    const Vector3 gain = step.Triple("gain", Vector3::One());
    const float saturation = step.Number("saturation", 1);
    const Rgb lift = step.Color("lift", Rgb{});
    Within(surface, step, random, [&](int x, int y, Vector3, float strength) {
        Rgb& color = surface.color.At(x, y);
        // Saturation comes first, as a mix away from the cell's own grey, then the gain of each
        // channel, then the lift. The region's strength blends the result with the old colour.
        color = Mix(color, Vector3::Scale(Mix(Grey(Luminance(color)), color, saturation), gain) + lift, strength);
    });
}

/// Replaces each colour by one from a ramp of three, chosen by its brightness.
void Recolor(Surface& surface, const Step& step, Random&) {
    using Engine::Mathf::InverseLerp;
    const Rgb dark = step.Color("dark"), middle = step.Color("middle"), light = step.Color("light");
    const Vector3 levels = step.Triple("levels");
    const float alpha = step.Number("alpha", 1);
    for (Rgb& color : surface.color.values) {
        const float level = Luminance(color);
        // Only one of the two mixes is partial at a time. With levels 0.2, 0.5 and 0.8, a
        // brightness of 0.35 lies halfway from dark to middle, and 0.65 halfway from middle to
        // light. The levels must rise.
        const Rgb lower = Mix(dark, middle, InverseLerp(levels.x, levels.y, level));
        color = Mix(color, Mix(lower, light, InverseLerp(levels.y, levels.z, level)), alpha);
    }
}

void Mottle(Surface& surface, const Step& step, Random& random) {
    // Drawn before the region that Within builds; swapping them would change both for the same
    // seed.
    const Pattern pattern(step, step.Number("scale"), random);
    const float amount = step.Number("amount", 0), height = step.Number("height", 0);
    const float ridged = step.Number("ridged", 0);
    Within(surface, step, random, [&](int x, int y, Vector3 direction, float strength) {
        const float noise = pattern.At(direction);
        // Fully ridged noise has its crests where the plain noise crosses 0: 0 gives 0.5, and 0.25
        // on either side gives 0.
        const float value = Mix(noise, 0.5f - 2 * std::abs(noise), ridged) * strength;
        surface.color.At(x, y) *= 1 + amount * value;
        surface.height.At(x, y) += height * value;
    });
}

// Follows the same height rule as Paint, but leaves the colour alone.
void Raise(Surface& surface, const Step& step, Random& random) {
    const float height = step.Number("height", 0), level = step.Number("level", 0);
    Within(surface, step, random, [&](int x, int y, Vector3, float strength) {
        surface.height.At(x, y) = surface.height.At(x, y) * (1 - level * strength) + height * strength;
    });
}

/// Takes small bright features for high ground, where no true heights are to be had.
void Emboss(Surface& surface, const Step& step, Random&) {
    const Raster<float> levels = surface.color.Transformed(Luminance);
    // The difference of two blurs drops both single-cell grain and broad shades, so an even area
    // gains no height. With `cells` at 2 the blurs would cancel out.
    const Raster<float> fine = levels.Blurred(2), broad = levels.Blurred(step.Count("cells"));
    const float height = step.Number("height");
    for (std::size_t i = 0; i < levels.values.size(); ++i)
        surface.height.values[i] += height * (fine.values[i] - broad.values[i]);
}

void Sharpen(Surface& surface, const Step& step, Random&) {
    const Raster<Rgb> blurred = surface.color.Blurred(step.Count("cells"));
    const float amount = step.Number("amount");
    // A negative share moves away from the blur: with amount 0.5, a cell of 0.6 over a blur of 0.4
    // becomes 0.7.
    for (std::size_t i = 0; i < blurred.values.size(); ++i)
        surface.color.values[i] = Mix(surface.color.values[i], blurred.values[i], -amount);
}

/// Paints the relief's light and shadow into the colour, for bodies that are drawn without a bump map.
void Shade(Surface& surface, const Step& step, Random&) {
    constexpr Vector2 AWAY_FROM_LIGHT{0.85f, -0.5f};
    constexpr int HOLLOW_CELLS = 16;
    const float amount = step.Number("amount");
    const Raster<float> surroundings = surface.height.Blurred(HOLLOW_CELLS);
    surface.ForEachCell({}, [&](int x, int y, Vector3 direction) {
        // Light from the west would whirl around the poles; there, hollows are just darker than crests.
        const float sideways = Ramp(1, 0.93f, std::abs(direction.y));
        // Height above the surroundings, divided by the blur's width in radians, which makes it
        // comparable to a slope at any grid size.
        const float crest = (surface.height.At(x, y) - surroundings.At(x, y)) / (HOLLOW_CELLS * surface.CellSize());
        const float facing = amount * (sideways * Vector2::Dot(surface.SlopeAt(x, y), AWAY_FROM_LIGHT) +
                                       Mix(3.5f, 1.2f, sideways) * crest);
        // Limits the effect smoothly: however steep the relief, the factor stays below about 1.38
        // and above about 0.23, so colours never turn negative.
        surface.color.At(x, y) *= 1 + facing / (1 + std::abs(facing) * (facing > 0 ? 2.6f : 1.3f));
    });
}

void ApplyPhoto(Surface& surface, const Step& step, const Photos& photos) {
    // Read before the early return, so that a missing photo does not leave the key unread for
    // CheckAllRead.
    const float height = step.Number("height", 0);
    const auto photo = photos.find(step.Text("map"));
    if (photo == photos.end())
        return;
    Raster<Rgb> map = photo->second.load();
    SoftenPoles(map);
    map = map.Resized(surface.color.width, surface.color.height);
    // A height turns the map into relief, taken from one channel, and keeps the colour. Either way
    // the whole grid is replaced, so earlier work on it is lost.
    if (height != 0)
        surface.height = map.Transformed([height](Rgb level) { return level.x * height; });
    else
        surface.color = std::move(map);
}

// A new step needs an entry here; `canvas`, `photo`, `export` and `shape` are handled in
// PaintSurface.
const std::map<std::string_view, void (*)(Surface&, const Step&, Random&)> STEPS = {
    {"paint", Paint},    {"tint", Tint},       {"recolor", Recolor}, {"mottle", Mottle},    {"raise", Raise},
    {"emboss", Emboss},  {"sharpen", Sharpen}, {"shade", Shade},     {"crater", AddCrater}, {"craters", AddCraters},
    {"rings", AddRings}, {"spots", AddSpots},  {"line", AddLine},    {"lines", AddLines},
};

} // namespace

Surface PaintSurface(const Recipe& recipe, const Photos& photos) {
    const Step& canvas = recipe.steps.front();
    if (canvas.Verb() != "canvas")
        canvas.Fail("a surface begins with canvas");
    Surface surface(canvas.Count("width"), canvas.Color("color"));
    canvas.CheckAllRead();

    for (const Step& step : std::span(recipe.steps).subspan(1)) {
        if (step.Verb() == "export" || step.Verb() == "shape")
            continue;
        // The canvas seed enters every step's seed, so changing it varies the whole globe.
        Random random(step.Seed() ^ canvas.Seed());
        if (step.Verb() == "photo")
            ApplyPhoto(surface, step, photos);
        else if (const auto found = STEPS.find(step.Verb()); found != STEPS.end())
            found->second(surface, step, random);
        else
            step.Fail("there is no step named " + step.Verb());
        // Has to follow the step, which reads its keys as it runs.
        step.CheckAllRead();
    }
    return surface;
}

} // namespace Bake
