/*
 * Matches the sizes a picture is stored in to the screen, for full pictures and thumbnails alike.
 */
#include "online/gallery/gallery_image_provider.h"

#include "core/utils/pixel_scale.h"
#include "engine/host/screen.h"

#include <algorithm>

namespace Orvane::Service::Gallery {
namespace {

constexpr float THUMB_POINTS = 200;

} // namespace

// `sizes` must not be empty. On a tie the later size wins: with a screen 1000 wide, 800 followed
// by 1200 gives 1200. If no size reaches targetThumbWidth, the thumbnail is the full picture's
// choice.
GalleryImageProvider::Size GalleryImageProvider::ChooseSize(const std::vector<Size>& sizes, bool isThumb) const {
    const auto distance = [](Size size) { return std::abs(std::int64_t{size.x} - Engine::Screen::Width()); };
    Size full = sizes.front();
    std::optional<Size> thumb;
    for (const Size size : sizes) {
        if (distance(size) <= distance(full))
            full = size;
        if (size.x >= targetThumbWidth && (!thumb || size.x <= thumb->x))
            thumb = size;
    }
    return isThumb ? thumb.value_or(full) : full;
}

int GalleryImageProvider::DummyWidth(bool isThumb) const {
    const Engine::Vector2 screen = Engine::Screen::Size();
    return DummyWidthFor(isThumb ? THUMB_POINTS * Utils::PixelScale(1) : std::max(screen.x, screen.y));
}

} // namespace Orvane::Service::Gallery
