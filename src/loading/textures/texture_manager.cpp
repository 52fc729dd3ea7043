/*
 * Shares loaded textures between callers by name and size, in two separate maps: one of callbacks
 * waiting for a load, one of registered textures with a count of their users. A finished load goes
 * only to the waiting callbacks; it enters the cache when a receiver calls AddRef, and leaves it
 * when RemoveRef has brought the count to zero.
 */
#include "loading/textures/texture_manager.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"

namespace Orvane {

TexturePlatformInfo TexturePlatform() {
    return {Engine::Host::Current().folders.packaged / "streaming" / "DDSTextures", ".dds"};
}

TextureManager& TextureManager::Instance() {
    return Engine::Application::Service<TextureManager>();
}

void TextureManager::GetTexture(const std::string& name, int desiredSize, Callback callback) {
    if (Engine::TexturePtr cached = GetTextureSimple(name, desiredSize)) {
        if (callback)
            callback(std::move(cached));
        return;
    }
    const TextureLoadItem item{name, desiredSize};
    // The key is made even without a callback, and later callers for the same item join its list.
    // The same name at 1024 and at 2048 has two keys.
    std::vector<Callback>& waiting = _textureCallbacks[item];
    if (callback)
        waiting.push_back(std::move(callback));
    _loader.Load(item, std::bind_front(&TextureManager::OnTextureLoaded, this));
}

Engine::TexturePtr TextureManager::GetTextureSimple(const std::string& name, int desiredSize) const {
    const auto found = _loadedTextures.find({name, desiredSize});
    return found == _loadedTextures.end() ? nullptr : found->second.t;
}

Engine::TexturePtr TextureManager::LoadTextureSynch(const std::string& name, int desiredSize, bool mipmap) const {
    return RawLoader::LoadTextureSynch({name, desiredSize}, mipmap);
}

void TextureManager::AddRef(const std::string& name, int desiredSize, Engine::TexturePtr texture) {
    TextureWithInfo& entry = _loadedTextures[{name, desiredSize}];
    if (!entry.t && entry.links > 0)
        Engine::Log::Info("WTF???? NULL {} {} ", name, desiredSize);
    if (!entry.t)
        entry.t = std::move(texture);
    else if (entry.t != texture)
        Engine::Log::Info("WTF???? {} {} already present and not equal", name, desiredSize);
    // Counts even when another texture was already there and the given one was not taken, so each
    // AddRef needs its own RemoveRef.
    ++entry.links;
}

void TextureManager::RemoveRef(const std::string& name, int desiredSize) {
    const auto found = _loadedTextures.find({name, desiredSize});
    if (found != _loadedTextures.end() && --found->second.links < 1)
        _loadedTextures.erase(found);
}

void TextureManager::KeepRegistered() {
    // Must come before the loop: a texture held only by the earlier set is dropped here and so is
    // not counted again.
    ReleaseKept();
    for (auto& [item, entry] : _loadedTextures) {
        ++entry.links;
        _kept.push_back(item);
    }
}

void TextureManager::ReleaseKept() {
    // The list is emptied before the counts go down, so a second call releases nothing twice.
    for (const TextureLoadItem& item : std::exchange(_kept, {}))
        RemoveRef(item.filePath, item.desiredSize);
}

bool TextureManager::FileExists(const std::filesystem::path& path) const {
    return Utils::IsFileExists(path);
}

void TextureManager::OnTextureLoaded(const TextureLoadItem& item, const Engine::TexturePtr& texture) {
    // The list is taken out of the map before the callbacks run, so one that calls GetTexture for
    // the same item cannot change the list being walked.
    if (const auto waiting = _textureCallbacks.extract(item))
        for (const Callback& callback : waiting.mapped())
            Engine::Log::Guarded("Delivering a texture", [&] { callback(texture); });
}

void MakeTextureManagerParts() {
    Engine::Application::Make<TextureManager>();
}

} // namespace Orvane
