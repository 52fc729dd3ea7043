/*
 * Turns a bundle's zip archive into checked BundleContents, or throws when something in it does
 * not hold. Reader parses the manifest, decodes textures and meshes on several threads, and then
 * reads materials, light maps, objects and the scene on the calling thread. That order matters,
 * because names are looked up among what has been read already. During decoding the threads share
 * the byte count and the next place in the queue, while each writes to the File it has taken; the
 * results are gathered after the threads have joined.
 */
#include "loading/bundles/bundle_contents.h"

#include "engine/base/files.h"
#include "loading/archives/zip.h"
#include "loading/bundles/gltf_mesh.h"
#include "loading/bundles/json_fields.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

using namespace Engine;
using Json = nlohmann::json;

namespace Orvane {
namespace {

constexpr int FORMAT_VERSION = 1;
// Caps on a single entry of the archive, 4 MiB for the manifest and 64 MiB for another file,
// handed to the archive's reader with each request.
constexpr std::size_t MAX_MANIFEST_BYTES = 4 << 20, MAX_FILE_BYTES = 64 << 20;
/// For all files and what they decode to.
constexpr std::size_t MAX_TOTAL_BYTES = 384 << 20;
// A top object has depth 0 and only a greater depth than this is refused, so 33 levels pass. It
// also bounds the recursion of ReadObject, and so of CheckPaths, which walks what that has built.
constexpr int MAX_DEPTH = 32;
constexpr int MAX_OBJECTS_AND_COMPONENTS = 20000;
constexpr std::size_t MAX_LIGHTMAPS = 64, MAX_DRIVE_POINTS = 10000;
constexpr int MAX_MARKS = 16384;
/// Threads that decode a bundle's files at once, the reader's own among them.
constexpr std::size_t MAX_DECODERS = 4;
/// Degrees per second, units per second, and units from the origin.
constexpr float MAX_SPIN = 36000, MAX_SPEED = 1000, MAX_REACH = 1e6f;
/// Degrees per ten pixels of the mouse's movement.
constexpr float MAX_MOUSE_TURN = 360;

using JsonFields::Find;
using JsonFields::Refuse;

/// Up to four numbers, or one alone; the rest is taken from `fallback`.
Vector4 ToVector(const Json& numbers, std::string_view key, Vector4 fallback = {}) {
    std::array values{fallback.x, fallback.y, fallback.z, fallback.w};
    const auto take = [&](const Json& number, std::size_t at) {
        // Tested while still a double, since converting a number beyond the float range is
        // undefined: 1e39 is refused here instead.
        const double value = JsonFields::Number(number, key);
        if (std::abs(value) > std::numeric_limits<float>::max())
            Refuse(key, "has a number that is too large");
        values.at(at) = float(value);
    };
    // A lone number sets x and leaves the rest to the fallback; it is not spread over all four.
    if (numbers.is_number()) {
        take(numbers, 0);
    } else {
        if (!numbers.is_array() || numbers.size() > values.size())
            Refuse(key, "is not one to four numbers");
        for (std::size_t i = 0; i < numbers.size(); ++i)
            take(numbers[i], i);
    }
    return {values[0], values[1], values[2], values[3]};
}

// The fallback fills single missing numbers, not just a missing key: with a fallback of 1,
// "scale": 2 gives {2, 1, 1, 1}, and an even scale has to be written [2, 2, 2].
Vector4 ReadVector(const Json& parent, const char* key, float fallback) {
    const Vector4 all = Vector4{1, 1, 1, 1} * fallback;
    const Json* numbers = Find(parent, key);
    return numbers ? ToVector(*numbers, key, all) : all;
}

/// A number of `parent` between `low` and `high`, or `fallback` when it is not given.
float ReadNumber(const Json& parent, const char* key, float fallback, float low, float high) {
    const Json* value = Find(parent, key);
    if (!value)
        return fallback;
    const double number = JsonFields::Number(*value, key);
    // Written as a negation so that a NaN, which fails both comparisons, is refused too. The
    // fallback has returned above without being tested, so callers must choose one that fits.
    if (!(number >= low && number <= high))
        Refuse(key, fmt::format("is out of range: it should be from {} to {}", low, high));
    return float(number);
}

// Goes through float, which holds whole numbers exactly up to 16777216; the limits used here are
// far below that. ReadMask needs more and reads its number by itself.
int ReadWhole(const Json& parent, const char* key, int fallback, int low, int high) {
    const float value = ReadNumber(parent, key, float(fallback), float(low), float(high));
    if (value != std::floor(value))
        Refuse(key, "is not a whole number");
    return int(value);
}

/// Three numbers, not all zero.
Vector3 ReadAxis(const Json& parent, const char* key, Vector3 fallback) {
    const Json* numbers = Find(parent, key);
    const Vector3 axis = numbers ? ToVector(*numbers, key).XYZ() : fallback;
    // Tests the squared length, so numbers whose square overflows are refused along with the zero
    // vector. The axis is returned with the length it was given, not normalised.
    if (!(axis.SqrMagnitude() > 0) || !std::isfinite(axis.SqrMagnitude()))
        Refuse(key, "is not a direction");
    return axis;
}

std::string ReadText(const Json& parent, const char* key) {
    return JsonFields::Text(JsonFields::Required(parent, key), key);
}

// Keeps a path that is not given apart from an empty one, which FindPath takes as the root.
std::optional<std::string> ReadPath(const Json& parent, const char* key) {
    const Json* value = Find(parent, key);
    return value ? std::optional(JsonFields::Text(*value, key)) : std::nullopt;
}

/// As SceneObject::Find goes: by names between slashes, each the first child of that name; empty is `root`.
const BundleContents::Object* FindPath(const BundleContents::Object& root, std::string_view path) {
    const BundleContents::Object* object = &root;
    while (object && !path.empty()) {
        // For "a/b" the first round finds child "a" and leaves "b", the second finds "b" and
        // leaves nothing. There is no going back: if the first "a" has no "b", a second "a" is not
        // tried.
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const auto& children = object->children;
        const auto child = std::ranges::find(children, name, &BundleContents::Object::name);
        object = child == children.end() ? nullptr : &*child;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return object;
}

/// The name of one of `assets`, given as `key`.
template <class T>
std::string NameIn(const BundleContents::ByName<T>& assets, const Json& reference, std::string_view key,
                   std::string_view kind) {
    // Looks only among what is already in `assets`, so the map must be filled before anything that
    // refers to it is read.
    auto name = JsonFields::Text(reference, key);
    if (!assets.contains(name))
        throw std::runtime_error(fmt::format("\"{}\" names no {} of the bundle: there is no \"{}\"", key, kind, name));
    return name;
}

/// Runs `read`, and names what it was reading in its refusal.
template <class Read>
decltype(auto) Within(std::string_view what, std::string_view name, Read read) {
    // Calls may nest, each putting its own words in front. Exceptions of other kinds pass
    // unchanged. The return type lets `read` hand back a reference, which ReadObject uses to avoid
    // copying lists.
    try {
        return read();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{} \"{}\": {}", what, name, error.what()));
    }
}

/// The names of the meshes that the mesh colliders of a manifest's objects ask for, as far as the objects can be made
/// out: what the reader later checks in full.
void FindColliderMeshes(const Json& object, int depth, std::set<std::string, std::less<>>& names) {
    // Passes over what is malformed without complaint, since ReadObject judges it later and can
    // name the object. A collected name that is no mesh does no harm: the set is only asked about
    // meshes the manifest lists.
    if (depth > MAX_DEPTH || !object.is_object())
        return;
    if (const Json* components = Find(object, "components"); components && components->is_array())
        for (const Json& component : *components)
            if (const Json* type = Find(component, "type"); type && *type == "MeshCollider")
                if (const Json* mesh = Find(component, "mesh"); mesh && mesh->is_string())
                    names.insert(mesh->get<std::string>());
    if (const Json* children = Find(object, "children"); children && children->is_array())
        for (const Json& child : *children)
            FindColliderMeshes(child, depth + 1, names);
}

// Good for one Read: the contents are moved out at the end, and the counts of bytes and parts are
// not reset.
class Reader {
public:
    explicit Reader(std::filesystem::path file) : _file(std::move(file)), _archive(_file) {}

