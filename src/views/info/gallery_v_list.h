/// The phone's grid of thumbnails, as many to a row as fit, shown in the info panel's slider.
#pragma once

#include "views/info/gallery_list.h"

namespace Orvane::Skyloom {

class GalleryVList final : public GalleryList {
public:
    /// From the present width; at least 1.
    int PicsInRow() const;
    /// For a width in points and a thumbnail width.
    static int PicsInRow(float width, float thumbWidth);

    /// Rows.
    int ItemCount(int section) override;
    Control* CreateItem(int section, int row) override;
    float GetItemSpace(int section, int index) override;
    void ThumbUpdate(const std::string& imageId) override;

protected:
    void OnLayout() override;

private:
    Engine::Vector2 _prevSize;
    int _picsInRow = 0;
    float _thumbSizeX = 0;
};

} // namespace Orvane::Skyloom
