/// The pictures of the news feed: as wide as the screen, and the narrowest for a thumbnail.
#pragma once

#include "online/gallery/picture_provider.h"

namespace Orvane::Service::Gallery {

class GalleryImageProvider final : public PictureProvider {
public:
    using PictureProvider::PictureProvider;

    /// No narrower thumbnail is chosen, in pixels.
    int targetThumbWidth = 1;

private:
    Size ChooseSize(const std::vector<Size>& sizes, bool isThumb) const override;
    int DummyWidth(bool isThumb) const override;
};

} // namespace Orvane::Service::Gallery