    BundleContents Read() {
        Json manifest;
        try {
            manifest = Json::parse(_archive.Read("manifest.json", MAX_MANIFEST_BYTES));
        } catch (const Json::exception&) {
            throw std::runtime_error("its \"manifest.json\" is not JSON");
        }
        JsonFields::Object(manifest, "manifest.json");
        // Tested before the rest, so that a manifest of another version is refused for that and
        // not for fields it may lay out differently.
        if (JsonFields::Number(JsonFields::Required(manifest, "version"), "version") != FORMAT_VERSION)
            throw std::runtime_error("its version is unknown");
        // Comes first because materials and light maps name textures, and components name meshes.
        // The File entries it makes point into `manifest`, which outlives the call.
        ReadFiles(manifest);
        for (const auto& [name, entry] : JsonFields::ObjectOr(manifest, "materials").items())
            _contents.materials[name] = Within("the material", name, [&] { return ReadMaterial(entry); });
        // Read before the objects, because a renderer's slot is checked against the number of
        // light maps.
        for (const Json& lightmap : JsonFields::ListOr(manifest, "lightmaps"))
            _contents.lightmaps.push_back(NameIn(_contents.textures, lightmap, "lightmaps", "texture"));
        if (_contents.lightmaps.size() > MAX_LIGHTMAPS)
            throw std::runtime_error("it has too many light maps");
        // Paths are checked once the whole object stands, since a component may name a sibling
        // that comes later in the manifest.
        for (const auto& [name, entry] : JsonFields::ObjectOr(manifest, "objects").items()) {
            _contents.objects[name] = ReadObject(entry, name, 0);
            CheckPaths(_contents.objects[name], _contents.objects[name]);
        }
        if (const Json* scene = Find(manifest, "scene"))
            _contents.scene = ReadSceneBlock(*scene, _contents);
        // A plain return would copy a member; the move spares the decoded pictures and meshes
        // that.
        return std::move(_contents);
    }

private:
    /// A texture or a mesh of the manifest, read and decoded on whichever thread takes it.
    struct File {
        const char* kind;
        std::string name;
        // Points into the manifest, which several threads read at once and none changes.
        const Json* entry;
        /// Whether it is a mesh whose triangles a collider sorts.
        bool collides = false;
        std::variant<std::monostate, BundleContents::Picture, MeshData> decoded;
        Engine::CollisionMeshPtr collision;
        /// What it cost of the bundle's allowance: the file, once read, and what that decoded to.
        std::optional<std::size_t> fileBytes;
        std::size_t decodedBytes = 0;
        // Kept here because an exception that leaves a thread's function ends the program;
        // ReadFiles throws it again on the calling thread.
        std::exception_ptr failure;
    };

