/// A page that has been laid out: what to paint and where its links are, in device pixels from its top-left corner.
/// It never changes and needs neither fonts nor files, so it can be made on one thread and painted on another.
#pragma once

#include "engine/resources/image.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace Orvane::Interface {

/// The right and bottom edges are outside.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    PixelBox Within(const PixelBox& other) const;
};

struct RoundedBox {
    PixelBox box;
    /// Clockwise from the top left.
    std::array<float, 4> radii{};

    /// How much of a pixel lies inside, from 0 to 1.
    float Coverage(int x, int y) const;
};

struct WordMask {
    /// From the pen on the baseline.
    PixelBox box;
    /// The top row first.
    Engine::Bytes coverage;
};

struct WebPage {
    struct Fill {
        RoundedBox shape;
        Engine::Color32 color;
        /// Makes the fill a frame.
        RoundedBox hole;
    };
    struct Word {
        int x = 0, baseline = 0;
        std::shared_ptr<const WordMask> mask;
        Engine::Color32 color;
    };
    /// Repeated over the item's area, from one copy with its top-left corner at (x, y).
    struct Picture {
        int x = 0, y = 0;
        std::shared_ptr<const Engine::Image> image;
        RoundedBox shape;
    };
    struct Item {
        /// Nothing is painted outside it.
        PixelBox area;
        std::variant<Fill, Word, Picture> content;
    };
    struct Link {
        PixelBox area;
        std::string url;
    };

    /// RGBA bytes with plain alpha, the top row first.
    Engine::Bytes Paint(const PixelBox& area) const;
    /// The nearest link at most `reach` pixels from a point.
    const Link* LinkAt(int x, int y, int reach) const;

    /// After redirects, and without a fragment.
    std::string url;
    int height = 0;
    Engine::Color32 ground{0, 0, 0, 0};
    /// Back to front.
    std::vector<Item> items;
    std::vector<Link> links;
    /// How far down the element of each id is.
    std::map<std::string, int, std::less<>> anchors;
    std::string text;
};

/// A smooth copy of another size. Neither picture may be empty.
Engine::Image Resized(const Engine::Image& image, int width, int height);

} // namespace Orvane::Interface
