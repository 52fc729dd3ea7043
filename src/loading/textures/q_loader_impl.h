/// The back ends of QLoader. A load has two steps, reading the data and making the texture, and each is reported once,
/// also when it fails.
#pragma once

#include "engine/graphics/assets.h"
#include "engine/graphics/texture_data.h"
#include "loading/queues/background_work_queue.h"
#include "loading/textures/texture_load_item.h"

namespace Orvane {

class IQLoaderImpl {
public:
    /// Called on any thread. `sync` tells which kind of load it was.
    using Callback = std::function<void(bool sync)>;

    virtual ~IQLoaderImpl() = default;

    virtual bool FileExists(const std::string& path) const = 0;
    /// One at a time.
    virtual void LoadTextureData(const TextureLoadItem& item) = 0;
    virtual void LoadTextureDataSynch(const TextureLoadItem& item) = 0;
    /// From the data last read by that kind of load; null when there is none.
    virtual Engine::TexturePtr LoadTexture(bool mipmap, bool sync) = 0;
    void FreeTexture(Engine::TexturePtr& texture) const { texture.reset(); }
    /// Drops data that was read in the background and will not be used.
    virtual void Reset() = 0;

    void RegisterOnDataQLoadedCallback(Callback callback) { _onDataLoaded = std::move(callback); }
    void RegisterOnTextureQLoadedCallback(Callback callback) { _onTextureLoaded = std::move(callback); }

protected:
    Callback _onDataLoaded, _onTextureLoaded;
};

namespace NativeLoader {

/// Reads DDS and PVR files on a worker.
class QLoaderImpl final : public IQLoaderImpl {
public:
    bool FileExists(const std::string& path) const override;
    void LoadTextureData(const TextureLoadItem& item) override;
    void LoadTextureDataSynch(const TextureLoadItem& item) override;
    Engine::TexturePtr LoadTexture(bool mipmap, bool sync) override;
    void Reset() override { _data = {}; }

private:
    /// The first is the worker's until it has reported.
    Engine::TextureData _data, _syncData;
    BackgroundWorkQueue _worker;
};

} // namespace NativeLoader

namespace NullImpl {

/// Reports at once, and has no textures.
class QLoaderImpl final : public IQLoaderImpl {
public:
    bool FileExists(const std::string&) const override { return true; }
    void LoadTextureData(const TextureLoadItem&) override { _onDataLoaded(false); }
    void LoadTextureDataSynch(const TextureLoadItem&) override { _onDataLoaded(true); }
    Engine::TexturePtr LoadTexture(bool, bool sync) override {
        _onTextureLoaded(sync);
        return nullptr;
    }
    void Reset() override {}
};

} // namespace NullImpl
} // namespace Orvane