    /// Decodes the textures and meshes side by side, each thread reading from an archive of its own, and then takes
    /// them in the manifest's order, refusing the bundle for the first fault as a reader taking one after the other
    /// would.
    void ReadFiles(const Json& manifest) {
        std::vector<File> files;
        for (const auto& [name, entry] : JsonFields::ObjectOr(manifest, "textures").items())
            files.push_back({.kind = "texture", .name = name, .entry = &entry});
        // Gathered ahead of the objects themselves, so that the triangles can be sorted on the
        // decoding threads.
        std::set<std::string, std::less<>> colliders;
        if (const Json* objects = Find(manifest, "objects"); objects && objects->is_object())
            for (const Json& object : *objects)
                FindColliderMeshes(object, 0, colliders);
        for (const auto& [name, entry] : JsonFields::ObjectOr(manifest, "meshes").items())
            files.push_back({.kind = "mesh", .name = name, .entry = &entry, .collides = colliders.contains(name)});
        // The meshes that colliders sort take longest: they go first, so that the rest fills the time around them.
        std::vector<File*> queue;
        // The queue points into `files`, which must not grow from here on.
        for (File& file : files)
            queue.push_back(&file);
        // With a texture A, a colliding mesh B and a plain mesh C the queue becomes B, A, C, while
        // `files` keeps A, B, C for the walk below.
        std::ranges::stable_partition(queue, &File::collides);
        std::atomic<std::size_t> next = 0;
        // `opened` is the reader's archive on the calling thread and null on a helper, which opens
        // its own when it gets its first file. The opening stands inside the try, so that a
        // failure is recorded against that file.
        const auto work = [&](const Zip::EntryReader* opened) {
            std::optional<Zip::EntryReader> own;
            // The atomic step hands a place in the queue to exactly one thread, so a File can be
            // written without a lock.
            for (std::size_t at = next++; at < queue.size(); at = next++) {
                File& file = *queue[at];
                try {
                    if (!opened)
                        opened = &own.emplace(_file);
                    Within(std::string("the ") + file.kind, file.name, [&] { Decode(*opened, file); });
                } catch (...) {
                    file.failure = std::current_exception();
                }
            }
        };
        {
            // These threads join where the block ends, and only then may the files be read below.
            std::vector<std::jthread> helpers;
            // hardware_concurrency may give 0 when it cannot tell, and then no helper starts. With
            // eight cores and two files one helper starts, and the calling thread is the second
            // worker.
            const std::size_t count = std::min<std::size_t>(std::thread::hardware_concurrency(), MAX_DECODERS);
            for (std::size_t i = 1; i < count && i < queue.size(); ++i) {
                try {
                    helpers.emplace_back(work, nullptr);
                } catch (const std::system_error&) {
                    // A thread that cannot start leaves its share to the others.
                    break;
                }
            }
            work(&_archive);
        }
        // Counts afresh in the manifest's order, because _spent grew in whatever order the threads
        // ran. Exactly 384 MiB still passes.
        std::size_t spent = 0;
        const auto spend = [&](const File& file, std::size_t bytes) {
            spent += bytes;
            if (spent > MAX_TOTAL_BYTES)
                throw std::runtime_error(fmt::format("the {} \"{}\": it is too large", file.kind, file.name));
        };
        for (File& file : files) {
            // A file's own bytes are charged before its failure is thrown and the decoded bytes
            // after, the order in which a single reader would meet them.
            if (file.fileBytes)
                spend(file, *file.fileBytes);
            if (file.failure)
                std::rethrow_exception(file.failure);
            spend(file, file.decodedBytes);
            if (auto* picture = std::get_if<BundleContents::Picture>(&file.decoded))
                _contents.textures[file.name] = std::move(*picture);
            else if (auto* mesh = std::get_if<MeshData>(&file.decoded))
                _contents.meshes[file.name] = std::move(*mesh);
            if (file.collision)
                _contents.collisionMeshes[file.name] = std::move(file.collision);
        }
    }

