#include "bake/interface/sprite_canvas.h"

#include <algorithm>

namespace Bake {
namespace {

using namespace Engine;

Vector2 Direction(float degrees) {
    return {std::sin(degrees * Mathf::DEG_TO_RAD), -std::cos(degrees * Mathf::DEG_TO_RAD)};
}

float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    const float along = a == b ? 0 : Vector2::Dot(point - a, b - a) / (b - a).SqrMagnitude();
    return Vector2::Distance(point, Vector2::Lerp(a, b, along));
}

} // namespace

SpriteCanvas::SpriteCanvas(int width, int height, float pixelsPerUnit)
    : pixelsPerUnit(pixelsPerUnit), _width(width), _height(height), _alpha(std::size_t(width) * height) {}

void SpriteCanvas::Fill(const Distance& shape) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float distance = shape(CentreOf(x, y));
            Paint(x, y,
                  softness > 0 ? std::pow(Mathf::SmoothStep(0, 1, 0.5f - distance / softness), 2.0f)
                               : Mathf::Clamp01(0.5f - distance * pixelsPerUnit));
        }
    }
}

void SpriteCanvas::Stroke(const Distance& shape) {
    Fill([&](Vector2 point) { return std::abs(shape(point)) - strokeWidth / 2; });
}

void SpriteCanvas::Paint(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    float& alpha = _alpha[std::size_t(y) * _width + x];
    alpha = erasing ? alpha * (1 - coverage * opacity) : std::max(alpha, coverage * opacity);
}

void SpriteCanvas::Mask(const std::function<float(Vector2)>& factor) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            _alpha[std::size_t(y) * _width + x] *= factor(CentreOf(x, y));
}

SpriteCanvas::Distance SpriteCanvas::Circle(Vector2 centre, float radius) {
    return [=](Vector2 point) { return Vector2::Distance(point, centre) - radius; };
}

SpriteCanvas::Distance SpriteCanvas::Ellipse(Vector2 centre, Vector2 radii, float angle) {
    constexpr int STEP = 5;
    std::vector<Vector2> points;
    for (int degrees = 0; degrees < 360; degrees += STEP) {
        const Vector2 local = Vector2::Scale(Direction(float(degrees)), radii);
        points.push_back(centre + Direction(angle + 90) * local.x - Direction(angle) * local.y);
    }
    return Polygon(std::move(points));
}

SpriteCanvas::Distance SpriteCanvas::Arc(Vector2 centre, float radius, float from, float to) {
    return [=](Vector2 point) {
        const Vector2 offset = point - centre;
        if (Mathf::Repeat(AngleOf(offset) - from, 360) <= to - from)
            return std::abs(offset.Magnitude() - radius);
        return std::min(Vector2::Distance(offset, Direction(from) * radius),
                        Vector2::Distance(offset, Direction(to) * radius));
    };
}

SpriteCanvas::Distance SpriteCanvas::RoundedBox(Vector2 corner, Vector2 size, float radius) {
    return [=](Vector2 point) {
        const Vector2 offset = point - corner - size / 2;
        const float x = std::abs(offset.x) - size.x / 2 + radius, y = std::abs(offset.y) - size.y / 2 + radius;
        return std::hypot(std::max(x, 0.0f), std::max(y, 0.0f)) + std::min(std::max(x, y), 0.0f) - radius;
    };
}

SpriteCanvas::Distance SpriteCanvas::Polyline(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 point) {
        float nearest = Mathf::INFINITE;
        for (std::size_t i = 1; i < points.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(point, points[i - 1], points[i]));
        return nearest;
    };
}

SpriteCanvas::Distance SpriteCanvas::Polygon(std::vector<Vector2> points) {
    points.push_back(points.front());
    return [edge = Polyline(points), points](Vector2 point) {
        bool inside = false;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vector2 a = points[i - 1], b = points[i];
            if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
                inside = !inside;
        }
        return inside ? -edge(point) : edge(point);
    };
}

SpriteCanvas::Distance SpriteCanvas::Star(Vector2 centre, float outerRadius, float innerRadius, int rays) {
    std::vector<Vector2> points;
    for (int i = 0; i < 2 * std::max(rays, 2); ++i)
        points.push_back(centre + Direction(180.0f * float(i) / float(rays)) * (i % 2 ? innerRadius : outerRadius));
    return Polygon(std::move(points));
}

float SpriteCanvas::AngleOf(Vector2 direction) {
    return Mathf::Repeat(std::atan2(direction.x, -direction.y) * Mathf::RAD_TO_DEG, 360);
}

Image SpriteCanvas::ToImage() const {
    Image image = Image::Filled(_width, _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            image.At(x, _height - 1 - y) = Color32::From(Color::White().WithAlpha(_alpha[std::size_t(y) * _width + x]));
    return image;
}

} // namespace Bake
