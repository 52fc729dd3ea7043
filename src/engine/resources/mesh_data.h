/// A triangle mesh in memory, and its ".mesh" file form. Any thread may decode or encode.
#pragma once

#include "engine/base/color.h"
#include "engine/base/files.h"
#include "engine/base/vector.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

/// Every attribute is either empty or as long as `vertices`.
struct MeshData {
    std::vector<Vector3> vertices, normals;
    /// Along growing u; the direction of growing v is `Cross(normal, tangent) * w`.
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv, uv2;
    std::vector<Color32> colors;
    /// One list of triangles for each material: three indices a triangle, clockwise seen from the front.
    std::vector<std::vector<std::uint32_t>> subMeshes;

    /// None for a damaged file, or one that does not describe a valid mesh.
    static std::optional<MeshData> Decode(std::span<const std::uint8_t> file);
    /// "MESH", a version, the six attributes, the number of sub-meshes and each of them. A list is its 32-bit
    /// length followed by its elements; everything is little-endian.
    Bytes Encode() const;

    /// Whether the attributes' lengths agree, all positions are finite and all triangles are whole and in range.
    bool IsValid() const;

    bool operator==(const MeshData&) const = default;
};

} // namespace Engine
