/*
 * Shows pictures fetched by media id from a provider, with a placeholder until they arrive. A new
 * id brings the placeholder back and asks for the thumbnail, and SetIsThumb(false) asks for the
 * full image; an answer for an id that is no longer set is dropped. A texture that is shown sets
 * the image size, which starts a layout when it differs, and then imageUpdated is raised. Layout
 * turns the ratios of picture to control into a sprite size and a crop. The detail picture adds a
 * blurred copy that shows through as the sharp one fades.
 */
#include "views/news/news_feed_picture.h"

#include "core/device/orientation.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/shader.h"

#include <algorithm>

using Engine::Vector2;

namespace Orvane::Interface {

namespace {

/// Drops the sprite's picture, which nothing else holds.
void Release(Sprite& sprite) {
    sprite.SetTextureAsync(nullptr);
    // The texture is cleared on the material as well as on the sprite. Callers must therefore not
    // use this while the sprite shows the provider's placeholder material.
    if (const Engine::MaterialPtr material = sprite.ActualMaterial())
        material->SetMainTexture(nullptr);
}

/// The sprite's own material, not a variant picked for the pixel scale.
Engine::MaterialPtr MaterialOf(const Sprite& sprite) {
    return sprite.ActualMaterial();
}

void ShowOn(Sprite& sprite, const Engine::MaterialPtr& material, const Engine::TexturePtr& texture) {
    sprite.SetMaterial(material);
    sprite.SetTexture(texture);
}

/// The picture's sides over the control's, and the smaller of the two.
struct Ratios {
    // A picture of 800 by 600 on a control of 400 by 400 has vx = 2, vy = 1.5 and m = 1.5.
    float vx, vy, m;
};

std::optional<Ratios> RatiosOf(Vector2 image, Vector2 control) {
    // An empty side on either means there is nothing to lay out yet; returning no ratios also
    // avoids dividing by zero.
    if (image.x <= 0 || image.y <= 0 || control.x <= 0 || control.y <= 0)
        return std::nullopt;
    const float vx = image.x / control.x, vy = image.y / control.y;
    return Ratios{vx, vy, std::min(vx, vy)};
}

void SetUV(Sprite& sprite, Vector2 uvSize, Vector2 uvOffset) {
    sprite.uv_size = uvSize;
    sprite.uv_width = sprite.uv_height = 1;
    sprite.uv_left = uvOffset.x;
    sprite.uv_top = uvOffset.y;
}

void Centre(Sprite& sprite, Vector2 designSize) {
    // With centred anchors and no borders, the design size alone decides where the sprite's edges
    // lie.
    sprite.Anchor[0] = sprite.Anchor[1] = CENTER;
    sprite.BorderMin = sprite.BorderMax = {};
    sprite.DesignSize = designSize;
}

} // namespace

// ---- GalleryPicture

void GalleryPicture::Initialize(PictureProvider* provider, const std::optional<std::string>& imageId) {
    // The provider is stored first because SetImageId uses it for the placeholder and the request.
    // With an unchanged id, nothing is asked of the new provider.
    _pictureProvider = provider;
    SetImageId(imageId);
}

void GalleryPicture::OnCreate() {
    Control::OnCreate();
    ResetToDummy();
    // Covers an id that was set before creation.
    if (_imageId && _pictureProvider)
        _pictureProvider->GetTextureByMediaId(*_imageId, true, Engine::Bind(*this, [this](auto& id, auto texture) {
            ThumbUpdate(id, std::move(texture));
        }));
}

void GalleryPicture::SetImageId(const std::optional<std::string>& id) {
    if (id == _imageId)
        return;
    // Clearing the size makes the placeholder's size count as a change in SetImageSize, so a
    // layout follows even if the last picture was just as large.
    _imageSize = {};
    _imageId = id;
    ResetToDummy();
    if (_imageId && _pictureProvider)
        _pictureProvider->GetTextureByMediaId(*_imageId, true, Engine::Bind(*this, [this](auto& mediaId, auto texture) {
            ThumbUpdate(mediaId, std::move(texture));
        }));
}

void GalleryPicture::SetIsThumb(bool isThumb) {
    // The flag is stored before the other checks. Only a change from thumbnail to full image sends
    // a request, so repeated calls cost nothing and going back to a thumbnail fetches nothing.
    if (std::exchange(_isThumb, isThumb) == isThumb || isThumb || !_imageId || !_pictureProvider)
        return;
    _pictureProvider->GetTextureByMediaId(*_imageId, false, Engine::Bind(*this, [this](auto& mediaId, auto texture) {
        ImageUpdate(mediaId, std::move(texture));
    }));
}

bool GalleryPicture::HasMedia() const {
    if (!_imageId || !_pictureProvider)
        return false;
    const auto* media = _pictureProvider->mediaData(*_imageId);
    // A record without sizes does not count as media here.
    return media && !media->Sizes.empty();
}

void GalleryPicture::SetImageMode(ScaleMode mode) {
    // The layout goes through the parent; without one, the new mode waits for the next layout.
    if (std::exchange(_imageMode, mode) != mode)
        if (const Control* parent = GetParent())
            Layout(parent);
}

void GalleryPicture::SetImageSize(Vector2 size) {
    if (std::exchange(_imageSize, size) != size)
        if (const Control* parent = GetParent())
            Layout(parent);
}

const Engine::MaterialPtr& GalleryPicture::ImageMaterial() {
    // Fetched on first use and then kept; the result is null as long as there has been no
    // provider.
    if (!_imageMaterial && _pictureProvider)
        _imageMaterial = _pictureProvider->ImageMaterial();
    return _imageMaterial;
}

void GalleryPicture::ResetToDummy() {
    if (!imageSprite || !_pictureProvider)
        return;
    // The old picture must go before the placeholder's material is put on the sprite, since
    // Release clears the main texture of whichever material the sprite has.
    DestroyTexture();
    const Engine::MaterialPtr& dummy = _pictureProvider->DummyMaterial(_isThumb);
    ShowOn(*imageSprite, dummy, dummy->MainTexture());
    _isDummy = true;
    if (const auto& texture = dummy->MainTexture())
        SetImageSize({float(texture->Width()), float(texture->Height())});
    imageUpdated.Raise();
}

void GalleryPicture::DestroyTexture() {
    // The placeholder is spared, because its texture belongs to the provider's material.
    if (imageSprite && !_isDummy)
        Release(*imageSprite);
}

void GalleryPicture::ThumbUpdate(const std::string& mediaId, Engine::TexturePtr texture) {
    Show(mediaId, std::move(texture));
}

void GalleryPicture::ImageUpdate(const std::string& mediaId, Engine::TexturePtr texture) {
    Show(mediaId, std::move(texture));
}

void GalleryPicture::Show(const std::string& mediaId, Engine::TexturePtr texture) {
    // An unset _imageId differs from every string, so an answer that comes after the id was
    // cleared is dropped too.
    if (!texture || !imageSprite || mediaId != _imageId)
        return;
    texture->SetWrap(Engine::TextureWrap::Clamp);
    if (_isDummy)
        imageSprite->SetMaterial(ImageMaterial());
    imageSprite->SetTexture(texture);
    // Cleared before SetImageSize, because the layout that may start there chooses its mode by
    // this flag.
    _isDummy = false;
    SetImageSize({float(texture->Width()), float(texture->Height())});
    imageUpdated.Raise();
}

void GalleryPicture::OnClick(Vector2 /*pos*/) {
    if (_imageId)
        OnPictureClick.Raise(*_imageId);
}

void GalleryPicture::OnLayout() {
    Control::OnLayout();
    if (!imageSprite || !MaterialOf(*imageSprite))
        return;
    // The control's size is in pixels here, so design sizes are divided by the pixel scale below.
    const Vector2 S = GetSize(false), I = _imageSize;
    const auto ratios = RatiosOf(I, S);
    if (!ratios)
        return;
    const auto [vx, vy, m] = *ratios;
    const float M = std::max(vx, vy), p = modeProgress, ps = PixelScale();
    Sprite& sprite = *imageSprite;
    // Moves from filling the control at p = 0 to the whole picture fitted inside it at p = 1. For
    // 800 by 600 on 400 by 400 the sprite goes from 400 by 400 through 400 by about 343 at p = 0.5
    // to 400 by 300, while a base of 1.333 by 1 shrinks to 1 by 1.
    const auto morph = [&](Vector2 base) {
        SetUV(sprite, base + (Vector2{1, 1} - base) * p, (base - Vector2{1, 1}) / 2 * (1 - p));
        Centre(sprite, Vector2{I.x / (vx + (M - vx) * p), I.y / (vy + (M - vy) * p)} / ps);
    };
    // The sprite takes the given size and the crop is centred: a base of 1.333 across gives an
    // offset of 0.167, half of what sticks out.
    const auto fill = [&](Vector2 base, Vector2 design) {
        SetUV(sprite, base, (base - Vector2{1, 1}) / 2);
        Centre(sprite, design);
    };
    ScaleMode mode = _imageMode;
    // The placeholder is laid out as the picture's pixel-perfect form of the same family.
    if (_isDummy) {
        using enum ScaleMode;
        // Modes without a movement towards the fit become the fixed form, on which modeProgress
        // has no effect.
        if (mode == SCALE_FILL || mode == ASPECT_FILL || mode == ASPECT_FIT || mode == ASPECT_FILLPIXELPERF)
            mode = ASPECT_FILLPIXELPERF;
        else if (mode == ASPECT_FILL_TO_FIT || mode == ASPECT_FILLPIXELPERF_TO_FIT)
            mode = ASPECT_FILLPIXELPERF_TO_FIT;
        else
            mode = ASPECT_FILLPIXELPERF_TO_FIT_CALINFO;
    }
    switch (mode) {
    case ScaleMode::SCALE_FILL:
        SetUV(sprite, {1, 1}, {});
        // The picture keeps its own pixel size, whatever the size of the control.
        Centre(sprite, I / ps);
        break;
    case ScaleMode::ASPECT_FILL: fill({vx / m, vy / m}, S / ps); break;
    case ScaleMode::ASPECT_FIT:
        SetUV(sprite, {1, 1}, {});
        // Dividing by the larger ratio makes the tighter side touch: 800 by 600 on 400 by 400
        // gives 400 by 300 pixels, or 200 by 150 points at a pixel scale of 2.
        Centre(sprite, I / M / ps);
        break;
    case ScaleMode::ASPECT_FILL_TO_FIT: morph({vx / m, vy / m}); break;
    // Starts a tenth closer than a plain fill and loses that extra as p grows.
    case ScaleMode::ASPECT_FILL_TO_FIT_CALINFO: morph(Vector2{vx / m, vy / m} * (1.1f - 0.1f * p)); break;
    case ScaleMode::ASPECT_FILLPIXELPERF: fill({vx, vy}, S / ps); break;
    case ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT: morph({vx, vy}); break;
    case ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT_CALINFO: break;
    }
    // Comes last, so the mesh is built from the crop and size set above.
    sprite.UpdateMesh();
}

} // namespace Orvane::Interface

