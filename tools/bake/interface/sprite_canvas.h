/// Draws white shapes with smooth edges on a transparent picture. Coordinates are units of a grid, from the top-left
/// corner, y down; angles are degrees, clockwise from the top.
#pragma once

#include "engine/base/vector.h"
#include "engine/resources/image.h"

#include <functional>

namespace Bake {

class SpriteCanvas {
public:
    using Vector2 = Engine::Vector2;
    /// Negative inside the shape.
    using Distance = std::function<float(Vector2)>;

    /// Every sprite is baked at each of these.
    static constexpr float PIXEL_SCALES[] = {1, 1.5f, 2, 3, 4};

    SpriteCanvas(int width, int height, float pixelsPerUnit);

    /// These apply to what is drawn next.
    float pixelsPerUnit;
    float strokeWidth = 1.5f;
    float opacity = 1;
    /// The width of the edge, in units; one pixel at least.
    float softness = 0;
    bool erasing = false;

    void Fill(const Distance& shape);
    /// Along the shape's edge.
    void Stroke(const Distance& shape);
    void Paint(int x, int y, float coverage);
    /// Multiplies the opacity of all that is drawn so far.
    void Mask(const std::function<float(Vector2)>& factor);

    static Distance Circle(Vector2 centre, float radius);
    static Distance Ellipse(Vector2 centre, Vector2 radii, float angle);
    static Distance Arc(Vector2 centre, float radius, float from, float to);
    static Distance RoundedBox(Vector2 corner, Vector2 size, float radius);
    static Distance Polyline(std::vector<Vector2> points);
    static Distance Polygon(std::vector<Vector2> points);
    static Distance Star(Vector2 centre, float outerRadius, float innerRadius, int rays);
    /// In 0..360.
    static float AngleOf(Vector2 direction);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Engine::Image ToImage() const;

private:
    Vector2 CentreOf(int x, int y) const { return Vector2{float(x) + 0.5f, float(y) + 0.5f} / pixelsPerUnit; }

    int _width, _height;
    /// The top row first.
    std::vector<float> _alpha;
};

} // namespace Bake