    void Decode(const Zip::EntryReader& archive, File& file) {
        // Keeps a thread from reading yet another file once the allowance is used up.
        if (_spent > MAX_TOTAL_BYTES)
            throw std::runtime_error("it is too large");
        Bytes bytes = archive.Read(ReadText(JsonFields::Entry(*file.entry), "file"), MAX_FILE_BYTES);
        // Taken before ReadMesh gets the bytes moved to it, and set before Spend may throw, so
        // that ReadFiles can still charge it.
        file.fileBytes = bytes.size();
        Spend(bytes.size());
        // `kind` is a plain pointer; the string_view makes this compare the text, not the
        // addresses.
        if (file.kind == std::string_view("texture")) {
            file.decoded = ReadPicture(*file.entry, bytes, file.decodedBytes);
        } else {
            MeshData& mesh = file.decoded.emplace<MeshData>(ReadMesh(std::move(bytes), file.decodedBytes));
            // Sorted here, while still on the decoding thread, from the mesh that has just been
            // stored in `file`.
            if (file.collides)
                file.collision = std::make_shared<const Engine::CollisionMesh>(mesh);
        }
    }

    /// Counts what the threads have read and decoded, so that none goes on once the bundle is too large.
    void Spend(std::size_t bytes) {
        // The new sum comes from the same atomic step as the addition, so of several threads
        // adding at once, the one that crosses the limit sees it.
        if ((_spent += bytes) > MAX_TOTAL_BYTES)
            throw std::runtime_error("it is too large");
    }

