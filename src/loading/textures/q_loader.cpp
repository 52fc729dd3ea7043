/*
 * Runs texture requests through a back end in order, one at a time, with both steps reported back
 * to the main thread. Load queues an item, the data report makes the texture, and the texture
 * report calls the handler and starts the next item. _currentLoadItem is set from the start of a
 * read to its last report and keeps a second read from starting.
 */
#include "loading/textures/q_loader.h"

#include "core/lifecycle/dispatcher.h"

namespace Orvane {
namespace {

/// For a back end's report, which may come from any thread. Those of a synchronous load need no answer.
IQLoaderImpl::Callback OnMainThread(std::function<void()> step) {
    return [step = std::move(step)](bool sync) {
        if (!sync)
            Dispatcher::Add(step);
    };
}

} // namespace

QLoader::QLoader(std::unique_ptr<IQLoaderImpl> impl) : _impl(std::move(impl)) {
    _impl->RegisterOnDataQLoadedCallback(OnMainThread(Engine::Bind(*this, [this] { OnDataLoadedPrivate(); })));
    _impl->RegisterOnTextureQLoadedCallback(OnMainThread(Engine::Bind(*this, [this] { OnTextureLoadedPrivate(); })));
}

void QLoader::Load(const TextureLoadItem& item, OnTextureLoadedDelegate handler) {
    if (_requests.try_emplace(item, std::move(handler)).second)
        _queue.push_back(item);
    StartLoadingFirstItem();
}

void QLoader::Unload(const TextureLoadItem& item) {
    _requests.erase(item);
    std::erase(_queue, item);
}

Engine::TexturePtr QLoader::LoadTextureSynch(const TextureLoadItem& item, bool mipmap) {
    // Both reports of this load come with sync set and are ignored, so a queued load in progress
    // keeps its state.
    _impl->LoadTextureDataSynch(item);
    return _impl->LoadTexture(mipmap, true);
}

void QLoader::StartLoadingFirstItem() {
    if (_currentLoadItem || _queue.empty())
        return;
    _currentLoadItem = _queue.front();
    _impl->LoadTextureData(*_currentLoadItem);
}

void QLoader::OnDataLoadedPrivate() {
    // The request is gone if Unload came during the read; the data is then dropped and the queue
    // moves on.
    if (_requests.contains(*_currentLoadItem)) {
        // LoadTexture reports before it returns, so the step that takes _texture must run later,
        // from the Dispatcher, and not inside this call.
        _texture = _impl->LoadTexture(true, false);
        return;
    }
    _impl->Reset();
    _currentLoadItem.reset();
    StartLoadingFirstItem();
}

void QLoader::OnTextureLoadedPrivate() {
    const TextureLoadItem item = *std::exchange(_currentLoadItem, std::nullopt);
    const Engine::TexturePtr texture = std::exchange(_texture, nullptr);
    const OnTextureLoadedDelegate handler = _requests[item];
    // The item is still at the front of the queue and would be loaded again if it were not removed
    // before the next start. The handler runs last, when it may ask for the same item again.
    Unload(item);
    StartLoadingFirstItem();
    if (handler)
        handler(item, texture);
}

} // namespace Orvane
