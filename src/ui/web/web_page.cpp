/*
 * Paints a laid-out page into bytes, finds the link near a point and resizes pictures. Paint cuts
 * each item to the wanted area and passes it to the Canvas overload for its kind, which gives
 * Cover a colour for each pixel to blend over those already there. All coordinates stay those of
 * the page until Cover finds the pixel, so a page painted in strips joins without seams.
 */
#include "ui/web/web_page.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using Engine::Color32;
using Engine::Image;

namespace Orvane::Interface {
namespace {

/// Paints the items of a page into one part of it.
class Canvas {
public:
    Canvas(const PixelBox& area, Color32 ground)
        : _area(area), _pixels(std::size_t(area.Width()) * area.Height(), ground) {}

    void Paint(const PixelBox& area, const WebPage::Fill& fill) {
        Cover(area, [&](int x, int y) {
            // Subtracting the hole keeps both edges smooth. The maximum covers pixels that the
            // hole covers more than the shape does.
            return Faded(fill.color, std::max(0.0f, fill.shape.Coverage(x, y) - fill.hole.Coverage(x, y)));
        });
    }

    void Paint(const PixelBox& area, const WebPage::Word& word) {
        const WordMask& mask = *word.mask;
        // The mask's box is relative to the pen: a top of -12 with the baseline at 100 puts its
        // first row at 88. The item's area must stay inside the mask, as the index below is not
        // checked.
        const int left = word.x + mask.box.left, top = word.baseline + mask.box.top;
        Cover(area, [&](int x, int y) {
            return Faded(word.color, float(mask.coverage[std::size_t(y - top) * mask.box.Width() + x - left]) / 255);
        });
    }

    void Paint(const PixelBox& area, const WebPage::Picture& picture) {
        const Image& image = *picture.image;
        // In C++ the remainder of a negative number is negative: -1 in a period of 10 gives -1,
        // then 9 after the correction.
        const auto wrap = [](int value, int period) { return (value % period + period) % period; };
        Cover(area, [&](int x, int y) {
            // Images hold their bottom row first, while the page counts from the top.
            const int row = image.height - 1 - wrap(y - picture.y, image.height);
            return Faded(image.At(wrap(x - picture.x, image.width), row), picture.shape.Coverage(x, y));
        });
    }

    Engine::Bytes Bytes() const {
        Engine::Bytes bytes(_pixels.size() * sizeof(Color32));
        std::memcpy(bytes.data(), _pixels.data(), bytes.size());
        return bytes;
    }

private:
    static Color32 Faded(Color32 color, float coverage) {
        // The small addition keeps a product that falls just short of a whole number from losing a
        // step when it is cut off.
        color.a = std::uint8_t(float(color.a) * coverage + 0.001f);
        return color;
    }

    // Blends colours with plain alpha, so each is weighted by its share of the result. An alpha of
    // 128 over 255 gives weights of 32640 and 32385, which add up to 65025 and so to an alpha of
    // 255. The early return also keeps the sum above 0.
    static Color32 Over(Color32 top, Color32 below) {
        if (top.a == 255 || below.a == 0)
            return top;
        const int upper = top.a * 255, lower = below.a * (255 - top.a), sum = upper + lower;
        const auto mix = [&](int a, int b) { return std::uint8_t((a * upper + b * lower + sum / 2) / sum); };
        return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), std::uint8_t((sum + 127) / 255)};
    }

    // The area must lie within the canvas, which WebPage::Paint ensures by cutting it first. Later
    // items must come later, since each blends over the result so far.
    void Cover(const PixelBox& area, const auto& colorAt) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (const Color32 color = colorAt(x, y); color.a != 0) {
                    Color32& pixel = _pixels[std::size_t(y - _area.top) * _area.Width() + x - _area.left];
                    pixel = Over(color, pixel);
                }
    }

    PixelBox _area;
    std::vector<Color32> _pixels;
};

