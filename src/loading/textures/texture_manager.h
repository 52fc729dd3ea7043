/// The cache of textures read from texture files. A file is read once however many callers wait for it; the cache
/// then keeps only what its receivers register with AddRef. Names are paths without extension. Main thread only.
#pragma once

#include "loading/textures/raw_loader.h"

#include <filesystem>
#include <map>

namespace Orvane {

/// Where the packaged texture files of this platform lie, and their extension, with its dot.
struct TexturePlatformInfo {
    std::filesystem::path folder;
    std::string extension;
};
TexturePlatformInfo TexturePlatform();

class TextureManager {
public:
    using Callback = std::function<void(Engine::TexturePtr)>;

    static TextureManager& Instance();

    /// Calls back at once with a registered texture, otherwise when the file has been read: with null if that
    /// failed. Bind the callback to its owner.
    void GetTexture(const std::string& name, int desiredSize, Callback callback);
    /// The registered texture or null; starts nothing.
    Engine::TexturePtr GetTextureSimple(const std::string& name, int desiredSize) const;
    /// Neither cached nor counted.
    Engine::TexturePtr LoadTextureSynch(const std::string& name, int desiredSize = TextureLoadItem::DEFAULT_SIZE,
                                        bool mipmap = false) const;

    /// The first texture registered under a key stays, unless it was null.
    void AddRef(const std::string& name, int desiredSize, Engine::TexturePtr texture);
    void RemoveRef(const std::string& name, int desiredSize);
    /// Counts once more on every texture registered now, until ReleaseKept: what a scene that is being left will ask
    /// for again when it comes back. A second call gives up the first set.
    void KeepRegistered();
    void ReleaseKept();
    bool KeepsAny() const { return !_kept.empty(); }

    /// The memory goes with the last pointer, so take the texture off its materials too.
    void FreeTextureMemory(Engine::TexturePtr& texture) const { texture.reset(); }

    /// Takes the whole file name.
    bool FileExists(const std::filesystem::path& path) const;

private:
    struct TextureWithInfo {
        Engine::TexturePtr t;
        int links = 0;
    };

    void OnTextureLoaded(const TextureLoadItem& item, const Engine::TexturePtr& texture);

    std::map<TextureLoadItem, TextureWithInfo> _loadedTextures;
    /// Has a key for as long as it is loading.
    std::map<TextureLoadItem, std::vector<Callback>> _textureCallbacks;
    std::vector<TextureLoadItem> _kept;
    RawLoader _loader;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeTextureManagerParts();

} // namespace Orvane
