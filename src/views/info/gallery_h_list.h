/// The tablet's strip of thumbnails along the bottom of the info panel. Thumbnails that do not fill it stand centred.
#pragma once

#include "views/info/gallery_list.h"

namespace Orvane::Skyloom {

class GalleryHList final : public GalleryList {
public:
    int ItemCount(int section) override;
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void ThumbUpdate(const std::string& imageId) override;

protected:
    void OnLayout() override;
};

} // namespace Orvane::Skyloom
