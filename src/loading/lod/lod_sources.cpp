#include "loading/lod/lod_sources.h"

#include "core/lifecycle/dispatcher.h"
#include "core/utils/file_utils.h"
#include "engine/resources/resources.h"
#include "loading/bundles/asset_bundle_loader.h"
#include "loading/bundles/engine_resources_loader.h"
#include "loading/textures/texture_manager.h"

namespace Orvane::LodSources {
namespace {

using Helper = LodResourceLoaderHelper;
using Path = std::filesystem::path;
using Source = ResourceSourceType;

/// Copied into every callback that it waits for.
struct Attempt {
    LodResourceLoadParams request;
    AssetKind type;
    LoadWork<AnyLodResource> work = CreateLoadWork<AnyLodResource>();

    std::string NameWithLod() const { return Helper::CombineNameWithLOD(request.name, request.lod); }

    /// An asset of another kind is given back at once, and so is one that nobody waits for any more.
    void Deliver(const Asset& asset, void (*unload)(const Asset&)) const {
        const AnyLodResource resource(asset, request.name, request.lod, [asset, unload] { unload(asset); });
        work->Complete(KindOf(asset) == type ? resource : AnyLodResource());
    }

    void LoadEngineResource() const {
        EngineResourcesLoader::LoadAsync(
            request.customFullName.value_or(NameWithLod()),
            [self = *this](const Asset& asset) { self.Deliver(asset, EngineResourcesLoader::Unload); });
    }

    /// A bundle is named after the asset that it is for.
    void LoadBundle(const Path& file) const {
        AssetBundleLoader::LoadAsset(file, file.stem(), type, [self = *this](const Asset& asset) {
            self.Deliver(asset, AssetBundleLoader::UnloadAsset);
        });
    }

    void LoadTextureFile(const Path& file) const {
        const std::string stem = Path(file).replace_extension();
        const std::string key = request.sourceType == Source::StreamingAssetsFile ? stem : Utils::AddFileScheme(stem);
        const int size = Helper::LODToDesiredSize(*request.lod);
        TextureManager::Instance().GetTexture(key, size, [self = *this, key, size](const Engine::TexturePtr& texture) {
            AnyLodResource resource;
            if (texture) {
                TextureManager::Instance().AddRef(key, size, texture);
                resource = {texture, self.request.name, self.request.lod,
                            [key, size] { TextureManager::Instance().RemoveRef(key, size); }};
            }
            // The cache may have answered at once.
            Dispatcher::Add([work = self.work, resource] { work->Complete(resource); });
        });
    }

    void LoadIfPresent(const Path& file, void (Attempt::*load)(const Path&) const) const {
        if (Utils::IsFileExists(file))
            (this->*load)(file);
        else
            work->Complete();
    }

    void DownloadAndLoad(const Helper& helper, const std::string& url, const Path& file,
                         void (Attempt::*load)(const Path&) const) const {
        if (Utils::IsFileExists(file) || url.empty() || !helper.Download) {
            LoadIfPresent(file, load);
            return;
        }
        helper.Download(url, file, [self = *this, file, load] {
            if (!self.work->IsCanceled())
                self.LoadIfPresent(file, load);
        });
    }

    Path LocalBundlePath() const {
        if (!request.customFullName)
            return Helper::GetAssetBundleInPersistentDataPath(NameWithLod(), type);
        return Helper::CombineNameWithLOD(Path(*request.customFullName).replace_extension(), request.lod) + ".engine3d";
    }

    void Start(const Helper& helper) const {
        const auto& [name, lod, source, custom, format] = request;
        switch (*source) {
        case Source::EngineResource: LoadEngineResource(); break;
        case Source::StreamingAssetsAssetBundle:
            LoadBundle(custom.value_or(Helper::GetAssetBundleStreamingAssetsPath(NameWithLod(), type)));
            break;
        case Source::DownloadableAssetBundle:
            DownloadAndLoad(helper, custom.value_or(helper.GetAssetBundleServerUri(NameWithLod(), type)),
                            Helper::GetAssetBundleInPersistentDataPath(NameWithLod(), type), &Attempt::LoadBundle);
            break;
        case Source::LocalAssetBundle: LoadIfPresent(LocalBundlePath(), &Attempt::LoadBundle); break;
        case Source::StreamingAssetsFile:
            LoadIfPresent(custom ? Engine::StreamingAssets::Folder() / *custom
                                 : helper.GetFileStreamingAssetsPath(name, format),
                          &Attempt::LoadTextureFile);
            break;
        case Source::DownloadableFile:
            DownloadAndLoad(helper, custom.value_or(helper.GetFileServerUri(name, format)),
                            helper.GetFileInPersistentDataPath(name, format), &Attempt::LoadTextureFile);
            break;
        case Source::LocalFile:
            LoadIfPresent(custom.value_or(helper.GetFileInPersistentDataPath(name, format)), &Attempt::LoadTextureFile);
            break;
        }
    }
};

bool IsPlainFile(Source source) {
    return source == Source::StreamingAssetsFile || source == Source::DownloadableFile || source == Source::LocalFile;
}

} // namespace

LoadWork<AnyLodResource> Load(const Helper& helper, const LodResourceLoadParams& request, AssetKind type) {
    const bool fitsSource = !IsPlainFile(*request.sourceType) || (type == AssetKind::Texture && request.lod);
    // The name says where a download is written.
    const bool staysInside = Engine::Files::Inside(Utils::PersistentDataPath(), request.name).has_value();
    if (!fitsSource || !staysInside)
        return CompletedLoadWork<AnyLodResource>();
    const Attempt attempt{request, type};
    attempt.Start(helper);
    return attempt.work;
}

} // namespace Orvane::LodSources
