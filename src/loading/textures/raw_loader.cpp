/*
 * Reads texture files on one worker thread and turns them into textures on the main thread, spread
 * over frames by a byte budget. Load puts the request in _queue, which is used without a lock, and
 * the item in _pending, which the worker shares under its mutex. The worker posts what it has read
 * through the Dispatcher to OnRawDataLoaded, which postpones it or uploads it and calls the
 * handler. A ReadMark travels with the data and counts its bytes against reading ahead until it is
 * dropped. LoadTextureSynch goes round all of this and reads and uploads in the caller's thread.
 */
#include "loading/textures/raw_loader.h"

#include "core/lifecycle/dispatcher.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "loading/textures/raw_reader.h"

#include <algorithm>
#include <fstream>

namespace Orvane {
namespace {

using Engine::TextureData;

/// Empty when there is no such file.
template <class Reader>
std::optional<TextureData> ReadAs(const std::string& path, int size) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    Reader reader;
    reader.Parse(file);
    return reader.ReadDataLevel(file, size);
}

Engine::TexturePtr Upload(const TextureLoadItem& item, TextureData data, bool mipmaps) {
    if (!data.IsValid())
        return nullptr;
    Engine::TextureOptions options = RawLoader::MAP_OPTIONS;
    options.mipmaps = mipmaps;
    auto texture = Engine::Texture::Create(std::move(data), options);
    if (texture)
        texture->SetName(item.ToString());
    return texture;
}

} // namespace

TextureData RawLoader::Read(const TextureLoadItem& item, bool mipmaps) {
    // The item's path has no extension: the DDS file is tried first, and the PVR file only when
    // the DDS file cannot be opened. A DDS file that fails to parse with an exception ends in the
    // handler below, without a try at the PVR. Either failure is logged and gives empty data.
    const std::string path = Utils::RemoveFileScheme(item.filePath);
    try {
        auto data = ReadAs<DDSImage>(path + ".dds", item.desiredSize);
        if (!data)
            data = ReadAs<PVRImage>(path + ".pvr", item.desiredSize);
        if (data) {
            data->PrepareForUpload(mipmaps);
            return std::move(*data);
        }
        Engine::Log::Error("File not found: {}", item.filePath);
    } catch (const std::exception& error) {
        Engine::Log::Error("Cannot load texture {}: {}", item.ToString(), error.what());
    }
    return {};
}

void RawLoader::Load(const TextureLoadItem& item, OnRawTextureLoadedDelegate handler) {
    // An item that is still waiting keeps its first handler; the second one is dropped.
    if (std::ranges::find(_queue, item, &Request::item) != _queue.end())
        return;
    _queue.push_back({item, std::move(handler)});
    {
        const std::lock_guard lock(_pending->mutex);
        _pending->items.push_back(item);
    }
    _pending->added.notify_one();
    // The first Load that finds a Dispatcher starts the worker, and later ones just wake it.
    // Without a Dispatcher there is no way to hand data back, so the items stay in _pending for a
    // later Load.
    if (_worker.joinable() || !Dispatcher::Instance())
        return;
    // The files are read one at a time, each as soon as the one before it is read, without waiting for the main
    // thread to take it, as long as what it has yet to take is less than it uploads in a frame. Further ahead, the
    // copies of large maps would only wait in memory: a 2048 x 2048 map with its levels is 21 MB.
    auto report = Engine::Bind(*this, [this](const TextureLoadItem& read, TextureData& data, const ReadMark& mark) {
        OnRawDataLoaded(read, std::move(data), mark);
    });
    _worker = std::jthread([pending = _pending, report](const std::stop_token& stop) {
        while (true) {
            TextureLoadItem next;
            {
                std::unique_lock lock(pending->mutex);
                // The limit is tested before a read and not against the size of the next file, so
                // one file may take readBytes past it; the worker then sleeps until enough marks
                // are dropped.
                if (!pending->added.wait(lock, stop, [&] {
                        return !pending->items.empty() && pending->readBytes < UPLOAD_BYTES_PER_FRAME;
                    }))
                    return;
                next = std::move(pending->items.front());
                pending->items.pop_front();
            }
            TextureData data = Read(next, true);
            // The bytes are counted before the data moves into the posted closure, which would
            // leave nothing to count.
            std::size_t bytes = data.bytes.size();
            for (const Engine::Bytes& level : data.mipmaps)
                bytes += level.size();
            Dispatcher::Add([report, next, data = std::move(data), mark = Mark(pending, bytes)]() mutable {
                report(next, data, mark);
            });
        }
    });
}

RawLoader::ReadMark RawLoader::Mark(const std::shared_ptr<Pending>& pending, std::size_t bytes) {
    {
        const std::lock_guard lock(pending->mutex);
        pending->readBytes += bytes;
    }
    // The mark points at nothing and exists for its deleter, which runs when the last copy goes
    // and gives the bytes back. It holds _pending by shared pointer, so it can still do so after
    // the loader is gone. The wake-up is needed because the worker may be asleep with items
    // waiting and only the limit in its way.
    return {nullptr, [pending, bytes](const void*) {
                {
                    const std::lock_guard lock(pending->mutex);
                    pending->readBytes -= bytes;
                }
                pending->added.notify_one();
            }};
}

void RawLoader::Unload(const TextureLoadItem& item) {
    std::erase_if(_queue, [&](const Request& request) { return request.item == item; });
    // An item that the worker has already taken is not stopped here: its data still arrives, and
    // OnRawDataLoaded drops it for want of a request.
    const std::lock_guard lock(_pending->mutex);
    std::erase(_pending->items, item);
}

Engine::TexturePtr RawLoader::LoadTextureSynch(const TextureLoadItem& item, bool mipmap) {
    return Upload(item, Read(item, mipmap), mipmap);
}

void RawLoader::OnRawDataLoaded(const TextureLoadItem& item, TextureData data, const ReadMark& mark) {
    const int frame = Engine::Time::FrameCount();
    // The first map of a frame goes through whatever its size, or one larger than the budget would
    // be postponed for ever. Later maps in the same frame must fit in what is left.
    if (std::exchange(_uploadFrame, frame) != frame) {
        _uploadedBytes = 0;
    } else if (_uploadedBytes + data.bytes.size() > UPLOAD_BYTES_PER_FRAME) {
        auto later = Engine::Bind(*this, [this, item](TextureData& kept, const ReadMark& keptMark) {
            OnRawDataLoaded(item, std::move(kept), keptMark);
        });
        // The mark goes along with the postponed data, so its bytes still hold the worker back
        // while they wait in memory.
        Dispatcher::Add([later, data = std::move(data), mark]() mutable { later(data, mark); });
        return;
    }
    _uploadedBytes += data.bytes.size();

    // The request leaves before its handler runs, so that the handler may ask for the same item again.
    const auto request = std::ranges::find(_queue, item, &Request::item);
    // If an item is unloaded and asked for again during its read, the first data to arrive serves
    // the new request, and the second read finds none and ends here.
    if (request == _queue.end())
        return;
    OnRawTextureLoadedDelegate handler = std::move(request->handler);
    _queue.erase(request);
    if (handler)
        handler(item, Upload(item, std::move(data), true));
}

} // namespace Orvane
