/// Fetches the images of a layer's tiles, one at a time and in the order asked. So a layer uploads at most one small
/// texture in a frame.
#pragma once

#include "loading/tiles/hd_image_loader.h"

namespace Orvane {

class ObjTile;

class ObjTextureManager {
public:
    void Load(ObjTile& receiver, int texType);
    /// A tile must withdraw its requests before it is cleaned. An image that is being read is dropped on arrival,
    /// unless a tile at the same place has asked for it by then.
    void Skip(const ObjTile& receiver, int texType);
    void Stop() { _queue.clear(); }
    bool IsLoading() const { return _reading; }

private:
    struct ObjTextureRequest {
        std::string path;
        /// The type that rides in this one's alpha; empty for none.
        std::string alphaType;
        ObjTile* owner = nullptr;
        int texType = 0;
    };

    void NextRequest();
    void OnTextureLoaded(const std::string& path, Engine::TexturePtr texture);

    /// A request stays until its image arrives.
    std::deque<ObjTextureRequest> _queue;
    bool _reading = false;
    HDImageLoader _imageLoader;
};

} // namespace Orvane
