/*
 * Keeps mesh data in main memory and mirrors it to device buffers when a draw needs it. Edit marks
 * the buffers and the bounds as stale, and the next Submit uploads everything again before it
 * draws. The setters for single vertices and colours instead patch bytes already in the vertex
 * buffer, which relies on UploadVertices placing positions first and colours last. Upload also
 * checks the indices, and Submit skips a mesh that fails the check.
 */
#include "engine/graphics/mesh.h"

#include "engine/base/log.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/gl/rehearsal.h"
#include "engine/graphics/internal/stage.h"
#include "engine/resources/resources.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <utility>

namespace Engine {
namespace {

// One vertex attribute as the device takes it; empty bytes mean that the mesh lacks it.
struct Attribute {
    std::span<const std::byte> bytes;
    GLint components;
    GLenum type;
};

template <class T>
Attribute Describe(const std::vector<T>& values, std::size_t vertexCount) {
    // A list of another length than the vertices becomes an empty span, so a draw cannot read
    // beyond a short one.
    const auto bytes = std::as_bytes(std::span(values.data(), values.size() == vertexCount ? vertexCount : 0));
    // Colours are four bytes; everything else is made of floats, so a type of 12 bytes has 12 / 4
    // = 3 components.
    if constexpr (std::is_same_v<T, Color32>)
        return {bytes, 4, GL_UNSIGNED_BYTE};
    else
        return {bytes, sizeof(T) / sizeof(float), GL_FLOAT};
}

// While a buffer is bound, GL takes its pointer arguments as byte offsets into that buffer.
const void* AsPointer(std::size_t offset) {
    return reinterpret_cast<const void*>(offset); // NOLINT(performance-no-int-to-ptr)
}

void DrawPoints(int count) {
    constexpr int PART = Mesh::POINTS_PER_PART;
    if (!Gl::Device::Current()->IsSoftware() || count <= PART) {
        glDrawArrays(GL_POINTS, 0, count);
        return;
    }
    // 7000 points go out as 3000, 3000 and 1000, with a chance to flush after each part.
    for (int first = 0; first < count; first += PART) {
        glDrawArrays(GL_POINTS, first, std::min(PART, count - first));
        Gl::Device::Current()->FlushIfDrawn();
    }
}

// The order here fixes the shader locations, from 0 for positions to 5 for colours. Colours must
// stay last, because the start of the last attribute is kept as the colour offset.
std::array<Attribute, 6> Attributes(const MeshData& data) {
    const std::size_t count = data.vertices.size();
    return {Describe(data.vertices, count), Describe(data.normals, count), Describe(data.tangents, count),
            Describe(data.uv, count),       Describe(data.uv2, count),     Describe(data.colors, count)};
}

} // namespace

std::size_t Mesh::UploadVertices(const MeshData& data, unsigned usage) {
    const std::array<Attribute, 6> attributes = Attributes(data);
    std::size_t size = 0;
    for (const Attribute& attribute : attributes)
        size += attribute.bytes.size();
    // Reserves the whole store without contents; the loop below fills it attribute by attribute.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), nullptr, usage);

    std::size_t offset = 0;
    for (GLuint location = 0; location < std::size(attributes); ++location) {
        const auto& [bytes, components, type] = attributes[location];
        if (bytes.empty()) {
            // The vertex array remembers its enabled locations, so one that an earlier upload
            // switched on has to be switched off.
            glDisableVertexAttribArray(location);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes.size()), bytes.data());
        glEnableVertexAttribArray(location);
        // Colour bytes are normalised, so that 255 reads as 1 in the shader, while floats pass
        // unchanged. A stride of 0 means tightly packed.
        glVertexAttribPointer(location, components, type, type != GL_FLOAT, 0, AsPointer(offset));
        offset += bytes.size();
    }
    // Four vertices with positions and colours take 48 + 16 = 64 bytes, and the answer is 48.
    // Without colours it is the full size.
    return size - attributes[std::size(attributes) - 1].bytes.size();
}