namespace Orvane::Interface::NewsFeed {

// ---- NewsFeedPicture

void NewsFeedPicture::Initialize(PictureProvider* provider, const std::optional<std::string>& imageId) {
    _pictureProvider = provider;
    SetImageId(imageId);
}

void NewsFeedPicture::OnCreate() {
    Control::OnCreate();
    ResetToDummy();
    // ResetToDummy clears the id only if a picture was being shown, so an id set before creation
    // is normally still there to be fetched.
    if (_imageId && _pictureProvider)
        Request(true);
}

void NewsFeedPicture::OnEnableImplOrvane() {
    if (Orientation* orientation = Orientation::Instance())
        _orientation = orientation->OrientationChanged.Connect([this] {
            // Fetched again for the new size; a full image then asks for itself once more.
            if (_imageId && _pictureProvider)
                Request(_isThumb);
        });
}

void NewsFeedPicture::OnDisableImplOrvane() {
    // Turning the device while this is disabled fetches nothing.
    _orientation.Disconnect();
}

void NewsFeedPicture::Request(bool isThumb) {
    // Reads the id and the provider unchecked, so callers test both first. Even a request for the
    // full image is answered through ThumbUpdate.
    _pictureProvider->GetTextureByMediaId(*_imageId, isThumb, Engine::Bind(*this, [this](auto& mediaId, auto texture) {
        ThumbUpdate(mediaId, std::move(texture));
    }));
}

void NewsFeedPicture::SetImageId(const std::optional<std::string>& id) {
    if (id == _imageId)
        return;
    // Must come before the new id is stored: DestroyTexture, called from it, clears _imageId when
    // a picture was being shown.
    ResetToDummy();
    _imageId = id;
    // Back to a thumbnail, so that the next SetIsThumb(false) counts as a change and asks for the
    // new id's full image.
    _isThumb = true;
    if (_imageId && _pictureProvider)
        Request(true);
}

void NewsFeedPicture::SetIsThumb(bool isThumb) {
    if (std::exchange(_isThumb, isThumb) == isThumb || isThumb || !_imageId || !_pictureProvider)
        return;
    _pictureProvider->GetTextureByMediaId(*_imageId, false, Engine::Bind(*this, [this](auto& mediaId, auto texture) {
        ImageUpdate(mediaId, std::move(texture));
    }));
}

bool NewsFeedPicture::HasMedia() const {
    // A record is enough here, even one without sizes.
    return _imageId && _pictureProvider && _pictureProvider->mediaData(*_imageId);
}

void NewsFeedPicture::SetImageMode(ScaleMode mode) {
    if (std::exchange(_imageMode, mode) != mode)
        OnLayout();
}

void NewsFeedPicture::SetImageSize(Vector2 size) {
    // Lays out directly rather than through the parent, and so runs the derived class's layout
    // where there is one.
    if (std::exchange(_imageSize, size) != size)
        OnLayout();
}

const Engine::MaterialPtr& NewsFeedPicture::ImageMaterial() {
    if (!_imageMaterial && _pictureProvider)
        _imageMaterial = _pictureProvider->ImageMaterial();
    return _imageMaterial;
}

void NewsFeedPicture::ResetToDummy() {
    if (!imageSprite || !_pictureProvider)
        return;
    DestroyTexture();
    const Engine::MaterialPtr& dummy = _pictureProvider->DummyMaterial(_isThumb);
    ShowOn(*imageSprite, dummy, dummy->MainTexture());
    _showsPicture = false;
    // Runs before SetImageSize, so that the layout started there already finds the placeholder's
    // material on the blurred sprite.
    DummyPostEffect();
    if (const auto& texture = dummy->MainTexture())
        SetImageSize({float(texture->Width()), float(texture->Height())});
    imageUpdated.Raise();
}

void NewsFeedPicture::DestroyTexture() {
    // The exchange makes a second call harmless and leaves the placeholder alone.
    if (imageSprite && std::exchange(_showsPicture, false)) {
        Release(*imageSprite);
        // Without this, setting the same id again would return early in SetImageId and the
        // released picture would not be fetched. It also makes answers still on their way be
        // dropped.
        _imageId.reset();
    }
    DestroyPostEffect();
}

void NewsFeedPicture::ThumbUpdate(const std::string& mediaId, Engine::TexturePtr texture) {
    if (!texture || !imageSprite || mediaId != _imageId)
        return;
    // The thumbnail may arrive after the full image and replace it; the request below then brings
    // the full one back.
    ImageUpdate(mediaId, std::move(texture));
    // The full image was asked for while the thumbnail was on its way.
    if (!_isThumb && _pictureProvider)
        _pictureProvider->GetTextureByMediaId(
            *_imageId, false, Engine::Bind(*this, [this](auto& id, auto full) { ImageUpdate(id, std::move(full)); }));
}

void NewsFeedPicture::ImageUpdate(const std::string& mediaId, Engine::TexturePtr texture) {
    if (!texture || !imageSprite || mediaId != _imageId)
        return;
    texture->SetWrap(Engine::TextureWrap::Clamp);
    if (!_showsPicture)
        imageSprite->SetMaterial(ImageMaterial());
    imageSprite->SetTexture(texture);
    _showsPicture = true;
    // The blurred copy is made before the size is set, so one layout places both sprites.
    ImagePostEffect(texture);
    SetImageSize({float(texture->Width()), float(texture->Height())});
    imageUpdated.Raise();
}

void NewsFeedPicture::OnClick(Vector2 /*pos*/) {
    if (_imageId)
        OnPictureClick.Raise(*_imageId);
}

std::optional<Vector2> NewsFeedPicture::FillingUVSize() const {
    if (!imageSprite || !MaterialOf(*imageSprite))
        return std::nullopt;
    const auto ratios = RatiosOf(_imageSize, GetSize(false));
    if (!ratios)
        return std::nullopt;
    // Both values are at least 1, and the tighter side is exactly 1: 1280 by 720 on 320 by 320 has
    // ratios 4 and 2.25, which gives 1.778 by 1.
    return Vector2{ratios->vx / ratios->m, ratios->vy / ratios->m};
}

void NewsFeedPicture::PlaceSprite(Sprite& sprite, Vector2 uvSize) const {
    // The sprite always covers the whole control and only the crop varies; a size of 1.1 gives an
    // offset of 0.05 to keep it centred.
    SetUV(sprite, uvSize, (uvSize - Vector2{1, 1}) / 2);
    Centre(sprite, GetSize(false) / PixelScale());
    sprite.UpdateMesh();
}

void NewsFeedPicture::OnLayout() {
    Control::OnLayout();
    const auto uvSize = FillingUVSize();
    if (!uvSize)
        return;
    // A full image is shown a little closer than its thumbnail.
    PlaceSprite(*imageSprite, *uvSize * (_isThumb ? 1.0f : 1.1f));
    imageSprite->alpha = 1;
}

// ---- NewsFeedDetailPicture

void NewsFeedDetailPicture::OnCreate() {
    // Created before the base class runs, because its OnCreate shows the placeholder, which is
    // blurred with this material at once.
    _blurMaterial = Engine::Material::Create(Engine::Shader::Find("Effects/Blur"));
    NewsFeedPicture::OnCreate();
}

Engine::TexturePtr NewsFeedDetailPicture::UpdateBlur(const Engine::TexturePtr& texture) {
    if (!texture)
        return _blurTexture;
    // Small textures keep at least one pixel a side, and downsample must not be 0. With a
    // downsample of 4, 640 by 360 becomes 160 by 90.
    const int w = std::max(texture->Width() / downsample, 1), h = std::max(texture->Height() / downsample, 1);
    _blurTexture = Engine::RenderTexture::Create(w, h);
    Engine::Graphics::Blit(texture, _blurTexture);
    // Without a usable shader the shrunken copy is returned as it is.
    if (!_blurMaterial || !_blurMaterial->GetShader())
        return _blurTexture;
    const Engine::RenderTexturePtr across = Engine::RenderTexture::GetTemporary(w, h);
    for (int i = 0; i < blurIterations; ++i) {
        // The reach grows by one each round: a blurSize of 0.01 at a width of 160 gives 1.6, then
        // 2.6, then 3.6.
        _blurMaterial->SetVector("_Parameter", {blurSize * float(w) + float(i), blurSize * float(h) + float(i), 0, 1});
        Engine::Graphics::Blit(_blurTexture, across, *_blurMaterial, 1);
        // The second pass writes back, so each round ends in _blurTexture and the next one starts
        // from it.
        Engine::Graphics::Blit(across, _blurTexture, *_blurMaterial, 2);
    }
    return _blurTexture;
}

void NewsFeedDetailPicture::DummyPostEffect() {
    if (!blurImageSprite || !_pictureProvider)
        return;
    const Engine::MaterialPtr& dummy = _pictureProvider->DummyMaterial(_isThumb);
    // _blurShowsPicture is not set here, so DestroyPostEffect will not clear the placeholder's
    // material.
    ShowOn(*blurImageSprite, dummy, UpdateBlur(dummy->MainTexture()));
}

void NewsFeedDetailPicture::ImagePostEffect(const Engine::TexturePtr& texture) {
    if (!blurImageSprite)
        return;
    ShowOn(*blurImageSprite, ImageMaterial(), UpdateBlur(texture));
    _blurShowsPicture = true;
}

void NewsFeedDetailPicture::DestroyPostEffect() {
    // Acts only on the blur of a real picture, and only once for each one shown.
    if (blurImageSprite && std::exchange(_blurShowsPicture, false)) {
        Release(*blurImageSprite);
        _blurTexture.reset();
    }
}

void NewsFeedDetailPicture::OnLayout() {
    NewsFeedPicture::OnLayout();
    const auto uvSize = FillingUVSize();
    if (!uvSize)
        return;
    // The scroll offset is clamped because it also sets the alpha below.
    const float p = std::clamp(modeProgress, 0.0f, 1.0f);
    // Replaces the crop chosen by the base class: 1.1 at rest, 1.05 halfway, where the alpha is
    // 0.5, and 1 with the sharp picture gone.
    PlaceSprite(*imageSprite, *uvSize * (1.1f - 0.1f * p));
    imageSprite->alpha = 1 - p;
    if (blurImageSprite && MaterialOf(*blurImageSprite)) {
        // The blurred sprite takes the same crop and size, so the two stay aligned while the sharp
        // one fades; its own alpha stays at 1.
        blurImageSprite->uv_size = imageSprite->uv_size;
        blurImageSprite->uv_width = blurImageSprite->uv_height = 1;
        blurImageSprite->uv_left = imageSprite->uv_left;
        blurImageSprite->uv_top = imageSprite->uv_top;
        Centre(*blurImageSprite, imageSprite->DesignSize);
        blurImageSprite->alpha = 1;
        blurImageSprite->UpdateMesh();
    }
}

} // namespace Orvane::Interface::NewsFeed