    BundleContents::Picture ReadPicture(const Json& entry, const Bytes& file, std::size_t& spent) {
        const auto image = Image::Decode(file);
        if (!image)
            throw std::runtime_error("a picture is damaged");
        // Handed back for ReadFiles to charge in order, besides being counted at once for the
        // other threads to see.
        spent = image->pixels.size() * sizeof(Color32);
        Spend(spent);
        const TextureWrap wrap = JsonFields::FlagOr(entry, "repeat", false) ? TextureWrap::Repeat : TextureWrap::Clamp;
        return {TextureData::From(*image), {.mipmaps = JsonFields::FlagOr(entry, "mipmaps", true), .wrap = wrap}};
    }

    MeshData ReadMesh(Bytes file, std::size_t& spent) {
        constexpr std::size_t MOST_BYTES_PER_VERTEX = 60;
        MeshData mesh = GltfMesh::Decode(std::move(file));
        // A flat charge, whatever a vertex really carries. 10000 vertices and 30000 indices of
        // four bytes count as 600000 + 120000 = 720000 bytes.
        spent = mesh.vertices.size() * MOST_BYTES_PER_VERTEX;
        for (const std::vector<std::uint32_t>& indices : mesh.subMeshes)
            spent += std::span(indices).size_bytes();
        Spend(spent);
        return mesh;
    }

    BundleContents::Material ReadMaterial(const Json& entry) const {
        BundleContents::Material material{.shader = ReadText(JsonFields::Entry(entry), "shader")};
        if (!Files::Inside("Shaders", material.shader))
            throw std::runtime_error("its \"shader\" is not one of the app's");
        // The property's name serves as the key, so that a refusal says which property was wrong.
        for (const auto& [property, texture] : JsonFields::ObjectOr(entry, "textures").items())
            material.textures[property] = NameIn(_contents.textures, texture, property, "texture");
        for (const auto& [property, numbers] : JsonFields::ObjectOr(entry, "values").items())
            material.values[property] = ToVector(numbers, property);
        return material;
    }

