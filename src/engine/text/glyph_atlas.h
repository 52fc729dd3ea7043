/// The pictures of all glyphs in use, in one texture that every shader can read as the global "_GlyphAtlas" (white,
/// with the coverage as alpha). When it fills up it starts afresh, and meshes made before that must be made again.
#pragma once

#include "engine/graphics/assets.h"
#include "engine/text/text_layout.h"

#include <map>
#include <tuple>

namespace Engine {

class GlyphAtlas {
public:
    /// Where a glyph is drawn, y up, and which part of the atlas it shows.
    struct Quad {
        Rect area, uv;
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    static GlyphAtlas& Current();

    /// On whole pixels from the top-left corner of the glyph's text, so y is negative. None for a blank glyph.
    std::optional<Quad> QuadOf(const TextLayout::Glyph& glyph);
    const TexturePtr& GetTexture() const { return _texture; }
    /// Changes, between frames only, when earlier quads have become invalid.
    int Generation() const { return _generation; }

    /// For FontLibrary: starts afresh if little room is left.
    void MakeRoom();

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    /// Face, glyph, size and the pen's place within a pixel.
    using Key = std::tuple<const FontFace*, std::uint32_t, int, int>;

    std::optional<Quad> Add(const Key& key);
    Shelf* ShelfFor(int width, int height);

    TexturePtr _texture;
    /// Areas are relative to the pen.
    std::map<Key, std::optional<Quad>> _quads;
    std::vector<Shelf> _shelves;
    int _top = 0;
    /// How much the first frame after the last fresh start took: starting again would not get below that.
    std::optional<int> _leastTop = 0;
    int _generation = 0;
};

} // namespace Engine
