#include "online/gallery/picture_provider.h"

#include "core/utils/file_utils.h"
#include "engine/graphics/material.h"
#include "loading/textures/texture_loader.h"

namespace Orvane::Service::Gallery {
namespace {

Engine::MaterialPtr Instantiate(std::string_view name) {
    const Engine::MaterialPtr original = Engine::Material::Load(name);
    if (!original)
        throw std::logic_error(fmt::format("the material {} is not registered", name));
    return original->Clone();
}

} // namespace

void PictureProvider::MediaListByObjectTag(const std::string& tag,
                                           const std::function<void(const MediaIds&)>& mediaListUpdated) {
    _galleryProvider.RequestGalleryTags(Engine::Bind(*this, [=, this](const GalleryProvider::Tags& tags) {
        if (tags.contains(tag))
            _galleryProvider.RequestGalleryFolderMedia(tags.at(tag), Engine::Bind(*this, mediaListUpdated));
        else
            mediaListUpdated({});
    }));
}

PictureProvider::MediaIds PictureProvider::MediaListByObjectTag(const std::string& tag) const {
    const std::string* folderId = _galleryProvider.getFolderId(tag);
    const MediaIds* ids = folderId ? _galleryProvider.getFolderMedia(*folderId) : nullptr;
    return ids ? *ids : MediaIds();
}

void PictureProvider::GetTextureByMediaId(const std::string& mediaId, bool isThumb,
                                          const TextureCallback& textureUpdate) {
    const auto onTexture = Engine::Bind(*this, std::bind_front(textureUpdate, mediaId));
    const auto onFile = Engine::Bind(*this, [onTexture](const std::filesystem::path& file) {
        TextureLoader::LoadTextureDirect(Utils::AddFileScheme(file.native()), onTexture);
    });
    mediaData(mediaId, [=, this](const MediaItem* record) {
        if (const auto attachment = imageAttachment(record, isThumb))
            _galleryProvider.RequestMediaAttachment(mediaId, *attachment, onFile);
    });
}

void PictureProvider::mediaData(const std::string& mediaId,
                                const std::function<void(const MediaItem*)>& mediaDataUpdated) {
    _galleryProvider.RequestMediaData(mediaId, Engine::Bind(*this, mediaDataUpdated));
}

const Engine::MaterialPtr& PictureProvider::DummyMaterial(bool isThumb) {
    Engine::MaterialPtr& material = isThumb ? _dummyMaterialThumb : _dummyMaterial;
    if (!material) {
        material = Instantiate("Materials/SimpleColoredAlpha");
        material->SetMainTexture(Engine::Texture::Load(dummyResourcePath(isThumb)));
    }
    return material;
}

Engine::MaterialPtr PictureProvider::ImageMaterial() const {
    return Instantiate("Materials/SimpleColored");
}

std::optional<std::string> PictureProvider::imageAttachment(const MediaItem* picData, bool isThumb) const {
    if (!picData || picData->Sizes.empty())
        return std::nullopt;
    const Size size = ChooseSize(picData->Sizes, isThumb);
    return fmt::format("{}x{}", size.x, size.y);
}

std::optional<std::string> PictureProvider::imageContentType(const std::string& imageId, bool isThumb) const {
    const MediaItem* record = mediaData(imageId);
    const auto attachment = imageAttachment(record, isThumb);
    return attachment ? std::optional(record->ContentType(*attachment)) : std::nullopt;
}

std::optional<std::filesystem::path> PictureProvider::imagePath(const std::string& imageId, bool isThumb) const {
    const auto attachment = imageAttachment(mediaData(imageId), isThumb);
    return attachment ? _galleryProvider.ImagePath(imageId, *attachment) : std::nullopt;
}

std::string PictureProvider::dummyResourcePath(bool isThumb) const {
    return fmt::format("Textures/Gallery/dummy_{}", DummyWidth(isThumb));
}

int PictureProvider::DummyWidthFor(float pixels) {
    for (const auto& [limit, width] : {std::pair(158.0f, 142), {320, 210}, {768, 480}})
        if (pixels < limit)
            return width;
    return 1024;
}

} // namespace Orvane::Service::Gallery
