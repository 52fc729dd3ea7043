/// Loads texture files one at a time: a worker reads and decodes the queued files one after another, the main thread
/// uploads them, as many small ones in a frame as fit its share of the uploading. The textures repeat across, as the
/// map of a globe must. A load that fails is logged and delivers null. Main thread only.
#pragma once

#include "engine/base/handle.h"
#include "engine/graphics/texture.h"
#include "loading/textures/texture_load_item.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

    /// How the textures of a load with mipmaps are made.
    static constexpr Engine::TextureOptions MAP_OPTIONS{.mipmaps = true, .wrap = Engine::TextureWrap::RepeatU};
    /// The bytes that the main thread uploads in a frame before it leaves the rest of what was read for the next
    /// one; a larger texture still goes up alone.
    static constexpr std::size_t UPLOAD_BYTES_PER_FRAME = std::size_t(4) << 20;

private:
    struct Request {
        TextureLoadItem item;
        OnRawTextureLoadedDelegate handler;
    };
    /// What the worker has yet to read, shared with it.
    struct Pending {
        std::mutex mutex;
        /// Told of both a new item and a read one taken.
        std::condition_variable_any added;
        std::deque<TextureLoadItem> items;
        /// Of the textures read that the main thread has yet to take.
        std::size_t readBytes = 0;
    };
    /// Counts a read texture in `readBytes` for as long as a copy is kept: until the main thread has taken it, or the
    /// work that carries it is dropped.
    using ReadMark = std::shared_ptr<const void>;

    static ReadMark Mark(const std::shared_ptr<Pending>& pending, std::size_t bytes);
    void OnRawDataLoaded(const TextureLoadItem& item, Engine::TextureData data, const ReadMark& mark);

    /// In order of arrival. A request stays until it is delivered.
    std::deque<Request> _queue;
    std::shared_ptr<Pending> _pending = std::make_shared<Pending>();
    int _uploadFrame = -1;
    std::size_t _uploadedBytes = 0;
    /// Last, so that it stops before the rest goes.
    std::jthread _worker;
};

} // namespace Orvane
