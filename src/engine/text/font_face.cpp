/*
 * Reads one font through two libraries over the same bytes: HarfBuzz turns text into positioned
 * glyphs, and FreeType turns glyph ids into coverage bitmaps. FromFile sets up both or returns
 * null, so the other methods can rely on them. Shape and Rasterize reuse one buffer and one face
 * even though they are const, which is why calls must not overlap.
 */
#include "engine/text/font_face.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ft2build.h>
#include <hb-ot.h>
#include <hb.h>
#include <utility>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace Engine {
namespace {

// A deleter without state that lets unique_ptr release C objects through their own function.
template <auto Free>
struct Freed {
    void operator()(auto* object) const { Free(object); }
};

/// FreeType counts pixels in 64ths.
constexpr int SUBPIXELS = 64;

} // namespace

// Raises the middle of the range and keeps the ends: 0 stays 0, 128 becomes 147, 255 stays 255.
// The table is built on the first call.
std::uint8_t WeightedCoverage(std::uint8_t coverage) {
    static const std::array<std::uint8_t, 256> weights = [] {
        constexpr float GAMMA = 0.8f;
        std::array<std::uint8_t, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = std::uint8_t(std::lround(255 * std::pow(float(i) / 255, GAMMA)));
        return table;
    }();
    return weights[coverage];
}

// The order matters, as members are destroyed from last to first: the face goes before its
// FreeType library, and the file's bytes, which both libraries read in place, go last.
struct FontFace::Libraries {
    Bytes file;
    std::unique_ptr<FT_LibraryRec_, Freed<FT_Done_FreeType>> freeType;
    std::unique_ptr<FT_FaceRec_, Freed<FT_Done_Face>> face;
    std::unique_ptr<hb_font_t, Freed<hb_font_destroy>> shaper;
    std::unique_ptr<hb_buffer_t, Freed<hb_buffer_destroy>> buffer{hb_buffer_create()};
    int pixelSize = 0;

    float Ems(float fontUnits) const { return fontUnits / float(face->units_per_EM); }
};

FontFace::FontFace() : _libraries(std::make_unique<Libraries>()) {}

// Defined here because unique_ptr needs the complete Libraries to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::FromFile(Bytes file) {
    std::unique_ptr<FontFace> font(new FontFace);
    Libraries& libraries = *font->_libraries;
    libraries.file = std::move(file);
    const Bytes& bytes = libraries.file;

    FT_Library freeType = nullptr;
    if (FT_Init_FreeType(&freeType) != 0)
        return nullptr;
    libraries.freeType.reset(freeType);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(freeType, bytes.data(), FT_Long(bytes.size()), 0, &face) != 0)
        return nullptr;
    libraries.face.reset(face);
    // Bitmap-only fonts have no outlines to scale, and zero units per em would make Ems divide by
    // zero.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;

    // The blob refers to the bytes without copying them. Blob and face may be released on return,
    // since the shaper keeps its own references.
    const std::unique_ptr<hb_blob_t, Freed<hb_blob_destroy>> blob(
        hb_blob_create(reinterpret_cast<const char*>(bytes.data()), unsigned(bytes.size()), HB_MEMORY_MODE_READONLY,
                       nullptr, nullptr));
    const std::unique_ptr<hb_face_t, Freed<hb_face_destroy>> tables(hb_face_create(blob.get(), 0));
    // A new HarfBuzz font is scaled to its units per em, so positions come out in font units, as
    // Ems expects.
    libraries.shaper.reset(hb_font_create(tables.get()));
    return font;
}

bool FontFace::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_libraries->shaper.get(), character, &glyph);
}

float FontFace::Ascent() const {
    return _libraries->Ems(_libraries->face->ascender);
}

float FontFace::Descent() const {
    // FreeType gives depths below the baseline as negative: -500 of 2000 units becomes 0.25.
    return -_libraries->Ems(_libraries->face->descender);
}

float FontFace::CapHeight() const {
    hb_position_t height = 0;
    hb_ot_metrics_get_position_with_fallback(_libraries->shaper.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &height);
    return _libraries->Ems(float(height));
}

void FontFace::Shape(std::u32string_view text, bool tabularDigits, std::vector<ShapedGlyph>& glyphs) const {
    hb_buffer_t* buffer = _libraries->buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()), 0, -1);
    // Set before the guess, which fills in only what is still unset, here the script.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t tabular{HB_TAG('t', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(_libraries->shaper.get(), buffer, &tabular, tabularDigits ? 1 : 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float em = _libraries->Ems(1);
    // After shaping, codepoint holds a glyph id, no longer a character.
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, float(places[i].x_advance) * em,
                          Vector2{float(places[i].x_offset), float(places[i].y_offset)} * em});
}

GlyphBitmap FontFace::Rasterize(std::uint32_t glyph, int pixelSize, float shift, Hinting hinting) const {
    FT_Face face = _libraries->face.get();
    // The face keeps its size between calls, so it is set only when it changes.
    if (std::exchange(_libraries->pixelSize, pixelSize) != pixelSize)
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    const int fitting = hinting == Hinting::None ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT;
    // Embedded bitmaps are refused because they have no outline to shift.
    if (FT_Load_Glyph(face, glyph, fitting | FT_LOAD_NO_BITMAP) != 0)
        return {};
    // Moved after hinting, so the shift does not disturb the fitting; 0.25 becomes 16 of the
    // 64ths.
    FT_Outline_Translate(&face->glyph->outline, FT_Pos(shift * SUBPIXELS), 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0)
        return {};

    const FT_Bitmap& source = face->glyph->bitmap;
    // With a top of 10 and 13 rows, bottom is -3: three pixels below the baseline.
    GlyphBitmap bitmap{int(source.width), int(source.rows), face->glyph->bitmap_left,
                       face->glyph->bitmap_top - int(source.rows)};
    bitmap.pixels.reserve(std::size_t(source.width) * source.rows);
    // FreeType's first row is the top one, so the rows are copied in reverse. Each is copied by
    // itself because pitch may exceed the width.
    for (int row = bitmap.height - 1; row >= 0; --row)
        std::copy_n(source.buffer + std::ptrdiff_t(row) * source.pitch, source.width,
                    std::back_inserter(bitmap.pixels));
    return bitmap;
}

} // namespace Engine
