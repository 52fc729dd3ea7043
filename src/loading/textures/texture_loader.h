/// Loads PNG and JPEG pictures, from a "file://" address or the web, into textures. They are read and decoded off the
/// main thread. The callback gets null on failure, and runs on the main thread: bind it to its owner.
#pragma once

#include "engine/graphics/texture.h"

#include <functional>

namespace Orvane::TextureLoader {

using CompleteDelegate = std::function<void(Engine::TexturePtr)>;

/// Any thread. Always answers in a later frame.
void LoadTextureDirect(std::string path, CompleteDelegate complete);
/// Also takes a plain path; one that does not exist is answered before this returns.
void LoadTexture(const std::string& path, CompleteDelegate complete);

} // namespace Orvane::TextureLoader
