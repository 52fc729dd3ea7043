#include "loading/textures/raw_loader.h"

#include "core/lifecycle/dispatcher.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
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
    auto texture = Engine::Texture::Create(std::move(data), {.mipmaps = mipmaps, .wrap = Engine::TextureWrap::RepeatU});
    if (texture)
        texture->SetName(item.ToString());
    return texture;
}

} // namespace

TextureData RawLoader::Read(const TextureLoadItem& item, bool mipmaps) {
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
    if (std::ranges::find(_queue, item, &Request::item) != _queue.end())
        return;
    _queue.push_back({item, std::move(handler)});
    StartNext();
}

void RawLoader::Unload(const TextureLoadItem& item) {
    std::erase_if(_queue, [&](const Request& request) { return request.item == item; });
}

Engine::TexturePtr RawLoader::LoadTextureSynch(const TextureLoadItem& item, bool mipmap) {
    return Upload(item, Read(item, mipmap), mipmap);
}

void RawLoader::StartNext() {
    if (_reading || _queue.empty() || !Dispatcher::Instance())
        return;
    _reading = true;
    const TextureLoadItem& item = _queue.front().item;
    auto report = Engine::Bind(*this, [this, item](TextureData& data) { OnRawDataLoaded(item, std::move(data)); });
    _worker = std::jthread(
        [item, report]() mutable { Dispatcher::Add([report, data = Read(item, true)]() mutable { report(data); }); });
}

void RawLoader::OnRawDataLoaded(const TextureLoadItem& item, TextureData data) {
    // The request leaves before its handler runs, so that the handler may ask for the same item again.
    OnRawTextureLoadedDelegate handler;
    if (const auto request = std::ranges::find(_queue, item, &Request::item); request != _queue.end()) {
        handler = std::move(request->handler);
        _queue.erase(request);
    }
    _reading = false;
    StartNext();
    if (handler)
        handler(item, Upload(item, std::move(data), true));
}

} // namespace Orvane
