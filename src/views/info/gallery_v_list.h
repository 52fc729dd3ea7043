/// The phone's grid of thumbnails, as many to a row as fit, shown in the info panel's slider.
#pragma once

#include "engine/graphics/texture.h"
#include "ui/lists/list_control.h"
#include "ui/sprites/sprite.h"

namespace Orvane::Skyloom {

class InfoProvider;

class GalleryVList final : public Interface::ListControl {
public:
    InfoProvider* infoProvider = nullptr;
    Engine::Event<int> ThumbnailChosen;

    /// From the present width; at least 1.
    int PicsInRow() const;
    /// For a width in points and a thumbnail width.
    static int PicsInRow(float width, float thumbWidth);

    /// Rows.
    int ItemCount(int section) override;
    Control* CreateItem(int section, int row) override;
    float GetItemSpace(int section, int index) override;
    void ThumbUpdate(const std::string& imageId);

    const Engine::TexturePtr& DummyTex();

protected:
    void OnLayout() override;
    void OnEnableImplOrvane() override;
    void OnDisableImplOrvane() override;

private:
    Engine::TexturePtr _dummyTex;
    Engine::Vector2 _prevSize;
    int _picsInRow = 0;
    float _thumbSizeX = 0;
};

} // namespace Orvane::Skyloom