namespace {

/// In bytes, from the start of the index buffer.
std::size_t SubMeshOffset(const MeshData& data, std::size_t subMesh) {
    // With sub-meshes of 6 and 3 indices the second begins at 6 * 4 = 24 bytes. One past the last
    // gives the size of them all, 36, which UploadIndices uses to reserve the buffer.
    std::size_t indices = 0;
    for (std::size_t i = 0; i < subMesh; ++i)
        indices += data.subMeshes[i].size();
    return indices * sizeof(std::uint32_t);
}

void UploadIndices(const MeshData& data, GLenum usage) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(SubMeshOffset(data, data.subMeshes.size())), nullptr, usage);
    for (std::size_t i = 0; i < data.subMeshes.size(); ++i)
        if (const auto bytes = std::as_bytes(std::span(data.subMeshes[i])); !bytes.empty())
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(SubMeshOffset(data, i)), GLsizeiptr(bytes.size()),
                            bytes.data());
}

bool IndicesAreInRange(const MeshData& data) {
    // An index equal to the vertex count already fails. Empty sub-meshes are let through first,
    // because max needs at least one element.
    return std::ranges::all_of(data.subMeshes, [&](const std::vector<std::uint32_t>& indices) {
        return indices.empty() || std::ranges::max(indices) < data.vertices.size();
    });
}

} // namespace

Mesh::Mesh(MeshData data, Topology topology) : _data(std::move(data)), _topology(topology) {}

MeshPtr Mesh::Create(MeshData data, Topology topology) {
    return std::make_shared<Mesh>(std::move(data), topology);
}

MeshPtr Mesh::Load(std::string_view name) {
    return Stage::Current().meshes.Get(name, [&] {
        const auto file = Resources::LoadBytes(name, {".mesh"});
        auto data = file ? MeshData::Decode(*file) : std::nullopt;
        // A missing file just gives null here; only one that exists but cannot be decoded is
        // reported.
        if (file && !data)
            Log::Error("The mesh \"{}\" is damaged", name);
        return data ? Create(std::move(*data)) : nullptr;
    });
}

// Takes the data and the fixed bounds, but no device buffers: the copy uploads its own when it is
// first drawn.
MeshPtr Mesh::Clone() const {
    MeshPtr copy = Create(_data, _topology);
    copy->_fixedBounds = _fixedBounds;
    return copy;
}

MeshData& Mesh::Edit() {
    // The marks are set when Edit is called, not when the data changes. Writes through a reference
    // kept past the next upload or bounds query would go unnoticed.
    _uploaded = false;
    _bounds.reset();
    return _data;
}

MeshData& Mesh::Clear() {
    MeshData& data = Edit();
    data.vertices.clear();
    data.normals.clear();
    data.tangents.clear();
    data.uv.clear();
    data.uv2.clear();
    data.colors.clear();
    data.subMeshes.resize(1);
    data.subMeshes[0].clear();
    return data;
}

int Mesh::SubMeshCount() const {
    return _topology == Topology::Points ? 1 : int(_data.subMeshes.size());
}

void Mesh::SetQuad(Rect area, Rect uv) {
    MeshData& data = Edit();
    data.vertices = {{area.x, area.y}, {area.x, area.YMax()}, {area.XMax(), area.y}, {area.XMax(), area.YMax()}};
    data.uv = {{uv.x, uv.y}, {uv.x, uv.YMax()}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}};
    data.subMeshes.resize(1);
    // With x to the right and y up, both triangles run clockwise and share the edge between
    // corners 1 and 2.
    data.subMeshes[0] = {0, 1, 2, 2, 1, 3};
}

void Mesh::SetColor(Color color) {
    const Color32 bytes = Color32::From(color);
    // Must be read before the assignment below, which makes the two lengths equal.
    const bool hadColors = _data.colors.size() == _data.vertices.size();
    if (hadColors && std::ranges::all_of(_data.colors, [&](Color32 each) { return each == bytes; }))
        return;
    _data.colors.assign(_data.vertices.size(), bytes);
    // A buffer uploaded without colours has no room for them, so a full upload falls due and Patch
    // does nothing.
    _uploaded &= hadColors;
    Patch(_colorOffset, _data.colors.data(), _data.colors.size() * sizeof(Color32));
}

