/*
 * Lays the gallery out as rows of thumbnails and maps between picture indices and rows. OnLayout
 * settles the number of columns from the width; ItemCount, CreateItem and ThumbUpdate all
 * calculate with that stored number, so it may change only together with a reset of the content.
 * Each thumbnail is named after its picture's index, which is how ThumbUpdate finds it again.
 */
#include "views/info/gallery_v_list.h"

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

/// A column is this much wider than a thumbnail, at least.
constexpr float COLUMN_SHARE = 1.1f;
/// Between two rows, beyond a thumbnail's width, in points.
constexpr float GAP = 4;

} // namespace

int GalleryVList::PicsInRow(float width, float thumbWidth) {
    // With thumbnails of 210 points a column needs 231, so a width of 700 gives 3.03, cut to 3
    // columns.
    const float fit = thumbWidth > 0 ? width / (thumbWidth * COLUMN_SHARE) : 1;
    // The range check comes before the cast, because converting a NaN or a huge float to int is
    // undefined; such values give one column.
    return std::max(fit >= 1 && fit < 1e6f ? int(fit) : 1, 1);
}

int GalleryVList::PicsInRow() const {
    return PicsInRow(GetSize(true).x, InfoProvider::ThumbSize().x);
}

void GalleryVList::OnLayout() {
    // Only a new size rebuilds the rows; otherwise each layout would throw them away and scroll
    // back to the top.
    if (const Engine::Vector2 now = GetSize(true); now != _prevSize) {
        _prevSize = now;
        _thumbSizeX = InfoProvider::ThumbSize().x;
        _picsInRow = PicsInRow(now.x, _thumbSizeX);
        Engine::Log::Info("Layout gallery list - pics in row = {}", _picsInRow);
        // Existing rows hold pictures and names for the old number of columns, so they go before
        // the base class lays out.
        ResetContent();
        ScrollToPos(0, false);
    }
    ListControl::OnLayout();
}

int GalleryVList::ItemCount(int /*section*/) {
    const int pictures = infoProvider ? int(infoProvider->galleryDescription().size()) : 0;
    // Rounds up: 10 pictures at 3 to a row make (10 + 2) / 3 = 4 rows. Before the first layout the
    // column count is 0, hence the guard on the divisor; the outer one turns the -1 of an empty
    // gallery into 0.
    return std::max((pictures + _picsInRow - 1) / std::max(_picsInRow, 1), 0);
}

float GalleryVList::GetItemSpace(int /*section*/, int /*index*/) {
    // The step follows the thumbnail's width, not its height: 214 points for thumbnails of 210 x
    // 158.
    return InfoProvider::ThumbSize().x + GAP;
}

Control* GalleryVList::CreateItem(int /*section*/, int row) {
    const std::vector<std::string> ids = infoProvider->galleryDescription();
    const float column = GetSize(true).x / float(std::max(_picsInRow, 1));
    const Engine::Vector2 thumbSize = InfoProvider::ThumbSize();
    Control* item = nullptr;
    std::vector<std::pair<Sprite*, std::string>> thumbs;
    Engine::Scene::Build("row", &Object(), [&](SceneObject& root) {
        const Node control = Attach(root);
        control->Anchor = {BOTH_SIDE, MAX_SIDE};
        item = control;
        for (int i = 0; i < _picsInRow; ++i) {
            const int imageIndex = i + _picsInRow * row;
            // The last row may be partly filled: of 10 pictures at 3 to a row, row 3 holds only
            // index 9.
            if (imageIndex >= std::ssize(ids))
                break;
            // Centres the thumbnail in its column: 3 columns in 700 points are 233.3 wide, so the
            // thumbnails start at 11.7, 245 and 478.3.
            const Node thumb = AddSprite(control, "thumb" + std::to_string(imageIndex), "", "")
                                   .Left(column * float(i) + (column - _thumbSizeX) / 2)
                                   .Size(thumbSize.x, thumbSize.y);
            GalleryPicture::ShowPlaceholder(*thumb, DummyTex());
            const Node button = Add<Button>(thumb, "button" + std::to_string(imageIndex)).Fill().Z(-5).TakesInput();
            button->OnButtonClick.Connect(*this, [this, imageIndex](Button&) { ThumbnailChosen.Raise(imageIndex); });
            thumbs.emplace_back(thumb, ids[std::size_t(imageIndex)]);
        }
    });
    // The sprites were collected during the build, and their pictures are requested once the row
    // is complete. Those without a file keep the placeholder while the download runs.
    for (auto& [thumb, imageId] : thumbs)
        if (!GalleryPicture::Load(*thumb, infoProvider->imagePath(imageId, true), true, thumbSize))
            infoProvider->DownloadIfRequired(imageId, true);
    return item;
}

void GalleryVList::ThumbUpdate(const std::string& imageId) {
    const std::vector<std::string> ids = infoProvider->galleryDescription();
    const auto found = std::ranges::find(ids, imageId);
    if (found == ids.end())
        return;
    const int index = int(found - ids.begin());
    // Picture 7 at 3 to a row is the child "thumb7" of row 2. Without that row there is nothing to
    // update; CreateItem looks for the file when it makes one.
    if (const Control* row = GetItem(0, index / std::max(_picsInRow, 1)))
        if (auto* thumb = row->GetChild<Sprite>("thumb" + std::to_string(index)))
            GalleryPicture::Load(*thumb, infoProvider->imagePath(imageId, true), false, InfoProvider::ThumbSize());
}

} // namespace Orvane::Skyloom
