/*
 * Serves an asset by name from a registry that holds one shared instance per name for as long as
 * somebody counts on it. Decoding yields plain data and leaves the registry alone, so
 * LoadCoroutine can do it in the background while Load does it on the spot. Both then go through
 * TakeReference, which creates the asset if need be and adds one to its count.
 */
#include "loading/bundles/engine_resources_loader.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "loading/bundles/identified_ref_counting.h"
#include "loading/queues/run_in_background.h"

using namespace Engine;

namespace Orvane::EngineResourcesLoader {
namespace {

struct Registry : IdentifiedRefCounting<std::string, Asset> {};

Registry& TheRegistry() {
    return Application::Service<Registry>();
}

struct Decoded {
    std::optional<MeshData> mesh;
    TextureData picture;
};

bool IsLoaded(const std::string& name) {
    return KindOf(TheRegistry().GetCachedObj(name)) != AssetKind::None;
}

/// Any thread.
Decoded Decode(const std::string& name) {
    if (const auto file = Resources::LoadBytes(name, {".mesh"}))
        return {.mesh = MeshData::Decode(*file)};
    if (const auto image = Image::Decode(Resources::LoadBytes(name, {".png", ".jpg"}).value_or(Bytes())))
        return {.picture = TextureData::From(*image)};
    return {};
}

Asset Create(const std::string& name, Decoded decoded) {
    // A template goes before a mesh or picture of the same name; whatever was decoded is then
    // dropped.
    if (Scene::HasTemplate(name))
        return std::make_shared<ObjectTemplate>(
            ObjectTemplate{[name](SceneObject* parent) -> SceneObject& { return *Scene::Instantiate(name, parent); }});
    if (decoded.mesh)
        return Mesh::Create(std::move(*decoded.mesh));
    return ToAsset(Texture::Create(std::move(decoded.picture), {.mipmaps = true}));
}

Asset TakeReference(const std::string& name, Decoded decoded, std::string_view operation) {
    auto& registry = TheRegistry();
    // Looks again, because another load of the name may have finished during the decoding. Of two
    // overlapping loads the first creates the asset; the second drops its own data, shares that
    // asset and brings the count to 2.
    Asset asset = IsLoaded(name) ? registry.GetCachedObj(name) : Create(name, std::move(decoded));
    if (KindOf(asset) == AssetKind::None)
        Log::Error("EngineResourcesLoader.{}: Engine resource is not loaded for {}", operation, name);
    else
        registry.IncrementRefCount(name, asset);
    return asset;
}

Routine LoadCoroutine(std::string name, std::function<void(Asset)> complete) {
    Decoded decoded;
    // The captured references outlast the wait, since `name` and `decoded` live in the coroutine's
    // frame.
    const auto decode = [&](const std::stop_token&) { decoded = Decode(name); };
    if (!IsLoaded(name))
        co_await RunInBackground(decode);
    const Asset asset = TakeReference(name, std::move(decoded), "LoadCoroutine");
    // Also called after a failure, with an empty asset that was not counted.
    if (complete)
        complete(asset);
}

} // namespace

void LoadAsync(const std::string& name, std::function<void(Asset)> complete) {
    Dispatcher::Add(LoadCoroutine(name, std::move(complete)));
}

Asset Load(const std::string& name) {
    return TakeReference(name, IsLoaded(name) ? Decoded() : Decode(name), "Load");
}

void Unload(const Asset& asset) {
    TheRegistry().DecrementRefCount(asset);
}

void MakeEngineResourcesLoaderParts() {
    Engine::Application::Make<Registry>();
}

} // namespace Orvane::EngineResourcesLoader
