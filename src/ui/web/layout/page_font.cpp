/*
 * Shapes each word once, in ems, and derives the rest from that: its width in points, and a
 * coverage mask in pixels for the current scale. Shaped words, masks and glyph bitmaps are cached
 * and have no limit of their own here. A change of scale empties the masks and bitmaps but keeps
 * the shapes, which do not depend on it.
 */
#include "ui/web/layout/page_font.h"

#include "engine/base/mathf.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Engine;

namespace Orvane::Interface {
namespace {

constexpr int MAX_SIZE = 128;
/// Pixels; no view is wider.
constexpr float MAX_WORD_WIDTH = 4096;
/// The places within a pixel at which a glyph can stand.
constexpr int PEN_PHASES = 4;
constexpr int BOLD_WEIGHT = 600;

// A family name counts only at the start of the list, in any case, and then beats the weight:
// "light, serif" at 700 gives Light. Otherwise 250 gives Thin, 300 Light, 400 Regular and 500 or
// more Medium. From BOLD_WEIGHT on, the constructor asks for the bold style as well.
const char* FamilyFor(std::string_view families, int weight) {
    for (const char* name : {"Thin", "Light", "Medium"})
        if (Strings::ToLowerAscii(families).starts_with(Strings::ToLowerAscii(name)))
            return name;
    if (weight < 400)
        return weight < 300 ? "Thin" : "Light";
    return weight < 500 ? "Regular" : "Medium";
}

} // namespace

PageFont::PageFont(std::string_view families, int size, int weight, bool italic)
    : _family(&Font::Find(FamilyFor(families, weight))),
      _style((weight >= BOLD_WEIGHT ? FontStyle::Bold : FontStyle::Normal) |
             (italic ? FontStyle::Italic : FontStyle::Normal)),
      _size(std::clamp(size, 1, MAX_SIZE)) {}

int PageFont::Ascent() const {
    const FontFace* face = _family->Face(_style);
    // Without a face a line still gets a height: the full size above the baseline and nothing
    // below.
    return face ? int(std::lround(face->Ascent() * float(_size))) : _size;
}

int PageFont::Descent() const {
    const FontFace* face = _family->Face(_style);
    return face ? int(std::lround(face->Descent() * float(_size))) : 0;
}

int PageFont::Width(std::string_view word) {
    return int(std::lround(Shape(word).ems * float(_size)));
}

const std::shared_ptr<const WordMask>& PageFont::Mask(std::string_view text, float scale) {
    // The exchange stores the new scale before anything is drawn, since Bitmap and Draw read
    // `_scale`. Masks already handed out live on through their shared pointers, but the returned
    // reference is to the cache's own pointer, which the next change of scale resets: copy it to
    // keep the mask.
    if (std::exchange(_scale, scale) != scale) {
        for (auto& entry : _words)
            entry.second.mask.reset();
        _bitmaps.clear();
        _bytes = 0;
    }
    Word& word = Shape(text);
    if (!word.mask) {
        word.mask = std::make_shared<WordMask>(Draw(word));
        _bytes += word.mask->coverage.size();
    }
    return word.mask;
}

PageFont::Word& PageFont::Shape(std::string_view text) {
    if (const auto known = _words.find(text); known != _words.end())
        return known->second;

    Word& word = _words[std::string(text)];
    const std::u32string characters = Strings::DecodeUtf8(text);
    // Cuts the word into runs that share a face, since a face can shape only its own glyphs. The
    // first character of a run matches its own face, so `end` moves by at least one and the loop
    // ends. Characters without a face add neither glyphs nor width.
    for (std::size_t begin = 0, end = 0; begin < characters.size(); begin = end) {
        const FontFace* face = _family->FaceFor(characters[begin], _style);
        while (end < characters.size() && _family->FaceFor(characters[end], _style) == face)
            ++end;
        std::vector<ShapedGlyph> run;
        if (face)
            face->Shape(std::u32string_view(characters).substr(begin, end - begin), false, run);
        for (const ShapedGlyph& glyph : run) {
            // The run's offsets start at zero, so the advance of all glyphs before this one is
            // added.
            word.glyphs.push_back({face, glyph.id, glyph.offset + Vector2{word.ems, 0}});
            word.ems += glyph.advance;
        }
    }
    return word;
}

const GlyphBitmap& PageFont::Bitmap(const Glyph& glyph, int phase) {
    // The key has no scale in it, which is why Mask must clear this map when the scale changes.
    const auto [entry, isNew] = _bitmaps.try_emplace({glyph.face, glyph.id, phase});
    if (isNew) {
        const int pixels = std::max(1, int(std::lround(float(_size) * _scale)));
        entry->second = glyph.face->Rasterize(glyph.id, pixels, float(phase) / PEN_PHASES);
        std::ranges::transform(entry->second.pixels, entry->second.pixels.begin(), WeightedCoverage);
    }
    return entry->second;
}

WordMask PageFont::Draw(const Word& word) {
    // Pointers into `_bitmaps` stay valid while later glyphs add entries, because a map does not
    // move its elements.
    std::vector<std::pair<PixelBox, const GlyphBitmap*>> placed;
    WordMask mask;
    for (const Glyph& glyph : word.glyphs) {
        const Vector2 pen = glyph.pen * (float(_size) * _scale);
        if (pen.x > MAX_WORD_WIDTH)
            break;
        // Rounds to quarters of a pixel: 10.3 becomes 10.25, so pixel 10 and phase 1, while 10.9
        // becomes 11 and phase 0. The phase thus stays from 0 to 3, and each glyph needs at most
        // four bitmaps at a scale.
        const float x = std::round(pen.x * PEN_PHASES) / PEN_PHASES;
        const GlyphBitmap& bitmap = Bitmap(glyph, int((x - std::floor(x)) * PEN_PHASES));
        // Fonts count y upwards and the mask downwards, hence the signs. With the pen at 0, a
        // bitmap 10 high whose bottom is -3 covers rows -7 up to, but not including, 3.
        const int left = int(std::floor(x)) + bitmap.left, bottom = -int(std::lround(pen.y)) - bitmap.bottom;
        const PixelBox box{left, bottom - bitmap.height, left + bitmap.width, bottom};
        placed.emplace_back(box, &bitmap);
        mask.box = {std::min(mask.box.left, box.left), std::min(mask.box.top, box.top),
                    std::max(mask.box.right, box.right), std::max(mask.box.bottom, box.bottom)};
    }

    mask.coverage.resize(std::size_t(mask.box.Width()) * mask.box.Height());
    for (const auto& [box, bitmap] : placed)
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                std::uint8_t& sum = mask.coverage[std::size_t(y - mask.box.top) * mask.box.Width() + x - mask.box.left];
                // The bitmap's rows run from the bottom up: the box's last row reads row 0.
                const int added = bitmap->pixels[std::size_t(box.bottom - 1 - y) * bitmap->width + x - box.left];
                // Where neighbouring glyphs overlap their coverage adds up, and 200 + 100 must
                // stop at 255 instead of wrapping to 44.
                sum = std::uint8_t(std::min(255, sum + added));
            }
    return mask;
}

} // namespace Orvane::Interface
