/*
 * Queues asset requests by bundle address, so that one opening answers all who wait for it.
 * LoadAsset starts or joins a queue, CallCompletions empties it when the bundle or a null arrives,
 * and TakeReference counts what is handed out. Two counts are kept in step: callers hold
 * references on assets, and an asset with any holder keeps one reference on its bundle, which
 * UnloadAsset gives back with the last holder.
 */
#include "loading/bundles/asset_bundle_loader.h"

#include "core/lifecycle/dispatcher.h"
#include "core/utils/file_utils.h"
#include "engine/runtime/application.h"
#include "loading/bundles/asset_bundle.h"
#include "loading/bundles/identified_ref_counting.h"

namespace Orvane::AssetBundleLoader {
namespace {

struct Request {
    std::string name;
    AssetKind kind;
    std::function<void(Asset)> complete;
};

struct Registry {
    /// Each asset that is in use holds one reference on its bundle.
    IdentifiedRefCounting<std::string, Asset> assets;
    IdentifiedRefCounting<std::string, AssetBundlePtr> bundles;
    std::map<Asset, AssetBundlePtr> assetToBundle;
    /// By the address of a bundle that is being opened.
    std::map<std::string, std::vector<Request>> completionMap;
};

Registry& TheRegistry() {
    return Engine::Application::Service<Registry>();
}

Asset TakeReference(const std::string& url, const AssetBundlePtr& bundle, const Request& request) {
    Registry& registry = TheRegistry();
    // Assets of different kinds may share a name.
    const std::string assetId = fmt::format("{}:{}:{}", url, request.name, int(request.kind));
    Asset asset = registry.assets.GetCachedObj(assetId);
    if (KindOf(asset) == AssetKind::None && bundle)
        asset = bundle->LoadAsset(request.name, request.kind);
    // The bundle is counted at an asset's first reference alone, to match the single one
    // UnloadAsset gives back. Three loads of one asset leave counts of three and one.
    if (KindOf(asset) != AssetKind::None && registry.assets.IncrementRefCount(assetId, asset) == 1) {
        registry.bundles.IncrementRefCount(url, bundle);
        registry.assetToBundle[asset] = bundle;
    }
    return asset;
}

void CallCompletions(const std::string& url, const AssetBundlePtr& bundle) {
    // Taking the queue out first lets a callback ask for the same bundle again: its request starts
    // a new queue instead of changing the list being walked.
    const auto waiting = TheRegistry().completionMap.extract(url);
    for (const Request& request : waiting.mapped()) {
        Engine::Log::Guarded(fmt::format("AssetBundleLoader.LoadAssetCoroutine: {} Exception", url), [&] {
            const Asset asset = TakeReference(url, bundle, request);
            if (request.complete)
                request.complete(asset);
        });
    }
}

} // namespace

void LoadAsset(const std::string& path, const std::string& name, AssetKind kind, std::function<void(Asset)> complete) {
    const std::string url = Utils::AddAssetBundlePrefix(path);
    std::vector<Request>& waiting = TheRegistry().completionMap[url];
    waiting.push_back({name, kind, std::move(complete)});
    // A longer queue means that an opening or a dispatched answer is already on its way and will
    // serve this request too.
    if (waiting.size() > 1)
        return;
    const AssetBundlePtr open = TheRegistry().bundles.GetCachedObj(url);
    if (open || (!Utils::IsFilePath(path) && !Utils::IsFileExists(path)))
        Dispatcher::Add([url, open] { CallCompletions(url, open); });
    else
        AssetBundle::Open(url, std::bind_front(CallCompletions, url));
}

void UnloadAsset(const Asset& asset) {
    Registry& registry = TheRegistry();
    if (registry.assets.DecrementRefCount(asset) == 0)
        registry.bundles.DecrementRefCount(registry.assetToBundle.extract(asset).mapped());
}

void MakeAssetBundleLoaderParts() {
    Engine::Application::Make<Registry>();
}

} // namespace Orvane::AssetBundleLoader
