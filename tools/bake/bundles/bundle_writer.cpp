/*
 * Collects a bundle's files in memory beside a JSON manifest that names them, then packs both into
 * a zip. Each add call encodes its asset at once and records the file name under the asset's name,
 * so adding the same kind of asset again under one name replaces it. The manifest becomes a file
 * only when the set is asked for, and archiving works on any such set. Failures to write glTF or
 * zip throw.
 */
#include "bake/bundles/bundle_writer.h"

#include "loading/bundles/gltf_mesh.h"

#include <sstream>
#include <tiny_gltf.h>
#include <zip.h>

namespace Bake {
namespace {

using Engine::Bytes;

/// 1980-01-01 00:00 as an MS-DOS date.
constexpr zip_uint16_t FIXED_DATE = 1 << 5 | 1;

// Appends the values to the single shared buffer, with one view and one accessor over them. Each
// element passed here takes a multiple of four bytes, so the views stay aligned without padding.
template <class T>
int AddAccessor(tinygltf::Model& model, const std::vector<T>& values, int type, int componentType) {
    Bytes& buffer = model.buffers[0].data;
    tinygltf::BufferView& view = model.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = std::span(values).size_bytes();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values.data());
    buffer.insert(buffer.end(), bytes, bytes + view.byteLength);

    tinygltf::Accessor& accessor = model.accessors.emplace_back();
    accessor.bufferView = int(model.bufferViews.size()) - 1;
    accessor.count = values.size();
    accessor.type = type;
    accessor.componentType = componentType;
    // Colour bytes are read as fractions, 255 as 1; floats and indices are taken as they are.
    accessor.normalized = componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // Every call adds exactly one view and one accessor, so the view's index is also the
    // accessor's.
    return accessor.bufferView;
}

/// glTF asks for them on positions.
void SetBounds(tinygltf::Accessor& accessor, const std::vector<Engine::Vector3>& points) {
    Engine::Vector3 min = points.at(0), max = min;
    for (const Engine::Vector3& point : points) {
        min = Engine::Vector3::Min(min, point);
        max = Engine::Vector3::Max(max, point);
    }
    accessor.minValues = {min.x, min.y, min.z};
    accessor.maxValues = {max.x, max.y, max.z};
}

// Takes the mesh by value because the axis conversion changes it in place.
Bytes EncodeGltf(Engine::MeshData mesh) {
    Orvane::GltfMesh::ConvertAxes(mesh);
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.buffers.resize(1);
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    const auto add = [&](const char* name, const auto& values, int type,
                         int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        if (!values.empty())
            primitive.attributes[name] = AddAccessor(model, values, type, componentType);
    };
    add("POSITION", mesh.vertices, TINYGLTF_TYPE_VEC3);
    // Positions must be added first, to be accessor 0. A mesh without vertices adds none, and `at`
    // throws here.
    SetBounds(model.accessors.at(0), mesh.vertices);
    add("NORMAL", mesh.normals, TINYGLTF_TYPE_VEC3);
    add("TANGENT", mesh.tangents, TINYGLTF_TYPE_VEC4);
    add("TEXCOORD_0", mesh.uv, TINYGLTF_TYPE_VEC2);
    add("TEXCOORD_1", mesh.uv2, TINYGLTF_TYPE_VEC2);
    add("COLOR_0", mesh.colors, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    model.meshes.resize(1);
    // Each sub-mesh becomes a primitive that differs only in its indices; the copied attributes
    // point at the same vertex data.
    for (const std::vector<std::uint32_t>& indices : mesh.subMeshes) {
        primitive.indices = AddAccessor(model, indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        model.meshes[0].primitives.push_back(primitive);
    }

    std::ostringstream file;
    // The last two arguments ask for no pretty printing and for the binary GLB form.
    if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, file, false, true))
        throw std::runtime_error("a mesh cannot be written as glTF");
    return {file.view().begin(), file.view().end()};
}

void Check(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("a zip archive cannot be written");
}

} // namespace

void BundleWriter::AddMesh(const std::string& name, const Engine::MeshData& mesh) {
    _files[name + ".glb"] = EncodeGltf(mesh);
    _manifest["meshes"][name] = {{"file", name + ".glb"}};
}

void BundleWriter::AddTexture(const std::string& name, const Engine::Image& image, bool repeat) {
    _files[name + ".png"] = image.EncodePng();
    _manifest["textures"][name] = {{"file", name + ".png"}, {"repeat", repeat}};
}

void BundleWriter::AddPhoto(const std::string& name, const Engine::Image& image, bool repeat) {
    constexpr int QUALITY = 88;
    _files[name + ".jpg"] = image.EncodeJpeg(QUALITY);
    _manifest["textures"][name] = {{"file", name + ".jpg"}, {"repeat", repeat}};
}

// Works on a copy, so the writer can take more assets afterwards and a later call gives a manifest
// that includes them.
std::map<std::string, Bytes> BundleWriter::Files() const {
    std::map<std::string, Bytes> files = _files;
    const std::string manifest = _manifest.dump(2);
    files["manifest.json"].assign(manifest.begin(), manifest.end());
    return files;
}

Bytes BundleWriter::Archive(const std::map<std::string, Bytes>& files) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr);
    Check(archive != nullptr);
    // Closing the archive would free it otherwise.
    zip_source_keep(memory.get());
    for (const auto& [name, bytes] : files) {
        // The archive borrows these bytes without copying or freeing them and reads them when it
        // is closed, so `files` must stay unchanged until then.
        zip_source_t* content = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), content, ZIP_FL_ENC_UTF_8);
        // Without a set time, an entry would carry the time of the run and the archive's bytes
        // would differ between runs.
        Check(index >= 0 && zip_file_set_dostime(archive, index, 0, FIXED_DATE, 0) == 0);
    }
    zip_stat_t status;
    // Closing is what writes the archive into the memory source, so its size and contents can be
    // read only afterwards, in this order.
    Check(zip_close(archive) == 0 && zip_source_stat(memory.get(), &status) == 0 && zip_source_open(memory.get()) == 0);
    Bytes result(status.size);
    Check(zip_source_read(memory.get(), result.data(), result.size()) == std::ssize(result));
    return result;
}

} // namespace Bake
