/// The geometry of a face of a tiled surface: a square grid on a side of a cube, pushed out onto a sphere.
#pragma once

#include "engine/base/quaternion.h"
#include "engine/resources/mesh_data.h"
#include "loading/tiles/simple_tile.h"

namespace Orvane::FaceMesh {

/// 2^meshLevel cells across, without triangles. `rotation` turns the side that faces -Z by right angles. Tangents point
/// east. Neighbouring faces have exactly the same vertices on their edge.
Engine::MeshData Build(int meshLevel, float radius, Engine::Quaternion rotation);

/// Adds the triangles of the cells under a tile.
void AppendTriangles(std::vector<std::uint32_t>& indices, SimpleTile tile, int meshLevel);

} // namespace Orvane::FaceMesh
