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
/// no is dropped. The sprite takes the picture's proportions, as large as fits its box (points).
bool Load(Interface::Sprite& sprite, const std::optional<std::filesystem::path>& file, bool clamp, Engine::Vector2 box,
          std::function<void(bool shown)> then = {}, std::function<bool()> wanted = {});
/// The largest size of the picture's proportions that fits the box.
Engine::Vector2 Fit(Engine::Vector2 picture, Engine::Vector2 box);
bool Exists(const std::optional<std::filesystem::path>& file);

} // namespace Orvane::Skyloom::GalleryPicture
