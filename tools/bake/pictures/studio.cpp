/*
 * Rasterises triangles in software into a grid of colours and a grid of depths, both kept between
 * calls. Draw maps the vertices onto the grids, tests the pixels in each triangle's bounding box
 * and blends the shader's colour over what is there; Picture then samples the colours. Nothing
 * resets the grids, so an unrelated picture needs a new Studio.
 */
#include "bake/pictures/studio.h"

namespace Bake {
namespace {

constexpr int SIDE = 768;

using Triangle = std::span<const std::uint32_t, 3>;

/// Twice the area of a triangle, positive when it runs clockwise.
float Area(Vector2 a, Vector2 b, Vector2 c) {
    return (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
}

template <class Value>
Value Blend(const std::vector<Value>& attribute, Triangle corners, Vector3 weights) {
    if (attribute.empty())
        return {};
    return attribute[corners[0]] * weights.x + attribute[corners[1]] * weights.y + attribute[corners[2]] * weights.z;
}

Color Over(Color front, Color back) {
    // Weighs the front by its share of the joint alpha: 0.5 over 0.5 gives 0.75, two thirds of it
    // front. The test avoids 0 / 0 when both are clear.
    const float alpha = front.a + back.a * (1 - front.a);
    return Color::Lerp(back, front, alpha > 0 ? front.a / alpha : 1).WithAlpha(alpha);
}

} // namespace

Studio::Studio()
    : _colors(Raster<Color>::Filled(SIDE, SIDE, Color::Clear())),
      _depths(Raster<float>::Filled(SIDE, SIDE, Engine::Mathf::INFINITE)) {}

void Studio::Draw(const Engine::MeshData& mesh, std::size_t subMesh, Engine::Quaternion turn, float scale,
                  const Shader& shader, bool bothSides, Vector3 offset) {
    std::vector<Vector3> places;
    places.reserve(mesh.vertices.size());
    // Maps -1..1 to 0..SIDE, with z scaled alike; a smaller z is nearer.
    for (const Vector3 vertex : mesh.vertices)
        places.push_back((turn * vertex * scale + offset + Vector3::One()) * (SIDE / 2.0f));
    std::vector<Rgb> colors(places.size(), Grey(1));
    // Vertices without a colour of their own keep Grey(1); there must be no more colours than
    // vertices.
    std::ranges::transform(mesh.colors, colors.begin(), [](Engine::Color32 color) { return ToRgb(color.ToColor()); });

    const std::vector<std::uint32_t>& indices = mesh.subMeshes.at(subMesh);
    for (std::size_t first = 0; first < indices.size(); first += 3) {
        const Triangle corners(&indices[first], 3);
        const Vector2 a = places[corners[0]].XY(), b = places[corners[1]].XY(), c = places[corners[2]].XY();
        const float area = Area(a, b, c);
        // Counter-clockwise triangles face away. With bothSides, dividing by their negative area
        // makes the weights inside them positive again; a zero area could not be divided by.
        if (area == 0 || (area < 0 && !bothSides))
            continue;
        const auto [left, right] = std::minmax({int(a.x), int(b.x), int(c.x)});
        const auto [bottom, top] = std::minmax({int(a.y), int(b.y), int(c.y)});
        for (int y = std::max(bottom, 0); y <= std::min(top, SIDE - 1); ++y) {
            for (int x = std::max(left, 0); x <= std::min(right, SIDE - 1); ++x) {
                const Vector2 p{x + 0.5f, y + 0.5f};
                const Vector3 weights = Vector3{Area(p, b, c), Area(p, c, a), Area(p, a, b)} / area;
                const float depth = Blend(places, corners, weights).z;
                // At equal depth the earlier surface stays. Depth is stored whatever the alpha, so
                // translucent surfaces must be drawn from back to front.
                if (std::min({weights.x, weights.y, weights.z}) < 0 || depth >= _depths.At(x, y))
                    continue;
                const Fragment fragment{(turn * Blend(mesh.normals, corners, weights)).Normalized(),
                                        turn * Blend(mesh.tangents, corners, weights).XYZ(),
                                        Blend(mesh.uv, corners, weights), Blend(mesh.uv2, corners, weights),
                                        Blend(colors, corners, weights)};
                _colors.At(x, y) = Over(shader(fragment), _colors.At(x, y));
                _depths.At(x, y) = depth;
            }
        }
    }
}

Engine::Image Studio::Picture(int side) const {
    const auto colorAt = [this](Vector2 p) { return _colors.At(int((p.x + 1) * SIDE / 2), int((p.y + 1) * SIDE / 2)); };
    // The division is whole: a side of 256 passes 3, and one above SIDE would pass 0.
    return Bake::Draw(side, side, colorAt, SIDE / side);
}

Engine::Image Studio::Picture(int side, const Formula& background) const {
    const auto colorAt = [&](Vector2 p) {
        return Over(_colors.At(int((p.x + 1) * SIDE / 2), int((p.y + 1) * SIDE / 2)), background(p));
    };
    return Bake::Draw(side, side, colorAt, SIDE / side);
}

} // namespace Bake
