/// The controls that show one picture of the gallery database by its media id: the shared placeholder at once, then
/// the thumbnail, then the full image when it is asked for, cropped so that the picture fills the control. A delivery
/// for an id that was replaced meanwhile is dropped. The pictures a control loads are its own and go with it; the
/// placeholders and their materials belong to the provider. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "online/gallery/picture_provider.h"
#include "ui/sprites/sprite.h"

namespace Orvane::Interface {

enum class ScaleMode {
    SCALE_FILL = 0,
    ASPECT_FILL = 1,
    ASPECT_FIT = 2,
    ASPECT_FILL_TO_FIT = 3,
    ASPECT_FILL_TO_FIT_CALINFO = 4,
    ASPECT_FILLPIXELPERF = 5,
    ASPECT_FILLPIXELPERF_TO_FIT = 6,
    ASPECT_FILLPIXELPERF_TO_FIT_CALINFO = 7,
};

/// The picture control of the gallery, with the eight scale modes and a morph from filling to fitting by
/// `modeProgress`: the twin of `NewsFeedPicture` without its post effects, built so that the gallery has a picture
/// control to match the news feed's. No view makes one; the info panel's galleries put their pictures on
/// sprites through `Skyloom::GalleryPicture`.
class GalleryPicture : public Control {
public:
    using PictureProvider = Service::Gallery::PictureProvider;

    /// The child sprite that draws the picture; the template sets it, with a UV rectangle of (1, 1).
    Handle<Sprite> imageSprite;
    float modeProgress = 0;
    /// With the media id, on a click.
    Event<const std::string&> OnPictureClick;
    /// After the texture shown changed.
    Event<> imageUpdated;

    void Initialize(PictureProvider* provider, const std::optional<std::string>& imageId);
    const std::optional<std::string>& ImageId() const { return _imageId; }
    void SetImageId(const std::optional<std::string>& id);
    bool IsThumb() const { return _isThumb; }
    void SetIsThumb(bool isThumb);
    bool HasMedia() const;
    bool IsDummy() const { return _isDummy; }
    ScaleMode ImageMode() const { return _imageMode; }
    void SetImageMode(ScaleMode mode);
    Engine::Vector2 ImageSize() const { return _imageSize; }
    void SetImageSize(Engine::Vector2 size);
    const Engine::MaterialPtr& ImageMaterial();

    void ResetToDummy();
    /// Frees the picture; the id stays.
    void DestroyTexture();
    void ThumbUpdate(const std::string& mediaId, Engine::TexturePtr texture);
    void ImageUpdate(const std::string& mediaId, Engine::TexturePtr texture);

    void OnClick(Engine::Vector2 pos) override;

protected:
    void OnCreate() override;
    void OnLayout() override;

private:
    void Show(const std::string& mediaId, Engine::TexturePtr texture);

    std::optional<std::string> _imageId;
    PictureProvider* _pictureProvider = nullptr;
    bool _isThumb = true, _isDummy = true;
    ScaleMode _imageMode = ScaleMode::SCALE_FILL;
    Engine::Vector2 _imageSize;
    Engine::MaterialPtr _imageMaterial;
};

} // namespace Orvane::Interface

namespace Orvane::Interface::NewsFeed {

/// The picture of a news row, and the base of the detail picture. It fills the control in every scale mode; the mode
/// is kept for the views that set it.
class NewsFeedPicture : public Control {
public:
    using PictureProvider = Service::Gallery::PictureProvider;

    Handle<Sprite> imageSprite;
    Event<const std::string&> OnPictureClick;
    Event<> imageUpdated;

    void Initialize(PictureProvider* provider, const std::optional<std::string>& imageId);
    const std::optional<std::string>& ImageId() const { return _imageId; }
    /// A new id shows the placeholder and asks for the thumbnail; the same id does nothing.
    void SetImageId(const std::optional<std::string>& id);
    bool IsThumb() const { return _isThumb; }
    /// Set to false, asks for the full image.
    void SetIsThumb(bool isThumb);
    bool HasMedia() const;
    ScaleMode ImageMode() const { return _imageMode; }
    void SetImageMode(ScaleMode mode);
    Engine::Vector2 ImageSize() const { return _imageSize; }
    void SetImageSize(Engine::Vector2 size);
    const Engine::MaterialPtr& ImageMaterial();
    PictureProvider* Provider() const { return _pictureProvider; }
    /// A picture that was delivered, not the placeholder.
    bool ShowsPicture() const { return _showsPicture; }

    void ResetToDummy();
    /// Frees the picture and forgets the id, so that the same id set again loads it again.
    void DestroyTexture();
    void ThumbUpdate(const std::string& mediaId, Engine::TexturePtr texture);
    void ImageUpdate(const std::string& mediaId, Engine::TexturePtr texture);

    void OnClick(Engine::Vector2 pos) override;

protected:
    void OnCreate() override;
    void OnEnableImplOrvane() override;
    void OnDisableImplOrvane() override;
    void OnLayout() override;

    virtual void DummyPostEffect() {}
    virtual void ImagePostEffect(const Engine::TexturePtr& /*texture*/) {}
    virtual void DestroyPostEffect() {}

    /// The UV size that fills the control, or none when there is nothing to lay out.
    std::optional<Engine::Vector2> FillingUVSize() const;
    /// Gives the sprite a centred UV window of that size over the whole control.
    void PlaceSprite(Sprite& sprite, Engine::Vector2 uvSize) const;

    std::optional<std::string> _imageId;
    PictureProvider* _pictureProvider = nullptr;
    bool _isThumb = true, _showsPicture = false;
    ScaleMode _imageMode = ScaleMode::SCALE_FILL;
    Engine::Vector2 _imageSize;
    Engine::MaterialPtr _imageMaterial;

private:
    void Request(bool isThumb);

    Engine::Connection _orientation;
};

/// The picture of the news detail: a blurred, smaller copy lies behind it, and the sharp picture fades into it as
/// `modeProgress` goes from 0 to 1.
class NewsFeedDetailPicture final : public NewsFeedPicture {
public:
    Handle<Sprite> blurImageSprite;
    float modeProgress = 0;
    int downsample = 6, blurIterations = 2;
    float blurSize = 0.01f;

    /// A new blurred copy of the texture; without one, the last copy.
    Engine::TexturePtr UpdateBlur(const Engine::TexturePtr& texture);
    const Engine::RenderTexturePtr& BlurTexture() const { return _blurTexture; }

protected:
    void OnCreate() override;
    void OnLayout() override;
    void DummyPostEffect() override;
    void ImagePostEffect(const Engine::TexturePtr& texture) override;
    void DestroyPostEffect() override;

private:
    Engine::MaterialPtr _blurMaterial;
    Engine::RenderTexturePtr _blurTexture;
    bool _blurShowsPicture = false;
};

} // namespace Orvane::Interface::NewsFeed
