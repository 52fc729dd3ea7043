/// An ".engine3d" file, read, decoded and checked, so that nothing in it can fail later. docs/bundles.md describes
/// the format. Any thread.
#pragma once

#include "engine/base/quaternion.h"
#include "engine/graphics/texture.h"
#include "engine/physics/mesh_collider.h"
#include "engine/resources/mesh_data.h"
#include "loading/bundles/scene_block.h"

#include <map>
#include <variant>

namespace Orvane {

struct BundleContents {
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    struct Picture {
        Engine::TextureData data;
        Engine::TextureOptions options;
    };

    struct Material {
        std::string shader;
        /// By shader property.
        ByName<std::string> textures;
        ByName<Engine::Vector4> values;
    };

    /// The only components that a bundle can ask for. A path names an object below the bundle object that holds
    /// the component ("Rover/Hub" or, empty, that object itself); the reader checks that it is there.
    struct MeshRenderer {
        std::string mesh;
        std::vector<std::string> materials;
        /// An index into `lightmaps`, or -1.
        int lightmap = -1;
        Engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};
        /// Coarser meshes, nearest first: each drawn where the camera is farther than its distance from the bounds.
        std::vector<std::pair<float, std::string>> far;
    };
    struct SphereCollider {
        Engine::Vector3 center;
        float radius = 0;
    };
    struct BoxCollider {
        Engine::Vector3 center, size;
    };
    struct Light {
        bool point = false;
        Engine::Color color;
        float intensity = 1;
    };
    struct MeshCollider {
        std::string mesh;
    };
    struct GenerateCubemap {
        int cubemapSize = 512;
        /// None renders from the object itself.
        std::optional<std::string> mirrorPoint;
        std::uint32_t cullingMask = 1;
    };
    struct RotateObject {
        float speed = 1;
        Engine::Vector3 axis{0, 0, 1};
    };
    struct Wheel {
        std::string body;
        Engine::Vector3 rotateAround{0, 1, 0};
    };
    struct StaticWheelTracks {
        /// An object with a MeshCollider.
        std::string collider;
        std::string wheel;
        int maxMarks = 512;
        float width = 0.3f;
        std::optional<std::string> material;
    };
    struct ShaderBugFix {};
    struct ITouch {};
    struct CamControl {
        float horizontalSpeed = 10, verticalSpeed = -10;
        bool play = false, playReverse = false;
        /// The object that the tiled surface is made on.
        std::string surface;
        std::optional<std::string> interior;
    };
    struct DrivePath {
        std::vector<Engine::Vector3> points;
        float speed = 1, start = 0, sway = 0;
    };
    /// The sunlit shadow of a craft that moves: the paths of the craft and of the ground's object, the name of the
    /// Sun's object (in the bundle, or else in the scene), and the meshes of the craft's triangles and the ground's.
    struct CraftShadow {
        std::string craft, ground, sun;
        std::string casterMesh, groundMesh, material;
        float base = 0;
        float blur = 1;
        float spread = 0;
        /// The mask's side in texels.
        int side = 256;
    };
    /// The Earth's shadow on a craft in orbit, on the Sun's object: the craft's height in kilometres, the materials
    /// lit by the sunlit Earth below, the air's over the limb, with how bright it stays at night, and the Earth's own.
    struct EarthShadow {
        float height = 500;
        std::vector<std::string> earthLit;
        std::optional<std::string> air, ground;
        float nightGlow = 0.1f;
    };
    using Component =
        std::variant<MeshRenderer, SphereCollider, BoxCollider, Light, MeshCollider, GenerateCubemap, RotateObject,
                     Wheel, StaticWheelTracks, ShaderBugFix, DrivePath, ITouch, CamControl, CraftShadow, EarthShadow>;

    struct Object {
        std::string name;
        bool active = true;
        Engine::Vector3 position, eulerAngles, scale;
        std::vector<Component> components;
        std::vector<Object> children;
    };

    ByName<Picture> textures;
    ByName<Engine::MeshData> meshes;
    /// The triangles of the meshes that mesh colliders name, sorted for them.
    ByName<Engine::CollisionMeshPtr> collisionMeshes;
    ByName<Material> materials;
    ByName<Object> objects;
    /// Only a spacecraft scene's bundle has one.
    std::optional<SceneBlock> scene;
    /// Textures of the bundle, in light-map slot order.
    std::vector<std::string> lightmaps;

    /// Throws for a file that is missing, damaged or too large.
    static BundleContents Read(const std::filesystem::path& file);
};

} // namespace Orvane
