/// The pictures of the info panel: the largest that suits the screen's shape, and a thumbnail of the same proportions.
#pragma once

#include "online/gallery/picture_provider.h"

namespace Orvane::Service::Gallery {

class InfoGalleryProvider final : public PictureProvider {
public:
    using PictureProvider::PictureProvider;

    /// 0 for about 4:3, 1 for 3:2, 2 for 16:9 and wider. Fixed at its first use.
    int ScreenProportions() const;
    /// In pixels, the longer side first.
    Engine::Vector2 ImageSize() const;
    /// These two in points.
    Engine::Vector2 ThumbSize() const;
    Engine::Vector2 DummyThumbSize() const;

private:
    Size ChooseSize(const std::vector<Size>& sizes, bool isThumb) const override;
    int DummyWidth(bool isThumb) const override;

    Size ChooseFullSize(const std::vector<Size>& sizes) const;
    float ThumbPixels() const;

    mutable std::optional<int> _screenProportions;
};

} // namespace Orvane::Service::Gallery
