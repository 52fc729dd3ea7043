/// The tablet's strip of thumbnails along the bottom of the info panel. Thumbnails that do not fill it stand centred.
#pragma once

#include "engine/graphics/texture.h"
#include "ui/lists/list_control.h"
#include "ui/sprites/sprite.h"

namespace Orvane::Skyloom {

class InfoProvider;

class GalleryHList final : public Interface::ListControl {
public:
    InfoProvider* infoProvider = nullptr;
    /// A thumbnail was tapped: the index of its picture.
    Engine::Event<int> ThumbnailChosen;

    int ItemCount(int section) override;
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
    /// A thumbnail has arrived in the cache.
    void ThumbUpdate(const std::string& imageId);

    const Engine::TexturePtr& DummyTex();

protected:
    void OnLayout() override;
    void OnEnableImplOrvane() override;
    void OnDisableImplOrvane() override;

private:
    Engine::TexturePtr _dummyTex;
};

} // namespace Orvane::Skyloom
