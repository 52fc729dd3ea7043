/*
 * Builds the sphere as a grid of 49 by 49 vertices, rows from pole to pole and columns around,
 * joined into 48 by 48 quads.
 */
#include "support/engine/shapes.h"

#include "engine/base/quaternion.h"

using namespace Engine;

namespace Testing {

MeshPtr UnitSphere() {
    constexpr std::uint32_t STEPS = 48;
    MeshData data{.subMeshes = {{}}};
    for (std::uint32_t row = 0; row <= STEPS; ++row)
        for (std::uint32_t column = 0; column <= STEPS; ++column) {
            const Vector2 uv{float(column) / STEPS, float(row) / STEPS};
            // Row 1, column 2 gives 51, and 100 for the vertex one row on.
            const std::uint32_t at = row * (STEPS + 1) + column, above = at + STEPS + 1;
            data.vertices.push_back(Quaternion::Euler(uv.y * 180 - 90, 180 - uv.x * 360, 0) * -Vector3::Forward());
            data.uv.push_back(uv);
            // The last row and column only close the grid; they start no quads.
            if (row < STEPS && column < STEPS)
                data.subMeshes[0].insert(data.subMeshes[0].end(), {at, above, at + 1, at + 1, above, above + 1});
        }
    // On a unit sphere about the origin, each position is also its normal.
    data.normals = data.vertices;
    return Mesh::Create(std::move(data));
}

} // namespace Testing
