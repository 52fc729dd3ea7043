/// Loads texture files one at a time: a worker reads and decodes, the main thread uploads. The textures repeat
/// across, as the map of a globe must. A load that fails is logged and delivers null. Main thread only.
#pragma once

#include "engine/base/handle.h"
#include "engine/graphics/texture.h"
#include "loading/textures/texture_load_item.h"

#include <deque>
#include <functional>
#include <thread>

namespace Orvane {

class RawLoader : public Engine::Tracked {
public:
    using OnRawTextureLoadedDelegate = std::function<void(const TextureLoadItem&, Engine::TexturePtr)>;

    /// With mipmaps. An item that is already queued keeps its first handler.
    void Load(const TextureLoadItem& item, OnRawTextureLoadedDelegate handler);
    /// Withdraws a request; its handler is not called.
    void Unload(const TextureLoadItem& item);

    static Engine::TexturePtr LoadTextureSynch(const TextureLoadItem& item, bool mipmap);
    /// The part that any thread may do. A failure is logged, and gives data that is not valid.
    static Engine::TextureData Read(const TextureLoadItem& item, bool mipmaps);

private:
    struct Request {
        TextureLoadItem item;
        OnRawTextureLoadedDelegate handler;
    };

    void StartNext();
    void OnRawDataLoaded(const TextureLoadItem& item, Engine::TextureData data);

    /// In order of arrival. A request stays until it is delivered.
    std::deque<Request> _queue;
    bool _reading = false;
    std::jthread _worker;
};

} // namespace Orvane
