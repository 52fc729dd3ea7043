/*
 * Keeps a cloud's arrays and its mesh on the device in step. A full upload replaces the mesh; the
 * setters then patch single vertices, and before the first upload they touch no mesh.
 */
#include "render/points/gl_points_data.h"

#include "engine/graphics/mesh.h"

#include <stdexcept>

using namespace Engine;

namespace Orvane {

void GLPointsData::UpdateVBO() {
    // Checked before anything is built, so after a throw the earlier mesh is still in use.
    if (Colors.size() != Points.size() || Sizes.size() != Points.size())
        throw std::length_error("the arrays of the point cloud " + name + " differ in length");
    MeshData data{.vertices = Points};
    data.colors.reserve(Points.size());
    data.uv.reserve(Points.size());
    for (std::size_t i = 0; i < Points.size(); ++i) {
        data.colors.push_back(Colors[i].ToColor32());
        // The sprite's size travels in the first texture coordinate.
        data.uv.push_back({Sizes[i], 0});
    }
    _vbo = Mesh::Create(std::move(data), Mesh::Topology::Points);
}

// Tells a bad index, which throws, from a good one whose point was added since the last upload,
// which gives false and waits for the next.
bool GLPointsData::IsUploaded(int index) const {
    if (index < 0 || index >= std::ssize(Points))
        throw std::out_of_range("the point cloud " + name + " has no point " + std::to_string(index));
    return _vbo && index < _vbo->VertexCount();
}

void GLPointsData::SetPointColor(int index, Color c) {
    Colors.at(index) = ColorByte(c);
    if (IsUploaded(index))
        _vbo->SetVertexColor(index, Colors[index].ToColor32());
}

// The stored colour returns with the next SetPointColor for this point or the next UpdateVBO.
void GLPointsData::SetPointAlpha(int index, float alpha) {
    if (IsUploaded(index))
        _vbo->SetVertexColor(index, ColorByte(1, 1, 1, alpha).ToColor32());
}

void GLPointsData::SetPointPosition(int index, Vector3 p) {
    Points.at(index) = p;
    if (IsUploaded(index))
        _vbo->SetVertex(index, p);
}

} // namespace Orvane
