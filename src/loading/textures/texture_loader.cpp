/*
 * Makes textures of encoded pictures by three routes: a coroutine for files and web addresses, an
 * asset bundle, and packaged resources read at once. The coroutine polls a web request frame by
 * frame, hands file reading and decoding to the background, and creates the texture only after
 * that. On the way a failure is just empty data; it becomes a null texture at the end.
 */
#include "loading/textures/texture_loader.h"

#include "core/lifecycle/dispatcher.h"
#include "core/utils/file_utils.h"
#include "engine/net/web_request.h"
#include "engine/resources/resources.h"
#include "loading/bundles/asset_bundle.h"
#include "loading/queues/run_in_background.h"

namespace Orvane::TextureLoader {
namespace {

// The arguments are taken by value because they must live on in the coroutine's frame after the
// caller has returned.
Engine::Routine Load(std::string path, CompleteDelegate complete) {
    const bool isLocal = Utils::IsFilePath(path);
    Engine::Bytes file;
    if (!isLocal) {
        Engine::WebRequestOptions options{.url = path};
        const Engine::WebRequest request(std::move(options));
        while (!request.IsDone())
            co_await Engine::NextFrame();
        if (const Engine::WebResponse& response = request.Response(); !response.IsError())
            file.assign(response.body.begin(), response.body.end());
    }

    Engine::TextureData data;
    const auto decode = [&](const std::stop_token&) {
        if (isLocal)
            file = Utils::LoadBinaryFromStreamingAssets(path).value_or(Engine::Bytes());
        if (const auto image = Engine::Image::Decode(file))
            data = Engine::TextureData::From(*image);
    };
    co_await RunInBackground(decode);
    complete(data.IsValid() ? Engine::Texture::Create(std::move(data)) : nullptr);
}

} // namespace

void LoadTextureDirect(std::string path, CompleteDelegate complete) {
    Dispatcher::Add(Load(std::move(path), std::move(complete)));
}

void LoadTexture(const std::string& path, CompleteDelegate complete) {
    // No answer from the check counts as present; the load itself then finds out.
    if (Utils::IsFileExists(path, [&] { complete(nullptr); }).value_or(true))
        LoadTextureDirect(Utils::AddAssetBundlePrefix(path), std::move(complete));
}

void LoadTextureFromBundle(const std::string& path, std::string name,
                           std::function<void(Engine::TexturePtr, AssetBundlePtr)> complete) {
    LoadManager::LoadAsset(
        path, [name = std::move(name), complete = std::move(complete)](const AssetBundlePtr& bundle) {
            complete(bundle ? AssetAs<Engine::Texture>(bundle->LoadAsset(name, AssetKind::Texture)) : nullptr, bundle);
        });
}

Engine::TexturePtr LoadMipMapedTexture(const std::string& pathPrefix) {
    std::vector<Engine::Image> levels;
    // The number of levels names the next file, so one that cannot be decoded must still add an
    // empty image, or the same file would be read forever. Inserting at the front puts the largest
    // first: files 0, 1, 2 end up as 2, 1, 0.
    while (const auto file = Engine::Resources::LoadBytes(pathPrefix + std::to_string(levels.size()), {".png", ".jpg"}))
        levels.insert(levels.begin(), Engine::Image::Decode(*file).value_or(Engine::Image()));
    if (levels.empty())
        return nullptr;
    Engine::TexturePtr texture =
        Engine::Texture::Create(levels[0], {.mipmaps = true, .filter = Engine::TextureFilter::Trilinear});
    for (int level = 1; texture && level < std::ssize(levels); ++level)
        texture->SetMipLevel(level, levels[level]);
    return texture;
}

} // namespace Orvane::TextureLoader
