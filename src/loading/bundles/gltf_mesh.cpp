/*
 * Turns a binary glTF file into one MeshData. The JSON chunk is checked by hand before tinygltf
 * may parse the file; then each primitive of the first mesh becomes a sub-mesh, read through
 * Elements, which checks an accessor's bounds once so that its reads need no further check.
 * Neighbouring primitives with the same attributes share one run of vertices. The axes are
 * converted last, on a mesh already found valid.
 */
#include "loading/bundles/gltf_mesh.h"

#include "engine/resources/bounded_json.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <numeric>
#include <tiny_gltf.h>

using namespace Engine;

namespace Orvane::GltfMesh {
namespace {

// A binary glTF file begins with a 12-byte header. The first chunk follows with four bytes of
// length and four of type, so its JSON text starts at byte 20.
constexpr std::size_t JSON_LENGTH_OFFSET = 12, JSON_OFFSET = 20, CHUNK_HEADER_BYTES = 8;
constexpr std::size_t MAX_JSON_BYTES = 1 << 20;
constexpr int MAX_DESCRIPTION_DEPTH = 16;
/// Primitives may share data, so a small file could otherwise unfold without end.
constexpr std::size_t MAX_VERTICES = 1 << 20, MAX_INDICES = 6 << 20;

void Require(bool condition, const char* complaint) {
    if (!condition)
        throw std::runtime_error(complaint);
}

/// Refuses what the parser would follow unchecked: other files, pictures, and nesting deep enough to exhaust the stack.
void CheckSelfContained(const Bytes& file) {
    // Must come first: it makes the length field readable and keeps the subtraction below from
    // wrapping. A file of 100 bytes can then claim at most 80 bytes of JSON.
    Require(file.size() >= JSON_OFFSET, "the mesh is cut short");
    std::uint32_t length = 0;
    std::memcpy(&length, &file[JSON_LENGTH_OFFSET], sizeof length);
    Require(length <= std::min(file.size() - JSON_OFFSET, MAX_JSON_BYTES), "the mesh has an impossible header");
    // Not with a callback, which would look over the enclosing array again each time an object in it ends.
    const auto json = ParseBoundedJson<nlohmann::json>(
        {reinterpret_cast<const char*>(file.data()) + JSON_OFFSET, length}, MAX_DESCRIPTION_DEPTH);
    Require(json.is_object(), "the mesh's description is damaged or nested too deeply");
    const auto& buffers = json.at("buffers");
    Require(buffers.size() == 1 && !buffers.at(0).contains("uri") && !json.contains("images"),
            "a mesh must hold one buffer of its own, and no images");
}

/// An accessor whose elements are known to lie inside the buffer.
class Elements {
public:
    // Each `at` throws for an index that points nowhere. That includes the parser's -1 for a
    // missing one, which becomes a huge unsigned number.
    Elements(const tinygltf::Model& model, int index) : _accessor(model.accessors.at(index)) {
        const tinygltf::BufferView& view = model.bufferViews.at(_accessor.bufferView);
        const std::span<const std::uint8_t> buffer = model.buffers.at(view.buffer).data;
        const int stride = _accessor.ByteStride(view);
        Require(!_accessor.sparse.isSparse && stride >= ElementBytes() && ElementBytes() > 0,
                "an accessor is not plain");
        // Compares by subtracting, in this order, because the sum of an offset and a length from
        // the file could wrap round and seem small. The two subspan calls rely on it.
        Require(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset &&
                    _accessor.byteOffset <= view.byteLength,
                "a view lies outside the buffer");
        _bytes = buffer.subspan(view.byteOffset, view.byteLength).subspan(_accessor.byteOffset);
        _stride = stride;
        // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
        // stride 16 take 2 * 16 + 12 = 44. Count is bounded first, so that neither the subtraction
        // nor the product can wrap.
        Require(Count() > 0 && Count() <= MAX_INDICES && (Count() - 1) * _stride + ElementBytes() <= _bytes.size(),
                "an accessor lies outside its view");
    }

