#include "loading/bundles/bundle_contents.h"

#include "engine/base/files.h"
#include "loading/archives/zip.h"
#include "loading/bundles/gltf_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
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
constexpr std::size_t MAX_LIGHTMAPS = 64, MAX_DRIVE_POINTS = 10000;
constexpr int MAX_MARKS = 16384;
/// Degrees per second, units per second, and units from the origin.
constexpr float MAX_SPIN = 36000, MAX_SPEED = 1000, MAX_REACH = 1e6f;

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

/// A number of `parent` between `low` and `high`, or `fallback` when it is not given.
float ReadNumber(const Json& parent, const char* key, float fallback, float low, float high) {
    if (!parent.contains(key))
        return fallback;
    const auto value = parent.at(key).get<double>();
    if (!(value >= low && value <= high))
        throw std::runtime_error(fmt::format("\"{}\" is out of range", key));
    return float(value);
}

int ReadWhole(const Json& parent, const char* key, int fallback, int low, int high) {
    const float value = ReadNumber(parent, key, float(fallback), float(low), float(high));
    if (value != std::floor(value))
        throw std::runtime_error(fmt::format("\"{}\" is not a whole number", key));
    return int(value);
}

/// Three numbers, not all zero.
Vector3 ReadAxis(const Json& parent, const char* key, Vector3 fallback) {
    const Vector3 axis = parent.contains(key) ? ToVector(parent.at(key)).XYZ() : fallback;
    if (!(axis.SqrMagnitude() > 0) || !std::isfinite(axis.SqrMagnitude()))
        throw std::runtime_error(fmt::format("\"{}\" is not a direction", key));
    return axis;
}

std::optional<std::string> ReadPath(const Json& parent, const char* key) {
    return parent.contains(key) ? std::optional(parent.at(key).get<std::string>()) : std::nullopt;
}

/// As SceneObject::Find goes: by names between slashes, each the first child of that name; empty is `root`.
const BundleContents::Object* FindPath(const BundleContents::Object& root, std::string_view path) {
    const BundleContents::Object* object = &root;
    while (object && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const auto& children = object->children;
        const auto child = std::ranges::find(children, name, &BundleContents::Object::name);
        object = child == children.end() ? nullptr : &*child;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return object;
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
        for (const Json& lightmap : Member(manifest, "lightmaps"))
            _contents.lightmaps.push_back(NameIn(_contents.textures, lightmap));
        if (_contents.lightmaps.size() > MAX_LIGHTMAPS)
            throw std::runtime_error("it has too many light maps");
        for (const auto& [name, entry] : Member(manifest, "objects").items()) {
            _contents.objects[name] = ReadObject(entry, name, 0);
            CheckPaths(_contents.objects[name], _contents.objects[name]);
        }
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
            renderer.lightmap = ReadWhole(entry, "lightmap", -1, -1, int(_contents.lightmaps.size()) - 1);
            renderer.lightmapScaleOffset = ToVector(Member(entry, "lightmapScaleOffset"), {1, 1, 0, 0});
            return renderer;
        }
        if (type == "MeshCollider")
            return BundleContents::MeshCollider{NameIn(_contents.meshes, entry.at("mesh"))};
        if (type == "ZKL_GenerateCubemap") {
            const int size = ReadWhole(entry, "cubemapSize", 512, 16, 1024);
            if (!std::has_single_bit(unsigned(size)))
                throw std::runtime_error("\"cubemapSize\" is not a power of two");
            return BundleContents::GenerateCubemap{
                size, ReadPath(entry, "transformMirrorPoint"),
                std::uint32_t(
                    ReadNumber(entry, "cullingMask", 1, 0, float(std::numeric_limits<std::uint32_t>::max())))};
        }
        if (type == "ZKL_RotateObject")
            return BundleContents::RotateObject{ReadNumber(entry, "speed", 1, -MAX_SPIN, MAX_SPIN),
                                                ReadAxis(entry, "axis", {0, 0, 1})};
        if (type == "ZKL_Wheel")
            return BundleContents::Wheel{entry.at("body").get<std::string>(),
                                         ReadAxis(entry, "rotateAround", {0, 1, 0})};
        if (type == "ZKL_StaticWheelTracks") {
            BundleContents::StaticWheelTracks tracks{
                entry.at("targetCollider").get<std::string>(), entry.at("wheelTransform").get<std::string>(),
                ReadWhole(entry, "maxMarks", 512, 1, MAX_MARKS), ReadNumber(entry, "width", 0.3f, 0.001f, 10)};
            if (entry.contains("material"))
                tracks.material = NameIn(_contents.materials, entry.at("material"));
            return tracks;
        }
        if (type == "ZKL_ShaderBugFix")
            return BundleContents::ShaderBugFix{};
        if (type == "DrivePath") {
            BundleContents::DrivePath drive{.speed = ReadNumber(entry, "speed", 1, -MAX_SPEED, MAX_SPEED),
                                            .start = ReadNumber(entry, "start", 0, 0, MAX_REACH)};
            for (const Json& point : entry.at("points")) {
                const Vector3 place = ToVector(point).XYZ();
                if (std::abs(place.x) > MAX_REACH || std::abs(place.y) > MAX_REACH || std::abs(place.z) > MAX_REACH)
                    throw std::runtime_error("a drive point is out of range");
                drive.points.push_back(place);
            }
            if (drive.points.size() < 2 || drive.points.size() > MAX_DRIVE_POINTS)
                throw std::runtime_error("a drive has too few or too many points");
            return drive;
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

    /// Every path of a component must name an object of the bundle object that holds it; a track's collider must
    /// be a mesh collider.
    static void CheckPaths(const BundleContents::Object& root, const BundleContents::Object& object) {
        const auto find = [&](const std::string& path) {
            const BundleContents::Object* found = FindPath(root, path);
            if (!found)
                throw std::runtime_error(fmt::format("there is no object \"{}\" in \"{}\"", path, root.name));
            return found;
        };
        for (const BundleContents::Component& component : object.components) {
            if (const auto* cube = std::get_if<BundleContents::GenerateCubemap>(&component); cube && cube->mirrorPoint)
                find(*cube->mirrorPoint);
            if (const auto* wheel = std::get_if<BundleContents::Wheel>(&component))
                find(wheel->body);
            if (const auto* tracks = std::get_if<BundleContents::StaticWheelTracks>(&component)) {
                find(tracks->wheel);
                const auto& parts = find(tracks->collider)->components;
                if (std::ranges::none_of(parts, [](const auto& part) {
                        return std::holds_alternative<BundleContents::MeshCollider>(part);
                    }))
                    throw std::runtime_error(fmt::format("\"{}\" has no mesh collider", tracks->collider));
            }
        }
        for (const BundleContents::Object& child : object.children)
            CheckPaths(root, child);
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
