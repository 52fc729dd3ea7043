/// An ".engine3d" file, read, decoded and checked, so that nothing in it can fail later. docs/bundles.md describes
/// the format. Any thread.
#pragma once

#include "engine/base/quaternion.h"
#include "engine/graphics/texture.h"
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

    /// The only components that a bundle can ask for.
    struct MeshRenderer {
        std::string mesh;
        std::vector<std::string> materials;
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
    using Component = std::variant<MeshRenderer, SphereCollider, BoxCollider, Light>;

    struct Object {
        std::string name;
        bool active = true;
        Engine::Vector3 position, eulerAngles, scale;
        std::vector<Component> components;
        std::vector<Object> children;
    };

    ByName<Picture> textures;
    ByName<Engine::MeshData> meshes;
    ByName<Material> materials;
    ByName<Object> objects;
    /// Only a spacecraft scene's bundle has one.
    std::optional<SceneBlock> scene;

    /// Throws for a file that is missing, damaged or too large.
    static BundleContents Read(const std::filesystem::path& file);
};

} // namespace Orvane
