/*
 * Reads texture data through RawLoader, in the background or in the caller's thread, and makes
 * textures from it. The two kinds of load keep separate data, so a synchronous one can run while
 * the worker is reading.
 */
#include "loading/textures/q_loader_impl.h"

#include "core/utils/file_utils.h"
#include "loading/textures/raw_loader.h"

namespace Orvane::NativeLoader {

bool QLoaderImpl::FileExists(const std::string& path) const {
    return Utils::IsFileExists(path);
}

void QLoaderImpl::LoadTextureData(const TextureLoadItem& item) {
    _worker.EnqueueWork([this, item] {
        _data = RawLoader::Read(item, true);
        // The report must follow the write to _data, as it is what lets the main thread take the
        // data.
        _onDataLoaded(false);
    });
}

void QLoaderImpl::LoadTextureDataSynch(const TextureLoadItem& item) {
    _syncData = RawLoader::Read(item, false);
    _onDataLoaded(true);
}

Engine::TexturePtr QLoaderImpl::LoadTexture(bool mipmap, bool sync) {
    Engine::TexturePtr texture =
        Engine::Texture::Create(std::exchange(sync ? _syncData : _data, {}), {.mipmaps = mipmap});
    _onTextureLoaded(sync);
    return texture;
}

} // namespace Orvane::NativeLoader
