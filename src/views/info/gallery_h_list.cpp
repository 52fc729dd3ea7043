/*
 * Builds one item for each gallery picture: a thumbnail sprite that starts on the shared
 * placeholder, filled by a button that raises ThumbnailChosen. CreateItem loads the picture if its
 * file is there and otherwise asks the provider to fetch it; ThumbUpdate later loads the arrived
 * file into the same sprite. Both go by a picture's place in the provider's list of ids, so an
 * item's index must agree with that place.
 */
#include "views/info/gallery_h_list.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "ui/builder.h"
#include "ui/sprites/sprite.h"
#include "views/info/gallery_picture.h"
#include "views/info/info_provider.h"

#include <algorithm>

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

/// Between two thumbnails, in points.
constexpr float GAP = 4;

} // namespace

int GalleryHList::ItemCount(int /*section*/) {
    return infoProvider ? int(infoProvider->galleryDescription().size()) : 0;
}

float GalleryHList::GetItemSpace(int /*section*/, int /*index*/) {
    return InfoProvider::ThumbSize().x + GAP;
}

Control* GalleryHList::CreateItem(int /*section*/, int index) {
    const std::vector<std::string> ids = infoProvider->galleryDescription();
    // The ids are read afresh here, so there may be fewer than when the items were counted.
    if (index >= std::ssize(ids))
        return nullptr;
    const std::string& imageId = ids[std::size_t(index)];
    Control* item = nullptr;
    Engine::Scene::Build("item", &Object(), [&](SceneObject& root) {
        const Node control = Attach(root);
        const Node thumb = AddSprite(control, "thumb", "", "");
        thumb.Size(InfoProvider::ThumbSize().x, InfoProvider::ThumbSize().y);
        GalleryPicture::ShowPlaceholder(*thumb, DummyTex());
        const Node button = Add<Button>(thumb, "button" + std::to_string(index)).Fill().Z(-5).TakesInput();
        button->OnButtonClick.Connect(*this, [this, index](Button&) { ThumbnailChosen.Raise(index); });
        item = control;
    });
    // ThumbUpdate finds the sprite by this same name, so the two must change together.
    Sprite& thumb = *item->GetChild<Sprite>("thumb");
    if (!GalleryPicture::Load(thumb, infoProvider->imagePath(imageId, true), false, InfoProvider::ThumbSize()))
        infoProvider->DownloadIfRequired(imageId, true);
    return item;
}

void GalleryHList::ThumbUpdate(const std::string& imageId) {
    const std::vector<std::string> ids = infoProvider->galleryDescription();
    const auto found = std::ranges::find(ids, imageId);
    if (found == ids.end())
        return;
    if (const Control* item = GetItem(0, int(found - ids.begin())))
        GalleryPicture::Load(*item->GetChild<Sprite>("thumb"), infoProvider->imagePath(imageId, true), true,
                             InfoProvider::ThumbSize());
}

void GalleryHList::OnLayout() {
    ListControl::OnLayout();
    const float total = float(TotalSpace());
    // Equality counts as fitting, because a centred list has been given exactly the width of its
    // content. With no content the list stays stretched.
    if (GetSize(true).x >= total && total > 0) {
        Anchor[0] = CENTER;
        DesignSize.x = total;
    } else {
        Anchor[0] = BOTH_SIDE;
    }
}

} // namespace Orvane::Skyloom
