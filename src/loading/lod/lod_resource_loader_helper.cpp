#include "loading/lod/lod_resource_loader_helper.h"

#include "core/utils/file_utils.h"
#include "engine/resources/resources.h"

#include <algorithm>
#include <fmt/core.h>

namespace Orvane {

using Path = std::filesystem::path;

std::vector<LodResourceLoadParams> LodResourceLoaderHelper::Candidates(const LodResourceLoadParams& request,
                                                                       AssetKind type) const {
    std::vector<LodResourceLoadParams> candidates;
    for (const OptionalLod lod : EnumerateLodsToLookup(request))
        for (const Source source : SourcesToLookup(request, type))
            candidates.push_back({request.name, lod, source, request.customFullName, request.textureFormat});
    return candidates;
}

std::vector<OptionalLod> LodResourceLoaderHelper::EnumerateLodsToLookup(const LodResourceLoadParams& request) const {
    if (!ResourceLODLookupEnabled || !request.lod || request.customFullName)
        return {request.lod};
    const auto finer = std::ranges::upper_bound(ResourceLookupSortedLODList, *request.lod);
    std::vector<OptionalLod> lods(std::make_reverse_iterator(finer), ResourceLookupSortedLODList.rend());
    lods.emplace_back();
    return lods;
}

std::vector<ResourceSourceType> LodResourceLoaderHelper::SourcesToLookup(const LodResourceLoadParams& request,
                                                                         AssetKind type) const {
    if (request.sourceType)
        return {*request.sourceType};
    if (type == AssetKind::Mesh)
        return DefaultMeshSourceType ? std::vector{*DefaultMeshSourceType} : MeshSourceTypePriorityList;
    if (type == AssetKind::Texture)
        return DefaultTextureSourceType ? std::vector{*DefaultTextureSourceType} : TextureSourceTypePriorityList;
    return {};
}

std::string LodResourceLoaderHelper::CombineNameWithLOD(const std::string& name, OptionalLod lod) {
    return lod ? fmt::format("{}{:0{}}", name, *lod, *lod < 0 ? 3 : 2) : name;
}

std::string LodResourceLoaderHelper::InsertItemBeforeLast(const Path& path, const std::string& itemToInsert) {
    return path.parent_path() / itemToInsert / path.stem();
}

std::string LodResourceLoaderHelper::InsertResourceTypeBeforeLastIfNeeded(const std::string& path, AssetKind type) {
    if (type == AssetKind::Mesh)
        return InsertItemBeforeLast(path, "Mesh");
    return type == AssetKind::GameObject ? InsertItemBeforeLast(path, "Prefab") : path;
}

std::string LodResourceLoaderHelper::GetShaderTextureName(const std::string& materialTextureName) {
    return fmt::format("_{}Tex", materialTextureName);
}

int LodResourceLoaderHelper::LODToDesiredSize(int lod) {
    return 1 << (std::clamp(lod, -7, 23) + 7);
}

Path LodResourceLoaderHelper::GetAssetBundleStreamingAssetsPath(const std::string& name, AssetKind type) {
    return Utils::GetAssetBundlesPath(InsertResourceTypeBeforeLastIfNeeded(name, type));
}

Path LodResourceLoaderHelper::GetAssetBundleInPersistentDataPath(const std::string& name, AssetKind type) {
    return Utils::ChangeExtension(Utils::PersistentDataPath() / InsertResourceTypeBeforeLastIfNeeded(name, type),
                                  "engine3d");
}

Path LodResourceLoaderHelper::GetFileStreamingAssetsPath(const std::string& name, const Format& format) const {
    return Engine::StreamingAssets::Folder() / FileName(name, format);
}

Path LodResourceLoaderHelper::GetFileInPersistentDataPath(const std::string& name, const Format& format) const {
    return Utils::PersistentDataPath() / FileName(name, format);
}

std::string LodResourceLoaderHelper::GetAssetBundleServerUri(const std::string& name, AssetKind type) const {
    return OnServer(Path("AssetBundles") / InsertResourceTypeBeforeLastIfNeeded(name, type));
}

std::string LodResourceLoaderHelper::GetFileServerUri(const std::string& name, const Format& format) const {
    return OnServer(FileName(name, format));
}

Path LodResourceLoaderHelper::FileName(const std::string& name, const Format& format) const {
    return Utils::ChangeExtension(name, format.value_or(DefaultTextureFileFormat));
}

std::string LodResourceLoaderHelper::OnServer(const Path& path) const {
    return DefaultServerPrefix.empty() ? "" : (DefaultServerPrefix / path).native();
}

} // namespace Orvane
