/// One of the app's fonts at one size, as a page asks for it: measures words in points and draws them in pixels.
/// It uses the FontLibrary of the thread that makes it.
#pragma once

#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "ui/web/web_page.h"

#include <tuple>

namespace Orvane::Interface {

class PageFont {
public:
    /// `families` is a CSS list. "Thin", "Light" and "Medium" name our families; otherwise the weight chooses.
    PageFont(std::string_view families, int size, int weight, bool italic);

    int Size() const { return _size; }
    int Ascent() const;
    int Descent() const;
    int Width(std::string_view word);
    /// `scale` is pixels to a point.
    const std::shared_ptr<const WordMask>& Mask(std::string_view word, float scale);
    /// What the masks take.
    std::size_t Bytes() const { return _bytes; }

private:
    struct Glyph {
        const Engine::FontFace* face = nullptr;
        std::uint32_t id = 0;
        /// In ems, y up.
        Engine::Vector2 pen;
    };
    struct Word {
        std::vector<Glyph> glyphs;
        float ems = 0;
        std::shared_ptr<const WordMask> mask;
    };

    Word& Shape(std::string_view text);
    const Engine::GlyphBitmap& Bitmap(const Glyph& glyph, int phase);
    WordMask Draw(const Word& word);

    const Engine::Font* _family;
    Engine::FontStyle _style;
    int _size;
    /// Of the masks and bitmaps that are kept.
    float _scale = 0;
    std::map<std::string, Word, std::less<>> _words;
    std::map<std::tuple<const Engine::FontFace*, std::uint32_t, int>, Engine::GlyphBitmap> _bitmaps;
    std::size_t _bytes = 0;
};

} // namespace Orvane::Interface
