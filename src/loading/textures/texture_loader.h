/// Loads PNG and JPEG pictures, from a "file://" address or the web, into textures. They are read and decoded off the
/// main thread. The callback gets null on failure, and runs on the main thread: bind it to its owner.
#pragma once

#include "engine/graphics/texture.h"

#include <functional>

namespace Orvane {
class AssetBundle;
}

namespace Orvane::TextureLoader {

using CompleteDelegate = std::function<void(Engine::TexturePtr)>;

/// Any thread. Always answers in a later frame.
void LoadTextureDirect(std::string path, CompleteDelegate complete);
/// Also takes a plain path; one that does not exist is answered before this returns.
void LoadTexture(const std::string& path, CompleteDelegate complete);
/// The bundle is the receiver's, also when it has no such picture.
void LoadTextureFromBundle(const std::string& path, std::string name,
                           std::function<void(Engine::TexturePtr, std::shared_ptr<AssetBundle>)> complete);
/// At once, from the packaged pictures "<pathPrefix>0", "<pathPrefix>1" and so on, each twice as large as the last, as
/// its mip levels. Null when there is none.
Engine::TexturePtr LoadMipMapedTexture(const std::string& pathPrefix);

} // namespace Orvane::TextureLoader
