/// What to load, and from where. Only the name is needed.
#pragma once

#include "engine/base/vector.h"
#include "loading/lod/lod_resource.h"

#include <map>
#include <vector>

namespace Orvane {

/// Plain files hold only textures. The downloadable and local sources lie in the data folder.
enum class ResourceSourceType {
    EngineResource,
    StreamingAssetsFile,
    StreamingAssetsAssetBundle,
    DownloadableFile,
    DownloadableAssetBundle,
    LocalFile,
    LocalAssetBundle,
};

/// For a mesh, a texture or a template.
struct LodResourceLoadParams {
    /// A relative path, such as "Models/Probe".
    std::string name;
    OptionalLod lod;
    /// Without it, the loader's settings say where to look.
    std::optional<ResourceSourceType> sourceType;
    /// A whole path or address, in place of the one made of name and LOD. No other LOD is then tried.
    std::optional<std::string> customFullName;
    /// The extension of a texture file, without the dot.
    std::optional<std::string> textureFormat;
};

/// For one texture of a material. What `texture` leaves empty comes from the material.
struct LodMaterialTextureLoadParams {
    LodResourceLoadParams texture;
    std::optional<Engine::Vector2> textureOffset, textureScale;
};

struct LodMaterialLoadParams {
    using SlotParams = std::map<std::string, LodMaterialTextureLoadParams>;

    /// These three are for its textures: the slot "Night" of "Planets/Earth" is "Planets/Night/Earth".
    std::string name;
    OptionalLod lod;
    std::optional<ResourceSourceType> sourceType;

    /// A new material is made of the shader, unless there is one to fill.
    std::string shaderName;
    Engine::MaterialPtr materialToFill;
    SlotParams materialTextureNameToParams;
    /// The slots, in place of the loader's own list.
    std::optional<std::vector<std::string>> materialTextureNames;
};

} // namespace Orvane
