#include "bake/satellites/finishes.h"

#include "bake/imaging/noise.h"

namespace Bake {
namespace {

constexpr int SWATCHES_ACROSS = 4, ATLAS_SIDE = 512;
/// Each swatch is painted a little beyond what meshes use, so that filtering does not reach its neighbours.
constexpr float MARGIN = 0.06f;

/// 1 on lines `width` wide that cut 0..1 into `count` parts.
float Lines(float place, float count, float width) {
    return Ramp(width, width / 3, std::abs(std::remainder(place, 1 / count)));
}

/// Crinkled insulating blanket.
Rgb Foil(Vector2 p, Rgb color) {
    const Vector3 point = Vector3::From(p * 4, color.z * 9);
    const float facets = Fractal(point + Vector3::One() * std::abs(Noise(point * 1.7f)), 4, 0.7f);
    return (color * (1 + 0.42f * facets) + Grey(0.25f * Ramp(0.4f, 0.9f, facets))) *
           (1 - 0.25f * std::max(Lines(p.x, 1, 0.02f), Lines(p.y, 1, 0.02f)));
}

/// Insulating blanket as it lies on a lander, crinkled in sharp facets: flat patches of nearly even colour, each a
/// little lighter or darker by how it tilts, between thin creases that catch the light.
Rgb FacetedFoil(Vector2 p, Rgb color) {
    const Vector2 q = p * 7;
    // Facets longer one way than the other, as film crumples along its folds.
    const auto [nearest, second, tone] =
        JitteredCells(q, {.low = 0.1f, .span = 0.8f, .salt = 31, .toneSalt = {7, 13}, .stretch = {0.8f, 1.25f}});
    // Each facet catches the light its own way: most about even, a few bright, a few in shade; the creases are thin
    // and only some of them glint.
    const float crease = (1 - Ramp(0.008f, 0.035f, second - nearest)) * Ramp(0.3f, 0.7f, tone);
    const float catches = 0.78f + 0.3f * tone + 0.35f * Ramp(0.85f, 1, tone);
    const Rgb facet = color * catches;
    return Mix(facet, color * 1.3f + Grey(0.08f), 0.45f * crease) *
           (1 - 0.25f * std::max(Lines(p.x, 1, 0.02f), Lines(p.y, 1, 0.02f)));
}

Rgb Cells(Vector2 p, Rgb color, Rgb frame) {
    const float shine = Noise({std::floor(p.x * 6) + 0.5f, std::floor(p.y * 6) + 0.3f, 0.4f});
    const Rgb cells =
        Mix(color * (1 + 0.2f * shine), frame, 0.35f * std::max(Lines(p.x, 6, 0.012f), Lines(p.y, 6, 0.012f)));
    return Mix(cells, frame, std::max(Lines(p.x, 1, 0.025f), Lines(p.y, 1, 0.025f)));
}

Rgb Plates(Vector2 p, Rgb color, float columns, float rows) {
    const float seams = std::max(Lines(p.x, columns, 0.016f), Lines(p.y, rows, 0.016f));
    return color * (1 - 0.3f * seams + 0.05f * Fractal(Vector3::From(p * 5), 3));
}

Rgb Truss(Vector2 p) {
    const float struts =
        std::max({Lines(p.x, 1, 0.12f), Lines(p.y, 1, 0.1f), Lines(p.x + p.y, 1, 0.08f), Lines(p.x - p.y, 1, 0.08f)});
    return Mix(Grey(0.26f + 0.2f * Noise(Vector3::From(p * 6))), Grey(0.85f), struts);
}

struct Swatch {
    std::string_view name;
    Rgb (*paint)(Vector2);
};
constexpr Swatch SWATCHES[] = {
    {"gold",
     [](Vector2 p) {
         return Foil(p, {0.86f, 0.62f, 0.2f});
     }},
    {"silver",
     [](Vector2 p) {
         return Mix(Foil(p, {0.76f, 0.78f, 0.82f}), Plates(p, Grey(0.84f), 1, 2), 0.55f);
     }},
    {"kapton",
     [](Vector2 p) {
         return Foil(p, {0.2f, 0.19f, 0.2f});
     }},
    {"cells",
     [](Vector2 p) {
         return Cells(p, {0.12f, 0.2f, 0.48f}, {0.62f, 0.68f, 0.78f});
     }},
    // The station's wings: coppery gold cells under their glass, in a fine blue-black grid of the gaps between them.
    {"amber",
     [](Vector2 p) {
         const float shine = Noise({std::floor(p.x * 6) + 0.5f, std::floor(p.y * 12) + 0.3f, 0.7f});
         const Rgb gaps{0.06f, 0.07f, 0.13f};
         const Rgb cells = Mix(Rgb{0.78f, 0.56f, 0.28f} * (1 + 0.12f * shine), gaps,
                               0.75f * std::max(Lines(p.x, 6, 0.014f), Lines(p.y, 12, 0.02f)));
         return Mix(cells, gaps, std::max(Lines(p.x, 1, 0.03f), Lines(p.y, 1, 0.03f)));
     }},
    {"white",
     [](Vector2 p) {
         return Plates(p, {0.95f, 0.94f, 0.91f}, 1, 1);
     }},
    {"radiator",
     [](Vector2 p) {
         return Plates(p, {0.92f, 0.94f, 0.97f}, 4, 1);
     }},
    {"radar",
     [](Vector2 p) {
         return Plates(p, {0.74f, 0.75f, 0.7f}, 5, 5);
     }},
    {"metal",
     [](Vector2) {
         return Rgb{0.62f, 0.63f, 0.66f};
     }},
    {"paint",
     [](Vector2) {
         return Rgb{0.96f, 0.96f, 0.94f};
     }},
    {"black",
     [](Vector2) {
         return Rgb{0.05f, 0.05f, 0.07f};
     }},
    {"truss", Truss},
    // Woven zinc-coated steel wire, as on the tyres of the lunar rover: two slanting sets of bright wires over the
    // grey of the wires behind, so that the tyres read light, as in the photographs, not as black rubber.
    {"mesh",
     [](Vector2 p) {
         const float wires = std::max(Lines(p.x + p.y, 14, 0.014f), Lines(p.x - p.y, 14, 0.014f));
         return Mix(Grey(0.36f), Rgb{0.84f, 0.84f, 0.8f}, wires);
     }},
    // Anodised and painted aluminium, a little warmer than bare metal: the rovers' decks and wheels.
    {"aluminium",
     [](Vector2 p) {
         return Plates(p, {0.7f, 0.69f, 0.66f}, 2, 2);
     }},
    // Bare machined aluminium, light and cool, which mirrors and glints, with the fine rings that the lathe left in it
    // and a film of ochre dust settled in patches: the Mars rover's wheels after some kilometres of driving.
    {"bare",
     [](Vector2 p) {
         const float rings = 0.04f * Noise({p.y * 90, 0.3f, 0.6f}) + 0.03f * Noise({p.y * 310, 1.7f, 0.2f});
         const float dust = Ramp(-0.15f, 0.55f, Fractal(Vector3::From(p * 3, 5.3f), 4, 0.6f));
         return Mix(Rgb{0.84f, 0.85f, 0.86f} * (1 + rings), Rgb{0.7f, 0.54f, 0.4f}, 0.55f * dust);
     }},
    // A thick blanket of amber gold film, as round Cassini's tanks: smoother than the thin gold foil, soft crinkles
    // and its seams, its light never reaching past the red that would turn it lemon.
    {"ambergold",
     [](Vector2 p) {
         const float crinkles = Fractal(Vector3::From(p * 3, 2.7f), 3, 0.5f);
         return Rgb{0.8f, 0.53f, 0.17f} * (1 + 0.12f * crinkles) *
                (1 - 0.22f * std::max(Lines(p.x, 1, 0.02f), Lines(p.y, 1, 0.02f)));
     }},
};

} // namespace

std::optional<Finish> Finish::Named(std::string_view name) {
    const auto* found = std::ranges::find(SWATCHES, name, &Swatch::name);
    return found == std::end(SWATCHES) ? std::nullopt : std::optional(Finish(int(found - SWATCHES)));
}

Raster<Rgb> Finish::Atlas(bool facetedFoil) {
    return Raster<Rgb>::From(ATLAS_SIDE, ATLAS_SIDE, [facetedFoil](Vector2 uv) {
        const Vector2 scaled = uv * SWATCHES_ACROSS, corner{std::floor(scaled.x), std::floor(scaled.y)};
        const auto index = std::size_t(corner.y * SWATCHES_ACROSS + corner.x);
        const Vector2 place = (scaled - corner - Vector2::One() * MARGIN) / (1 - 2 * MARGIN);
        if (index >= std::size(SWATCHES))
            return Grey(0.5f);
        if (facetedFoil) {
            const std::string_view name = SWATCHES[index].name;
            if (name == "gold")
                return FacetedFoil(place, {0.86f, 0.62f, 0.2f});
            if (name == "kapton")
                return FacetedFoil(place, {0.2f, 0.19f, 0.2f});
            if (name == "silver")
                return FacetedFoil(place, {0.78f, 0.79f, 0.82f});
        }
        return SWATCHES[index].paint(place);
    });
}

bool Finish::IsShiny() const {
    constexpr std::string_view SHINY[] = {"gold", "silver", "kapton", "metal", "bare", "ambergold"};
    return std::ranges::find(SHINY, SWATCHES[_index].name) != std::end(SHINY);
}

Vector2 Finish::Uv(Vector2 place) const {
    const int column = _index % SWATCHES_ACROSS, row = _index / SWATCHES_ACROSS;
    return (Vector2{column + MARGIN, row + MARGIN} + place * (1 - 2 * MARGIN)) / SWATCHES_ACROSS;
}

} // namespace Bake
