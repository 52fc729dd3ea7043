/*
 * Builds the vertices of one cube side pushed out onto a sphere, and separately the triangles for
 * the tiles drawn on it. Build fixes the vertex order, row by row, and the indices that
 * AppendTriangles adds refer to that order, so both must be given the same mesh level.
 */
#include "loading/tiles/face_mesh.h"

#include "loading/tiles/obj_utils.h"

using namespace Engine;

namespace Orvane::FaceMesh {
namespace {

Vector3 Rounded(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

Vector3 East(Vector3 up) {
    // At a pole every direction is level and the formula would give a zero vector, so a fixed one
    // stands in.
    const bool atPole = up.x == 0 && up.z == 0;
    return atPole ? Vector3::Forward() : Vector3{-up.z, 0, up.x}.Normalized();
}

} // namespace

MeshData Build(int meshLevel, float radius, Quaternion rotation) {
    // The rotation's rounding errors would open cracks between the faces.
    const Vector3 right = Rounded(rotation * Vector3::Right()), up = Rounded(rotation * Vector3::Up());
    const Vector3 middle = -Vector3::Cross(right, up);
    const int cells = 1 << meshLevel;

    MeshData mesh;
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const Vector2 uv = Vector2{float(column), float(row)} / float(cells);
            // Maps 0..1 to -1..1, so 0.25 becomes -0.5. With whole-numbered axes and a power of
            // two as divisor these sums are exact, which lets neighbouring faces agree on their
            // edge.
            const Vector3 normal = (middle + right * (2 * uv.x - 1) + up * (2 * uv.y - 1)).Normalized();
            mesh.vertices.push_back(normal * radius);
            mesh.normals.push_back(normal);
            mesh.tangents.push_back(Vector4::From(East(normal), -1));
            mesh.uv.push_back(uv);
        }
    }
    return mesh;
}

void AppendTriangles(std::vector<std::uint32_t>& indices, SimpleTile tile, int meshLevel) {
    // A tile's cells lie in one unbroken range of indices: at mesh level 3, a tile of level 1
    // covers 4 x 4 = 16 of them.
    const auto [first, count] = ObjUtils::GetArrayRange(ObjUtils::XYToIndex(tile.x, tile.y), tile.level, meshLevel);
    for (int cell = first; cell < first + count; ++cell) {
        const auto [x, y] = ObjUtils::IndexToXY(cell);
        const auto [a, b, c, d] = ObjUtils::GetVerticesByXY(x, y, meshLevel);
        // Two triangles that share the edge b-c and run along it in opposite directions, so both
        // face the same way.
        for (const int vertex : {a, c, b, d, b, c})
            indices.push_back(vertex);
    }
}

} // namespace Orvane::FaceMesh
