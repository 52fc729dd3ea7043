/*
 * Samples a sheet row by row into the mesh's parallel vertex arrays, then splits its cells into
 * two triangles each, wound to agree with the normals.
 */
#include "bake/meshes/grid.h"

namespace Bake {
namespace {

using Engine::Vector3;

void AddTriangle(Engine::MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 first = mesh.vertices[b] - mesh.vertices[a], second = mesh.vertices[c] - mesh.vertices[a];
    const Vector3 facing = Vector3::Cross(first, second);
    // The limit scales with the longer edge, so size does not matter; where two corners coincide,
    // as at a pole, the product is 0.
    if (facing.Magnitude() <= 1e-4f * std::max(first.SqrMagnitude(), second.SqrMagnitude()))
        return;
    if (Vector3::Dot(facing, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0)
        std::swap(b, c);
    mesh.subMeshes.back().insert(mesh.subMeshes.back().end(), {a, b, c});
}

} // namespace

void AddGrid(Engine::MeshData& mesh, int columns, int rows, const std::function<Vertex(Engine::Vector2)>& vertexAt) {
    if (mesh.subMeshes.empty())
        mesh.subMeshes.emplace_back();
    const auto first = std::uint32_t(mesh.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // Runs once per vertex in index order, so a callback may append its own per-vertex
            // colors in step.
            const Vertex vertex = vertexAt({float(column) / columns, float(row) / rows});
            mesh.vertices.push_back(vertex.position);
            mesh.normals.push_back(vertex.normal);
            mesh.uv.push_back(vertex.uv);
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 2 columns a row holds 3 vertices, so upper is lower + 3.
            const std::uint32_t lower = first + row * (columns + 1) + column, upper = lower + columns + 1;
            AddTriangle(mesh, lower, upper, lower + 1);
            AddTriangle(mesh, upper + 1, lower + 1, upper);
        }
    }
}

} // namespace Bake
