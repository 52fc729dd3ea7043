/// A picture of thin strokes, discs and Inter type on a clear ground, for the movies' diagrams. Every edge is
/// smoothed over about a pixel from its exact distance, so the strokes stay clean however thin they are.
#pragma once

#include "bake/imaging/raster.h"
#include "engine/base/color.h"

namespace Engine {
class FontFace;
}

namespace Bake {

/// The app's two colours: its white and its one cool accent (the styles' "white" and "sky").
inline constexpr Rgb DIAGRAM_WHITE{240 / 255.0f, 244 / 255.0f, 250 / 255.0f};
inline constexpr Rgb DIAGRAM_ACCENT{108 / 255.0f, 190 / 255.0f, 1};

class DiagramCanvas {
public:
    /// Places are in pixels from the bottom-left corner, y up.
    DiagramCanvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    /// A stroke `width` pixels wide with round ends.
    void Line(Vector2 from, Vector2 to, float width, Rgb color, float alpha = 1);
    /// The stroke of a circle, or of the part of it from `fromDegrees` anticlockwise to `toDegrees` (0 to the right).
    void Arc(Vector2 centre, float radius, float width, Rgb color, float alpha = 1, float fromDegrees = 0,
             float toDegrees = 360);
    /// A filled disc whose edge fades over `softness` pixels.
    void Disc(Vector2 centre, float radius, Rgb color, float alpha = 1, float softness = 1);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Rgb color, float alpha = 1);
    /// A filled box from `low` to `high` with corners rounded by `radius`.
    void Box(Vector2 low, Vector2 high, float radius, Rgb color, float alpha = 1);
    /// One line of text centred on `centre`, its letters' cap height centred there too.
    void Text(const Engine::FontFace& font, std::string_view text, Vector2 centre, int pixelSize, Rgb color,
              float alpha = 1);

    /// Straight alpha; clear pixels are white, so that filtering blends no dark fringe in.
    Engine::Image ToImage() const;
    /// How much is covered at a pixel, 0 to 1.
    float AlphaAt(int x, int y) const { return _pixels[Index(x, y)].a; }

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * _width + x; }
    /// Lays `color` over every pixel within `reach` of the box from `low` to `high` by `coverage(pixel centre)`.
    void Blend(int x, int y, Rgb color, float alpha);
    template <class Coverage>
    void Paint(Vector2 low, Vector2 high, Rgb color, float alpha, Coverage coverage);

    int _width, _height;
    std::vector<Engine::Color> _pixels;
};

} // namespace Bake
