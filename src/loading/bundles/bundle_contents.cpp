#include "loading/bundles/bundle_contents.h"

#include "engine/base/files.h"
#include "loading/archives/zip.h"
#include "loading/bundles/gltf_mesh.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using Json = nlohmann::json;

namespace Orvane {
namespace {

constexpr int FORMAT_VERSION = 1;
constexpr std::size_t MAX_MANIFEST_BYTES = 4 << 20, MAX_FILE_BYTES = 64 << 20;
/// For all files and what they decode to.
constexpr std::size_t MAX_TOTAL_BYTES = 384 << 20;
constexpr int MAX_DEPTH = 32;
constexpr int MAX_OBJECTS_AND_COMPONENTS = 20000;

/// By reference: a copy would recurse as deep as the sender likes.
const Json& Member(const Json& parent, const char* key) {
    static const Json none;
    return parent.contains(key) ? parent.at(key) : none;
}

/// Up to four numbers, or one alone; the rest is taken from `fallback`.
Vector4 ToVector(const Json& numbers, Vector4 fallback = {}) {
    std::array values{fallback.x, fallback.y, fallback.z, fallback.w};
    std::size_t next = 0;
    for (const Json& number : numbers) {
        const auto value = number.get<double>();
        if (std::abs(value) > std::numeric_limits<float>::max())
            throw std::runtime_error("a number is too large");
        values.at(next++) = float(value);
    }
    return {values[0], values[1], values[2], values[3]};
}

Vector4 ReadVector(const Json& parent, const char* key, float fallback) {
    return ToVector(Member(parent, key), Vector4{1, 1, 1, 1} * fallback);
}

template <class T>
std::string NameIn(const BundleContents::ByName<T>& assets, const Json& reference) {
    auto name = reference.get<std::string>();
    if (!assets.contains(name))
        throw std::runtime_error(fmt::format("there is no \"{}\"", name));
    return name;
}

class Reader {
public:
    explicit Reader(std::filesystem::path file) : _file(std::move(file)) {}

    BundleContents Read() {
        const Json manifest = Json::parse(Zip::ReadEntry(_file, "manifest.json", MAX_MANIFEST_BYTES));
        if (manifest.at("version").get<double>() != FORMAT_VERSION)
            throw std::runtime_error("its version is unknown");
        for (const auto& [name, entry] : Member(manifest, "textures").items())
            _contents.textures[name] = ReadPicture(entry);
        for (const auto& [name, entry] : Member(manifest, "meshes").items())
            _contents.meshes[name] = ReadMesh(entry);
        for (const auto& [name, entry] : Member(manifest, "materials").items())
            _contents.materials[name] = ReadMaterial(entry);
        for (const auto& [name, entry] : Member(manifest, "objects").items())
            _contents.objects[name] = ReadObject(entry, name, 0);
        if (manifest.contains("scene"))
            _contents.scene = ReadSceneBlock(manifest.at("scene"), _contents);
        return std::move(_contents);
    }

private:
    void Spend(std::size_t bytes) {
        _bytes += bytes;
        if (_bytes > MAX_TOTAL_BYTES)
            throw std::runtime_error("it is too large");
    }

    Bytes ReadFile(const Json& entry) {
        Bytes bytes = Zip::ReadEntry(_file, entry.at("file").get<std::string>(), MAX_FILE_BYTES);
        Spend(bytes.size());
        return bytes;
    }

    BundleContents::Picture ReadPicture(const Json& entry) {
        const auto image = Image::Decode(ReadFile(entry));
        if (!image)
            throw std::runtime_error("a picture is damaged");
        Spend(image->pixels.size() * sizeof(Color32));
        const TextureWrap wrap = entry.value("repeat", false) ? TextureWrap::Repeat : TextureWrap::Clamp;
        return {TextureData::From(*image), {.mipmaps = entry.value("mipmaps", true), .wrap = wrap}};
    }

    MeshData ReadMesh(const Json& entry) {
        constexpr std::size_t MOST_BYTES_PER_VERTEX = 60;
        MeshData mesh = GltfMesh::Decode(ReadFile(entry));
        Spend(mesh.vertices.size() * MOST_BYTES_PER_VERTEX);
        for (const std::vector<std::uint32_t>& indices : mesh.subMeshes)
            Spend(std::span(indices).size_bytes());
        return mesh;
    }

    BundleContents::Material ReadMaterial(const Json& entry) const {
        BundleContents::Material material{.shader = entry.at("shader").get<std::string>()};
        if (!Files::Inside("Shaders", material.shader))
            throw std::runtime_error("a shader is not one of the app's");
        for (const auto& [property, texture] : Member(entry, "textures").items())
            material.textures[property] = NameIn(_contents.textures, texture);
        for (const auto& [property, numbers] : Member(entry, "values").items())
            material.values[property] = ToVector(numbers);
        return material;
    }

    BundleContents::Component ReadComponent(const Json& entry) const {
        const auto type = entry.at("type").get<std::string>();
        if (type == "MeshRenderer") {
            BundleContents::MeshRenderer renderer{.mesh = NameIn(_contents.meshes, entry.at("mesh"))};
            for (const Json& material : entry.at("materials"))
                renderer.materials.push_back(NameIn(_contents.materials, material));
            return renderer;
        }
        if (type == "SphereCollider")
            return BundleContents::SphereCollider{ReadVector(entry, "center", 0).XYZ(),
                                                  ReadVector(entry, "radius", 0.5f).x};
        if (type == "BoxCollider")
            return BundleContents::BoxCollider{ReadVector(entry, "center", 0).XYZ(),
                                               ReadVector(entry, "size", 1).XYZ()};
        if (type == "Light") {
            const auto [r, g, b, a] = ReadVector(entry, "color", 1);
            return BundleContents::Light{
                entry.value("point", false), {r, g, b, a}, ReadVector(entry, "intensity", 1).x};
        }
        throw std::runtime_error(fmt::format("\"{}\" is not a component that bundles may have", type));
    }

    BundleContents::Object ReadObject(const Json& entry, const std::string& defaultName, int depth) {
        const Json& components = Member(entry, "components");
        _parts += 1 + components.size();
        if (depth > MAX_DEPTH || _parts > MAX_OBJECTS_AND_COMPONENTS)
            throw std::runtime_error("it has too many objects");
        BundleContents::Object object{.name = entry.value("name", defaultName),
                                      .active = entry.value("active", true),
                                      .position = ReadVector(entry, "position", 0).XYZ(),
                                      .eulerAngles = ReadVector(entry, "rotation", 0).XYZ(),
                                      .scale = ReadVector(entry, "scale", 1).XYZ()};
        for (const Json& component : components)
            object.components.push_back(ReadComponent(component));
        for (const Json& child : Member(entry, "children"))
            object.children.push_back(ReadObject(child, {}, depth + 1));
        return object;
    }

    std::filesystem::path _file;
    BundleContents _contents;
    std::size_t _bytes = 0, _parts = 0;
};

} // namespace

BundleContents BundleContents::Read(const std::filesystem::path& file) {
    return Reader(file).Read();
}

} // namespace Orvane
