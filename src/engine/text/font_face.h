/// One font file: its metrics, the shaping of text into glyphs, and their pictures. For one thread at a time.
#pragma once

#include "engine/base/files.h"
#include "engine/base/vector.h"

#include <memory>
#include <string_view>

namespace Engine {

struct ShapedGlyph {
    std::uint32_t id = 0;
    /// The index of the first character that the glyph stands for.
    std::size_t cluster = 0;
    /// In ems, y up.
    float advance = 0;
    Vector2 offset;
};

struct GlyphBitmap {
    int width = 0, height = 0;
    /// From the pen on the baseline to the bottom-left corner, in pixels, y up.
    int left = 0, bottom = 0;
    /// Coverage, the bottom row first.
    Bytes pixels;
};

/// Blending happens in display values, which thins light text on a dark ground; this gives it back its weight.
std::uint8_t WeightedCoverage(std::uint8_t coverage);

/// Vertical fits the tops and bottoms of letters to the pixel grid, and leaves their widths alone.
enum class Hinting { None, Vertical };

class FontFace {
public:
    /// Null when the bytes are no scalable font.
    static std::unique_ptr<FontFace> FromFile(Bytes file);
    ~FontFace();

    bool Has(char32_t character) const;
    /// In ems, all positive.
    float Ascent() const;
    float Descent() const;
    float CapHeight() const;

    /// Appends the kerned glyphs of `text`, left to right in stored order.
    void Shape(std::u32string_view text, bool tabularDigits, std::vector<ShapedGlyph>& glyphs) const;
    /// `shift` is the pen's fraction of a pixel to the right.
    GlyphBitmap Rasterize(std::uint32_t glyph, int pixelSize, float shift = 0,
                          Hinting hinting = Hinting::Vertical) const;

private:
    struct Libraries;

    FontFace();

    std::unique_ptr<Libraries> _libraries;
};

} // namespace Engine