    std::size_t Count() const { return _accessor.count; }
    int ComponentType() const { return _accessor.componentType; }
    int ElementBytes() const {
        return tinygltf::GetComponentSizeInBytes(ComponentType()) * tinygltf::GetNumComponentsInType(_accessor.type);
    }
    /// An integer may be wider than the element.
    template <class T>
    T At(std::size_t index) const {
        // Starts from zero because a narrow index fills only the low bytes: the two bytes 5 and 1
        // read as 5 + 256 = 261 on a little-endian machine.
        T value{};
        std::memcpy(static_cast<void*>(&value), &_bytes[index * _stride],
                    std::min<std::size_t>(sizeof value, ElementBytes()));
        return value;
    }

private:
    const tinygltf::Accessor& _accessor;
    std::span<const std::uint8_t> _bytes;
    std::size_t _stride = 0;
};

// Appends nothing for an attribute that the primitive lacks. Elements are copied byte for byte, so
// the component type and the size must both match T; colours are taken only as unsigned bytes, all
// else only as floats.
template <class T>
void AppendAttribute(std::vector<T>& values, const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                     const std::string& name) {
    if (!primitive.attributes.contains(name))
        return;
    const Elements elements(model, primitive.attributes.at(name));
    const int type = std::is_same_v<T, Color32> ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE : TINYGLTF_COMPONENT_TYPE_FLOAT;
    Require(elements.ComponentType() == type && elements.ElementBytes() == sizeof(T),
            "an attribute has the wrong type");
    // Tested before the copying, so that an oversized primitive is refused before the array grows.
    Require(values.size() + elements.Count() <= MAX_VERTICES, "the mesh has too many vertices");
    for (std::size_t i = 0; i < elements.Count(); ++i)
        values.push_back(elements.At<T>(i));
}

void AppendVertices(MeshData& mesh, const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    AppendAttribute(mesh.vertices, model, primitive, "POSITION");
    AppendAttribute(mesh.normals, model, primitive, "NORMAL");
    AppendAttribute(mesh.tangents, model, primitive, "TANGENT");
    AppendAttribute(mesh.uv, model, primitive, "TEXCOORD_0");
    AppendAttribute(mesh.uv2, model, primitive, "TEXCOORD_1");
    AppendAttribute(mesh.colors, model, primitive, "COLOR_0");
}

/// The primitive's vertices are those from `first` up to `end`.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                       std::size_t first, std::size_t end) {
    Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "a primitive is not made of triangles");
    // Without an index list the vertices are taken in their order: a run from 4 up to 7 gives 4,
    // 5, 6.
    if (primitive.indices < 0) {
        std::vector<std::uint32_t> inOrder(end - first);
        std::iota(inOrder.begin(), inOrder.end(), first);
        return inOrder;
    }
    const Elements elements(model, primitive.indices);
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < elements.Count(); ++i) {
        // The file counts from the primitive's own first vertex, the result from the mesh's: index
        // 2 in a run that starts at 100 becomes 102. The bound is tested before the sum is
        // narrowed to 32 bits.
        const std::size_t index = first + elements.At<std::uint32_t>(i);
        Require(index < end, "an index is out of range");
        indices.push_back(std::uint32_t(index));
    }
    return indices;
}

} // namespace

namespace {

MeshData DecodeChecked(Bytes file) {
    CheckSelfContained(file);
    // Taken before the resize, so that the parser is told the true length and the added bytes are
    // only room to read into.
    const auto size = unsigned(file.size());
    // The parser forgets a chunk's header when it checks the chunk's length.
    file.resize(size + CHUNK_HEADER_BYTES);
    tinygltf::Model model;
    std::string error, warning;
    if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(&model, &error, &warning, file.data(), size))
        throw std::runtime_error("the mesh is damaged: " + error);

    MeshData mesh;
    std::size_t first = 0, indexCount = 0;
    const tinygltf::Primitive* previous = nullptr;
    for (const tinygltf::Primitive& primitive : model.meshes.at(0).primitives) {
        // Compares with the previous primitive only. Two in a row over the same 100 vertices store
        // them once, and both index from the same `first`; with another primitive between them
        // they would be stored twice.
        if (!previous || previous->attributes != primitive.attributes) {
            first = mesh.vertices.size();
            AppendVertices(mesh, model, primitive);
        }
        previous = &primitive;
        indexCount += mesh.subMeshes.emplace_back(ReadIndices(model, primitive, first, mesh.vertices.size())).size();
        // Counted over all primitives, since those that share vertices add nothing towards the
        // vertex limit.
        Require(indexCount <= MAX_INDICES, "the mesh has too many triangles");
    }
    Require(mesh.IsValid(), "the mesh is not valid");
    ConvertAxes(mesh);
    return mesh;
}

} // namespace

MeshData Decode(Bytes file) {
    try {
        return DecodeChecked(std::move(file));
    } catch (const std::runtime_error&) {
        throw;
    } catch (const std::exception&) {
        // The parser's own complaint, or an index that points nowhere.
        throw std::runtime_error("the mesh is damaged");
    }
}

void ConvertAxes(MeshData& mesh) {
    for (auto* vectors : {&mesh.vertices, &mesh.normals})
        for (Vector3& vector : *vectors)
            vector.x = -vector.x;
    for (Vector4& tangent : mesh.tangents)
        tangent = {-tangent.x, tangent.y, tangent.z, -tangent.w};
    for (auto* set : {&mesh.uv, &mesh.uv2})
        for (Vector2& uv : *set)
            uv.y = 1 - uv.y;
    // Mirroring x reverses the order in which a triangle's corners run, so two of them trade
    // places to keep its front side: 0, 1, 2 becomes 0, 2, 1.
    for (std::vector<std::uint32_t>& indices : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
}

} // namespace Orvane::GltfMesh
