/*
 * Rasterizes glyphs on demand, packs them into rows of one texture and remembers where each went.
 * QuadOf() looks a glyph up by face, id, size and pen phase, and on a miss Add() draws it and
 * finds it a place through ShelfFor(). Space is never freed glyph by glyph: MakeRoom() drops
 * everything at once between frames and raises the generation, by which the holders of earlier
 * quads know to ask again.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/text/font_face.h"
#include "engine/text/font_library.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

constexpr int SIDE = 2048;
// 1536 of the 2048 rows: above this, MakeRoom() considers a fresh start, which leaves the last
// quarter for glyphs that turn up during a frame.
constexpr int CROWDED = SIDE * 3 / 4;
/// Blank pixels around each glyph, so that filtering never reads a neighbour.
constexpr int MARGIN = 1;
constexpr int SHELF_STEP = 4;
/// Small text is spaced evenly only if its glyphs can stand between pixels.
constexpr int PEN_PHASES = 4;
constexpr int MAX_PHASED_SIZE = 36;
/// Larger glyphs are magnified.
constexpr int MAX_RASTER_SIZE = 192;
constexpr PropertyId GLOBAL_NAME = "_GlyphAtlas";

// A glyph of 10 by 12 pixels becomes 12 by 14.
Bytes WithMargin(const GlyphBitmap& bitmap) {
    const std::size_t width = bitmap.width + 2 * MARGIN;
    Bytes pixels(width * (bitmap.height + 2 * MARGIN));
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            pixels[(y + MARGIN) * width + x + MARGIN] =
                WeightedCoverage(bitmap.pixels[std::size_t(y) * bitmap.width + x]);
    return pixels;
}

} // namespace

GlyphAtlas::GlyphAtlas()
    : _texture(Texture::Create(TextureData{SIDE, SIDE, TextureFormat::Alpha8, Bytes(std::size_t{SIDE} * SIDE)})) {
    Shader::SetGlobalTexture(GLOBAL_NAME, _texture);
}

GlyphAtlas::~GlyphAtlas() {
    Shader::SetGlobalTexture(GLOBAL_NAME, nullptr);
}

GlyphAtlas& GlyphAtlas::Current() {
    return FontLibrary::Current().Atlas();
}

std::optional<GlyphAtlas::Quad> GlyphAtlas::QuadOf(const TextLayout::Glyph& glyph) {
    const int size = std::min(glyph.fontSize, MAX_RASTER_SIZE);
    const float steps = size <= MAX_PHASED_SIZE ? PEN_PHASES : 1;
    // Small text snaps to quarter pixels, larger text to whole ones. At size 16, x = 10.3 becomes
    // 10.25, which is phase 1 from pixel 10; at size 40 it becomes 10 with phase 0.
    const float x = std::round(glyph.position.x * steps) / steps;
    const Key key{glyph.face, glyph.id, size, Mathf::ToInt((x - std::floor(x)) * PEN_PHASES)};
    auto entry = _quads.find(key);
    if (entry == _quads.end())
        entry = _quads.emplace(key, Add(key)).first;
    if (!entry->second)
        return std::nullopt;

    // A glyph of size 384 is rasterized at 192 and drawn at scale 2.
    const float scale = float(glyph.fontSize) / float(size);
    const Rect area = entry->second->area;
    return Quad{{std::floor(x) + area.x * scale, area.y * scale - std::round(glyph.position.y), area.width * scale,
                 area.height * scale},
                entry->second->uv};
}

std::optional<GlyphAtlas::Quad> GlyphAtlas::Add(const Key& key) {
    const auto [face, id, size, phase] = key;
    const GlyphBitmap bitmap = face->Rasterize(id, size, float(phase) / PEN_PHASES);
    const int width = bitmap.width + 2 * MARGIN, height = bitmap.height + 2 * MARGIN;
    // A blank glyph and a full atlas both end in an empty result. QuadOf() stores that too, so the
    // glyph is not rasterized again until MakeRoom() clears the map.
    Shelf* shelf = bitmap.pixels.empty() ? nullptr : ShelfFor(width, height);
    if (!shelf)
        return std::nullopt;
    const int x = std::exchange(shelf->used, shelf->used + width);
    _texture->Update(x, shelf->y, width, height, WithMargin(bitmap));
    const auto w = float(bitmap.width), h = float(bitmap.height);
    // The texture coordinates leave out the margin, though it takes up room on the shelf.
    return Quad{{float(bitmap.left), float(bitmap.bottom), w, h},
                {float(x + MARGIN) / SIDE, float(shelf->y + MARGIN) / SIDE, w / SIDE, h / SIDE}};
}

GlyphAtlas::Shelf* GlyphAtlas::ShelfFor(int width, int height) {
    // Rounding up lets glyphs of similar height share a shelf: 17 becomes 20.
    height = (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    for (Shelf& shelf : _shelves)
        if (shelf.height == height && shelf.used + width <= SIDE)
            return &shelf;
    if (_top + height > SIDE || width > SIDE)
        return nullptr;
    _shelves.push_back({std::exchange(_top, _top + height), height});
    // Valid only until the next shelf is added, as the vector may then move.
    return &_shelves.back();
}

void GlyphAtlas::MakeRoom() {
    if (!_leastTop)
        _leastTop = _top;
    // If the first frame after a fresh start already took 1600 rows, the next start waits until
    // more than 1600 are used. Otherwise the atlas would be emptied in every frame.
    if (_top <= std::max(CROWDED, *_leastTop))
        return;
    _quads.clear();
    _shelves.clear();
    _top = 0;
    _leastTop.reset();
    ++_generation;
}

} // namespace Engine
