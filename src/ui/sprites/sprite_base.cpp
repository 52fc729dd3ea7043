/*
 * Finds the material and texture variants that suit the screen's scale and keeps the mesh in step
 * with them. Setters record what is wanted and mark it dirty; if the pixel scale is known they try
 * to apply it at once, otherwise OnLayout does so later. Rebuild then calls the derived class's
 * UpdateMesh and sets the colours. _uvScale holds the scale of the variant in use, so that figures
 * given for scale 1 still fit.
 */
#include "ui/sprites/sprite_base.h"

#include "engine/graphics/mesh_renderer.h"

#include <fmt/core.h>

namespace Orvane::Interface {
namespace {

using namespace Engine;

constexpr float VARIANT_STEP = 0.5f;
constexpr std::string_view BASE_SUFFIX = "@1";

template <class Asset>
std::shared_ptr<Asset> FindVariant(std::string_view prefix, std::string_view folder, float pixelScale, float& scale) {
    if (prefix.empty())
        return nullptr;
    if (folder.ends_with('/'))
        folder.remove_suffix(1);
    const auto load = [&](float variant) { return Asset::Load(fmt::format("{}/{}@{}", folder, prefix, variant)); };
    scale = pixelScale;
    if (auto exact = load(pixelScale))
        return exact;

    std::shared_ptr<Asset> best;
    scale = 1;
    // Takes the first variant at or above the screen's scale, or else the largest below it. For
    // 1.75 the steps are 1, 1.5, 2, 2.5 and 3, and the search ends at 2 if that exists.
    for (float candidate = 1; candidate < 2 * pixelScale && !(best && scale >= pixelScale); candidate += VARIANT_STEP) {
        if (auto found = load(candidate)) {
            best = std::move(found);
            scale = candidate;
        }
    }
    return best;
}

template <class Asset>
std::shared_ptr<Asset> BetterVariant(const std::shared_ptr<Asset>& origin, std::string_view folder, float pixelScale,
                                     float& scale) {
    if (!origin || pixelScale <= 1 || !origin->Name().ends_with(BASE_SUFFIX))
        return origin;
    // A name such as icon@1 becomes icon, to which FindVariant adds other scales; a failed search
    // falls back to the origin.
    const std::string prefix = origin->Name().substr(0, origin->Name().size() - BASE_SUFFIX.size());
    const auto better = FindVariant<Asset>(prefix, folder, pixelScale, scale);
    return better ? better : origin;
}

} // namespace

TexturePtr SpriteBase::AppropriateResource(std::string_view prefix, std::string_view folder, float pixelScale,
                                           float& scale) {
    return FindVariant<Texture>(prefix, folder, pixelScale, scale);
}

MaterialPtr SpriteBase::AppropriateInterfaceMaterial(const MaterialPtr& origin, float pixelScale, float& scale) {
    return BetterVariant(origin, MATERIAL_FOLDER, pixelScale, scale);
}

TexturePtr SpriteBase::AppropriateInterfaceTexture(const TexturePtr& origin, float pixelScale, float& scale) {
    return BetterVariant(origin, TEXTURE_FOLDER, pixelScale, scale);
}

bool SpriteBase::SetMaterial(MaterialPtr material) {
    SetMaterialAsync(std::move(material));
    // While the pixel scale is unknown this answers false, although the material is kept and
    // applied at layout.
    return KnowsPixelScale() && SetMaterialSync(_material);
}

void SpriteBase::SetMaterialAsync(MaterialPtr material) {
    _material = std::move(material);
    // A new material doesn't carry the sprite's own texture, so that has to be set again as well.
    _materialDirty = _textureDirty = true;
}

bool SpriteBase::SetMaterialSync(const MaterialPtr& material) {
    MeshRenderer& renderer = CheckMesh();
    const MaterialPtr variant = AppropriateInterfaceMaterial(material, PixelScale(), _uvScale);
    if (!variant)
        return false;
    renderer.SetSharedMaterial(variant);
    _materialDirty = false;
    // When a texture is still to be set, the rebuild is left to Show, which avoids building the
    // mesh twice.
    _textureDirty = _optionalTexture || !_textureName.empty();
    if (!_textureDirty)
        Rebuild();
    return true;
}

bool SpriteBase::SetTexture(std::string_view folder, std::string_view name) {
    CheckMesh();
    if (KnowsPixelScale())
        return SetTextureSync(folder, name);
    SetTextureAsync(folder, name);
    return false;
}

void SpriteBase::SetTextureAsync(std::string_view folder, std::string_view name) {
    // Clears the stored name, so it has to run before the new one is stored.
    SetTextureAsync(nullptr);
    _textureFolder = folder;
    _textureName = name;
}

bool SpriteBase::SetTextureSync(std::string_view folder, std::string_view name) {
    SetTextureAsync(AppropriateResource(name, folder, PixelScale(), _uvScale));
    return Show(_optionalTexture);
}

bool SpriteBase::SetTexture(TexturePtr texture, std::optional<bool> sync) {
    SetTextureAsync(std::move(texture));
    CheckMesh();
    return sync.value_or(KnowsPixelScale()) && SetTextureSync(_optionalTexture);
}

void SpriteBase::SetTextureAsync(TexturePtr texture) {
    _optionalTexture = std::move(texture);
    _textureName.clear();
    _textureDirty = true;
}

bool SpriteBase::SetTextureSync(const TexturePtr& texture) {
    return Show(AppropriateInterfaceTexture(texture, PixelScale(), _uvScale));
}

bool SpriteBase::Show(const TexturePtr& texture) {
    MeshRenderer& renderer = CheckMesh();
    if (_materialDirty && _material) {
        // A separate scale, since _uvScale already describes the texture about to be shown.
        float materialScale = 1;
        renderer.SetSharedMaterial(AppropriateInterfaceMaterial(_material, PixelScale(), materialScale));
        _materialDirty = false;
    }
    // A texture that is held but has no material yet keeps _textureDirty set, so OnLayout tries it
    // again.
    if (!texture || !renderer.SharedMaterial())
        return false;
    renderer.OwnMaterial()->SetMainTexture(texture);
    _textureDirty = false;
    Rebuild();
    return true;
}

TexturePtr SpriteBase::OptionalTexture() const {
    float scale = 1;
    return _optionalTexture ? _optionalTexture : AppropriateResource(_textureName, _textureFolder, PixelScale(), scale);
}

MaterialPtr SpriteBase::ActualMaterial() const {
    return _renderer ? _renderer->SharedMaterial() : nullptr;
}

// A uv_size of zero stands for the pixel size of the texture in use; otherwise uv_size counts
// pixels at scale 1 and is scaled up to the variant.
Vector2 SpriteBase::ScaledUVSize() const {
    const MaterialPtr material = uv_size == Vector2::Zero() ? ActualMaterial() : nullptr;
    if (const TexturePtr texture = material ? material->MainTexture() : nullptr)
        return {float(texture->Width()), float(texture->Height())};
    return uv_size * _uvScale;
}

Rect SpriteBase::ToUV(Rect figures) const {
    // Dividing returns to pixels at scale 1. In a 100 x 100 image, x 10, y 20, width 30 and height
    // 40 become 0.1, 0.4, 0.3 and 0.4, with y turned round to count from the bottom.
    const Vector2 whole = ScaledUVSize() / _uvScale;
    return {figures.x / whole.x, 1 - figures.YMax() / whole.y, figures.width / whole.x, figures.height / whole.y};
}

std::optional<Rect> SpriteBase::UVRect() const {
    if (const Vector2 whole = ScaledUVSize(); whole.x == 0 || whole.y == 0)
        return std::nullopt;
    return uv_width == 0 && uv_height == 0 ? Rect{0, 0, 1, 1} : ToUV({uv_left, uv_top, uv_width, uv_height});
}

MeshRenderer& SpriteBase::CheckMesh() {
    if (!_renderer)
        _renderer = &MeshRenderer::On(Object());
    return *_renderer;
}

Color SpriteBase::WantedColor() const {
    return GetSpriteFinalColorDelegate ? GetSpriteFinalColorDelegate() : ColorWithFinalAlpha();
}

void SpriteBase::UpdateColors() {
    finalColor = WantedColor();
    if (!_renderer)
        return;
    _renderer->OwnMesh().SetColor(finalColor);
    _renderer->SetEnabled(finalColor.a > 0);
}

void SpriteBase::Rebuild() {
    _prevWorldSize = size;
    _prevBaseSize = ScaledUVSize();
    UpdateMesh();
    UpdateColors();
}

void SpriteBase::OnLayout() {
    if (_materialDirty)
        SetMaterialSync(_material);
    // Packaged files do not come later, so a name is looked up only once.
    if (!_textureName.empty())
        SetTextureSync(_textureFolder, std::string(_textureName));
    else if (_textureDirty && _optionalTexture)
        SetTextureSync(_optionalTexture);

    // Comes last because the steps above can change _uvScale and the texture, and with them the UV
    // size compared here.
    if (size != _prevWorldSize || ScaledUVSize() != _prevBaseSize)
        Rebuild();
    else if (WantedColor() != finalColor)
        UpdateColors();
}

} // namespace Orvane::Interface