    // Names of meshes and materials are looked up at once, while paths to objects are taken as
    // text, because the object tree is still being built.
    BundleContents::Component ReadComponent(const Json& entry, const std::string& type) const {
        if (type == "MeshRenderer") {
            BundleContents::MeshRenderer renderer{
                .mesh = NameIn(_contents.meshes, Required(entry, "mesh"), "mesh", "mesh")};
            for (const Json& material : JsonFields::List(Required(entry, "materials"), "materials"))
                renderer.materials.push_back(NameIn(_contents.materials, material, "materials", "material"));
            // The upper limit is the last slot: three light maps allow -1 to 2, and with none only
            // -1 passes.
            renderer.lightmap = ReadWhole(entry, "lightmap", -1, -1, int(_contents.lightmaps.size()) - 1);
            renderer.lightmapScaleOffset = ReadScaleOffset(entry);
            for (const Json& far : JsonFields::ListOr(entry, "far")) {
                JsonFields::Entry(far);
                const float beyond = ReadNumber(far, "beyond", 0, 0, MAX_REACH);
                // Distances must rise strictly: 50 then 100 passes, 50 then 50 does not. The first
                // may be 0.
                if (!renderer.far.empty() && beyond <= renderer.far.back().first)
                    Refuse("far", "must run from near to far");
                renderer.far.emplace_back(beyond, NameIn(_contents.meshes, Required(far, "mesh"), "far", "mesh"));
            }
            return renderer;
        }
        if (type == "MeshCollider")
            return BundleContents::MeshCollider{NameIn(_contents.meshes, Required(entry, "mesh"), "mesh", "mesh")};
        if (type == "ZKL_GenerateCubemap") {
            const int size = ReadWhole(entry, "cubemapSize", 512, 16, 1024);
            // Together with the range above this leaves 16, 32, 64, 128, 256, 512 and 1024.
            if (!std::has_single_bit(unsigned(size)))
                Refuse("cubemapSize", "is not a power of two");
            return BundleContents::GenerateCubemap{size, ReadPath(entry, "transformMirrorPoint"), ReadMask(entry)};
        }
        if (type == "ZKL_RotateObject")
            return BundleContents::RotateObject{ReadNumber(entry, "speed", 1, -MAX_SPIN, MAX_SPIN),
                                                ReadAxis(entry, "axis", {0, 0, 1})};
        if (type == "ZKL_Wheel")
            return BundleContents::Wheel{ReadText(entry, "body"), ReadAxis(entry, "rotateAround", {0, 1, 0})};
        if (type == "ZKL_StaticWheelTracks") {
            // Filled by position, so the order must follow the struct's fields; the first two are
            // both text, and swapping them would go unnoticed by the compiler.
            BundleContents::StaticWheelTracks tracks{
                ReadText(entry, "targetCollider"), ReadText(entry, "wheelTransform"),
                ReadWhole(entry, "maxMarks", 512, 1, MAX_MARKS), ReadNumber(entry, "width", 0.3f, 0.001f, 10)};
            if (const Json* material = Find(entry, "material"))
                tracks.material = NameIn(_contents.materials, *material, "material", "material");
            return tracks;
        }
        if (type == "ZKL_ShaderBugFix")
            return BundleContents::ShaderBugFix{};
        if (type == "iTouch")
            return BundleContents::ITouch{};
        if (type == "CamControl")
            return BundleContents::CamControl{
                .horizontalSpeed = ReadNumber(entry, "horizontalSpeed", 10, -MAX_MOUSE_TURN, MAX_MOUSE_TURN),
                .verticalSpeed = ReadNumber(entry, "verticalSpeed", -10, -MAX_MOUSE_TURN, MAX_MOUSE_TURN),
                .play = JsonFields::FlagOr(entry, "Play", false),
                .playReverse = JsonFields::FlagOr(entry, "PlayReverse", false),
                .surface = ReadText(entry, "hdsurf"),
                .interior = ReadPath(entry, "interior")};
        if (type == "DrivePath") {
            BundleContents::DrivePath drive{.speed = ReadNumber(entry, "speed", 1, -MAX_SPEED, MAX_SPEED),
                                            .start = ReadNumber(entry, "start", 0, 0, MAX_REACH),
                                            .sway = ReadNumber(entry, "sway", 0, 0, MAX_REACH)};
            const Json& points = JsonFields::List(Required(entry, "points"), "points");
            if (points.size() < 2 || points.size() > MAX_DRIVE_POINTS)
                Refuse("points",
                       fmt::format("has too few or too many: it should be from 2 to {} points", MAX_DRIVE_POINTS));
            for (const Json& point : points) {
                const Vector3 place = ToVector(point, "points").XYZ();
                // The numbers are bounded one by one, so [1000000, 0, 1000000] passes although it
                // lies farther than that from the origin.
                if (std::abs(place.x) > MAX_REACH || std::abs(place.y) > MAX_REACH || std::abs(place.z) > MAX_REACH)
                    Refuse("points",
                           fmt::format("has a point out of range: each number should be within {}", MAX_REACH));
                drive.points.push_back(place);
            }
            return drive;
        }
        // The names and paths are required, while the numbers have defaults. `side` may be any
        // whole number in its range, not just a power of two as for cubemapSize.
        if (type == "CraftShadow")
            return BundleContents::CraftShadow{
                .craft = ReadText(entry, "craft"),
                .ground = ReadText(entry, "ground"),
                .sun = ReadText(entry, "sun"),
                .casterMesh = NameIn(_contents.meshes, Required(entry, "caster"), "caster", "mesh"),
                .groundMesh = NameIn(_contents.meshes, Required(entry, "groundMesh"), "groundMesh", "mesh"),
                .material = NameIn(_contents.materials, Required(entry, "material"), "material", "material"),
                .base = ReadNumber(entry, "base", 0, -MAX_REACH, MAX_REACH),
                .blur = ReadNumber(entry, "blur", 1, 0, 8),
                .spread = ReadNumber(entry, "spread", 0, 0, 1),
                .side = ReadWhole(entry, "side", 256, 16, 2048)};
        if (type == "EarthShadow") {
            BundleContents::EarthShadow shadow{.height = ReadNumber(entry, "height", 500, 100, 40000),
                                               .nightGlow = ReadNumber(entry, "nightGlow", 0.1f, 0, 1)};
            for (const Json& material : JsonFields::ListOr(entry, "earthLit"))
                shadow.earthLit.push_back(NameIn(_contents.materials, material, "earthLit", "material"));
            // `air` and `ground` are looked up only when given; a name that is given must exist.
            if (const Json* air = Find(entry, "air"))
                shadow.air = NameIn(_contents.materials, *air, "air", "material");
            if (const Json* ground = Find(entry, "ground"))
                shadow.ground = NameIn(_contents.materials, *ground, "ground", "material");
            return shadow;
        }
        // The radius is read as a vector of which x is kept, so 2 and [2, 5] both give 2.
        if (type == "SphereCollider")
            return BundleContents::SphereCollider{ReadVector(entry, "center", 0).XYZ(),
                                                  ReadVector(entry, "radius", 0.5f).x};
        if (type == "BoxCollider")
            return BundleContents::BoxCollider{ReadVector(entry, "center", 0).XYZ(),
                                               ReadVector(entry, "size", 1).XYZ()};
        if (type == "Light") {
            // Missing channels stay at 1: [1, 0.5] gives {1, 0.5, 1, 1}.
            const auto [r, g, b, a] = ReadVector(entry, "color", 1);
            return BundleContents::Light{
                JsonFields::FlagOr(entry, "point", false), {r, g, b, a}, ReadVector(entry, "intensity", 1).x};
        }
        // Reached when no branch above took the type. A new kind of component needs a branch here,
        // and a test in CheckPaths if it names objects by path.
        Refuse(type, "is not a component that bundles may have");
    }

