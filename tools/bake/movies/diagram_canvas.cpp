/*
 * Draws antialiased shapes and text into a float buffer of straight-alpha pixels, then converts it
 * to an image. Each shape works out a generous bounding box and a function from a pixel centre to
 * its coverage, found from a signed distance; a shared loop clips the box to the canvas and
 * composites the result. Text takes its coverage from rasterized glyph bitmaps instead and does
 * its own clipping. Both paths end in the same blend, so later calls lie over earlier ones and
 * call order matters.
 */
#include "bake/movies/diagram_canvas.h"

#include "engine/base/mathf.h"
#include "engine/text/font_face.h"

#include <algorithm>
#include <cmath>

namespace Bake {
namespace {

using Engine::Mathf::DEG_TO_RAD;

/// The share of a pixel that a shape covers, from the pixel centre's signed distance to its edge (negative inside).
float Cover(float distance, float softness = 1) {
    // An edge through the pixel's centre gives 0.5; with a softness of 1, cover is whole from 0.5
    // inside and gone from 0.5 outside. A softness of 4 spreads that ramp from -2 to 2.
    return std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length = ab.SqrMagnitude();
    // Clamping to the ends is what gives strokes their round caps. A segment of no length takes
    // `t` as 0 instead of dividing by zero, so it draws as a dot.
    const float t = length > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length, 0.0f, 1.0f) : 0;
    return (p - (a + ab * t)).Magnitude();
}

Vector2 Lowest(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Highest(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Positive when `b` lies anticlockwise of `a`, with y up. Divided by the length of `a`, it is the
// signed distance of `b` from the line along `a`.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

DiagramCanvas::DiagramCanvas(int width, int height)
    : _width(width), _height(height), _pixels(std::size_t(width) * height, Engine::Color{1, 1, 1, 0}) {}

template <class Coverage>
void DiagramCanvas::Paint(Vector2 low, Vector2 high, Rgb color, float alpha, Coverage coverage) {
    // Two spare pixels on each side leave room for the smoothed edge. `right` and `top` are
    // exclusive, and a box wholly off the canvas leaves the loops empty.
    const int left = std::max(int(std::floor(low.x)) - 2, 0), right = std::min(int(std::ceil(high.x)) + 2, _width);
    const int bottom = std::max(int(std::floor(low.y)) - 2, 0), top = std::min(int(std::ceil(high.y)) + 2, _height);
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x)
            Blend(x, y, color, alpha * coverage(Vector2{x + 0.5f, y + 0.5f}));
    }
}

void DiagramCanvas::Blend(int x, int y, Rgb color, float alpha) {
    // Besides saving work, this keeps `out` above zero for the division below.
    if (alpha <= 0)
        return;
    Engine::Color& pixel = _pixels[Index(x, y)];
    const float out = alpha + pixel.a * (1 - alpha);
    // Dividing by `out` keeps the colour straight: half-covered blue on a clear pixel stays pure
    // blue at alpha 0.5, with none of the ground's white. A second layer at 0.5 brings alpha to
    // 0.75.
    const Rgb mixed = (color * alpha + Rgb{pixel.r, pixel.g, pixel.b} * (pixel.a * (1 - alpha))) / out;
    pixel = {mixed.x, mixed.y, mixed.z, out};
}

void DiagramCanvas::Line(Vector2 from, Vector2 to, float width, Rgb color, float alpha) {
    const Vector2 reach = Vector2::One() * width;
    Paint(Lowest(from, to) - reach, Highest(from, to) + reach, color, alpha,
          [&](Vector2 p) { return Cover(SegmentDistance(p, from, to) - width / 2); });
}

void DiagramCanvas::Arc(Vector2 centre, float radius, float width, Rgb color, float alpha, float fromDegrees,
                        float toDegrees) {
    const float span = toDegrees - fromDegrees;
    const Vector2 start =
        centre + Vector2{std::cos(fromDegrees * DEG_TO_RAD), std::sin(fromDegrees * DEG_TO_RAD)} * radius;
    const Vector2 end = centre + Vector2{std::cos(toDegrees * DEG_TO_RAD), std::sin(toDegrees * DEG_TO_RAD)} * radius;
    const Vector2 reach = Vector2::One() * (radius + width);
    Paint(centre - reach, centre + reach, color, alpha, [&](Vector2 p) {
        const Vector2 offset = p - centre;
        float angle = std::atan2(offset.y, offset.x) / DEG_TO_RAD - fromDegrees;
        // Wraps the angle into 0 to 360, measured from the arc's start, so an arc may cross zero:
        // from 350 to 370, a point at 5 degrees gives -345, then 15, within the span of 20.
        angle -= 360 * std::floor(angle / 360);
        // Beyond the span, the nearer end point gives the distance, which rounds the ends.
        const float distance = span >= 360 || angle <= span ? std::abs(offset.Magnitude() - radius)
                                                            : std::min((p - start).Magnitude(), (p - end).Magnitude());
        return Cover(distance - width / 2);
    });
}

void DiagramCanvas::Disc(Vector2 centre, float radius, Rgb color, float alpha, float softness) {
    const Vector2 reach = Vector2::One() * (radius + softness);
    Paint(centre - reach, centre + reach, color, alpha,
          [&](Vector2 p) { return Cover((p - centre).Magnitude() - radius, softness); });
}

void DiagramCanvas::Triangle(Vector2 a, Vector2 b, Vector2 c, Rgb color, float alpha) {
    // Puts the corners in anticlockwise order, so that all three edge distances are positive
    // inside.
    if (Cross(b - a, c - a) < 0)
        std::swap(b, c);
    Paint(Lowest(Lowest(a, b), c), Highest(Highest(a, b), c), color, alpha, [&](Vector2 p) {
        // Inside every edge, the distance to the nearest one; outside, the distance to the outline.
        const float inside =
            std::min({Cross(b - a, p - a) / (b - a).Magnitude(), Cross(c - b, p - b) / (c - b).Magnitude(),
                      Cross(a - c, p - c) / (a - c).Magnitude()});
        const float outline = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
        return Cover(inside >= 0 ? -inside : outline);
    });
}

void DiagramCanvas::Box(Vector2 low, Vector2 high, float radius, Rgb color, float alpha) {
    // `half` reaches only to the centres of the corner circles. For a box 20 wide with radius 2 it
    // is 8 across, so a point on the right edge is 2 outside it, and taking off the radius gives
    // 0.
    const Vector2 centre = (low + high) / 2, half = (high - low) / 2 - Vector2::One() * radius;
    Paint(low, high, color, alpha, [&](Vector2 p) {
        const Vector2 outside{std::max(std::abs(p.x - centre.x) - half.x, 0.0f),
                              std::max(std::abs(p.y - centre.y) - half.y, 0.0f)};
        return Cover(outside.Magnitude() - radius);
    });
}

void DiagramCanvas::Text(const Engine::FontFace& font, std::string_view text, Vector2 centre, int pixelSize, Rgb color,
                         float alpha) {
    std::vector<Engine::ShapedGlyph> glyphs;
    // Each byte becomes one character with no UTF-8 decoding, so `text` must be plain ASCII.
    font.Shape(std::u32string(text.begin(), text.end()), true, glyphs);
    float width = 0;
    for (const Engine::ShapedGlyph& glyph : glyphs)
        width += glyph.advance * pixelSize;
    float pen = std::round(centre.x - width / 2);
    // The baseline sits half a cap height below the centre: a cap height of 0.7 at 20 pixels puts
    // it 7 below.
    const float baseline = std::round(centre.y - font.CapHeight() * pixelSize / 2);
    for (const Engine::ShapedGlyph& glyph : glyphs) {
        const Engine::GlyphBitmap bitmap = font.Rasterize(glyph.id, pixelSize, 0, Engine::Hinting::None);
        const int left = int(pen + glyph.offset.x * pixelSize) + bitmap.left;
        const int bottom = int(baseline + glyph.offset.y * pixelSize) + bitmap.bottom;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const int column = left + x, row = bottom + y;
                // Blend does no bounds check, so glyphs that overhang the canvas are cut off here.
                if (column >= 0 && row >= 0 && column < _width && row < _height)
                    Blend(column, row, color, alpha * bitmap.pixels[std::size_t(y) * bitmap.width + x] / 255.0f);
            }
        }
        pen += glyph.advance * pixelSize;
    }
}

Engine::Image DiagramCanvas::ToImage() const {
    auto image = Engine::Image::Filled(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Engine::Color& pixel = _pixels[Index(x, y)];
            image.At(x, y) = ToColor32({pixel.r, pixel.g, pixel.b}, pixel.a);
        }
    }
    return image;
}

} // namespace Bake
