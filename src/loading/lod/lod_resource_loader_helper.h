/// A loader's settings, and the paths and addresses at which it looks for an asset.
#pragma once

#include "loading/lod/lod_load_params.h"

#include <filesystem>

namespace Orvane {

class LodResourceLoaderHelper {
public:
    using Path = std::filesystem::path;
    using Format = std::optional<std::string>;
    using Source = ResourceSourceType;

    /// Tried in turn when neither the request nor the default below names a source.
    std::vector<Source> MeshSourceTypePriorityList{Source::EngineResource, Source::StreamingAssetsAssetBundle,
                                                   Source::LocalAssetBundle};
    std::vector<Source> TextureSourceTypePriorityList{Source::EngineResource, Source::StreamingAssetsAssetBundle,
                                                      Source::StreamingAssetsFile, Source::LocalAssetBundle,
                                                      Source::LocalFile};
    std::optional<Source> DefaultMeshSourceType, DefaultTextureSourceType;
    /// While it is empty, nothing is requested of the server.
    std::string DefaultServerPrefix;
    std::string DefaultTextureFileFormat = "pvr";
    /// Whether coarser LODs stand in for one that is missing.
    bool ResourceLODLookupEnabled = true;
    std::vector<int> ResourceLookupSortedLODList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<std::string> MaterialTextureNames{"Main",     "Night",        "Clouds",  "Bump",   "CloudsGlossLight",
                                                  "Detail",   "DetailL",      "DetailR", "Shadow", "Flow",
                                                  "Activity", "FlowActivity", "Light"};
    std::optional<Engine::Vector2> DefaultMaterialTextureOffset, DefaultMaterialTextureScale;

    /// Fetches a file, and calls back on the main thread whether that worked or not. The online layer sets it.
    std::function<void(const std::string& url, const Path& path, std::function<void()> done)> Download;

    /// The places to try for a request, in order: every source of a LOD before the next coarser one.
    std::vector<LodResourceLoadParams> Candidates(const LodResourceLoadParams& request, AssetKind type) const;

    /// "Earth" at 3 is "Earth03".
    static std::string CombineNameWithLOD(const std::string& name, OptionalLod lod);
    /// Drops the extension.
    static std::string InsertItemBeforeLast(const Path& path, const std::string& itemToInsert);
    /// Meshes lie in a folder "Mesh", templates in "Prefab".
    static std::string InsertResourceTypeBeforeLastIfNeeded(const std::string& path, AssetKind type);
    static std::string GetShaderTextureName(const std::string& materialTextureName);
    /// The width at which a texture file is read: one file serves every LOD.
    static int LODToDesiredSize(int lod);

    static Path GetAssetBundleStreamingAssetsPath(const std::string& name, AssetKind type);
    static Path GetAssetBundleInPersistentDataPath(const std::string& name, AssetKind type);
    Path GetFileStreamingAssetsPath(const std::string& name, const Format& format) const;
    Path GetFileInPersistentDataPath(const std::string& name, const Format& format) const;
    /// Both are empty without a server.
    std::string GetAssetBundleServerUri(const std::string& name, AssetKind type) const;
    std::string GetFileServerUri(const std::string& name, const Format& format) const;

private:
    std::vector<OptionalLod> EnumerateLodsToLookup(const LodResourceLoadParams& request) const;
    std::vector<Source> SourcesToLookup(const LodResourceLoadParams& request, AssetKind type) const;
    Path FileName(const std::string& name, const Format& format) const;
    std::string OnServer(const Path& path) const;
};

} // namespace Orvane
