/*
 * Keeps one placeholder texture for all thumbnails of a list, and switches the clipping panel,
 * where there is one, on and off with the list.
 */
#include "views/info/gallery_list.h"

#include "views/info/gallery_picture.h"
#include "views/info/info_provider.h"

namespace Orvane::Skyloom {

const Engine::TexturePtr& GalleryList::DummyTex() {
    // A placeholder that could not be had is asked for again at the next call.
    if (!_dummyTex)
        _dummyTex = GalleryPicture::Placeholder(InfoProvider::ThumbSize().x);
    return _dummyTex;
}

void GalleryList::OnEnableImplOrvane() {
    if (clippingPanel)
        clippingPanel->SetActive(true);
    ListControl::OnEnableImplOrvane();
}

void GalleryList::OnDisableImplOrvane() {
    if (clippingPanel)
        clippingPanel->SetActive(false);
    ListControl::OnDisableImplOrvane();
}

} // namespace Orvane::Skyloom