    static const Json& Required(const Json& entry, const char* key) { return JsonFields::Required(entry, key); }

    /// Layer bits.
    static std::uint32_t ReadMask(const Json& entry) {
        const Json* value = Find(entry, "cullingMask");
        if (!value)
            return 1;
        // A mask may use all 32 bits, more than a float holds exactly or an int can store, so it
        // is tested as a double before it is converted. When the key is missing, bit 0 alone is
        // set.
        const double mask = JsonFields::Number(*value, "cullingMask");
        if (!(mask >= 0 && mask <= double(std::numeric_limits<std::uint32_t>::max()) && mask == std::floor(mask)))
            Refuse("cullingMask", "is not a mask of layers: a whole number from 0 to 4294967295");
        return std::uint32_t(mask);
    }

    // ReadVector has one fallback for all four numbers; here the scale falls back to 1 and the
    // offset to 0, so [0.5, 0.5] becomes {0.5, 0.5, 0, 0}.
    static Vector4 ReadScaleOffset(const Json& entry) {
        const Json* numbers = Find(entry, "lightmapScaleOffset");
        return numbers ? ToVector(*numbers, "lightmapScaleOffset", {1, 1, 0, 0}) : Vector4{1, 1, 0, 0};
    }

    // Builds an object with its components and then, by recursion, its children. A top object gets
    // its manifest key as default name, a child an empty one.
    BundleContents::Object ReadObject(const Json& entry, const std::string& defaultName, int depth) {
        if (depth > MAX_DEPTH)
            throw std::runtime_error("it has too many objects");
        // The object's own name is not known yet, so a refusal here gives the default name; those
        // below give the real one.
        BundleContents::Object object = Within("the object", defaultName, [&] {
            JsonFields::Entry(entry);
            return BundleContents::Object{.name = JsonFields::TextOr(entry, "name", defaultName),
                                          .active = JsonFields::FlagOr(entry, "active", true),
                                          .position = ReadVector(entry, "position", 0).XYZ(),
                                          .eulerAngles = ReadVector(entry, "rotation", 0).XYZ(),
                                          .scale = ReadVector(entry, "scale", 1).XYZ()};
        });
        // The written return type makes the lambda return a reference; without it the list would
        // be copied.
        const Json& components =
            Within("the object", object.name, [&]() -> const Json& { return JsonFields::ListOr(entry, "components"); });
        // Counted over the whole bundle, and before the components are read, so that a huge list
        // is refused early. An object with three components adds 4; a total of 20000 still passes.
        _parts += 1 + components.size();
        if (_parts > MAX_OBJECTS_AND_COMPONENTS)
            throw std::runtime_error("it has too many objects");
        for (const Json& component : components) {
            // The type is read on its own first, so that a refusal of another field can name it.
            const std::string type =
                Within("a component of", object.name, [&] { return ReadText(JsonFields::Entry(component), "type"); });
            object.components.push_back(
                Within(fmt::format("the {} of", type), object.name, [&] { return ReadComponent(component, type); }));
        }
        const Json& children =
            Within("the object", object.name, [&]() -> const Json& { return JsonFields::ListOr(entry, "children"); });
        for (const Json& child : children)
            object.children.push_back(ReadObject(child, {}, depth + 1));
        return object;
    }

