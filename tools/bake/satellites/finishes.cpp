#include "bake/satellites/finishes.h"

#include "bake/imaging/noise.h"

namespace Bake {
namespace {

/// Each swatch's side in the atlas, in texels.
constexpr int SWATCH_SIDE = 128;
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

/// Film as it lies on the lunar module's descent stage: broad sheets, each bowed its own way so that a face shades
/// from lighter to darker in long soft bands, crossed by a few long creases where it was folded over the frame, each a
/// broad soft pucker bright on the side that meets the light and dark on the other, and faint short wrinkles between.
Rgb CreasedFoil(Vector2 p, Rgb color) {
    const float seed = color.z * 5;
    const float bow = Fractal({p.x * 1.3f + p.y * 0.4f, p.y * 0.8f - p.x * 0.2f, seed}, 3, 0.5f);
    const float wrinkles = Fractal({p.x * 7 + p.y * 2, p.y * 2.2f, seed + 1.7f}, 2, 0.5f);
    float ridge = 0, fold = 0;
    for (int i = 0; i < 3; ++i) {
        // Each set of creases runs its own way; a slow field across it crosses zero once or twice on a face, and
        // another fades each crease in and out along its length, so that they are few and of unequal length.
        const float angle = 0.35f + 2.1f * float(i), c = std::cos(angle), s = std::sin(angle);
        const float along = p.x * c + p.y * s, across = p.y * c - p.x * s;
        const float field =
            Noise({across * 1.5f + 0.08f * Noise({along * 2, 0.5f, seed}), along * 0.12f, seed + 3.1f * float(i)});
        const float strength = Ramp(-0.1f, 0.25f, Noise({along * 1.1f, across * 0.5f, seed + 7.3f + float(i)}));
        // Each crease a broad soft pucker, some hand's breadth across: a rounded ridge that catches the low Sun beside
        // the shaded trough of its fold, not a hairline.
        ridge = std::max(ridge, strength * Ramp(0.1f, 0, std::abs(field - 0.045f)));
        fold = std::max(fold, strength * Ramp(0.09f, 0, std::abs(field + 0.04f)));
    }
    const Rgb sheet = color * (0.9f + 0.3f * bow + 0.12f * wrinkles) + Grey(0.18f * Ramp(0.35f, 0.75f, bow));
    return Mix(Mix(sheet, color * 1.3f + Grey(0.08f), 0.5f * ridge), color * 0.55f, 0.45f * fold) *
           (1 - 0.25f * std::max(Lines(p.x, 1, 0.02f), Lines(p.y, 1, 0.02f)));
}

/// How gold film is crumpled: how many facets across a swatch, how deep its folds shade and how strongly its facets
/// glint; the lander's by default.
struct Crumple {
    float facets = 13, folds = 0.45f, glints = 1;
};

/// The lunar module's amber-gold film, thin and crumpled as it lies on the descent stage and round its legs: the
/// creased sheets' bands, kept faint, broken into small crumpled facets, each tilted its own way, so that many glint a
/// bright pale brass where they meet the light, a few nearly white, and others fall into darker brown folds: crumpled
/// metal film, not marbled paper.
Rgb CrumpledGoldFoil(Vector2 p, Rgb color, Crumple crumple = {}) {
    // The sheets' broad bows only half as deep as on the black and silver film, which would marble the gold.
    const Rgb sheet = Mix(CreasedFoil(p, color), color, 0.5f);
    const auto [nearest, second, tone] = JitteredCells(
        p * crumple.facets, {.low = 0.1f, .span = 0.8f, .salt = 17, .toneSalt = {5, 11}, .stretch = {0.75f, 1.3f}});
    // Each facet's tilt eases into the next's over a fold, not a hairline crack.
    const float tilt = Ramp(0, 1.0f, second - nearest);
    // A good share of the facets face the light and flash a pale brass, some of them nearly white where the film
    // mirrors the Sun; others fall into deep brown folds.
    const float glint = Ramp(0.6f, 0.88f, tone) * tilt,
                flash = Ramp(0.88f, 0.97f, tone) * Ramp(0, 1.6f, second - nearest),
                shade = Ramp(0.4f, 0.0f, tone) * tilt;
    const Rgb facet = sheet * (1 + 0.14f * (tone - 0.5f) * tilt) * (1 - crumple.folds * shade);
    return Mix(Mix(facet, color * 1.5f + Grey(0.2f), 0.55f * crumple.glints * glint), Rgb{1.0f, 0.93f, 0.76f},
               0.55f * crumple.glints * flash);
}

/// Cassini's amber-gold blanket as it lies round the tanks, as the clean room's photographs show it: crumpled as the
/// lander's gold film is, in facets each tilted its own way, many glinting a pale brass, over the broad bows of its
/// sheets; with shallower folds and softer glints than the lander's, so that from near it crinkles rather than spots,
/// and a brighter, more orange amber than the lander's brown gold, with the seams of its sheets.
Rgb AmberBlanket(Vector2 p) {
    return CrumpledGoldFoil(p, {0.92f, 0.62f, 0.2f}, {.facets = 15, .folds = 0.15f, .glints = 0.7f}) *
           (1 - 0.22f * std::max(Lines(p.x, 1, 0.02f), Lines(p.y, 1, 0.02f)));
}

/// The gold-plated cover of Voyager's record as a picture across the disc, its middle at the swatch's: in deep space,
/// where the record flies, a cap laid flat bears it. The cover's engravings, each in its place: at the top left the
/// record seen from above with its stylus, and below it the record and stylus side on; at the top right the
/// waveform of the pictures' signal, a frame of its scan lines, and the first picture, a circle; at the lower left
/// the map of fourteen pulsars round the Sun, with the long line to the galaxy's centre; at the lower right the two
/// states of hydrogen, whose flip gives the unit of time and length.
Rgb RecordCover(Vector2 p) {
    // Turned so that, on the bay where Voyager carries it, its top is towards the dish.
    constexpr float TURN = 222 * Engine::Mathf::DEG_TO_RAD;
    const Vector2 laid = p * 2 - Vector2::One();
    const Vector2 at{laid.x * std::cos(TURN) - laid.y * std::sin(TURN),
                     laid.x * std::sin(TURN) + laid.y * std::cos(TURN)};
    // The swatch is only some 115 texels across the disc: a line under two texels wide breaks into beads.
    constexpr float LINE = 0.022f;
    const auto stroke = [](float distance) { return Ramp(LINE, LINE * 0.4f, distance); };
    const auto circle = [&](Vector2 centre, float radius) {
        return stroke(std::abs(Vector2::Distance(at, centre) - radius));
    };
    const auto segment = [&](Vector2 from, Vector2 to) {
        const Vector2 d = to - from;
        const float t = std::clamp(Vector2::Dot(at - from, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
        return stroke(Vector2::Distance(at, from + d * t));
    };
    float lines = circle({0, 0}, 0.96f);
    // The record from above, its label and hole, the stylus's arm across it; and side on below it.
    lines =
        std::max({lines, circle({-0.42f, 0.4f}, 0.25f), circle({-0.42f, 0.4f}, 0.08f), circle({-0.42f, 0.4f}, 0.015f),
                  segment({-0.42f, 0.4f}, {-0.2f, 0.62f}), segment({-0.2f, 0.62f}, {-0.14f, 0.6f})});
    lines = std::max({lines, segment({-0.67f, 0.07f}, {-0.17f, 0.07f}), segment({-0.67f, 0.04f}, {-0.17f, 0.04f}),
                      segment({-0.2f, 0.07f}, {-0.25f, 0.16f}), segment({-0.25f, 0.16f}, {-0.5f, 0.16f})});
    // The picture signal's waveform, a frame with its slanting scan lines, and the first picture's circle.
    for (int i = 0; i < 8; ++i) {
        const float x = 0.12f + 0.07f * float(i);
        lines =
            std::max({lines, segment({x, 0.62f}, {x + 0.035f, 0.7f}), segment({x + 0.035f, 0.7f}, {x + 0.07f, 0.62f})});
    }
    lines = std::max({lines, segment({0.15f, 0.28f}, {0.6f, 0.28f}), segment({0.6f, 0.28f}, {0.6f, 0.52f}),
                      segment({0.6f, 0.52f}, {0.15f, 0.52f}), segment({0.15f, 0.52f}, {0.15f, 0.28f})});
    for (int i = 0; i < 5; ++i) {
        const float x = 0.2f + 0.08f * float(i);
        lines = std::max(lines, segment({x, 0.3f}, {x + 0.05f, 0.5f}));
    }
    lines = std::max({lines, segment({0.25f, -0.02f}, {0.55f, -0.02f}), segment({0.55f, -0.02f}, {0.55f, 0.2f}),
                      segment({0.55f, 0.2f}, {0.25f, 0.2f}), segment({0.25f, 0.2f}, {0.25f, -0.02f}),
                      circle({0.4f, 0.09f}, 0.07f)});
    // Fourteen pulsars' lines out of the Sun's place, each its own length and way, and the long one to the centre of
    // the galaxy, to the right.
    const Vector2 sun{-0.38f, -0.4f};
    lines = std::max(lines, segment(sun, sun + Vector2{0.6f, 0}));
    for (int i = 0; i < 14; ++i) {
        const float a = float(i) * 0.449f + 0.2f * std::sin(float(i) * 3.7f) + 0.25f;
        const float length = 0.1f + 0.22f * (0.5f + 0.5f * std::sin(float(i) * 2.3f));
        lines = std::max(lines, segment(sun, sun + Vector2{std::cos(a), std::sin(a)} * length));
    }
    // Hydrogen's two states: two atoms, each a circle round its nucleus, joined by the line of the transition.
    lines = std::max({lines, circle({0.3f, -0.55f}, 0.075f), circle({0.3f, -0.55f}, 0.012f),
                      circle({0.62f, -0.55f}, 0.075f), circle({0.62f, -0.55f}, 0.012f),
                      segment({0.375f, -0.55f}, {0.545f, -0.55f}), segment({0.46f, -0.5f}, {0.46f, -0.6f})});
    // Gold-anodised aluminium: an even gilt, with the soft broad sheen of its polish slanting across it.
    const Rgb gold{0.96f, 0.76f, 0.34f};
    const float sheen = 0.16f * std::exp(-4 * (at.x - at.y - 0.3f) * (at.x - at.y - 0.3f)) - 0.05f;
    return Mix(gold * (1 + sheen + 0.02f * Noise({at.x * 30, at.y * 30, 0.7f})), gold * 0.32f, 0.9f * lines);
}

/// Aluminised film as it is laid on a telescope in orbit: flat sheets in courses, their seams taped over, each sheet a
/// little brighter or duller than the next, a few weathered to a duller patch of `aged` (yellowed unless given), and
/// the film only faintly rippled where it lies slack. What it mirrors comes from the normals' map; this is its colour.
Rgb SheetFoil(Vector2 p, Rgb color, Rgb aged = {0.9f, 0.86f, 0.72f}) {
    constexpr float ROWS = 3, COLUMNS = 2;
    const float row = std::floor(p.y * ROWS), shift = std::fmod(row, 2.0f) * 0.5f;
    const float column = std::floor(p.x * COLUMNS + shift);
    // Noise at a sheet's own corner: one number for the whole sheet.
    const float sheet = Noise({column * 3.1f + 0.37f, row * 5.3f + 0.61f, color.z * 7});
    const float weathered = Ramp(0.28f, 0.34f, Noise({column * 7.7f + 0.21f, row * 2.9f + 0.83f, 1.3f}));
    const Rgb film = Mix(color * (0.97f + 0.09f * sheet), Vector3::Scale(color, aged), 0.8f * weathered);
    const float ripple = 0.025f * Noise({p.x * 9, p.y * 2.5f, 0.5f});
    const float across = p.x * COLUMNS + shift;
    const float seam = std::max(Lines(across / COLUMNS, COLUMNS, 0.006f), Lines(p.y, ROWS, 0.006f));
    const float tape = std::max(Lines(across / COLUMNS, COLUMNS, 0.022f), Lines(p.y, ROWS, 0.022f));
    return film * (1 + ripple + 0.06f * tape - 0.3f * seam);
}

/// The same film after decades in orbit and five servicing visits: each sheet creased where it was folded and
/// pressed down again, a few long creases running their own ways, each a crisp dark line beside a brighter ridge, and
/// the film greyed a little in broad soft clouds where the Sun has aged it. All of it in the film's own colour and none
/// of it warmer, so that it reads as worn silver rather than as stains, marbling or a patchwork.
Rgb WeatheredSheetFoil(Vector2 p, Rgb color) {
    const Rgb film = SheetFoil(p, color, Grey(0.85f));
    float ridge = 0, fold = 0;
    for (int i = 0; i < 2; ++i) {
        // A slow field whose zero crossings are the creases, faded in and out along their length so that they are
        // few and of unequal length, as in CreasedFoil but far fainter.
        const float angle = 0.6f + 1.9f * float(i), c = std::cos(angle), s = std::sin(angle);
        const float along = p.x * c + p.y * s, across = p.y * c - p.x * s;
        const float field =
            Noise({across * 2.2f + 0.1f * Noise({along * 2.5f, 0.3f, 8.1f}), along * 0.2f, 11.3f + 4.7f * float(i)});
        const float strength = Ramp(0.0f, 0.3f, Noise({along * 1.4f, across * 0.6f, 15.9f + float(i)}));
        ridge = std::max(ridge, strength * Ramp(0.02f, 0, std::abs(field - 0.012f)));
        fold = std::max(fold, strength * Ramp(0.012f, 0, std::abs(field + 0.006f)));
    }
    // Aged film: a shade duller and greyer, never warmer, in soft clouds about a third of a swatch across.
    const float aged = Ramp(0.05f, 0.45f, Fractal({p.x * 2.6f, p.y * 2.1f, 19.7f}, 2, 0.5f));
    const Rgb worn = Mix(film, film * 0.88f, 0.8f * aged);
    return worn * (1 + 0.12f * ridge - 0.3f * fold);
}

/// The station's white blankets in orbit: beta cloth over the shields against debris, in panels half a swatch square
/// with a thin dark gap between them, each panel its own white or a shade creamier, and each quilted into pillows by
/// its stitching, with a tie point at each crossing.
Rgb ModuleBlanket(Vector2 p) {
    constexpr float PANELS = 2, QUILTS = 6;
    const float own = Noise({std::floor(p.x * PANELS) * 3.7f + 0.3f, std::floor(p.y * PANELS) * 5.1f + 0.7f, 2.3f});
    const Rgb panel =
        Mix(Rgb{0.96f, 0.96f, 0.94f}, Rgb{0.94f, 0.92f, 0.85f}, Ramp(-0.2f, 0.4f, own)) * (1 + 0.02f * own);
    const Vector2 quilt{std::remainder(p.x, 1 / QUILTS) * QUILTS, std::remainder(p.y, 1 / QUILTS) * QUILTS};
    const float pillow = 1 - 0.1f * (quilt.x * quilt.x + quilt.y * quilt.y);
    const float tie = Ramp(0.12f, 0.05f, std::max(std::abs(quilt.x), std::abs(quilt.y)) / QUILTS * 6);
    const float gap = std::max(Lines(p.x, PANELS, 0.01f), Lines(p.y, PANELS, 0.01f));
    return Mix(panel * (pillow - 0.1f * tie), Grey(0.5f), 0.75f * gap);
}

/// The station's wings face on: each cell a glassy dark copper under its cover glass, with a blue-violet cast, one a
/// little more copper or blue than the next, and a faint sheen across each cell from the glass; the white of the
/// blanket shows only as thin lines between the cells, a little wider along each panel's edge, so that the cells
/// read as one dark glassy sheet rather than as tiles in their mortar.
Rgb StationCells(Vector2 p) {
    const float shine = Noise({std::floor(p.x * 6) + 0.5f, std::floor(p.y * 12) + 0.3f, 0.7f});
    const Rgb cell = Mix(Rgb{0.4f, 0.25f, 0.13f}, Rgb{0.08f, 0.1f, 0.24f}, 0.45f + 0.2f * shine);
    // The glass's sheen, a broad soft band slanting across the panel rather than a light on each cell.
    const float band = std::abs(std::remainder(0.6f * p.x + 0.35f * p.y, 1.0f));
    const Rgb glass = Mix(cell, Rgb{0.62f, 0.5f, 0.38f}, 0.16f * Ramp(0.3f, 0.0f, band));
    const Rgb grid{0.8f, 0.81f, 0.85f};
    const Rgb cells = Mix(glass, grid, 0.45f * std::max(Lines(p.x, 6, 0.004f), Lines(p.y, 12, 0.003f)));
    return Mix(cells, grid, 0.8f * std::max(Lines(p.x, 1, 0.01f), Lines(p.y, 1, 0.01f)));
}

/// The station's skin with its own finishes: the white debris shields of its American, European and Japanese
/// modules as the photographs show them, square panels in rows that line up along the barrel and round it, two by two
/// to a swatch: each smooth aluminium a shade greyer than cloth, ringed by a lighter rim with its bolts, a few an
/// older, creamier white, and a thin dark gap between them. Three panels round a swatch and two along it, some a metre
/// square on a module.
Rgb ModulePanels(Vector2 p) {
    constexpr float ROUND = 3, ALONG = 2;
    const Vector2 cell{std::floor(p.x * ROUND), std::floor(p.y * ALONG)};
    const float kind = Noise({cell.x * 3.7f + cell.y * 11.3f + 0.4f, cell.y * 5.9f + 0.2f, 6.1f});
    // Where in its own panel, -1..1 each way.
    const Vector2 in{(p.x * ROUND - cell.x) * 2 - 1, (p.y * ALONG - cell.y) * 2 - 1};
    const float gap = std::max(Lines(p.x, ROUND, 0.008f), Lines(p.y, ALONG, 0.008f));
    const float edge = std::max(std::abs(in.x), std::abs(in.y));
    const float rim = Ramp(0.86f, 0.9f, edge);
    const float bolts =
        Ramp(0.05f, 0.02f, std::abs(edge - 0.93f)) * Ramp(0.3f, 0.7f, std::abs(std::sin((in.x + in.y) * 9)));
    const Rgb face = Mix(Rgb{0.91f, 0.91f, 0.9f}, Rgb{0.93f, 0.91f, 0.84f}, Ramp(-0.3f, -0.45f, kind)) *
                     (1 + 0.02f * Noise(Vector3::From(p * 7, 1.1f)));
    // The rims and the gaps between the shields are faint, as in the photographs, where a module reads as one white
    // barrel with its seams rather than a grid of tiles.
    const Rgb panel = Mix(face, Grey(0.96f), 0.25f * rim) * (1 - 0.06f * bolts);
    return Mix(panel, Grey(0.55f), 0.5f * gap);
}

/// The station's nodes in their white beta-cloth blankets, as Harmony and Tranquility show them: one large smooth
/// blanket to a swatch, a shade creamier than the shields, its few long stitched seams running along the barrel and
/// round it, a tie point where they cross, and a darker gap where two blankets meet.
Rgb NodeBlankets(Vector2 p) {
    const float own = Noise({std::floor(p.x) + 0.3f, std::floor(p.y) + 0.7f, 4.1f});
    const Rgb cloth = Mix(Rgb{0.95f, 0.95f, 0.93f}, Rgb{0.94f, 0.92f, 0.86f}, Ramp(-0.2f, 0.4f, own)) *
                      (1 + 0.015f * Noise(Vector3::From(p * 5, 2.7f)));
    const float stitches = std::max(Lines(p.x, 3, 0.004f), Lines(p.y, 2, 0.004f));
    const Vector2 tie{std::abs(std::remainder(p.x, 1 / 3.0f)), std::abs(std::remainder(p.y, 1 / 2.0f))};
    const float ties = Ramp(0.02f, 0.008f, std::max(tie.x, tie.y));
    const float gap = std::max(Lines(p.x, 1, 0.01f), Lines(p.y, 1, 0.01f));
    return Mix(cloth * (1 - 0.08f * stitches - 0.1f * ties), Grey(0.5f), 0.7f * gap);
}

/// A window of the station, such as each of the Cupola's: dark glass, a little lighter towards one corner where it
/// mirrors the sky's glow, in a broad frame of grey aluminium with a darker seal inside it.
Rgb StationWindow(Vector2 p) {
    const float edge = std::max(std::abs(p.x * 2 - 1), std::abs(p.y * 2 - 1));
    const Rgb glass = Mix(Rgb{0.05f, 0.06f, 0.09f}, Rgb{0.16f, 0.19f, 0.25f}, 0.5f * Ramp(0.3f, 1.4f, p.x + p.y));
    const Rgb frame = Grey(0.72f) * (1 + 0.02f * Noise(Vector3::From(p * 6, 3.3f)));
    return Mix(Mix(glass, Grey(0.2f), Ramp(0.66f, 0.72f, edge)), frame, Ramp(0.74f, 0.78f, edge));
}

/// The station's radiators with its own finishes: panels of white coating, flat and smooth, one to a swatch, each a
/// hair lighter or darker than the next, with a fine grey seam where two panels meet and the faint lines of its tubes,
/// manifolds and stiffeners, so that a radiator reads as long white panels, as in the photographs, rather than as a
/// plain sheet or ribbed metal.
Rgb StationRadiator(Vector2 p) {
    const float tone = Noise({std::floor(p.x) + 0.5f, std::floor(p.y) + 0.5f, 2.3f});
    // The seams are broad enough to last down the texture's smaller levels, so that from the start view too a
    // radiator reads as a row of panels rather than one grey slab.
    const float seam = std::max(Lines(p.x, 1, 0.03f), Lines(p.y, 1, 0.03f));
    // The coolant's tubes run down each panel in fine lines, with a manifold across its ends, and each panel's
    // face is parted into bays by its stiffeners.
    const float tubes = Lines(p.x, 12, 0.01f), manifold = Lines(p.y + 0.04f, 1, 0.015f), bays = Lines(p.y, 3, 0.006f);
    const Rgb face = Rgb{0.98f, 0.975f, 0.955f} * (1 + 0.04f * tone + 0.01f * Noise(Vector3::From(p * 4, 0.9f))) *
                     (1 - 0.06f * tubes - 0.12f * manifold - 0.06f * bays);
    return Mix(face, Grey(0.42f), 0.8f * seam);
}

/// The station's wings face on as the departing crews' photographs show them in the Sun: dark amber-brown cells
/// behind their cover glass, some blocks a shade more violet, in a grid of pale silver gaps: the gaps between the
/// strings of cells along the wing, four across the blanket, and across it every third of the 4.1 m of wing that a
/// swatch holds, broad enough to last down the texture's smaller levels, so that from the start view too the wing
/// reads as a grid of dark cells rather than as a tan board with ribs. Finer, for the near views, the single cells'
/// grid and the hinges of the panels that the blanket folds in, some 41 cm each, kept faint so that from afar they
/// average out rather than beat against the pixels in streaks like the grain of wood; the blocks' tones differ by a
/// few percent only, so that from afar there are no checks.
Rgb CopperCells(Vector2 p) {
    constexpr float PANELS = 10, STRINGS = 4, BAYS = 3;
    const float tone = Noise({p.x * 1.3f + 0.2f, p.y * 0.9f + 0.6f, 3.1f});
    const float block = Noise({std::floor(p.x * STRINGS) * 2.3f + 0.4f, std::floor(p.y * BAYS) * 1.7f + 0.9f, 5.7f});
    const Rgb amber{0.28f, 0.155f, 0.045f}, violet{0.24f, 0.13f, 0.11f};
    const Rgb cell = Mix(amber, violet, 0.5f * Ramp(-0.1f, 0.5f, block)) * (1 + 0.03f * tone);
    // The glass's sheen, a broad soft band slanting across the panel, a little brighter and duller along the wing.
    const float band = std::abs(std::remainder(0.45f * p.x + 0.3f * p.y, 1.0f));
    const Rgb glass = Mix(cell, Rgb{0.5f, 0.3f, 0.1f}, 0.1f * Ramp(0.3f, 0.0f, band));
    const Rgb silver{0.8f, 0.8f, 0.82f};
    // Up close, the single cells in their fine grid of silver gaps and the panels' hinges across the wing, faint.
    const float fine = std::max(Lines(p.x, STRINGS * 5, 0.012f), Lines(p.y, PANELS * 2, 0.012f));
    const float hinges = Lines(p.y, PANELS, 0.014f);
    // The pale gaps between the blocks of cells, which the start view resolves.
    const float edge = std::min(p.x, 1 - p.x);
    const float gaps = std::max(Lines(p.x, STRINGS, 0.022f) * Ramp(0.05f, 0.08f, edge), Lines(p.y, BAYS, 0.025f));
    const Rgb cells =
        Mix(Mix(Mix(glass, silver, 0.08f * fine), silver, 0.12f * hinges), Rgb{0.8f, 0.77f, 0.7f}, 0.32f * gaps);
    // Along the blanket's long edges its dark frame: the cells fade to a dim brown-grey at the very edge, and past
    // it in the margin that the texture's smaller levels blend in, so that the long edges, drawn without smoothing,
    // meet the sea or the black sky in a soft dark fringe a pixel wide, not in stairs of bright cells.
    return Mix(cells, Rgb{0.1f, 0.085f, 0.08f}, Ramp(0.04f, 0.0f, edge));
}

/// Dark insulating blanket as it is sewn for a craft: an outer film with a faint, even, fine crinkle, the whole
/// blanket quilted into panels by its stitched seams, with a tie point at each crossing, and a taped edge round it.
Rgb Blanket(Vector2 p, Rgb color) {
    constexpr float QUILTS = 3;
    const float crinkle =
        0.06f * Noise(Vector3::From(p * 26, color.z * 9)) + 0.04f * Noise(Vector3::From(p * 53, 1.9f));
    const float seam = std::max(Lines(p.x, QUILTS, 0.007f), Lines(p.y, QUILTS, 0.007f));
    const Vector2 tie{std::abs(std::remainder(p.x, 1 / QUILTS)), std::abs(std::remainder(p.y, 1 / QUILTS))};
    const float ties = Ramp(0.022f, 0.01f, std::max(tie.x, tie.y));
    const float edge = std::max(Lines(p.x, 1, 0.02f), Lines(p.y, 1, 0.02f));
    return color * (1 + crinkle - 0.3f * seam + 0.5f * ties) * (1 - 0.25f * edge) + Grey(0.06f * edge);
}

/// Solar cells of `color` in a grid of `frame`, six by six to a swatch, a frame line `line` wide round each swatch.
Rgb Cells(Vector2 p, Rgb color, Rgb frame, float cellLine = 0.012f, float line = 0.025f, float lineShare = 1) {
    const float shine = Noise({std::floor(p.x * 6) + 0.5f, std::floor(p.y * 6) + 0.3f, 0.4f});
    const Rgb cells =
        Mix(color * (1 + 0.2f * shine), frame, 0.35f * std::max(Lines(p.x, 6, cellLine), Lines(p.y, 6, cellLine)));
    return Mix(cells, frame, lineShare * std::max(Lines(p.x, 1, line), Lines(p.y, 1, line)));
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

/// Machined aluminium under a thin film of ochre dust, with the lathe's fine rings showing through.
Rgb DustedAluminium(Vector2 p) {
    const float rings = 0.04f * Noise({p.y * 90, 0.3f, 0.6f}) + 0.03f * Noise({p.y * 310, 1.7f, 0.2f});
    const float patches = Ramp(0.1f, 0.7f, Fractal(Vector3::From(p * 3, 5.3f), 4, 0.6f));
    // A mid grey rather than a mirror's white: in the full Sun, under the light that balances the rover's white paint,
    // lighter aluminium came out as paper-white drums.
    const float dents = 0.05f * Fractal(Vector3::From(p * 11, 2.1f), 3, 0.5f);
    // Machined aluminium, light where it shows through, caked in soft patches with the rust-brown dust it drives in.
    return Mix(Rgb{0.66f, 0.67f, 0.69f} * (1 + rings + dents), Rgb{0.58f, 0.43f, 0.31f}, 0.22f + 0.3f * patches);
}

/// A film of Mars's butterscotch dust over a painted or bare surface: thin and even, thicker in soft patches where it
/// settled, so that the rover's white paint reads as a light warm cream in the Sun rather than a clean grey-white.
Rgb MarsDusted(Rgb base, Vector2 p, float film) {
    const float patches = Ramp(-0.2f, 0.7f, Fractal(Vector3::From(p * 2.3f, 8.1f), 4, 0.6f));
    const float specks = 0.04f * Noise(Vector3::From(p * 60, 1.9f));
    return Mix(base, Rgb{0.94f, 0.76f, 0.54f} * (1 + specks), film * (0.55f + 0.6f * patches));
}

/// The power source's radiator wings on the Mars rover: dark grey-black anodised plates ribbed with fins along their
/// length, each fin's lit crest a shade lighter than the trough beside it, under a thin film of dust; no cross seams,
/// so that no wing reads as a panel of cells.
Rgb MarsRadiatorFins(Vector2 p) {
    const float rib = std::abs(std::remainder(p.x, 1 / 7.0f)) * 14;
    const float crest = Ramp(0.35f, 0.0f, rib), trough = Ramp(0.7f, 1.0f, rib);
    const Rgb plate = Grey(0.2f + 0.1f * crest - 0.06f * trough);
    return MarsDusted(plate, p, 0.18f);
}

/// The lunar module's ascent stage: its skin of anodised aluminium in a few large sheets of unequal size, riveted on
/// so that one row's seams do not meet the next's, each sheet charcoal a shade lighter or darker as the anodising took,
/// one of them a lighter grey and two with a faint bronze cast, with dark seams between them.
Rgb AnodisedPanels(Vector2 p) {
    constexpr float ROW = 0.58f;
    constexpr float LOWER[] = {0.36f, 0.82f}, UPPER[] = {0.22f, 0.64f};
    const Vector2 in{p.x - std::floor(p.x), p.y - std::floor(p.y)};
    const bool upper = in.y >= ROW;
    const auto& cuts = upper ? UPPER : LOWER;
    const int sheet = (in.x >= cuts[0]) + (in.x >= cuts[1]) + (upper ? 3 : 0);
    // Each sheet's own shade of grey, and which of them took the bronze: in the Sun the cabin reads mid-grey to
    // bronze-grey, as in the crews' photographs, its black-anodised sheets a little darker than the bare ones.
    constexpr float SHADES[] = {0.82f, 1.0f, 1.22f, 1.08f, 0.9f, 1.0f};
    constexpr float BRONZE[] = {0, 0.55f, 0, 0.25f, 0, 0.45f};
    const Rgb charcoal = Rgb{0.4f, 0.395f, 0.385f} * SHADES[sheet], bronze{0.52f, 0.43f, 0.3f};
    const Rgb plate = Mix(charcoal, bronze, BRONZE[sheet]) * (1 + 0.06f * Fractal(Vector3::From(p * 6), 3));
    const float across = std::min({std::abs(in.x - cuts[0]), std::abs(in.x - cuts[1]), in.x, 1 - in.x});
    const float down = std::min({std::abs(in.y - ROW), in.y, 1 - in.y});
    return plate * (1 - 0.4f * Ramp(0.014f, 0.014f / 3, std::min(across, down)));
}

/// The lunar module's forward hatch: one anodised sheet of its own, a shade darker than the cabin's skin round it
/// and with no seam across it, only the faint line of its edge, so that it reads as a door set flush in the wall.
Rgb HatchDoor(Vector2 p) {
    const float edge = std::max(Lines(p.x, 1, 0.03f), Lines(p.y, 1, 0.03f));
    return Rgb{0.4f, 0.395f, 0.385f} * 0.85f * (1 + 0.05f * Fractal(Vector3::From(p * 4, 1.3f), 3)) * (1 - 0.2f * edge);
}

/// The quilted blankets on the lunar module's ascent stage: dull film sewn in square pillows, each puffed and so a
/// little lighter in its middle, darker along its sewn seams, with a faint bronze cast.
Rgb QuiltedBlanket(Vector2 p) {
    constexpr float PILLOWS = 3;
    // Where in its pillow a place lies, -1 to 1 each way.
    const Vector2 in{std::remainder(p.x, 1 / PILLOWS) * PILLOWS * 2, std::remainder(p.y, 1 / PILLOWS) * PILLOWS * 2};
    const float puff = (1 - in.x * in.x) * (1 - in.y * in.y);
    // Each pillow bulges: its upper side towards the light a little brighter than its lower.
    const float bulge = in.y * (1 - in.x * in.x);
    const float crinkle = 0.05f * Noise(Vector3::From(p * 30, 2.1f));
    const float seam = std::max(Lines(p.x, PILLOWS, 0.01f), Lines(p.y, PILLOWS, 0.01f));
    return Rgb{0.5f, 0.48f, 0.44f} * (0.86f + 0.12f * puff + 0.12f * bulge + crinkle) * (1 - 0.22f * seam);
}

/// The flag at `p`, its staff at the left: see the "flag" swatch.
Rgb FlagAt(Vector2 p) {
    const Rgb red{0.6f, 0.1f, 0.13f}, white{0.9f, 0.89f, 0.86f}, blue{0.11f, 0.13f, 0.32f};
    const int stripe = std::clamp(int(p.y * 13), 0, 12);
    if (p.x >= 0.4f || stripe < 6)
        return stripe % 2 == 0 ? red : white;
    // Within the field, in metres of a flag 1.52 m by 0.91 m.
    const Vector2 field{p.x * 1.52f, (p.y - 6.0f / 13) * 0.91f};
    constexpr float WIDE = 0.4f * 1.52f, HIGH = 7.0f / 13 * 0.91f;
    const int row = std::clamp(int(field.y / HIGH * 9), 0, 8);
    const float y = (float(row) + 0.5f) * HIGH / 9;
    // Six stars in the rows of odd number from the top, five between them.
    const float step = WIDE / 12, shift = row % 2 == 0 ? step : 2 * step;
    const float column = std::clamp(std::round((field.x - shift) / (2 * step)), 0.0f, row % 2 == 0 ? 5.0f : 4.0f);
    const float distance = Vector2::Distance(field, {shift + column * 2 * step, y});
    return Mix(blue, white, Ramp(0.02f, 0.012f, distance));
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
    {"white",
     [](Vector2 p) {
         return Plates(p, {0.95f, 0.94f, 0.91f}, 1, 1);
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
    // Beside the station's wings in the atlas a dark swatch, not a white one: at the texture's smaller levels the
    // neighbours' texels run into a swatch's edges, and a white one drew bright lines along the wings' tips.
    {"kapton",
     [](Vector2 p) {
         return Foil(p, {0.2f, 0.19f, 0.2f});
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
         // Long creases run across the blanket where it was folded round the tanks: a bright ridge along each, which
         // catches the Sun, and a darker fold beside it.
         const float fold = Noise({p.x * 1.2f + p.y * 0.4f, p.y * 9.0f - p.x * 0.6f, 3.1f});
         const float ridge = Ramp(0.8f, 1, 1 - std::abs(fold) * 6),
                     shade = Ramp(0.75f, 1, 1 - std::abs(fold - 0.2f) * 6);
         const Rgb blanket = Rgb{0.96f, 0.68f, 0.24f} * (1 + 0.1f * crinkles - 0.1f * shade);
         return Mix(blanket, Rgb{1.0f, 0.84f, 0.48f}, 0.35f * ridge) *
                (1 - 0.22f * std::max(Lines(p.x, 1, 0.02f), Lines(p.y, 1, 0.02f)));
     }},
    // The gold-plated cover of the record on Voyager's side, engraved with how to play it and where it came from:
    // the record and its stylus seen from the side and from above, the map of pulsars round the Sun, and the two
    // states of hydrogen. The swatch is laid round a disc: across, the way round; up, from the rim in to the middle.
    {"record",
     [](Vector2 p) {
         const float angle = p.x * 2 * Engine::Mathf::PI, out = std::clamp(1 - p.y, 0.0f, 1.0f);
         const Vector2 at{out * std::cos(angle), out * std::sin(angle)};
         const auto circle = [&](Vector2 centre, float radius) {
             return Ramp(0.012f, 0.004f, std::abs(Vector2::Distance(at, centre) - radius));
         };
         const auto segment = [&](Vector2 from, Vector2 to) {
             const Vector2 d = to - from;
             const float t = std::clamp(Vector2::Dot(at - from, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
             return Ramp(0.012f, 0.004f, Vector2::Distance(at, from + d * t));
         };
         float lines = std::max(circle({-0.42f, 0.36f}, 0.26f), circle({-0.42f, 0.36f}, 0.05f));
         lines = std::max({lines, segment({-0.42f, 0.36f}, {-0.2f, 0.5f}), segment({0.15f, 0.36f}, {0.65f, 0.36f}),
                           segment({0.15f, 0.3f}, {0.65f, 0.3f}), segment({0.4f, 0.42f}, {0.55f, 0.48f})});
         // Fourteen pulsars' lines out of the Sun's place, each of its own length and way.
         const Vector2 sun{-0.38f, -0.42f};
         for (int i = 0; i < 14; ++i) {
             const float a = float(i) * 0.449f + 0.2f * std::sin(float(i) * 3.7f);
             const float length = 0.12f + 0.2f * (0.5f + 0.5f * std::sin(float(i) * 2.3f));
             lines = std::max(lines, segment(sun, sun + Vector2{std::cos(a), std::sin(a)} * length));
         }
         lines = std::max({lines, circle({0.3f, -0.45f}, 0.07f), circle({0.55f, -0.45f}, 0.07f),
                           segment({0.37f, -0.45f}, {0.48f, -0.45f}), circle({0.0f, 0.0f}, 0.97f)});
         const Rgb gold{0.9f, 0.7f, 0.32f};
         return Mix(gold * (1 + 0.05f * Noise({at.x * 40, at.y * 40, 0.7f})), gold * 0.45f, 0.85f * lines);
     }},
    // Anodised aluminium, darker than bare metal, in plates with their seams: the faces of Voyager's bus.
    {"dural",
     [](Vector2 p) {
         return Plates(p, {0.46f, 0.47f, 0.49f}, 1, 2);
     }},
    // A louvre, which opens its bright blades as its bay warms: the blades across, in a dark frame.
    {"louvre",
     [](Vector2 p) {
         const float frame = std::max(Lines(p.x, 1, 0.06f), Lines(p.y, 1, 0.06f));
         const float blade = std::abs(std::remainder(p.y, 1 / 8.0f)) * 8;
         return Mix(Grey(0.55f + 0.4f * Ramp(0.5f, 0.05f, blade)), Grey(0.12f), frame);
     }},
    // Hubble's wings: deep blue-violet cells, near black but for their glass, in a fine dense grid of hairlines a
    // shade lighter than the cells, and the thin pale lines of the blankets' edges between their blocks.
    {"violet",
     [](Vector2 p) {
         const float shine = Noise({std::floor(p.x * 4) + 0.5f, std::floor(p.y * 4) + 0.3f, 0.4f});
         const Rgb cell = Rgb{0.07f, 0.08f, 0.24f} * (1 + 0.15f * shine);
         const float fine = std::max(Lines(p.x, 16, 0.004f), Lines(p.y, 24, 0.004f));
         const Rgb cells = Mix(cell, Rgb{0.16f, 0.18f, 0.32f}, 0.6f * fine);
         return Mix(cells, Rgb{0.5f, 0.52f, 0.6f}, 0.7f * std::max(Lines(p.x, 1, 0.008f), Lines(p.y, 1, 0.008f)));
     }},
    // The station's grey-green blankets, painted only with its own finishes (`foils=panelled`).
    {"olive", [](Vector2) { return Grey(0.5f); }},
    // The lander's anodised panels and quilted blankets, painted only where the lander is (a plain grey elsewhere,
    // where no craft uses them).
    {"anodised", [](Vector2) { return Grey(0.5f); }},
    {"quilt", [](Vector2) { return Grey(0.5f); }},
    // The station's nodes' blankets and its windows, painted only with its own finishes (`foils=panelled`).
    {"betacloth", [](Vector2) { return Grey(0.5f); }},
    {"window", [](Vector2) { return Grey(0.5f); }},
    {"hatch", [](Vector2) { return Grey(0.5f); }},
    // The flag that the crews planted, of nylon: thirteen stripes, red at the top and the bottom, and the blue field
    // over the top seven next to the staff, its fifty white stars in nine rows of six and five. The swatch is the
    // flag seen from the front, its staff at the left, and from behind, its staff at the right.
    // A lander's footpad, its dish wrapped in thin foil, charcoal black film over a dull gold one showing through
    // where it wore and crinkled, dulled by the grey dust that the landing blew over it; and its rim and underside,
    // which ploughed into the soil, under a thick coat of that dust, the foil showing through only here and there.
    {"footpad",
     [](Vector2 p) {
         const float crinkle = Fractal(Vector3::From(p * 6, 4.1f), 4, 0.6f);
         const float worn = Ramp(0.1f, 0.5f, Noise(Vector3::From(p * 2.5f, 8.3f)));
         const Rgb foil = Mix(Rgb{0.17f, 0.16f, 0.16f}, Rgb{0.52f, 0.39f, 0.17f}, 0.6f * worn) * (1 + 0.35f * crinkle);
         const float dust = Ramp(-0.3f, 0.6f, Fractal(Vector3::From(p * 3, 1.9f), 3, 0.6f));
         return Mix(foil, Rgb{0.5f, 0.49f, 0.47f}, 0.25f + 0.35f * dust);
     }},
    {"paddust",
     [](Vector2 p) {
         const float grain = Fractal(Vector3::From(p * 9, 6.7f), 3, 0.6f);
         const float bare = Ramp(0.35f, 0.7f, Noise(Vector3::From(p * 3, 2.3f)));
         return Mix(Rgb{0.5f, 0.49f, 0.47f} * (1 + 0.16f * grain), Rgb{0.26f, 0.22f, 0.15f}, 0.5f * bare);
     }},
    {"flag", [](Vector2 p) { return FlagAt(p); }},
    {"flagback",
     [](Vector2 p) {
         return FlagAt({1 - p.x, p.y});
     }},
    // The white paint of a dish's face that looks at the Sun from orbit, greyer than the probes' far from the Sun:
    // there the full Sun and the light of the Earth and the sky round it lift it by a quarter, and a pure white
    // clipped to one flat disc, where the photographs show Hubble's dishes shading from bright to grey across their
    // bowls.
    {"dishpaint",
     [](Vector2 p) {
         return Rgb{0.66f, 0.66f, 0.645f} * (1 + 0.02f * Noise(Vector3::From(p * 3, 4.7f)));
     }},
    // The handrails' yellow paint, faded a little towards grey by years in the Sun.
    {"yellow",
     [](Vector2) {
         return Rgb{0.8f, 0.7f, 0.36f};
     }},
};
static_assert(std::size(SWATCHES) <= std::size_t(Finish::ACROSS * Finish::ACROSS),
              "the scenes' atlas holds every swatch");

/// The colour of a foil that the landers' finishes lay in their own pattern, creased or faceted: none for the others.
std::optional<Rgb> LanderFoilColour(std::string_view name) {
    if (name == "gold")
        return Rgb{0.86f, 0.62f, 0.2f};
    if (name == "kapton")
        return Rgb{0.2f, 0.19f, 0.2f};
    if (name == "silver")
        return Rgb{0.78f, 0.79f, 0.82f};
    return std::nullopt;
}

} // namespace

std::optional<Finish> Finish::Named(std::string_view name) {
    const auto* found = std::ranges::find(SWATCHES, name, &Swatch::name);
    return found == std::end(SWATCHES) ? std::nullopt : std::optional(Finish(int(found - SWATCHES)));
}

Raster<Rgb> Finish::Atlas(Foils foils, int across, bool weathered) {
    return Raster<Rgb>::From(SWATCH_SIDE * across, SWATCH_SIDE * across, [foils, across, weathered](Vector2 uv) {
        const Vector2 scaled = uv * float(across), corner{std::floor(scaled.x), std::floor(scaled.y)};
        const auto index = std::size_t(corner.y * float(across) + corner.x);
        const Vector2 place = (scaled - corner - Vector2::One() * MARGIN) / (1 - 2 * MARGIN);
        if (index >= std::size(SWATCHES))
            return Grey(0.5f);
        const bool sheets = foils == Foils::Sheets || foils == Foils::Panelled;
        if (sheets && SWATCHES[index].name == "silver")
            // Aged aluminised film is a neutral, faintly warm silver: under the blue light of the Earth and the sky
            // round it, a cooler film would turn lilac.
            return weathered ? WeatheredSheetFoil(place, {0.9f, 0.88f, 0.84f})
                             : SheetFoil(place, {0.84f, 0.85f, 0.88f});
        if (foils == Foils::Panelled && SWATCHES[index].name == "white")
            return ModulePanels(place);
        if (sheets && SWATCHES[index].name == "white")
            return ModuleBlanket(place);
        if (foils == Foils::Panelled && SWATCHES[index].name == "radiator")
            return StationRadiator(place);
        if (foils == Foils::Panelled && SWATCHES[index].name == "betacloth")
            return NodeBlankets(place);
        if (foils == Foils::Panelled && SWATCHES[index].name == "window")
            return StationWindow(place);
        // The grey-green blankets of the station's Russian craft and modules, as the photographs show the Soyuz, the
        // Progress and parts of Zvezda and Zarya: a dull olive grey, quilted. Only the station has it: the slot is
        // plain grey, as an empty one, in every other atlas.
        if (SWATCHES[index].name == "olive")
            return foils == Foils::Panelled ? Blanket(place, {0.56f, 0.59f, 0.5f}) : Grey(0.5f);
        if (foils == Foils::Panelled && SWATCHES[index].name == "amber")
            return CopperCells(place);
        if (foils == Foils::Sheets && SWATCHES[index].name == "amber")
            return StationCells(place);
        if ((sheets || foils == Foils::Quilted) && SWATCHES[index].name == "kapton")
            return Blanket(place, {0.2f, 0.19f, 0.2f});
        if (foils == Foils::Quilted && SWATCHES[index].name == "ambergold")
            return AmberBlanket(place);
        if (foils == Foils::Quilted && SWATCHES[index].name == "record")
            return RecordCover(place);
        const std::optional<Rgb> landerFoil = LanderFoilColour(SWATCHES[index].name);
        // The lander's gold is amber-gold film, a darker, browner gold than lemon or orange card: crumpled, its
        // facets glinting pale brass and its folds a darker brown.
        if (foils == Foils::Creased && SWATCHES[index].name == "gold")
            return CrumpledGoldFoil(place, {0.52f, 0.39f, 0.19f});
        // The film wrapped round its legs' struts is a duller gold, greyer and browner still.
        if (foils == Foils::Creased && SWATCHES[index].name == "ambergold")
            return CrumpledGoldFoil(place, {0.42f, 0.34f, 0.2f});
        if (foils == Foils::Creased && landerFoil)
            return CreasedFoil(place, *landerFoil);
        if (foils == Foils::Creased && SWATCHES[index].name == "anodised")
            return AnodisedPanels(place);
        if (foils == Foils::Creased && SWATCHES[index].name == "quilt")
            return QuiltedBlanket(place);
        if (foils == Foils::Creased && SWATCHES[index].name == "hatch")
            return HatchDoor(place);
        if (foils == Foils::Faceted) {
            // On Mars the rover's wheels: bright machined aluminium, caked with dust in patches; its power source's
            // wings, dark finned radiators.
            if (SWATCHES[index].name == "bare")
                return DustedAluminium(place);
            if (SWATCHES[index].name == "radiator")
                return MarsRadiatorFins(place);
            // The body, the deck and its boxes under the dust that the wind and the drill have laid on them: a film
            // on the white sides, as thick as on the deck's plate (`paint`), thinner on the bare and anodised metal.
            constexpr std::pair<std::string_view, float> DUSTED[] = {
                {"white", 0.5f}, {"paint", 0.5f}, {"aluminium", 0.3f}, {"dural", 0.3f}};
            for (const auto& [dusted, film] : DUSTED)
                if (SWATCHES[index].name == dusted)
                    return MarsDusted(SWATCHES[index].paint(place), place, film);
            if (landerFoil)
                return FacetedFoil(place, *landerFoil);
        }
        return SWATCHES[index].paint(place);
    });
}

bool Finish::IsShiny(Foils foils) const {
    constexpr std::string_view SHINY[] = {"gold", "silver", "kapton", "metal", "bare", "ambergold"};
    // The lander's black blankets are nearly matt: their broad soft wrinkles show, no mirrored smears.
    if (SWATCHES[_index].name == "kapton" &&
        (foils == Foils::Sheets || foils == Foils::Panelled || foils == Foils::Quilted || foils == Foils::Creased))
        return false;
    // The Mars rover's wheels are dulled by their film of dust: mirrored, the thin drums drew the sky, the ground and
    // the rover's own dark parts as streaks and knots across them, like birch bark, where the photographs show a
    // light, satin grey skin.
    if (SWATCHES[_index].name == "bare" && foils == Foils::Faceted)
        return false;
    return std::ranges::find(SHINY, SWATCHES[_index].name) != std::end(SHINY);
}

Vector2 Finish::Uv(Vector2 place, int across) const {
    const int column = _index % across, row = _index / across;
    return (Vector2{column + MARGIN, row + MARGIN} + place * (1 - 2 * MARGIN)) / float(across);
}

} // namespace Bake
