/// How the info panel's galleries put pictures on their sprites: a shared placeholder until the file is there, then
/// the picture, which belongs to the sprite and goes with it. Main thread only.
#pragma once

#include "ui/sprites/sprite.h"

#include <filesystem>

namespace Orvane::Skyloom::GalleryPicture {

/// "Textures/Gallery/dummy_<width>", or of half the width when there is no such picture.
Engine::TexturePtr Placeholder(float width);
void ShowPlaceholder(Interface::Sprite& sprite, const Engine::TexturePtr& placeholder);
/// Answers false, and calls nothing, when there is no such file. Otherwise `then` runs once the load has ended, with
/// whether the sprite got the picture; not at all once the sprite is gone. A picture that arrives when `wanted` says
/// no is dropped.
bool Load(Interface::Sprite& sprite, const std::optional<std::filesystem::path>& file, bool clamp,
          std::function<void(bool shown)> then = {}, std::function<bool()> wanted = {});
bool Exists(const std::optional<std::filesystem::path>& file);

} // namespace Orvane::Skyloom::GalleryPicture