void Mesh::SetVertex(int index, Vector3 position) {
    if (std::exchange(_data.vertices.at(index), position) == position)
        return;
    // The old box may no longer fit, but the upload stays valid: positions begin the buffer, so
    // vertex 10 is patched at 10 * 12 = 120 bytes.
    _bounds.reset();
    Patch(index * sizeof(Vector3), &position, sizeof(Vector3));
}

void Mesh::SetVertexColor(int index, Color32 color) {
    // A colour list of the wrong length has no place in the buffer, so the change then stays in
    // main memory.
    if (std::exchange(_data.colors.at(index), color) != color && _data.colors.size() == _data.vertices.size())
        Patch(_colorOffset + index * sizeof(Color32), &color, sizeof(Color32));
}

void Mesh::Patch(std::size_t offset, const void* bytes, std::size_t size) {
    // With an upload still due, the next Submit sends all the data anyway.
    if (!_uploaded || !_vertexBuffer)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Name());
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(size), bytes);
}

Bounds Mesh::GetBounds() const {
    if (_fixedBounds)
        return *_fixedBounds;
    if (!_bounds) {
        // Starting from the first vertex keeps the origin out of a box that does not contain it.
        // An empty mesh gets a box of no size at the origin.
        Vector3 min = _data.vertices.empty() ? Vector3::Zero() : _data.vertices.front();
        Vector3 max = min;
        for (const Vector3& vertex : _data.vertices) {
            min = Vector3::Min(min, vertex);
            max = Vector3::Max(max, vertex);
        }
        _bounds = Bounds::MinMax(min, max);
    }
    return *_bounds;
}

void Mesh::Upload() const {
    // A mesh that is uploaded again has shown that it changes, so the hint to the driver turns
    // from static to dynamic.
    const GLenum usage = _vertexArray ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!_vertexArray) {
        _vertexArray = Gl::Object(Gl::Kind::VertexArray);
        _vertexBuffer = Gl::Object(Gl::Kind::Buffer);
        _indexBuffer = Gl::Object(Gl::Kind::Buffer);
    }
    // The index buffer's binding is part of the vertex array's state, so the array is bound first;
    // Submit can then draw after binding the array alone.
    Gl::Device::Current()->State().BindVertexArray(_vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Name());
    _colorOffset = UploadVertices(_data, usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Name());
    UploadIndices(_data, usage);

    _uploaded = true;
    // Checking here, not in Submit, costs one pass and at most one log line per upload instead of
    // per draw.
    _drawable = IndicesAreInRange(_data);
    if (!_drawable)
        Log::Error("A mesh has an index beyond its {} vertices", _data.vertices.size());
}

void Mesh::Submit(int subMesh) const {
    if (!_uploaded || !_vertexArray)
        Upload();
    // Has to follow the upload, which is what decides _drawable.
    if (!_drawable || subMesh < 0 || subMesh >= SubMeshCount())
        return;
    Gl::Device::Current()->State().BindVertexArray(_vertexArray.Name());
    if (_topology == Topology::Points)
        DrawPoints(VertexCount());
    else
        glDrawElements(GL_TRIANGLES, GLsizei(_data.subMeshes[subMesh].size()), GL_UNSIGNED_INT,
                       AsPointer(SubMeshOffset(_data, subMesh)));
}

int Mesh::TriangleCount(int subMesh) const {
    if (_topology == Topology::Points || subMesh < 0 || subMesh >= int(_data.subMeshes.size()))
        return 0;
    return int(_data.subMeshes[std::size_t(subMesh)].size() / 3);
}

Gl::MeshShape Mesh::Shape() const {
    Gl::MeshShape shape{.vertexCount = VertexCount(), .points = _topology == Topology::Points};
    const std::array<Attribute, 6> attributes = Attributes(_data);
    // Bit n stands for location n: positions, uv and colours give 1 + 8 + 32 = 41.
    for (unsigned location = 0; location < attributes.size(); ++location)
        if (!attributes[location].bytes.empty())
            shape.attributes |= 1u << location;
    return shape;
}

} // namespace Engine
