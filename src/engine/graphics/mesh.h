/// Geometry that can be drawn. Changes reach the device, and the bounds, when they are next needed, and reuse the
/// memory of the last: a mesh may be rewritten in every frame.
#pragma once

#include "engine/base/geometry.h"
#include "engine/graphics/assets.h"
#include "engine/graphics/gl/object.h"
#include "engine/resources/mesh_data.h"

#include <string_view>

namespace Engine {

namespace Gl {
struct MeshShape;
}

class Mesh {
public:
    /// A software driver sets up every point of a draw on the calling thread and hands them to its drawing threads
    /// only at a flush. A cloud of more points is handed over in parts of this many, so that those threads draw one
    /// part while the next is set up.
    static constexpr int POINTS_PER_PART = 3000;

    /// Points draws each vertex as a point sprite, and needs no sub-mesh.
    enum class Topology { Triangles, Points };

    explicit Mesh(MeshData data = {}, Topology topology = Topology::Triangles);

    static MeshPtr Create(MeshData data = {}, Topology topology = Topology::Triangles);
    /// A packaged ".mesh", cached; null when there is none.
    static MeshPtr Load(std::string_view name);
    MeshPtr Clone() const;

    const MeshData& Data() const { return _data; }
    /// For any change; do not keep the reference. An attribute of another length than `vertices` counts as missing:
    /// colours are then white, the others zero.
    MeshData& Edit();
    /// Empties the mesh, down to one empty sub-mesh, and keeps its memory for the next contents.
    MeshData& Clear();
    int VertexCount() const { return int(_data.vertices.size()); }
    /// Of one sub-mesh; none for points.
    int TriangleCount(int subMesh) const;
    int SubMeshCount() const;

    /// Makes the mesh a rectangle at z = 0 that faces -Z: bottom left, top left, bottom right, top right. The
    /// colours stay.
    void SetQuad(Rect area, Rect uv = {0, 0, 1, 1});
    /// Gives every vertex this colour.
    void SetColor(Color color);
    /// These two send only that vertex to the device. They throw for an index out of range.
    void SetVertex(int index, Vector3 position);
    void SetVertexColor(int index, Color32 color);

    Bounds GetBounds() const;
    /// Replaces the bounds of the vertices for good, for a mesh that its shader moves.
    void SetBounds(Bounds bounds) { _fixedBounds = bounds; }

    /// For the device: draws with the program and the state that are set.
    void Submit(int subMesh) const;
    /// What the driver's code for a draw of it depends on.
    Gl::MeshShape Shape() const;
    /// Puts the attributes of `data` one after another into the bound buffer, each at its location in the bound
    /// vertex array, and answers where the last one begins.
    static std::size_t UploadVertices(const MeshData& data, unsigned usage);

private:
    void Upload() const;
    void Patch(std::size_t offset, const void* bytes, std::size_t size);

    MeshData _data;
    Topology _topology;
    std::optional<Bounds> _fixedBounds;
    mutable std::optional<Bounds> _bounds;

    mutable Gl::Object _vertexArray, _vertexBuffer, _indexBuffer;
    mutable std::size_t _colorOffset = 0;
    mutable bool _uploaded = false;
    mutable bool _drawable = false;
};

} // namespace Engine
