/*
 * Reads the scene entry of a bundle's manifest into a SceneBlock, starting from the block's own
 * defaults and replacing what the entry gives. Names of objects and materials are looked up in the
 * BundleContents passed in, so its objects and materials must be filled before ReadSceneBlock
 * runs. The small readers check one value each and throw with its key; ReadSceneBlock puts the
 * part of the scene in front of that message.
 */
#include "loading/bundles/scene_block.h"

#include "loading/bundles/bundle_contents.h"
#include "loading/bundles/json_fields.h"

#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using Json = nlohmann::json;

namespace Orvane {
namespace {

/// Far enough for a ground of a few kilometres, and short of what float depth can hold.
constexpr float MOST_DISTANCE = 1e5f;
/// Colours may be brighter than white, for a light that must carry a dim texture.
constexpr float BRIGHTEST = 8;

using JsonFields::Refuse;

// Both ends of the range are allowed, and the fallback is returned as it is, without a check. The
// comparison is made in double, before narrowing, so a number too large for a float is refused and
// not converted.
float Number(const Json& parent, const char* key, float fallback, float low, float high) {
    const Json* value = JsonFields::Find(parent, key);
    if (!value)
        return fallback;
    const double number = JsonFields::Number(*value, key);
    if (!(number >= low && number <= high))
        Refuse(key, fmt::format("is not between {} and {}", low, high));
    return float(number);
}

/// Numbers, each checked by `within`, into `values`; `expected` says what the list should have been.
template <std::size_t N>
void Numbers(const Json& list, const char* key, std::size_t least, std::array<float, N>& values,
             std::string_view expected, auto within) {
    // A list may stop anywhere from `least` to N numbers; the places it does not reach keep what
    // the caller put there.
    if (!list.is_array() || list.size() < least || list.size() > N)
        Refuse(key, fmt::format("is not {}", expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Asked before `get`, which throws the JSON library's own exception for a text. That is no
        // std::runtime_error, so ReadSceneBlock would not catch it and the message would lose its
        // key.
        if (!list[i].is_number())
            Refuse(key, fmt::format("is not {}", expected));
        const auto value = list[i].get<double>();
        if (!within(i, value))
            Refuse(key, fmt::format("is not {}", expected));
        values[i] = float(value);
    }
}

// The result has length 1, whatever the length in the file: [0, 3, 4] has length 5 and gives (0,
// 0.6, 0.8). The fallback is not normalized here.
Vector3 Direction(const Json& parent, const char* key, Vector3 fallback) {
    const Json* numbers = JsonFields::Find(parent, key);
    if (!numbers)
        return fallback;
    std::array<float, 3> xyz{};
    // The limit on each number keeps the squares well inside a float's range when the length is
    // taken: three times 1e5 squared is 3e10.
    Numbers(*numbers, key, 3, xyz, "a direction of three numbers",
            [](std::size_t, double value) { return std::abs(value) <= MOST_DISTANCE; });
    const Vector3 v{xyz[0], xyz[1], xyz[2]};
    const float length = v.Magnitude();
    // A vector of almost no length has no direction, and zero would divide by zero. The whole
    // length is limited too: [100000, 100000, 0] passes number by number, but is refused here at
    // about 141421.
    if (!std::isfinite(length) || length < 1e-6f || length > MOST_DISTANCE)
        Refuse(key, "is not a direction of three numbers");
    return v / length;
}

Color ReadColor(const Json& parent, const char* key, Color fallback) {
    const Json* numbers = JsonFields::Find(parent, key);
    if (!numbers)
        return fallback;
    // Alpha starts at 1 for a list of three: [2, 1, 0.5] gives an opaque colour. The limit depends
    // on the place, 1 for alpha and BRIGHTEST for the others.
    std::array channels{0.0f, 0.0f, 0.0f, 1.0f};
    Numbers(*numbers, key, 3, channels, "a colour of three or four numbers from 0",
            [](std::size_t i, double value) { return value >= 0 && value <= (i == 3 ? 1 : BRIGHTEST); });
    return {channels[0], channels[1], channels[2], channels[3]};
}

/// A plain name: it becomes part of text keys and of what the gallery asks for.
std::string Name(const Json& parent, const char* key, std::string fallback) {
    const Json* value = JsonFields::Find(parent, key);
    if (!value)
        return fallback;
    auto name = JsonFields::Text(*value, key);
    const bool plain = !name.empty() && name.size() <= 64 && std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (!plain)
        Refuse(key, "is not a plain name");
    return name;
}

// Follows a path such as "Rover/Hub" one child at a time, and gives null as soon as a name is not
// found. An empty path is the root itself. Among children of the same name the first one wins.
const BundleContents::Object* Below(const BundleContents::Object& root, std::string_view path) {
    const BundleContents::Object* object = &root;
    while (object && !path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        // Drops the name and its slash. The last name has no slash after it, hence the minimum:
        // "Rover/Hub" loses 6 characters, then "Hub" loses 3, not 4.
        path.remove_prefix(std::min(path.size(), name.size() + 1));
        const auto found = std::ranges::find(object->children, name, &BundleContents::Object::name);
        object = found == object->children.end() ? nullptr : &*found;
    }
    return object;
}

SceneBlock::RenderSettings ReadRender(const Json& entry, const BundleContents& contents) {
    SceneBlock::RenderSettings render;
    render.fog = JsonFields::FlagOr(entry, "fog", render.fog);
    if (const Json* fogMode = JsonFields::Find(entry, "fogMode")) {
        const std::string mode = JsonFields::Text(*fogMode, "fogMode");
        if (mode == "linear")
            render.fogMode = SceneBlock::FogMode::Linear;
        else if (mode == "exponential")
            render.fogMode = SceneBlock::FogMode::Exponential;
        else if (mode == "exponentialSquared")
            render.fogMode = SceneBlock::FogMode::ExponentialSquared;
        else
            Refuse("fogMode", "is not linear, exponential or exponentialSquared");
    }
    render.fogColor = ReadColor(entry, "fogColor", render.fogColor);
    render.fogDensity = Number(entry, "fogDensity", render.fogDensity, 0, 1);
    render.fogStartDistance = Number(entry, "fogStartDistance", render.fogStartDistance, 0, MOST_DISTANCE);
    render.fogEndDistance = Number(entry, "fogEndDistance", render.fogEndDistance, 0, MOST_DISTANCE);
    // Compares the final values, whether read or left at their defaults, and whatever the fog
    // mode. A file that moves only the start beyond the default end is therefore refused.
    if (render.fogEndDistance <= render.fogStartDistance)
        Refuse("fogEndDistance", "is not beyond the fog's start");
    render.ambientLight = ReadColor(entry, "ambientLight", render.ambientLight);
    render.haloStrength = Number(entry, "haloStrength", render.haloStrength, 0, 1);
    render.flareStrength = Number(entry, "flareStrength", render.flareStrength, 0, 1);
    if (const Json* skybox = JsonFields::Find(entry, "skybox")) {
        render.skybox = JsonFields::Text(*skybox, "skybox");
        if (!contents.materials.contains(render.skybox))
            Refuse("skybox", "is not a material of the bundle");
    }
    return render;
}

SceneBlock::CameraSetup ReadCamera(const Json& entry, const BundleContents::Object& root) {
    SceneBlock::CameraSetup camera;
    // The key must be there, but its text may be empty, which names the scene's root object.
    camera.target = JsonFields::Text(JsonFields::Required(entry, "target"), "target");
    if (!Below(root, camera.target))
        Refuse("target", "is not an object of the scene");
    camera.startDir = Direction(entry, "startDir", camera.startDir);
    camera.startUp = Direction(entry, "startUp", camera.startUp);
    camera.minDistance = Number(entry, "minDistance", camera.minDistance, 0.01f, MOST_DISTANCE);
    // The lower limit is the `minDistance` just read, so the order of these two lines matters:
    // after a `minDistance` of 5, a `maxDistance` of 4 is refused.
    camera.maxDistance = Number(entry, "maxDistance", camera.maxDistance, camera.minDistance, MOST_DISTANCE);
    camera.startDistance = Number(entry, "startDistance", camera.startDistance, 0, MOST_DISTANCE);
    camera.zoomCoeficient = Number(entry, "zoomCoeficient", camera.zoomCoeficient, 0, 1000);
    camera.rotateWithObject = JsonFields::FlagOr(entry, "rotateWithObject", camera.rotateWithObject);
    camera.landedObject = JsonFields::FlagOr(entry, "landedObject", camera.landedObject);
    if (const Json* ground = JsonFields::Find(entry, "ground")) {
        camera.ground = JsonFields::Text(*ground, "ground");
        const BundleContents::Object* object = Below(root, camera.ground);
        if (!object)
            Refuse("ground", "is not an object of the scene");
        // The camera walks on it: it must be something a ray can land on.
        if (std::ranges::none_of(object->components, [](const BundleContents::Component& part) {
                return std::holds_alternative<BundleContents::MeshCollider>(part);
            }))
            Refuse("ground", "is not an object with a mesh collider");
    }
    camera.radius = Number(entry, "radius", camera.radius, 0.01f, 10);
    // Bounded below by the radius read just before: with a radius of 0.5, an eye height of 0.4 is
    // refused.
    camera.eyeHeight = Number(entry, "eyeHeight", camera.eyeHeight, camera.radius, 100);
    camera.yaw = Number(entry, "yaw", camera.yaw, -360, 360);
    // Stops a degree short of straight up and straight down, where a yaw no longer tells which way
    // the view faces.
    camera.pitch = Number(entry, "pitch", camera.pitch, -89, 89);
    camera.fieldOfView = Number(entry, "fieldOfView", camera.fieldOfView, 1, 179);
    camera.nearClipPlane = Number(entry, "nearClipPlane", camera.nearClipPlane, 0.001f, 100);
    // At least twice the near plane, which must be read first: a near plane at 0.5 needs a far one
    // at 1 or beyond.
    camera.farClipPlane = Number(entry, "farClipPlane", camera.farClipPlane, camera.nearClipPlane * 2, 1e7f);
    camera.background = ReadColor(entry, "background", camera.background);
    if (const Json* extent = JsonFields::Find(entry, "extent")) {
        // x, y, z of each point in turn.
        constexpr std::size_t MOST_POINTS = 4096;
        // The multiple of three keeps `i + k` below inside the list. An empty list passes and adds
        // no points; the most is 3 * 4096 = 12288 numbers.
        if (!extent->is_array() || extent->size() % 3 != 0 || extent->size() > 3 * MOST_POINTS)
            Refuse("extent", "is not a list of points, three numbers each");
        for (std::size_t i = 0; i < extent->size(); i += 3) {
            std::array<float, 3> xyz{};
            for (std::size_t k = 0; k < 3; ++k) {
                const Json& number = (*extent)[i + k];
                if (!number.is_number() || !(std::abs(number.get<double>()) <= MOST_DISTANCE))
                    Refuse("extent", "is not a list of points, three numbers each");
                xyz[k] = number.get<float>();
            }
            camera.extent.push_back({xyz[0], xyz[1], xyz[2]});
        }
    }
    return camera;
}

} // namespace

SceneBlock ReadSceneBlock(const Json& entry, const BundleContents& contents) {
    // Which part of the block a refusal is about, for its message.
    std::string_view part;
    // `part` is set before each group of keys and cleared after it, so that a refusal is not
    // blamed on the group before. A yaw of 400 ends as: the scene's camera "yaw" is not between
    // -360 and 360.
    try {
        JsonFields::Object(entry, "scene");
        SceneBlock scene;
        scene.name = Name(entry, "name", {});
        // Name refuses an empty text itself, so an empty result can only be the fallback for an
        // absent key.
        if (scene.name.empty())
            Refuse("name", "is missing");
        const auto root = contents.objects.find(scene.name);
        if (root == contents.objects.end())
            Refuse("name", "names no object of the bundle");
        part = "render ";
        scene.render = ReadRender(JsonFields::ObjectOr(entry, "render"), contents);
        part = {};
        scene.drawStars = JsonFields::FlagOr(entry, "drawStars", false);
        part = "info ";
        const Json& info = JsonFields::ObjectOr(entry, "info");
        // Without a `sceneName` the scene's own name serves; `objectName` may stay empty.
        scene.infoSceneName = Name(info, "sceneName", scene.name);
        scene.infoObjectName = Name(info, "objectName", {});
        part = {};
        // Read while `part` is still empty, because a missing camera is a fault of the scene and
        // not of something inside the camera.
        const Json& camera = JsonFields::Object(JsonFields::Required(entry, "camera"), "camera");
        part = "camera ";
        scene.camera = ReadCamera(camera, root->second);
        return scene;
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("the scene's {}{}", part, error.what()));
    }
}

} // namespace Orvane
