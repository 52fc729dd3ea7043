/*
 * Chooses full pictures, thumbnails and placeholder widths for the info panel by the shape of the
 * screen. ScreenProportions reduces that shape to an index into SCREEN_CLASSES, and the image
 * limit, the placeholder thumbnail and the full picture's placeholder width are read from that
 * row. A thumbnail is chosen after the full picture, since it has to match its proportions.
 */
#include "online/gallery/info_gallery_provider.h"

#include "core/device/device.h"
#include "core/utils/pixel_scale.h"
#include "engine/host/screen.h"

#include <algorithm>

namespace Orvane::Service::Gallery {
namespace {

using Engine::Vector2;

struct ScreenClass {
    Vector2 imageSize, dummyThumbSize;
    int dummyWidth;
};
constexpr ScreenClass SCREEN_CLASSES[] = {
    {{1024, 768}, {210, 158}, 1024}, {{960, 640}, {142, 94}, 480}, {{1136, 640}, {168, 94}, 568}};
/// Midway between 4:3 and 3:2, and between 3:2 and 16:9.
constexpr double CLASS_1_FROM = 17.0 / 12, CLASS_2_FROM = 59.0 / 36;
constexpr float ASPECT_TOLERANCE = 0.05f;

// Multiplied in 64 bits, as the product of two large int sides could overflow.
std::int64_t Area(MathLib::Vector2I size) {
    return std::int64_t{size.x} * size.y;
}

float Aspect(Vector2 size) {
    return size.x / size.y;
}

} // namespace

int InfoGalleryProvider::ScreenProportions() const {
    if (!_screenProportions) {
        const Vector2 screen = Engine::Screen::Size();
        // Longer over shorter makes the orientation irrelevant. 1920 by 1080 gives about 1.78,
        // passes both thresholds and so yields 1 + 1 = 2.
        const float ratio = std::max(screen.x, screen.y) / std::min(screen.x, screen.y);
        _screenProportions = int(ratio >= CLASS_1_FROM) + int(ratio >= CLASS_2_FROM);
    }
    return *_screenProportions;
}

Vector2 InfoGalleryProvider::ImageSize() const {
    return SCREEN_CLASSES[ScreenProportions()].imageSize;
}

Vector2 InfoGalleryProvider::ThumbSize() const {
    return Device::IsTablet() ? Vector2{119, 119} : Vector2{98, 98};
}

Vector2 InfoGalleryProvider::DummyThumbSize() const {
    return SCREEN_CLASSES[ScreenProportions()].dummyThumbSize;
}

InfoGalleryProvider::Size InfoGalleryProvider::ChooseSize(const std::vector<Size>& sizes, bool isThumb) const {
    Size choice = ChooseFullSize(sizes);
    if (!isThumb)
        return choice;
    // Rounded sizes differ slightly in shape: 133x100 is 1.33 against 1.333 for 1024x768. With 98
    // pixels wanted, 133x100 is 2 away and beats 160x120 at 22; on a tie the later size wins.
    const float aspect = Aspect(choice);
    const auto wanted = std::int64_t(ThumbPixels());
    auto best = std::numeric_limits<std::int64_t>::max();
    for (const Size size : sizes) {
        const std::int64_t distance = std::abs(std::min(size.x, size.y) - wanted);
        if (std::abs(Aspect(size) - aspect) < ASPECT_TOLERANCE && distance <= best) {
            choice = size;
            best = distance;
        }
    }
    return choice;
}

int InfoGalleryProvider::DummyWidth(bool isThumb) const {
    return isThumb ? DummyWidthFor(ThumbPixels()) : SCREEN_CLASSES[ScreenProportions()].dummyWidth;
}

// Sides are compared longer with longer, so 768x1024 fits a limit of 1024x768. If nothing fits,
// the smallest area is taken; `sizes` must not be empty.
InfoGalleryProvider::Size InfoGalleryProvider::ChooseFullSize(const std::vector<Size>& sizes) const {
    const Size limit(ImageSize());
    std::optional<Size> largest;
    for (const Size size : sizes) {
        const bool fits = std::max(size.x, size.y) <= limit.x && std::min(size.x, size.y) <= limit.y;
        if (fits && (!largest || Area(size) > Area(*largest)))
            largest = size;
    }
    return largest.value_or(std::ranges::min(sizes, {}, Area));
}

float InfoGalleryProvider::ThumbPixels() const {
    return ThumbSize().x * Utils::PixelScale(1);
}

} // namespace Orvane::Service::Gallery
