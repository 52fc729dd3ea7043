/// Builds meshes out of curved rectangular sheets.
#pragma once

#include "engine/resources/mesh_data.h"

#include <functional>

namespace Bake {

struct Vertex {
    Engine::Vector3 position, normal;
    Engine::Vector2 uv;
};

/// Adds a sheet of `columns` by `rows` cells to the last sub-mesh. `vertexAt` gets coordinates in 0..1 and answers
/// for that spot; front faces are on the side the normals point to. Triangles without area are left out.
void AddGrid(Engine::MeshData& mesh, int columns, int rows, const std::function<Vertex(Engine::Vector2)>& vertexAt);

} // namespace Bake
