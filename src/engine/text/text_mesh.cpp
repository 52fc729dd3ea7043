/*
 * Draws a text as a mesh of one quad for each visible glyph, rebuilt only when something asks for
 * it. There are three stages, layout, quads and colours, and each setter marks stale only what it
 * affects: text and style all of them, anchor and character size the quads, and colour just the
 * colours. GetMesh() brings the quads and colours up to date, and also rebuilds when the glyph
 * atlas has started afresh.
 */
#include "engine/text/text_mesh.h"

#include "engine/graphics/graphics.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace Engine {

TextMesh::TextMesh(std::string text, const TextStyle& style, TextAnchor anchor)
    : _text(std::move(text)), _style(style), _anchor(anchor) {
    SetSharedMaterial(DefaultMaterial());
}

// Copies the text and the settings, but not the layout or the quads.
TextMesh::TextMesh(const TextMesh& other)
    : Renderer(other), _text(other._text), _style(other._style), _anchor(other._anchor),
      _characterSize(other._characterSize), _color(other._color) {}

const MaterialPtr& TextMesh::DefaultMaterial() {
    return FontLibrary::Current().TextMaterial();
}

void TextMesh::SetText(std::string_view utf8) {
    if (_text == utf8)
        return;
    _text = utf8;
    _layout.reset();
    _generation.reset();
}

void TextMesh::SetStyle(const TextStyle& style) {
    if (_style == style)
        return;
    _style = style;
    _layout.reset();
    _generation.reset();
}

void TextMesh::SetFontSize(int pixels) {
    TextStyle style = _style;
    style.fontSize = pixels;
    SetStyle(style);
}

// The layout does not depend on the anchor, so it is kept.
void TextMesh::SetAnchor(TextAnchor anchor) {
    if (std::exchange(_anchor, anchor) != anchor)
        _generation.reset();
}

void TextMesh::SetCharacterSize(float size) {
    if (std::exchange(_characterSize, size) != size)
        _generation.reset();
}

void TextMesh::SetColor(Color color) {
    if (std::exchange(_color, color) != color)
        _colored = false;
}

const TextLayout& TextMesh::Layout() const {
    if (!_layout)
        _layout.emplace(_text, _style);
    return *_layout;
}

const Mesh& TextMesh::GetMesh() const {
    const int generation = GlyphAtlas::Current().Generation();
    // An empty value, left by a setter, differs from every generation and so forces a rebuild as
    // well. The atlas changes its generation only between frames, so the value stored here still
    // holds once the quads are built.
    if (std::exchange(_generation, generation) != generation)
        BuildQuads();
    if (!_colored)
        Colorize();
    return _mesh;
}

int TextMesh::Revision() const {
    // Applies pending changes first, so that the number counts them. Recolouring alone does not
    // raise it.
    GetMesh();
    return _revision;
}

std::optional<Bounds> TextMesh::LocalBounds() const {
    if (_text.empty())
        return std::nullopt;
    const Vector2 size = Layout().Size();
    const float scale = _characterSize / PIXEL_CHARACTER_SIZE;
    // Needs only the layout, not the atlas. The centre lies half the size to the right of the
    // top-left corner and below it; the second value is half the size.
    return Bounds{Vector3::From(TopLeft() + Vector2{size.x, -size.y} / 2) * scale, Vector3::From(size / 2) * scale};
}

void TextMesh::Draw(const Camera& /*camera*/, const Material& material, int /*index*/) {
    // Colorize() multiplies the alpha of tagged glyphs by this one too, so at zero nothing would
    // be visible.
    if (_color.a > 0)
        Graphics::DrawMesh(GetMesh(), Object().LocalToWorld(), material);
}

Vector2 TextMesh::TopLeft() const {
    const Vector2 size = Layout().Size();
    // Reads the anchor as a cell in a grid of three by three: value 4 is column 1, row 1. A text
    // of 101 by 20 pixels then starts at (-50, 10), rounded down so that its glyphs stay on whole
    // pixels.
    const int column = int(_anchor) % 3, row = int(_anchor) / 3;
    return {-std::floor(size.x * float(column) / 2), std::floor(size.y * float(row) / 2)};
}

void TextMesh::BuildQuads() const {
    MeshData& data = _mesh.Edit();
    data.vertices.clear();
    data.uv.clear();
    data.subMeshes.resize(1);
    data.subMeshes[0].clear();
    _tagColors.clear();

    GlyphAtlas& atlas = GlyphAtlas::Current();
    const Vector2 origin = TopLeft();
    const float scale = _characterSize / PIXEL_CHARACTER_SIZE;
    for (const TextLayout::Glyph& glyph : Layout().Glyphs()) {
        const auto quad = atlas.QuadOf(glyph);
        if (!quad)
            continue;
        // Two triangles that share the edge between corners 1 and 2. The indices count from the
        // vertices so far, so they must be added before this glyph's own: the second quad gets 4,
        // 5, 6, 6, 5, 7.
        for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3})
            data.subMeshes[0].push_back(std::uint32_t(data.vertices.size()) + corner);
        for (const Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 0}, Vector2{1, 1}}) {
            const Vector2 place = origin + quad->area.Position() + Vector2::Scale(quad->area.Size(), corner);
            data.vertices.push_back(Vector3::From(place * scale));
            data.uv.push_back(quad->uv.Position() + Vector2::Scale(quad->uv.Size(), corner));
        }
        // One entry for each quad, not each glyph, so that Colorize() stays in step with the
        // vertices.
        _tagColors.push_back(glyph.color);
    }
    // The old colours no longer match the number of vertices, so GetMesh() must colour again
    // before it returns the mesh.
    _colored = false;
    ++_revision;
}

void TextMesh::Colorize() const {
    std::vector<Color32>& colors = _mesh.Edit().colors;
    colors.clear();
    // Each quad gets four equal colours. A tagged glyph keeps its own colour and takes only the
    // alpha of the text: 0.5 in the tag and 0.5 in the text give 0.25.
    for (const std::optional<Color32>& tagged : _tagColors)
        colors.insert(colors.end(), 4, Color32::From(tagged ? tagged->ToColor() * Color{1, 1, 1, _color.a} : _color));
    _colored = true;
}

} // namespace Engine
