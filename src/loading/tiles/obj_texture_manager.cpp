/*
 * Works through a queue of requests with one read under way at a time; each arrival starts the
 * next. Requests hold plain pointers to tiles, so they must be gone before a tile is reused. An
 * arrival is matched by its path and not by its position, since the queue may change during a
 * read.
 */
#include "loading/tiles/obj_texture_manager.h"

#include "loading/tiles/obj6_layer.h"
#include "loading/tiles/obj_tile.h"

#include <algorithm>

namespace Orvane {

void ObjTextureManager::Load(ObjTile& receiver, int texType) {
    std::string path = receiver.GetTexturePath(texType);
    if (std::ranges::find(_queue, path, &ObjTextureRequest::path) != _queue.end())
        return;
    const int rider = receiver.Layer().RiderOf(texType);
    _queue.push_back(
        {std::move(path), rider < 0 ? std::string() : receiver.Layer().TexTypes()[rider], &receiver, texType});
    NextRequest();
}

void ObjTextureManager::Skip(const ObjTile& receiver, int texType) {
    std::erase_if(_queue,
                  [&](const ObjTextureRequest& each) { return each.owner == &receiver && each.texType == texType; });
}

void ObjTextureManager::NextRequest() {
    if (_reading)
        return;
    // Requests for levels that the loader rules out are dropped without an answer, and their tiles
    // keep showing what they inherited.
    while (!_queue.empty() && !_imageLoader.MayHaveLevel(_queue.front().owner->Place().level))
        _queue.pop_front();
    if (_queue.empty())
        return;
    _reading = true;
    const ObjTextureRequest& next = _queue.front();
    // The callback gets its own copy of the path, because the request may be withdrawn during the
    // read.
    _imageLoader.Load(next.path, next.alphaType, std::bind_front(&ObjTextureManager::OnTextureLoaded, this, next.path));
}

void ObjTextureManager::OnTextureLoaded(const std::string& path, Engine::TexturePtr texture) {
    if (const auto request = std::ranges::find(_queue, path, &ObjTextureRequest::path); request != _queue.end()) {
        if (texture)
            request->owner->SetOwnTexture(std::move(texture), request->texType);
        // A null texture removes the request too, so one failed image does not hold up those
        // behind it.
        _queue.erase(request);
    }
    _reading = false;
    NextRequest();
}

} // namespace Orvane
