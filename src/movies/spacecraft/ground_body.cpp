#include "movies/spacecraft/ground_body.h"

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace Orvane::Skyloom::Spacecraft {
namespace {

/// Columns across the ground's longer side.
constexpr int GRID = 128;

} // namespace

GroundMesh::GroundMesh(const MeshData& mesh, const SceneObject& placed) {
    Vector2 high{-Mathf::INFINITE, -Mathf::INFINITE};
    _low = -high;
    std::vector<Vector3> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const Vector3 vertex : mesh.vertices) {
        const Vector3 world = placed.TransformPoint(vertex);
        vertices.push_back(world);
        _low = {std::min(_low.x, world.x), std::min(_low.y, world.z)};
        high = {std::max(high.x, world.x), std::max(high.y, world.z)};
    }
    for (const std::vector<std::uint32_t>& indices : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            _triangles.push_back({vertices.at(indices[i]), vertices.at(indices[i + 1]), vertices.at(indices[i + 2])});
    if (_triangles.empty())
        return;
    const Vector2 span{std::max(high.x - _low.x, 1e-3f), std::max(high.y - _low.y, 1e-3f)};
    const float side = std::max(span.x, span.y) / GRID;
    _columns = std::max(1, int(std::ceil(span.x / side)));
    _rows = std::max(1, int(std::ceil(span.y / side)));
    _cellSize = {span.x / float(_columns), span.y / float(_rows)};
    _cells.resize(std::size_t(_columns) * std::size_t(_rows));
    for (std::uint32_t index = 0; index < _triangles.size(); ++index) {
        const Triangle& t = _triangles[index];
        const auto column = [&](float x) { return std::clamp(int((x - _low.x) / _cellSize.x), 0, _columns - 1); };
        const auto row = [&](float z) { return std::clamp(int((z - _low.y) / _cellSize.y), 0, _rows - 1); };
        for (int r = row(std::min({t.a.z, t.b.z, t.c.z})); r <= row(std::max({t.a.z, t.b.z, t.c.z})); ++r)
            for (int c = column(std::min({t.a.x, t.b.x, t.c.x})); c <= column(std::max({t.a.x, t.b.x, t.c.x})); ++c)
                _cells[std::size_t(r) * std::size_t(_columns) + std::size_t(c)].push_back(index);
    }
}

std::size_t GroundMesh::Cell(float x, float z) const {
    const int column = int(std::floor((x - _low.x) / _cellSize.x));
    const int row = int(std::floor((z - _low.y) / _cellSize.y));
    if (column < 0 || row < 0 || column >= _columns || row >= _rows)
        return _cells.size();
    return std::size_t(row) * std::size_t(_columns) + std::size_t(column);
}

std::optional<float> GroundMesh::HeightAt(float x, float z) const {
    if (!std::isfinite(x) || !std::isfinite(z))
        return std::nullopt;
    const std::size_t cell = Cell(x, z);
    if (cell >= _cells.size())
        return std::nullopt;
    std::optional<float> height;
    for (const std::uint32_t index : _cells[cell]) {
        const Triangle& t = _triangles[index];
        // Barycentric weights of (x, z) in the triangle seen from above.
        const float det = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
        if (std::abs(det) < 1e-12f)
            continue;
        const float u = ((t.b.z - t.c.z) * (x - t.c.x) + (t.c.x - t.b.x) * (z - t.c.z)) / det;
        const float v = ((t.c.z - t.a.z) * (x - t.c.x) + (t.a.x - t.c.x) * (z - t.c.z)) / det;
        const float w = 1 - u - v;
        constexpr float EDGE = -1e-5f;
        if (u < EDGE || v < EDGE || w < EDGE)
            continue;
        const float y = u * t.a.y + v * t.b.y + w * t.c.y;
        height = std::max(height.value_or(y), y);
    }
    return height;
}

Vector3 GroundCapsule::Move(Vector3 from, Vector3 motion) {
    Vector3 to = from + motion;
    _grounded = false;
    if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z))
        return from;
    if (const auto ground = _ground ? _ground->HeightAt(to.x, to.z) : std::nullopt;
        ground && to.y <= *ground + _height) {
        to.y = *ground + _height;
        _grounded = true;
    }
    return to;
}

} // namespace Orvane::Skyloom::Spacecraft
