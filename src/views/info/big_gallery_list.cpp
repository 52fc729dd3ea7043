/*
 * Makes one page for each picture id of infoProvider and gives it the best picture at hand.
 * CreateItem starts with the placeholder, then loads the full file if it exists, or else the
 * thumbnail while the download is requested. ThumbUpdate and ImageUpdate refresh a page that is
 * already built. These paths share _showsFull, so a page's id is erased from it when the page is
 * made anew or goes away. infoProvider has to be set before pages are made or updated.
 */
#include "views/info/big_gallery_list.h"

#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "ui/builder.h"
#include "views/info/gallery_picture.h"
#include "views/info/info_provider.h"

#include <algorithm>

using namespace Orvane::Interface;

namespace Orvane::Skyloom {

void BigGalleryList::OnCreate() {
    ListControl::OnCreate();
    _dummyTex = GalleryPicture::Placeholder(InfoProvider::ImageSize().x);
}

int BigGalleryList::ItemCount(int /*section*/) {
    return infoProvider ? int(infoProvider->galleryDescription().size()) : 0;
}

float BigGalleryList::GetItemSpace(int /*section*/, int /*index*/) {
    return float(Engine::Screen::Width()) / PixelScale();
}

Engine::Vector2 BigGalleryList::FittedSize() const {
    const Engine::Vector2 image = InfoProvider::ImageSize();
    // The side that overflows more decides. An image of 2000 by 1000 on a screen of 1000 by 2000
    // pixels gives max(2, 0.5) = 2, so 1000 by 500 pixels, or 500 by 250 points at a PixelScale of
    // 2. The inner max keeps a screen size of 0 from dividing by zero.
    const float shrink = std::max(image.x / float(std::max(Engine::Screen::Width(), 1)),
                                  image.y / float(std::max(Engine::Screen::Height(), 1)));
    return image / (shrink * PixelScale());
}

Control* BigGalleryList::CreateItem(int /*section*/, int index) {
    const std::vector<std::string> ids = infoProvider->galleryDescription();
    if (index >= std::ssize(ids))
        return nullptr;
    const std::string& imageId = ids[std::size_t(index)];
    Sprite* image = nullptr;
    Control* item = nullptr;
    Engine::Scene::Build("item", &Object(), [&](SceneObject& root) {
        const Node control = Attach(root).Fill().Z(-10);
        const Engine::Vector2 size = FittedSize();
        image = AddSprite(control, "itemImage", "", "").Size(size.x, size.y).Z(-10);
        image->keepProportions = true;
        GalleryPicture::ShowPlaceholder(*image, _dummyTex);
        item = control;
    });
    // The new page shows the placeholder, so a mark left from an earlier page would block its
    // thumbnail.
    _showsFull.erase(imageId);
    Sprite& sprite = *image;
    // Without the full file, its download is requested from the thumbnail's callback, or at once
    // when the thumbnail load returns false. The last lambda lets a late thumbnail be dropped once
    // the full picture is marked. Both lambdas hold their own copy of the id, as ids ends with
    // this call.
    if (GalleryPicture::Exists(infoProvider->imagePath(imageId, false)))
        ShowFull(sprite, imageId);
    else if (!GalleryPicture::Load(
                 sprite, infoProvider->imagePath(imageId, true), false, FittedSize(),
                 [this, imageId](bool) { infoProvider->DownloadIfRequired(imageId, false); },
                 [this, imageId] { return !_showsFull.contains(imageId); }))
        infoProvider->DownloadIfRequired(imageId, false);
    return item;
}

void BigGalleryList::ShowFull(Sprite& sprite, const std::string& imageId) {
    if (GalleryPicture::Load(sprite, infoProvider->imagePath(imageId, false), true, FittedSize()))
        _showsFull.insert(imageId);
}

// The page's full picture goes with its sprite; only the placeholder is shared.
bool BigGalleryList::WillItemDestroy(Control& /*control*/, int /*section*/, int index) {
    const std::vector<std::string> ids = infoProvider ? infoProvider->galleryDescription() : std::vector<std::string>();
    // The gallery may have become shorter since the page was made; an index past its end has no id
    // to erase.
    if (index < std::ssize(ids))
        _showsFull.erase(ids[std::size_t(index)]);
    return true;
}

void BigGalleryList::ResetContent(int fromSection, int fromItem) {
    ListControl::ResetContent(fromSection, fromItem);
    if (fromSection == 0 && fromItem == 0)
        _showsFull.clear();
}

void BigGalleryList::OnItemClick(int /*section*/, int /*index*/) {
    Tapped.Raise();
}

// Null when the id is not in the gallery or GetItem gives no page for it. A repeated id finds its
// first place only.
Control* BigGalleryList::ItemOf(const std::string& imageId, int* index) const {
    const std::vector<std::string> ids = infoProvider->galleryDescription();
    const auto found = std::ranges::find(ids, imageId);
    if (found == ids.end())
        return nullptr;
    if (index)
        *index = int(found - ids.begin());
    return GetItem(0, int(found - ids.begin()));
}

void BigGalleryList::ThumbUpdate(const std::string& imageId) {
    // A thumbnail that comes after the full picture would only blur it.
    if (_showsFull.contains(imageId))
        return;
    if (const Control* item = ItemOf(imageId))
        GalleryPicture::Load(*item->GetChild<Sprite>("itemImage"), infoProvider->imagePath(imageId, true), false,
                             FittedSize(), {}, [this, imageId] { return !_showsFull.contains(imageId); });
}

void BigGalleryList::ImageUpdate(const std::string& imageId) {
    if (const Control* item = ItemOf(imageId))
        ShowFull(*item->GetChild<Sprite>("itemImage"), imageId);
}

// After a turn of the screen the same picture stays in view.
void BigGalleryList::OnLayout() {
    const Engine::Vector2 now = GetSize(true);
    if (now == _prevSize)
        return ListControl::OnLayout();
    _prevSize = now;
    // Noted before the reset and the new page width, since both affect which page the scroll
    // position points to.
    const ListIndex shown = FirstVisibleItem();
    SimpleResetContent();
    const Engine::Vector2 fitted = FittedSize();
    std::optional<int> first;
    UpdateVisibleItems([&](Control& item, ListIndex index) {
        if (auto* sprite = item.GetChild<Sprite>("itemImage")) {
            // Fitted again from the picture's own size, whose proportions may differ from those of
            // ImageSize; a sprite without a texture takes the general fitted size.
            const Engine::TexturePtr picture = sprite->RealTex();
            sprite->DesignSize =
                picture ? GalleryPicture::Fit({float(picture->Width()), float(picture->Height())}, fitted) : fitted;
            first = first ? std::min(*first, index.index) : index.index;
        }
    });
    // The pages need their places at the new width before the list can scroll to one. The value in
    // first only tells that a visible page had its sprite; the goal is the page noted above.
    ListControl::OnLayout();
    if (first)
        ScrollToItem(0, shown.index, false);
}

} // namespace Orvane::Skyloom
