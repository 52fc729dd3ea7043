/// What the info panel's two lists of thumbnails share: the provider they show, the tap on a thumbnail, the
/// placeholder of a picture still on its way, and the clipping panel that goes with the list.
#pragma once

#include "engine/graphics/texture.h"
#include "ui/lists/list_control.h"

namespace Orvane::Skyloom {

class InfoProvider;

class GalleryList : public Interface::ListControl {
public:
    /// The panel's provider, which outlives the list.
    InfoProvider* infoProvider = nullptr;
    /// A thumbnail was tapped: the index of its picture.
    Engine::Event<int> ThumbnailChosen;

    /// A thumbnail has arrived in the cache.
    virtual void ThumbUpdate(const std::string& imageId) = 0;

    /// Made on first use, at the thumbnails' size.
    const Engine::TexturePtr& DummyTex();

protected:
    void OnEnableImplOrvane() override;
    void OnDisableImplOrvane() override;

private:
    Engine::TexturePtr _dummyTex;
};

} // namespace Orvane::Skyloom