/// Resamples the rows with a tent filter and turns them into columns, so that doing it twice resizes a picture.
Image ResizedRowsAsColumns(const Image& source, int length) {
    // Width and height change places: what is made from row y lands in column y.
    Image result = Image::Filled(source.height, length);
    // Shrinking 400 pixels to 100 gives a step of 4 and a reach of 3. When enlarging, the reach
    // stays 1, which blends neighbouring pixels linearly.
    const float step = float(source.width) / float(length), reach = std::max(1.0f, step * 0.75f);
    for (int y = 0; y < source.height; ++y)
        for (int i = 0; i < length; ++i) {
            // Maps centre to centre: with a step of 4, the first pixel sits at 1.5, the middle of
            // source pixels 0 to 3.
            const float centre = (float(i) + 0.5f) * step - 0.5f;
            const int last = std::min(source.width - 1, int(centre + reach));
            float red = 0, green = 0, blue = 0, alpha = 0, total = 0;
            for (int x = std::max(0, int(centre - reach)); x <= last; ++x) {
                const Color32 color = source.At(x, y);
                const float weight = std::max(0.0f, 1 - std::abs(float(x) - centre) / reach);
                // Colours count by their opacity, or the hidden colour of transparent pixels would
                // tint the edges.
                const float opacity = weight * float(color.a);
                red += opacity * float(color.r);
                green += opacity * float(color.g);
                blue += opacity * float(color.b);
                alpha += opacity;
                total += weight;
            }
            const auto byte = [](float value) { return std::uint8_t(std::lrint(value)); };
            // Dividing by alpha undoes the weighting by opacity. Dividing by the total of the
            // weights used keeps the borders from fading where the filter reaches outside.
            result.At(y, i) =
                alpha > 0 ? Color32{byte(red / alpha), byte(green / alpha), byte(blue / alpha), byte(alpha / total)}
                          : Color32{0, 0, 0, 0};
        }
    return result;
}

} // namespace

// Boxes that do not meet give crossed edges, which IsEmpty reports as empty.
PixelBox PixelBox::Within(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

float RoundedBox::Coverage(int x, int y) const {
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return 0;
    const int fromLeft = x - box.left, fromRight = box.right - 1 - x;
    const int fromTop = y - box.top, fromBottom = box.bottom - 1 - y;
    // Matches the clockwise order of the radii: 2 is the bottom right, 3 the bottom left.
    const std::size_t corner = fromTop < fromBottom ? (fromLeft < fromRight ? 0 : 1) : (fromLeft < fromRight ? 3 : 2);
    // At most half the shorter side, so that two corners never overlap.
    const float radius = std::min(radii[corner], float(std::min(box.Width(), box.Height())) / 2);
    const float dx = radius - 0.5f - float(std::min(fromLeft, fromRight));
    const float dy = radius - 0.5f - float(std::min(fromTop, fromBottom));
    // Outside the corner squares a pixel is fully covered. Within them coverage falls over one
    // pixel around the arc: with a radius of 8, the pixel two in from both sides is 7.78 from the
    // centre and gets 0.72.
    return dx <= 0 || dy <= 0 ? 1 : std::clamp(radius + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
}

Engine::Bytes WebPage::Paint(const PixelBox& area) const {
    Canvas canvas(area, ground);
    for (const Item& item : items)
        if (const PixelBox part = item.area.Within(area); !part.IsEmpty())
            std::visit([&](const auto& content) { canvas.Paint(part, content); }, item.content);
    return canvas.Bytes();
}

const WebPage::Link* WebPage::LinkAt(int x, int y, int reach) const {
    const Link* nearest = nullptr;
    for (const Link& link : links) {
        const PixelBox& area = link.area;
        // The larger of the gaps across and down, and 0 inside the link.
        const int distance = std::max({0, area.left - x, x + 1 - area.right, area.top - y, y + 1 - area.bottom});
        if (distance <= reach) {
            // Narrowing the reach leaves only links at least as near. Among equals the later link
            // wins.
            reach = distance;
            nearest = &link;
        }
    }
    return nearest;
}

Image Resized(const Image& image, int width, int height) {
    // Each pass resizes one side and swaps the two: 400 by 300 to 100 by 50 goes through 300 by
    // 100.
    return ResizedRowsAsColumns(ResizedRowsAsColumns(image, width), height);
}

} // namespace Orvane::Interface
