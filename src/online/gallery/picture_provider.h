/// Turns an object's tag into the gallery's media ids, and a media id into a texture. A subclass chooses which of a
/// picture's sizes to fetch. No callback runs once the provider is gone. Main thread only.
#pragma once

#include "engine/graphics/assets.h"
#include "online/gallery/gallery_provider.h"

namespace Orvane::Service::Gallery {

class PictureProvider : public Engine::Tracked {
public:
    using MediaIds = GalleryProvider::MediaIds;
    using TextureCallback = std::function<void(const std::string& mediaId, Engine::TexturePtr)>;

    explicit PictureProvider(GalleryProvider& galleryProvider) : _galleryProvider(galleryProvider) {}
    virtual ~PictureProvider() = default;

    /// Empty for a tag that the gallery lacks.
    void MediaListByObjectTag(const std::string& tag, const std::function<void(const MediaIds&)>& mediaListUpdated);
    /// What is loaded so far.
    MediaIds MediaListByObjectTag(const std::string& tag) const;

    /// The texture is null when the file does not decode. When the record or the file cannot be had, nothing is
    /// called, and the caller keeps its placeholder.
    void GetTextureByMediaId(const std::string& mediaId, bool isThumb, const TextureCallback& textureUpdate);
    void mediaData(const std::string& mediaId, const std::function<void(const MediaItem*)>& mediaDataUpdated);
    /// Null until it is loaded.
    const MediaItem* mediaData(const std::string& mediaId) const { return _galleryProvider.getMedia(mediaId); }

    /// The placeholder, which all pictures of the kind share.
    const Engine::MaterialPtr& DummyMaterial(bool isThumb);
    /// A new one, for the caller to put a picture on.
    Engine::MaterialPtr ImageMaterial() const;

    /// "<width>x<height>"; none without a record or without sizes.
    std::optional<std::string> imageAttachment(const MediaItem* picData, bool isThumb) const;
    /// These two are none until the record is loaded. The file need not exist yet.
    std::optional<std::string> imageContentType(const std::string& imageId, bool isThumb) const;
    std::optional<std::filesystem::path> imagePath(const std::string& imageId, bool isThumb) const;
    std::string dummyResourcePath(bool isThumb) const;

protected:
    using Size = MathLib::Vector2I;

    /// From one or more.
    virtual Size ChooseSize(const std::vector<Size>& sizes, bool isThumb) const = 0;
    /// The number in the name of the placeholder's texture.
    virtual int DummyWidth(bool isThumb) const = 0;
    static int DummyWidthFor(float pixels);

private:
    GalleryProvider& _galleryProvider;
    Engine::MaterialPtr _dummyMaterial, _dummyMaterialThumb;
};

} // namespace Orvane::Service::Gallery
