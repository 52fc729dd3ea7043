/// The "scene" block of an ".engine3d" file: what a spacecraft scene sets up around its objects. docs/bundles.md
/// describes it. Any thread.
#pragma once

#include "engine/base/color.h"
#include "engine/base/vector.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

struct BundleContents;

struct SceneBlock {
    enum class FogMode { Linear, Exponential, ExponentialSquared };

    /// The light and air of the scene, in place of the solar system's while it is open.
    struct RenderSettings {
        bool fog = false;
        FogMode fogMode = FogMode::ExponentialSquared;
        Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
        float fogDensity = 0.01f, fogStartDistance = 0, fogEndDistance = 300;
        Engine::Color ambientLight{0.2f, 0.2f, 0.2f, 1};
        float haloStrength = 0.5f, flareStrength = 1;
        /// A material of the bundle; none for no sky box.
        std::string skybox;
    };

    /// The orbiting camera, or with `ground` the camera that walks on the ground looking at its target.
    struct CameraSetup {
        /// A path below the scene's object: what the camera looks at.
        std::string target;
        Engine::Vector3 startDir{0, 0, 1}, startUp{1, 0, 0};
        float startDistance = 2, minDistance = 1, maxDistance = 1000;
        float zoomCoeficient = 1;
        bool rotateWithObject = false, landedObject = false;
        /// A path below the scene's object, for a camera that walks on that ground; empty for one that orbits.
        std::string ground;
        /// Of the camera's capsule over the ground, and its radius.
        float eyeHeight = 1.7f, radius = 0.4f;
        /// Degrees of yaw and pitch of the ground camera at start.
        float yaw = 0, pitch = 10;
        float fieldOfView = 50, nearClipPlane = 0.1f, farClipPlane = 10000;
        /// Behind everything, where no sky box is.
        Engine::Color background = Engine::Color::Black();
        /// Points of the target's craft, from the target in the scene's axes, whose hull is the craft's: what the
        /// camera keeps whole in its view. Empty for a camera that keeps no such frame.
        std::vector<Engine::Vector3> extent;
    };

    /// The object that the bundle holds under the scene's own name.
    std::string name;
    RenderSettings render;
    bool drawStars = false;
    /// The subject of the info panel.
    std::string infoSceneName, infoObjectName;
    CameraSetup camera;
};

/// Throws for a value out of its range, or a reference to something the bundle does not hold.
SceneBlock ReadSceneBlock(const nlohmann::json& entry, const BundleContents& contents);

} // namespace Orvane
