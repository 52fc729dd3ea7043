#include "loading/bundles/scene_block.h"

#include "loading/bundles/bundle_contents.h"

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

[[noreturn]] void Refuse(std::string_view key, std::string_view why) {
    throw std::runtime_error(fmt::format("the scene's \"{}\" {}", key, why));
}

float Number(const Json& parent, const char* key, float fallback, float low, float high) {
    if (!parent.contains(key))
        return fallback;
    const auto value = parent.at(key).get<double>();
    if (!(value >= low && value <= high))
        Refuse(key, fmt::format("is not between {} and {}", low, high));
    return float(value);
}

bool Flag(const Json& parent, const char* key, bool fallback) {
    return parent.contains(key) ? parent.at(key).get<bool>() : fallback;
}

Vector3 Direction(const Json& parent, const char* key, Vector3 fallback) {
    if (!parent.contains(key))
        return fallback;
    const Json& numbers = parent.at(key);
    if (!numbers.is_array() || numbers.size() != 3)
        Refuse(key, "is not three numbers");
    const Vector3 v{numbers[0].get<float>(), numbers[1].get<float>(), numbers[2].get<float>()};
    const float length = v.Magnitude();
    if (!std::isfinite(length) || length < 1e-6f || length > MOST_DISTANCE)
        Refuse(key, "is not a direction");
    return v / length;
}

Color ReadColor(const Json& parent, const char* key, Color fallback) {
    if (!parent.contains(key))
        return fallback;
    const Json& numbers = parent.at(key);
    if (!numbers.is_array() || numbers.size() < 3 || numbers.size() > 4)
        Refuse(key, "is not a colour");
    std::array channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto value = numbers[i].get<double>();
        if (!(value >= 0 && value <= (i == 3 ? 1 : BRIGHTEST)))
            Refuse(key, "is not a colour");
        channels[i] = float(value);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

/// A plain name: it becomes part of text keys and of what the gallery asks for.
std::string Name(const Json& parent, const char* key, std::string fallback) {
    if (!parent.contains(key))
        return fallback;
    auto name = parent.at(key).get<std::string>();
    const bool plain = !name.empty() && name.size() <= 64 && std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (!plain)
        Refuse(key, "is not a plain name");
    return name;
}

const BundleContents::Object* Below(const BundleContents::Object& root, std::string_view path) {
    const BundleContents::Object* object = &root;
    while (object && !path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        path.remove_prefix(std::min(path.size(), name.size() + 1));
        const auto found = std::ranges::find(object->children, name, &BundleContents::Object::name);
        object = found == object->children.end() ? nullptr : &*found;
    }
    return object;
}

SceneBlock::RenderSettings ReadRender(const Json& entry, const BundleContents& contents) {
    SceneBlock::RenderSettings render;
    render.fog = Flag(entry, "fog", render.fog);
    if (entry.contains("fogMode")) {
        const auto mode = entry.at("fogMode").get<std::string>();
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
    if (render.fogEndDistance <= render.fogStartDistance)
        Refuse("fogEndDistance", "is not beyond the fog's start");
    render.ambientLight = ReadColor(entry, "ambientLight", render.ambientLight);
    render.haloStrength = Number(entry, "haloStrength", render.haloStrength, 0, 1);
    render.flareStrength = Number(entry, "flareStrength", render.flareStrength, 0, 1);
    if (entry.contains("skybox")) {
        render.skybox = entry.at("skybox").get<std::string>();
        if (!contents.materials.contains(render.skybox))
            Refuse("skybox", "is not a material of the bundle");
    }
    return render;
}

SceneBlock::CameraSetup ReadCamera(const Json& entry, const BundleContents::Object& root) {
    SceneBlock::CameraSetup camera;
    camera.target = entry.at("target").get<std::string>();
    if (!Below(root, camera.target))
        Refuse("target", "is not an object of the scene");
    camera.startDir = Direction(entry, "startDir", camera.startDir);
    camera.startUp = Direction(entry, "startUp", camera.startUp);
    camera.minDistance = Number(entry, "minDistance", camera.minDistance, 0.01f, MOST_DISTANCE);
    camera.maxDistance = Number(entry, "maxDistance", camera.maxDistance, camera.minDistance, MOST_DISTANCE);
    camera.startDistance = Number(entry, "startDistance", camera.startDistance, 0, MOST_DISTANCE);
    camera.zoomCoeficient = Number(entry, "zoomCoeficient", camera.zoomCoeficient, 0, 1000);
    camera.rotateWithObject = Flag(entry, "rotateWithObject", camera.rotateWithObject);
    camera.landedObject = Flag(entry, "landedObject", camera.landedObject);
    if (entry.contains("ground")) {
        camera.ground = entry.at("ground").get<std::string>();
        if (!Below(root, camera.ground))
            Refuse("ground", "is not an object of the scene");
    }
    camera.radius = Number(entry, "radius", camera.radius, 0.01f, 10);
    camera.eyeHeight = Number(entry, "eyeHeight", camera.eyeHeight, camera.radius, 100);
    camera.yaw = Number(entry, "yaw", camera.yaw, -360, 360);
    camera.pitch = Number(entry, "pitch", camera.pitch, -89, 89);
    camera.fieldOfView = Number(entry, "fieldOfView", camera.fieldOfView, 1, 179);
    camera.nearClipPlane = Number(entry, "nearClipPlane", camera.nearClipPlane, 0.001f, 100);
    camera.farClipPlane = Number(entry, "farClipPlane", camera.farClipPlane, camera.nearClipPlane * 2, 1e7f);
    camera.background = ReadColor(entry, "background", camera.background);
    return camera;
}

} // namespace

SceneBlock ReadSceneBlock(const Json& entry, const BundleContents& contents) {
    SceneBlock scene;
    scene.name = Name(entry, "name", {});
    if (scene.name.empty())
        Refuse("name", "is missing");
    const auto root = contents.objects.find(scene.name);
    if (root == contents.objects.end())
        Refuse("name", "names no object of the bundle");
    static const Json none = Json::object();
    scene.render = ReadRender(entry.contains("render") ? entry.at("render") : none, contents);
    scene.drawStars = Flag(entry, "drawStars", false);
    const Json& info = entry.contains("info") ? entry.at("info") : none;
    scene.infoSceneName = Name(info, "sceneName", scene.name);
    scene.infoObjectName = Name(info, "objectName", {});
    scene.camera = ReadCamera(entry.at("camera"), root->second);
    return scene;
}

} // namespace Orvane
