/*
 * Sorts screens into classes of proportion, builds a projection, and finds numbered textures by
 * trying names until one loads. A missing texture is an ordinary result here, which ends a series
 * or sends the search to a coarser variant, whereas a failed file write throws.
 */
#include "render/graphics_utils.h"

#include "engine/graphics/graphics.h"
#include "engine/host/screen.h"

#include <algorithm>
#include <fmt/core.h>

using namespace Engine;

namespace Orvane::lib::Utils {
namespace {

/// Between 4:3 and 3:2, and between 3:2 and 16:9.
constexpr double WIDE_RATIO = 1.4198761109614866;
constexpr double VERY_WIDE_RATIO = 1.648936170212766;
constexpr int FINEST_LEVEL = 2;

// Tries the greatest level first: for index 3 and `maxLevel` 2 the names end in 03_L2, 03_L1,
// 03_L0. A negative `maxLevel` gives null.
TexturePtr LoadFinestLevel(std::string_view path, int index, int maxLevel) {
    for (int level = maxLevel; level >= 0; --level)
        if (TexturePtr texture = Texture::Load(fmt::format("{}{:02}_L{}", path, index, level)))
            return texture;
    return nullptr;
}

} // namespace

int ScreenProportions() {
    const Vector2 size = Screen::Size();
    // Longer side over shorter, so turning the screen changes nothing: 1024x768 gives 1.33 and
    // class 0, 1280x800 gives 1.6 and class 1, 1920x1080 gives 1.78 and class 2.
    const double ratio = std::max(size.x, size.y) / std::min(size.x, size.y);
    return ratio < WIDE_RATIO ? 0 : ratio < VERY_WIDE_RATIO ? 1 : 2;
}

std::string ScreenProportionsAndOrientation() {
    return std::to_string(ScreenProportions()) + (Screen::Width() > Screen::Height() ? "l" : "p");
}

Matrix4x4 GetInfiniteMatrix(float width, float height, float near) {
    Matrix4x4 matrix;
    matrix.SetRow(0, {2 * near / width, 0, 0, 0});
    matrix.SetRow(1, {0, 2 * near / height, 0, 0});
    // After the division by w = -z, depth is 1 - 2 * near / distance: -1 at the near plane, 0 at
    // twice that distance, and nearing 1 without end.
    matrix.SetRow(2, {0, 0, -1, -2 * near});
    matrix.SetRow(3, {0, 0, -1, 0});
    return matrix;
}

std::vector<TexturePtr> LoadTextures(std::string_view path, TextureOptions options) {
    std::vector<TexturePtr> textures;
    while (TexturePtr texture = Texture::Load(fmt::format("{}{:02}", path, textures.size()), options))
        textures.push_back(std::move(texture));
    return textures;
}

void LoadTextures(std::string_view path, std::span<TexturePtr> textures) {
    for (int slot = 0; slot < std::ssize(textures); ++slot) {
        TexturePtr texture = LoadFinestLevel(path, slot, FINEST_LEVEL);
        // The slots from here on keep what they held before the call.
        if (!texture)
            return;
        textures[slot] = std::move(texture);
    }
}

TexturePtr LoadTexture(std::string_view path, int blurIndex, int lodIndex) {
    // Blur outranks level: a coarse level of the wanted blur is taken before a fine level of a
    // lesser one.
    for (int blur = blurIndex; blur >= 0; --blur)
        if (TexturePtr texture = LoadFinestLevel(path, blur, lodIndex))
            return texture;
    return nullptr;
}

TexturePtr MakeTextureAnaglyph(const TexturePtr& texture, float offsetX) {
    if (!texture)
        return nullptr;
    const MaterialPtr material = Material::Create("SolarSystem/MakeAnaglyph");
    material->SetFloat("_OffsetX", offsetX);
    const RenderTexturePtr result = RenderTexture::Create(texture->Width(), texture->Height());
    Graphics::Blit(texture, result, *material, 0);
    // The pixels are read back so that the caller gets a plain texture, not the render target.
    return Texture::Create(result->ReadPixels());
}

void Texture2File(RenderTexture& tex, const std::filesystem::path& path) {
    if (const auto error = Files::WriteAtomically(path, tex.ReadOpaquePixels().EncodePng()))
        throw std::system_error(error, "writing " + path.string());
}

} // namespace Orvane::lib::Utils