    /// Every path of a component must name an object of the bundle object that holds it; a track's collider must
    /// be a mesh collider.
    static void CheckPaths(const BundleContents::Object& root, const BundleContents::Object& object) {
        // Starts at `root` however deep `object` lies, so paths are written from the top object
        // down. It throws rather than return null, so its result can be used untested.
        const auto find = [&](std::string_view type, std::string_view key, const std::string& path) {
            const BundleContents::Object* found = FindPath(root, path);
            if (!found)
                throw std::runtime_error(fmt::format("the {} of \"{}\": \"{}\" names no object of \"{}\": there is no "
                                                     "\"{}\"",
                                                     type, object.name, key, root.name, path));
            return found;
        };
        for (const BundleContents::Component& component : object.components) {
            if (const auto* cube = std::get_if<BundleContents::GenerateCubemap>(&component); cube && cube->mirrorPoint)
                find("ZKL_GenerateCubemap", "transformMirrorPoint", *cube->mirrorPoint);
            if (const auto* wheel = std::get_if<BundleContents::Wheel>(&component))
                find("ZKL_Wheel", "body", wheel->body);
            if (const auto* camera = std::get_if<BundleContents::CamControl>(&component)) {
                find("CamControl", "hdsurf", camera->surface);
                if (camera->interior)
                    find("CamControl", "interior", *camera->interior);
            }
            if (const auto* shadow = std::get_if<BundleContents::CraftShadow>(&component)) {
                find("CraftShadow", "craft", shadow->craft);
                find("CraftShadow", "ground", shadow->ground);
            }
            if (const auto* tracks = std::get_if<BundleContents::StaticWheelTracks>(&component)) {
                find("ZKL_StaticWheelTracks", "wheelTransform", tracks->wheel);
                // The object at the end of the path has to hold the mesh collider itself; one on
                // its children does not count.
                const auto& parts = find("ZKL_StaticWheelTracks", "targetCollider", tracks->collider)->components;
                if (std::ranges::none_of(parts, [](const auto& part) {
                        return std::holds_alternative<BundleContents::MeshCollider>(part);
                    }))
                    throw std::runtime_error(fmt::format(
                        "the ZKL_StaticWheelTracks of \"{}\": \"targetCollider\" names \"{}\", which has no "
                        "mesh collider",
                        object.name, tracks->collider));
            }
        }
        for (const BundleContents::Object& child : object.children)
            CheckPaths(root, child);
    }

    // Declared before _archive, which is opened from it: members are made in the order of their
    // declaration. Helper threads open their own archives from it too.
    std::filesystem::path _file;
    Zip::EntryReader _archive;
    // Filled on the calling thread alone; the decoding threads hand over their results through
    // File.
    BundleContents _contents;
    // Atomic because the decoding threads add to it at the same time.
    std::atomic<std::size_t> _spent = 0;
    // Needs no atomic: objects are read after the decoding threads have joined.
    std::size_t _parts = 0;
};

} // namespace

// Uses a fresh Reader for each call, so calls share no counts or contents. A refusal leaves as an
// exception, and nothing half read is returned.
BundleContents BundleContents::Read(const std::filesystem::path& file) {
    return Reader(file).Read();
}

} // namespace Orvane
