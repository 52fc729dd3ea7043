/// Loads texture files one at a time, as RawLoader does, but through a back end that can be exchanged. Main thread
/// only.
#pragma once

#include "loading/textures/q_loader_impl.h"
#include "loading/textures/raw_loader.h"

#include <map>

namespace Orvane {

class QLoader : public Engine::Tracked {
public:
    using OnTextureLoadedDelegate = RawLoader::OnRawTextureLoadedDelegate;

    explicit QLoader(std::unique_ptr<IQLoaderImpl> impl = std::make_unique<NativeLoader::QLoaderImpl>());

    /// With mipmaps; a failure delivers null. An item that is already queued keeps its first handler.
    void Load(const TextureLoadItem& item, OnTextureLoadedDelegate handler);
    void Unload(const TextureLoadItem& item);
    Engine::TexturePtr LoadTextureSynch(const TextureLoadItem& item, bool mipmap);
    void FreeTextureMemory(Engine::TexturePtr& texture) { _impl->FreeTexture(texture); }
    bool FileExists(const std::string& path) const { return _impl->FileExists(path); }

private:
    void StartLoadingFirstItem();
    void OnDataLoadedPrivate();
    void OnTextureLoadedPrivate();

    std::unique_ptr<IQLoaderImpl> _impl;
    std::deque<TextureLoadItem> _queue;
    std::map<TextureLoadItem, OnTextureLoadedDelegate> _requests;
    std::optional<TextureLoadItem> _currentLoadItem;
    Engine::TexturePtr _texture;
};

} // namespace Orvane
