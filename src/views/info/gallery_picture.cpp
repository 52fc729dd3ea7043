/*
 * Gives a sprite a material of its own with either the shared placeholder or a picture read from a
 * file. Load checks for the file at once but shows the picture later, in a callback that sets
 * material, size and texture together. Until then the sprite keeps what it had, which is why the
 * lists call ShowPlaceholder first.
 */
#include "views/info/gallery_picture.h"

#include "engine/graphics/material.h"
#include "loading/textures/texture_loader.h"
#include "ui/web/web_address.h"

#include <fmt/format.h>

using namespace Engine;

namespace Orvane::Skyloom::GalleryPicture {
namespace {

MaterialPtr NewMaterial(std::string_view name) {
    MaterialPtr material = Material::Load(name);
    // The clone lets a sprite set its main texture without changing the loaded material.
    return material ? material->Clone() : Material::Create("Unlit/Transparent");
}

} // namespace

TexturePtr Placeholder(float width) {
    const auto named = [](float w) { return Texture::Load(fmt::format("Textures/Gallery/dummy_{}", int(w))); };
    // A width of 210 asks for dummy_210, then for dummy_105; the result is null when neither
    // loads.
    TexturePtr texture = named(width);
    return texture ? texture : named(width / 2);
}

void ShowPlaceholder(Interface::Sprite& sprite, const TexturePtr& placeholder) {
    MaterialPtr material = NewMaterial("Materials/SimpleColoredAlpha");
    material->SetMainTexture(placeholder);
    sprite.SetMaterial(std::move(material));
    sprite.SetTexture(placeholder, true);
}

bool Exists(const std::optional<std::filesystem::path>& file) {
    std::error_code error;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    return file && std::filesystem::is_regular_file(*file, error);
}

Vector2 Fit(Vector2 picture, Vector2 box) {
    if (picture.x <= 0 || picture.y <= 0)
        return box;
    // The tighter side decides: 480 x 640 in a box of 210 x 158 is scaled by 158 / 640, to 118.5 x
    // 158.
    const float scale = std::min(box.x / picture.x, box.y / picture.y);
    return picture * scale;
}

bool Load(Interface::Sprite& sprite, const std::optional<std::filesystem::path>& file, bool clamp, Vector2 box,
          std::function<void(bool shown)> then, std::function<bool()> wanted) {
    if (!Exists(file))
        return false;
    TextureLoader::LoadTextureDirect(
        Interface::WebAddress::FromFile(*file),
        Bind(sprite, [&sprite, clamp, box, then = std::move(then), wanted = std::move(wanted)](TexturePtr texture) {
            // The caller's wish is asked for on arrival, not at the start, since it may have
            // changed while the file was loading.
            const bool shown = texture && (!wanted || wanted());
            if (shown) {
                if (clamp)
                    texture->SetWrap(TextureWrap::Clamp);
                MaterialPtr material = NewMaterial("Materials/SimpleColored");
                material->SetMainTexture(texture);
                sprite.SetMaterial(std::move(material));
                // A sprite placed by its left edge keeps its centre.
                const Vector2 fitted = Fit({float(texture->Width()), float(texture->Height())}, box);
                // Going from 210 to 118.5 points wide moves the left edge by 45.75. This reads the
                // old width, so it must come before DesignSize is replaced.
                if (sprite.Anchor[0] == Interface::MIN_SIDE)
                    sprite.BorderMin.x += (sprite.DesignSize.x - fitted.x) / 2;
                sprite.DesignSize = fitted;
                sprite.SetTexture(std::move(texture), true);
            }
            if (then)
                then(shown);
        }));
    return true;
}

} // namespace Orvane::Skyloom::GalleryPicture
