/// The diagram props of the guided movies, from assets/source/movies/props.txt: thin rings and bands, cones of shadow,
/// lines, rays and grids as meshes, and clock faces, arrows, angle marks and markers as pictures. docs/movies/format.md
/// lists the kinds and their keys.
#include "bake/framework/job.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/recipe.h"
#include "bake/meshes/grid.h"
#include "bake/movies/diagram_canvas.h"
#include "bake/pictures/picture.h"
#include "engine/text/font_face.h"

#include <fmt/core.h>

namespace Bake {
namespace {

constexpr const char* FONT = "/usr/share/fonts/opentype/inter/Inter-Light.otf";

/// Segments of a full circle: enough that a ring filling the screen shows no corner.
constexpr int CIRCLE_SEGMENTS = 360;

/// Both faces, since a diagram is seen from either side and its props are thin sheets.
void AddSheet(Engine::MeshData& mesh, int columns, int rows, const std::function<Vertex(Vector2)>& vertexAt) {
    AddGrid(mesh, columns, rows, vertexAt);
    AddGrid(mesh, columns, rows, [&](Vector2 at) {
        Vertex vertex = vertexAt(at);
        vertex.normal = -vertex.normal;
        return vertex;
    });
}

/// Pieces of a circle from `arc.x` to `arc.y` degrees, as `dashes` equal dashes with equal gaps, or whole.
std::vector<Vector2> Pieces(Vector2 arc, int dashes) {
    if (dashes <= 0)
        return {arc};
    std::vector<Vector2> pieces;
    pieces.reserve(std::size_t(dashes));
    const float step = (arc.y - arc.x) / dashes;
    for (int dash = 0; dash < dashes; ++dash)
        pieces.push_back({arc.x + step * dash, arc.x + step * (dash + 0.5f)});
    return pieces;
}

int SegmentsOf(Vector2 arc) {
    return std::max(int(std::ceil(std::abs(arc.y - arc.x) / 360 * CIRCLE_SEGMENTS)), 2);
}

/// A strip of `width` from `from` to `to` that narrows to `tipWidth`, as two sheets crossed along it, so that it
/// reads as a line from every side. v runs across.
void AddStrip(Engine::MeshData& mesh, Vector3 from, Vector3 to, float width, float tipWidth) {
    const Vector3 along = (to - from).Normalized();
    const Vector3 helper = std::abs(along.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 first = Vector3::Cross(along, helper).Normalized(), second = Vector3::Cross(along, first);
    for (const Vector3 side : {first, second}) {
        AddSheet(mesh, 1, 1, [&](Vector2 at) {
            const float w = Mix(width, tipWidth, at.x);
            return Vertex{Mix(from, to, at.x) + side * ((at.y - 0.5f) * w), Vector3::Cross(side, along), at};
        });
    }
}

/// A flat annulus about the Y axis at `height`, in the XZ plane; v runs across it from the inner edge.
/// Angles are degrees from +X towards +Z. With `upright`, a band of the same width stands across it too, so that the
/// ring still reads as a line when it is seen almost edge-on. With `head`, an arrowhead of that length at the arc's
/// end points on round it, as a turn is drawn.
Engine::MeshData RingMesh(const Step& step) {
    const float radius = step.Number("radius"), width = step.Number("width"), height = step.Number("height", 0);
    const Vector2 arc = step.Pair("arc", Vector2{0, 360});
    const bool upright = step.Count("upright", 0) != 0;
    Engine::MeshData mesh;
    for (const Vector2 piece : Pieces(arc, step.Count("dashes", 0))) {
        AddSheet(mesh, SegmentsOf(piece), 1, [&](Vector2 at) {
            const float angle = Mix(piece.x, piece.y, at.x) * DEG_TO_RAD;
            const float r = radius + (at.y - 0.5f) * width;
            return Vertex{{r * std::cos(angle), height, r * std::sin(angle)}, Vector3::Up(), {at.x, at.y}};
        });
        if (upright)
            AddSheet(mesh, SegmentsOf(piece), 1, [&](Vector2 at) {
                const float angle = Mix(piece.x, piece.y, at.x) * DEG_TO_RAD;
                const Vector3 out{std::cos(angle), 0, std::sin(angle)};
                return Vertex{out * radius + Vector3{0, height + (at.y - 0.5f) * width, 0}, out, {at.x, at.y}};
            });
    }
    if (const float head = step.Number("head", 0); head > 0) {
        const float end = arc.y * DEG_TO_RAD;
        const Vector3 tip{radius * std::cos(end), height, radius * std::sin(end)};
        AddStrip(mesh, tip, tip + Vector3{-std::sin(end), 0, std::cos(end)} * head, width * 4, width * 0.3f);
    }
    return mesh;
}

/// A belt on a sphere between two latitudes, over a range of longitudes, such as a circle drawn on a globe or the
/// zodiac band on the sky. With `meridian`, the same between two longitudes from pole to pole.
Engine::MeshData ZoneMesh(const Step& step, bool meridian) {
    const float radius = step.Number("radius");
    Engine::MeshData mesh;
    if (meridian) {
        const float longitude = step.Number("longitude", 0), half = step.Number("width") / 2;
        AddSheet(mesh, 1, CIRCLE_SEGMENTS / 2, [&](Vector2 at) {
            const Vector3 place = DirectionOf(Mix(-90.0f, 90.0f, at.y), longitude + Mix(-half, half, at.x));
            return Vertex{place * radius, place, {at.y, at.x}};
        });
        if (step.Count("upright", 0) != 0)
            AddSheet(mesh, 1, CIRCLE_SEGMENTS / 2, [&](Vector2 at) {
                const Vector3 place = DirectionOf(Mix(-90.0f, 90.0f, at.y), longitude);
                const float depth = 2 * half * DEG_TO_RAD * radius;
                return Vertex{place * (radius + (at.x - 0.5f) * depth), DirectionOf(0, longitude + 90), {at.y, at.x}};
            });
        return mesh;
    }
    // Several belts in one mesh, as pairs of latitudes, fade and switch together: the circles of a globe.
    const std::vector<float> latitudes = step.Numbers("latitudes");
    if (latitudes.empty() || latitudes.size() % 2 != 0)
        step.Fail("latitudes are pairs of numbers");
    const Vector2 arc = step.Pair("arc", Vector2{0, 360});
    const bool upright = step.Count("upright", 0) != 0;
    for (std::size_t belt = 0; belt < latitudes.size(); belt += 2) {
        const float south = latitudes[belt], north = latitudes[belt + 1];
        for (const Vector2 piece : Pieces(arc, step.Count("dashes", 0))) {
            AddSheet(mesh, SegmentsOf(piece), 1, [&](Vector2 at) {
                const Vector3 place = DirectionOf(Mix(south, north, at.y), Mix(piece.x, piece.y, at.x));
                return Vertex{place * radius, place, at};
            });
            // Near a globe's limb the belt is seen edge-on and breaks up into dots; a band of the same width
            // standing out of the sphere along its middle faces the eye there instead.
            if (upright) {
                const float middle = (south + north) / 2, depth = (north - south) * DEG_TO_RAD * radius;
                AddSheet(mesh, SegmentsOf(piece), 1, [&](Vector2 at) {
                    const float longitude = Mix(piece.x, piece.y, at.x);
                    const Vector3 place = DirectionOf(middle, longitude);
                    // Towards the north along the sphere: the band's face.
                    return Vertex{place * (radius + (at.y - 0.5f) * depth), DirectionOf(middle + 90, longitude), at};
                });
            }
        }
    }
    return mesh;
}

/// A cone or frustum along +Z: `radii` at z = 0 and at z = `length`. v runs from the first end to the second.
Engine::MeshData ConeMesh(const Step& step) {
    const Vector2 radii = step.Pair("radii");
    const float length = step.Number("length");
    Engine::MeshData mesh;
    AddSheet(mesh, CIRCLE_SEGMENTS / 4, 16, [&](Vector2 at) {
        const float angle = at.x * 2 * PI, radius = Mix(radii.x, radii.y, at.y);
        const Vector3 around{std::cos(angle), std::sin(angle), 0};
        const Vector3 normal = (around * length + Vector3{0, 0, radii.x - radii.y}).Normalized();
        return Vertex{around * radius + Vector3{0, 0, at.y * length}, normal, at};
    });
    return mesh;
}

/// Straight lines, each with an arrowhead at its end if `head` gives the head's length; `copies` parallel ones
/// `step` apart make a bundle of rays.
Engine::MeshData LineMesh(const Step& step) {
    const Vector3 from = step.Triple("from"), to = step.Triple("to"), offset = step.Triple("step", Vector3{});
    const float width = step.Number("width"), head = step.Number("head", 0);
    const int copies = step.Count("copies", 1);
    Engine::MeshData mesh;
    for (int copy = 0; copy < copies; ++copy) {
        const Vector3 shift = offset * (copy - (copies - 1) / 2.0f);
        const Vector3 along = (to - from).Normalized();
        const Vector3 neck = to - along * head;
        AddStrip(mesh, from + shift, neck + shift, width, width);
        // The head is three shafts wide at its base, and its edges keep the shaft's softness.
        if (head > 0)
            AddStrip(mesh, neck + shift, to + shift, width * 4, width * 0.3f);
    }
    return mesh;
}

/// A square grid of `cells` by `cells` in the XZ plane, `size` across, centred on the origin.
Engine::MeshData GridMesh(const Step& step) {
    const float size = step.Number("size"), width = step.Number("width");
    const int cells = step.Count("cells");
    const bool upright = step.Count("upright", 0) != 0;
    Engine::MeshData mesh;
    for (int line = 0; line <= cells; ++line) {
        const float at = (float(line) / cells - 0.5f) * size;
        for (const bool alongX : {true, false}) {
            AddSheet(mesh, 1, 1, [&](Vector2 uv) {
                const float along = (uv.x - 0.5f) * size, across = at + (uv.y - 0.5f) * width;
                return Vertex{alongX ? Vector3{along, 0, across} : Vector3{across, 0, along}, Vector3::Up(), uv};
            });
            if (upright)
                AddSheet(mesh, 1, 1, [&](Vector2 uv) {
                    const float along = (uv.x - 0.5f) * size, up = (uv.y - 0.5f) * width;
                    return Vertex{alongX ? Vector3{along, up, at} : Vector3{at, up, along},
                                  alongX ? Vector3::Forward() : Vector3::Right(), uv};
                });
        }
    }
    return mesh;
}

/// The textures that the meshes are drawn with: alpha in 0..1 across a line (v), or along a cone (v).
Engine::Image LineTexture() {
    return Draw(
        4, 64, [](Vector2 p) { return WithAlpha(Grey(1), 1 - Ramp(0.2f, 1, std::abs(p.y))); }, 4);
}

/// The zodiac band: a faint belt whose edges are a little brighter, fading out softly.
Engine::Image BandTexture() {
    return Draw(
        4, 128,
        [](Vector2 p) {
            const float edge = std::abs(p.y);
            return WithAlpha(Grey(1), (0.35f + 0.65f * Ramp(0.8f, 0.94f, edge)) * (1 - Ramp(0.94f, 1, edge)));
        },
        4);
}

/// A shadow's surface: faded in over the first quarter of its length, so that where its cone leaves the night side of
/// its globe it darkens it softly, with no edge, and faded out from `fadeFrom` (a share of its length) to its end.
Engine::Image FadingShadeTexture(float fadeFrom) {
    return Draw(
        4, 512,
        [fadeFrom](Vector2 p) {
            const float v = (p.y + 1) / 2;
            return WithAlpha(Grey(1), Ramp(0, 0.25f, v) * (1 - Ramp(fadeFrom, 1, v)));
        },
        4);
}

/// A shadow's surface: even along most of its length, fading at both ends, over a quarter of a cone of four radii.
Engine::Image ShadeTexture() {
    return FadingShadeTexture(0.7f);
}

/// A wide shadow's surface, such as a penumbra's: fading away over the far two thirds of its length, the way a
/// penumbra grows too pale to see, so that it leaves no edge where it ends.
Engine::Image ShadeLongTexture() {
    return FadingShadeTexture(0.3f);
}

/// Pictures are drawn at twice the size they are shown at, white and accent on clear.
/// A 24-hour dial, noon at the top and midnight at the bottom: a thin circle, a mark for every hour, longer ones
/// every six, and the even hours' numbers.
Engine::Image ClockFace(const Step& step, const Engine::FontFace& font) {
    const int size = step.Count("size", 512);
    const float unit = size / 2.0f, line = size / 256.0f;
    const Vector2 centre{unit, unit};
    DiagramCanvas canvas(size, size);
    canvas.Disc(centre, unit * 0.96f, Grey(0), 0.35f);
    canvas.Arc(centre, unit * 0.94f, line * 1.5f, DIAGRAM_WHITE);
    for (int hour = 0; hour < 24; ++hour) {
        // Hour 12 at the top; the hours run clockwise.
        const float angle = (90 - (hour - 12) * 15.0f) * DEG_TO_RAD;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        const bool major = hour % 6 == 0;
        canvas.Line(centre + direction * (unit * (major ? 0.76f : 0.82f)), centre + direction * (unit * 0.9f),
                    line * (major ? 1.6f : 1.0f), major ? DIAGRAM_ACCENT : DIAGRAM_WHITE);
        if (hour % 2 == 0)
            canvas.Text(font, std::to_string(hour), centre + direction * (unit * 0.64f), int(size / 12.0f),
                        DIAGRAM_WHITE);
    }
    canvas.Disc(centre, line * 3, DIAGRAM_WHITE);
    return canvas.ToImage();
}

/// The clock's hand, from the picture's centre (where it turns) upwards, tapering to a point.
Engine::Image ClockHand(const Step& step) {
    const int size = step.Count("size", 512);
    const float unit = size / 2.0f, line = size / 256.0f;
    DiagramCanvas canvas(size, size);
    canvas.Triangle({unit - line * 2.2f, unit}, {unit + line * 2.2f, unit}, {unit, unit * 1.8f}, DIAGRAM_ACCENT);
    canvas.Line({unit, unit - unit * 0.12f}, {unit, unit}, line * 2.2f, DIAGRAM_ACCENT);
    canvas.Disc({unit, unit}, line * 4.5f, DIAGRAM_ACCENT);
    return canvas.ToImage();
}

/// An arrow along the picture's width, pointing right, or both ways with `both`. `aspect` is width over height.
Engine::Image Arrow(const Step& step) {
    const int height = step.Count("size", 64);
    const int width = int(std::lround(height * step.Number("aspect", 6)));
    const bool both = step.Count("both", 0) != 0;
    const float middle = height / 2.0f, shaft = height / 10.0f, head = height * 0.8f, margin = height * 0.1f;
    DiagramCanvas canvas(width, height);
    const float start = both ? margin + head * 0.9f : margin, end = width - margin - head * 0.9f;
    canvas.Line({start, middle}, {end, middle}, shaft, DIAGRAM_WHITE);
    canvas.Triangle({width - margin, middle}, {width - margin - head, middle + head / 2},
                    {width - margin - head, middle - head / 2}, DIAGRAM_WHITE);
    if (both)
        canvas.Triangle({margin, middle}, {margin + head, middle + head / 2}, {margin + head, middle - head / 2},
                        DIAGRAM_WHITE);
    return canvas.ToImage();
}

/// The angle between the upright and a tilted axis, with the picture's centre at the vertex: the upright dashed,
/// the arc between the two in the accent, `arc` of the half size from the vertex, with a tick every `ticks` degrees
/// (none for 0).
Engine::Image AxisAngle(const Step& step) {
    const int size = step.Count("size", 512);
    const float degrees = step.Number("degrees"), unit = size / 2.0f, line = size / 256.0f;
    const float arc = step.Number("arc", 0.55f), every = step.Number("ticks", 5);
    const Vector2 centre{unit, unit};
    DiagramCanvas canvas(size, size);
    const int dashes = 9;
    for (int dash = 0; dash < dashes; ++dash) {
        const float from = unit * 0.95f * dash / dashes;
        canvas.Line(centre + Vector2{0, from}, centre + Vector2{0, from + unit * 0.95f / dashes * 0.55f}, line * 1.2f,
                    DIAGRAM_WHITE, 0.8f);
    }
    // The tilted axis leans to the right of the upright, clockwise by `degrees`.
    const float radius = unit * arc;
    canvas.Arc(centre, radius, line * 1.6f, DIAGRAM_ACCENT, 1, 90 - degrees, 90);
    for (float tick = 0; every > 0 && tick <= degrees + 1e-3f; tick += every) {
        const float angle = (90 - tick) * DEG_TO_RAD;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        canvas.Line(centre + direction * (radius - line * 5), centre + direction * (radius + line * 5), line,
                    DIAGRAM_ACCENT);
    }
    return canvas.ToImage();
}

/// A small marker: `cross` an upright cross (the barycentre), `tick` a check mark, `no` a diagonal cross, `dot` a
/// soft disc, `circle` a thin ring, `point` a dot in a ring over a dark edge.
Engine::Image Marker(const Step& step) {
    const int size = step.Count("size", 128);
    const std::string& shape = step.Text("shape");
    const float unit = size / 2.0f, line = size / 16.0f;
    const Vector2 centre{unit, unit};
    DiagramCanvas canvas(size, size);
    if (shape == "cross") {
        // It marks a point on a busy globe: a thin line, over a dark edge that keeps it apart from clouds and coasts.
        for (const auto& [width, color, alpha] :
             {std::tuple{line * 1.9f, Grey(0), 0.55f}, {line * 0.9f, DIAGRAM_WHITE, 1.0f}}) {
            canvas.Line({unit, size * 0.12f}, {unit, size * 0.88f}, width, color, alpha);
            canvas.Line({size * 0.12f, unit}, {size * 0.88f, unit}, width, color, alpha);
        }
    } else if (shape == "no") {
        canvas.Line({size * 0.2f, size * 0.2f}, {size * 0.8f, size * 0.8f}, line, DIAGRAM_WHITE);
        canvas.Line({size * 0.2f, size * 0.8f}, {size * 0.8f, size * 0.2f}, line, DIAGRAM_WHITE);
    } else if (shape == "tick") {
        canvas.Line({size * 0.18f, size * 0.5f}, {size * 0.4f, size * 0.25f}, line, DIAGRAM_WHITE);
        canvas.Line({size * 0.4f, size * 0.25f}, {size * 0.84f, size * 0.8f}, line, DIAGRAM_WHITE);
    } else if (shape == "dot") {
        canvas.Disc(centre, unit * 0.6f, DIAGRAM_WHITE, 1, unit * 0.35f);
    } else if (shape == "circle") {
        canvas.Arc(centre, unit * 0.8f, line * 0.6f, DIAGRAM_WHITE);
    } else if (shape == "point") {
        // A point on a busy globe, such as its centre: a dot in a ring, over a dark edge, as the cross is.
        canvas.Disc(centre, unit * 0.92f, Grey(0), 0.55f, unit * 0.1f);
        canvas.Arc(centre, unit * 0.66f, line * 1.1f, DIAGRAM_WHITE);
        canvas.Disc(centre, unit * 0.3f, DIAGRAM_WHITE, 1, unit * 0.08f);
    } else {
        step.Fail("expected shape=cross, no, tick, dot, circle or point");
    }
    return canvas.ToImage();
}

/// A line through `points`, in shares of the picture's width and height.
void Polyline(DiagramCanvas& canvas, const std::vector<Vector2>& points, float width, Rgb color, float alpha = 1) {
    const Vector2 size{float(canvas.Width()), float(canvas.Height())};
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        canvas.Line(Vector2::Scale(points[i], size), Vector2::Scale(points[i + 1], size), width, color, alpha);
}

/// A small scene in a dark panel, 4:3, for a question that the narration asks: `wave` a wind wave breaking on a
/// beach, `rock` bare rock seen in section, `tide` the sea's level rising and falling on a shore.
Engine::Image Sketch(const Step& step) {
    const int width = step.Count("size", 512), height = width * 3 / 4;
    const std::string& shape = step.Text("shape");
    const float line = width / 256.0f;
    DiagramCanvas canvas(width, height);
    const Vector2 corner = Vector2::One() * line * 2;
    canvas.Box(corner, Vector2{float(width), float(height)} - corner, line * 12, DIAGRAM_WHITE, 0.45f);
    canvas.Box(corner + Vector2::One() * line, Vector2{float(width), float(height)} - corner - Vector2::One() * line,
               line * 11, Grey(0.04f), 0.9f);
    const auto curve = [](int count, const std::function<Vector2(float)>& at) {
        std::vector<Vector2> points;
        for (int i = 0; i <= count; ++i)
            points.push_back(at(float(i) / count));
        return points;
    };
    if (shape == "wave") {
        // The beach rises to the left; the sea comes in from the right, and its wave stands up and curls over.
        Polyline(canvas, {{0.06f, 0.34f}, {0.94f, 0.12f}}, line * 1.4f, DIAGRAM_WHITE, 0.8f);
        // The back of the wave rises from the sea to the crest, whose lip throws forward and curls down into the
        // tube; the picture is wider than high, so the curl is narrowed to stay round.
        const Vector2 tube{0.42f, 0.55f};
        Polyline(canvas,
                 curve(96,
                       [&](float s) {
                           const float x = Mix(tube.x, 0.94f, s), across = (x - tube.x) / 0.2f;
                           return Vector2{x, 0.36f + 0.31f * std::exp(-across * across)};
                       }),
                 line * 1.6f, DIAGRAM_ACCENT);
        Polyline(canvas,
                 curve(96,
                       [&](float s) {
                           const float angle = Mix(90.0f, 420.0f, s) * DEG_TO_RAD, radius = Mix(0.12f, 0.04f, s);
                           return tube + Vector2{0.75f * radius * std::cos(angle), radius * std::sin(angle)};
                       }),
                 line * 1.6f, DIAGRAM_ACCENT);
        for (int wavelet = 0; wavelet < 3; ++wavelet) {
            const float x = 0.66f + 0.1f * wavelet, y = 0.38f + 0.018f * (wavelet % 2);
            Polyline(canvas,
                     curve(12,
                           [&](float s) {
                               return Vector2{x + 0.05f * s, y + 0.012f * std::sin(s * PI)};
                           }),
                     line, DIAGRAM_ACCENT, 0.6f);
        }
        // Foam where the wave breaks, and the water running up the beach.
        for (int dot = 0; dot < 9; ++dot) {
            const float x = 0.24f + 0.025f * dot, y = 0.33f + 0.025f * std::sin(dot * 1.7f);
            canvas.Disc(Vector2{x * width, y * height}, line * (1.2f + 0.5f * (dot % 3)), DIAGRAM_WHITE, 0.8f);
        }
        Polyline(canvas,
                 curve(24,
                       [](float s) {
                           return Vector2{Mix(0.12f, 0.3f, s), 0.33f - 0.02f * s};
                       }),
                 line, DIAGRAM_WHITE, 0.6f);
    } else if (shape == "rock") {
        // Solid ground in section: a broken, angular surface over a filled mass of rock, laid in straight tilted beds
        // and cut by joints, with a person standing on it, so that it cannot be taken for water.
        const std::vector<Vector2> surface{{0.06f, 0.63f}, {0.17f, 0.66f}, {0.26f, 0.64f}, {0.34f, 0.69f},
                                           {0.47f, 0.67f}, {0.55f, 0.65f}, {0.66f, 0.68f}, {0.78f, 0.64f},
                                           {0.86f, 0.66f}, {0.94f, 0.63f}};
        const Vector2 size{float(width), float(height)};
        // One box up to the surface's lowest point, and below each stretch of the surface above it a strip, so that
        // the triangles' soft edges meet only in that thin strip.
        const float bottom = 0.1f, low = 0.63f;
        canvas.Box(Vector2::Scale({0.06f, bottom}, size), Vector2::Scale({0.94f, low + 0.005f}, size), 0, Grey(0.2f));
        for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
            const Vector2 a = Vector2::Scale(surface[i], size), b = Vector2::Scale(surface[i + 1], size);
            const Vector2 a0 = Vector2::Scale({surface[i].x, low}, size),
                          b0 = Vector2::Scale({surface[i + 1].x, low}, size);
            canvas.Triangle(a, b, b0, Grey(0.2f));
            canvas.Triangle(a, b0, a0, Grey(0.2f));
        }
        // The beds dip gently to the right, each a straight line from side to side.
        for (int bed = 1; bed <= 4; ++bed) {
            const float y = 0.62f - 0.115f * bed;
            Polyline(canvas, {{0.06f, y + 0.03f}, {0.94f, y - 0.03f}}, line, DIAGRAM_WHITE, 0.5f);
        }
        for (const Vector2 joint :
             {Vector2{0.2f, 0.58f}, {0.43f, 0.46f}, {0.62f, 0.57f}, {0.31f, 0.23f}, {0.74f, 0.34f}, {0.88f, 0.2f}})
            Polyline(canvas, {joint, joint + Vector2{0.02f, -0.1f}}, line, DIAGRAM_WHITE, 0.45f);
        Polyline(canvas, surface, line * 1.8f, DIAGRAM_WHITE);
        // Someone standing on the ground, to the left of the arrow.
        const float feet = 0.665f, x = 0.3f;
        const Vector2 hip = Vector2::Scale({x, feet + 0.09f}, size), neck = Vector2::Scale({x, feet + 0.19f}, size);
        canvas.Line(hip, Vector2::Scale({x - 0.025f, feet}, size), line * 1.3f, DIAGRAM_WHITE);
        canvas.Line(hip, Vector2::Scale({x + 0.025f, feet}, size), line * 1.3f, DIAGRAM_WHITE);
        canvas.Line(hip, neck, line * 1.3f, DIAGRAM_WHITE);
        canvas.Line(Vector2::Scale({x - 0.035f, feet + 0.12f}, size), Vector2::Scale({x, feet + 0.175f}, size),
                    line * 1.2f, DIAGRAM_WHITE);
        canvas.Line(Vector2::Scale({x + 0.035f, feet + 0.12f}, size), Vector2::Scale({x, feet + 0.175f}, size),
                    line * 1.2f, DIAGRAM_WHITE);
        canvas.Disc(Vector2::Scale({x, feet + 0.225f}, size), line * 3.2f, DIAGRAM_WHITE);
    } else if (shape == "tide") {
        // A tide on a gently sloping shore: the sea's level at low water, drawn solid, and at high water, dashed, far
        // up the beach, with an arrow between them that points both ways, as the whole sea rises and then falls.
        // The sand is filled under the beach's line and the sea is water, not a line: deep blue up to its low level,
        // and a paler blue above it up to the high water, which it reaches and leaves again.
        const auto beach = [](float x) { return 0.62f - 0.5f * (x - 0.06f); };
        const float low = 0.26f, high = 0.52f, floor = 0.08f;
        const float lowShore = 0.06f + (0.62f - low) / 0.5f, highShore = 0.06f + (0.62f - high) / 0.5f;
        const Vector2 size{float(width), float(height)};
        const auto triangle = [&](Vector2 a, Vector2 b, Vector2 c, Rgb color, float alpha) {
            canvas.Triangle(Vector2::Scale(a, size), Vector2::Scale(b, size), Vector2::Scale(c, size), color, alpha);
        };
        // The sand is opaque: its four-sided section is drawn as two triangles split along each diagonal, so that the
        // soft edge of each split lies inside the other pair and no seam shows.
        constexpr Rgb SAND{0.47f, 0.4f, 0.27f}, SEA{0.1f, 0.36f, 0.72f};
        const Vector2 upLeft{0.06f, beach(0.06f)}, upRight{0.94f, beach(0.94f)}, downLeft{0.06f, floor},
            downRight{0.94f, floor};
        triangle(upLeft, upRight, downRight, SAND, 1);
        triangle(upLeft, downRight, downLeft, SAND, 1);
        triangle(upLeft, upRight, downLeft, SAND, 1);
        triangle(upRight, downRight, downLeft, SAND, 1);
        triangle({highShore, high}, {0.94f, high}, {0.94f, beach(0.94f)}, DIAGRAM_ACCENT, 0.3f);
        triangle({lowShore, low}, {0.94f, low}, {0.94f, beach(0.94f)}, SEA, 1);
        Polyline(canvas, {{0.06f, beach(0.06f)}, {0.94f, beach(0.94f)}}, line * 1.4f, DIAGRAM_WHITE, 0.8f);
        Polyline(canvas, {{lowShore, low}, {0.94f, low}}, line * 1.6f, DIAGRAM_ACCENT);
        constexpr int DASHES = 14;
        for (int dash = 0; dash < DASHES; ++dash) {
            const float from = Mix(highShore, 0.94f, float(dash) / DASHES);
            const float to = Mix(highShore, 0.94f, (dash + 0.55f) / DASHES);
            Polyline(canvas, {{from, high}, {to, high}}, line * 1.6f, DIAGRAM_ACCENT);
        }
        const float x = 0.87f, head = 0.03f;
        Polyline(canvas, {{x, low + 0.025f}, {x, high - 0.025f}}, line * 1.4f, DIAGRAM_WHITE);
        for (const auto& [tip, back] : {std::pair{high - 0.025f, high - 0.025f - head * 1.3f},
                                        std::pair{low + 0.025f, low + 0.025f + head * 1.3f}}) {
            Polyline(canvas, {{x - head * 0.75f, back}, {x, tip}, {x + head * 0.75f, back}}, line * 1.4f,
                     DIAGRAM_WHITE);
        }
    } else {
        step.Fail("expected shape=wave, rock or tide");
    }
    return canvas.ToImage();
}

void BakeProp(const Output& output, const Recipe& recipe, const Engine::FontFace* font) {
    const Step& step = recipe.steps.front();
    const std::string& kind = step.Verb();
    const auto mesh = [&](const Engine::MeshData& data) {
        output.Write("resources/Models/Props/" + recipe.name + ".mesh", data.Encode());
    };
    const auto picture = [&](const Engine::Image& image) {
        output.Write("resources/Textures/Props/" + recipe.name + ".png", image.EncodePng());
    };
    if (kind == "ring")
        mesh(RingMesh(step));
    else if (kind == "zone")
        mesh(ZoneMesh(step, false));
    else if (kind == "meridian")
        mesh(ZoneMesh(step, true));
    else if (kind == "cone")
        mesh(ConeMesh(step));
    else if (kind == "line")
        mesh(LineMesh(step));
    else if (kind == "grid")
        mesh(GridMesh(step));
    else if (kind == "clock") {
        if (!font)
            step.Fail(std::string("the clock needs the font ") + FONT);
        picture(ClockFace(step, *font));
    } else if (kind == "hand")
        picture(ClockHand(step));
    else if (kind == "arrow")
        picture(Arrow(step));
    else if (kind == "angle")
        picture(AxisAngle(step));
    else if (kind == "marker")
        picture(Marker(step));
    else if (kind == "sketch")
        picture(Sketch(step));
    else
        step.Fail("expected ring, zone, meridian, cone, line, grid, clock, hand, arrow, angle, marker or sketch");
    step.CheckAllRead();
    if (recipe.steps.size() > 1)
        recipe.steps[1].Fail("a prop is one line");
}

} // namespace

void AddPropJobs(JobList& jobs) {
    const Path file = jobs.Source("movies/props.txt");
    const bool hasFont = jobs.HasPackage("fonts-inter", FONT);
    jobs.Add({.name = "movies/props", .inputs = {file, FONT}, .run = [=](const Output& output) {
                  const auto font = hasFont ? Engine::FontFace::FromFile(ReadBytes(FONT)) : nullptr;
                  for (const Recipe& recipe : ReadRecipes(file))
                      BakeProp(output, recipe, font.get());
                  output.Write("resources/Textures/Props/Line.png", LineTexture().EncodePng());
                  output.Write("resources/Textures/Props/Band.png", BandTexture().EncodePng());
                  output.Write("resources/Textures/Props/Shade.png", ShadeTexture().EncodePng());
                  output.Write("resources/Textures/Props/ShadeLong.png", ShadeLongTexture().EncodePng());
              }});
}

} // namespace Bake
