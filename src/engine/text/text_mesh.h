/// Draws a text at its object, in the XY plane, to be read from -Z. At character size 10 a pixel of the font is one
/// unit, and under a camera with one unit to the pixel the text is sharp wherever the object stands.
///
/// Without a material of its own it uses DefaultMaterial. Any shader that samples "_GlyphAtlas" will do instead.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/text/text_layout.h"

namespace Engine {

/// The point of the text's box that lies at the object.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh final : public Renderer {
public:
    static constexpr float PIXEL_CHARACTER_SIZE = 10;

    explicit TextMesh(std::string text = {}, const TextStyle& style = {}, TextAnchor anchor = TextAnchor::MiddleCenter);
    TextMesh(const TextMesh& other);

    /// Shared by all texts: vertex colour times "_Color", over everything drawn before.
    static const MaterialPtr& DefaultMaterial();

    const std::string& Text() const { return _text; }
    void SetText(std::string_view utf8);
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    int FontSize() const { return _style.fontSize; }
    void SetFontSize(int pixels);
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size);
    /// A colour tag replaces it, and multiplies its alpha.
    Color GetColor() const { return _color; }
    void SetColor(Color color);

    const TextLayout& Layout() const;
    /// Four vertices for each glyph that is not blank, in the order of Mesh::SetQuad.
    const Mesh& GetMesh() const;
    /// Counts the times that the mesh was built, for whoever derives another from it.
    int Revision() const;
    /// The text's box.
    std::optional<Bounds> LocalBounds() const override;

private:
    void Draw(const Camera& camera, const Material& material, int index) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TextMesh>(*this); }

    /// In pixels of the font.
    Vector2 TopLeft() const;
    void BuildQuads() const;
    void Colorize() const;

    std::string _text;
    TextStyle _style;
    TextAnchor _anchor;
    float _characterSize = PIXEL_CHARACTER_SIZE;
    Color _color = Color::White();

    // Made when they are next needed, so that many changes in a frame cost as much as one.
    mutable std::optional<TextLayout> _layout;
    mutable Mesh _mesh;
    mutable std::vector<std::optional<Color32>> _tagColors;
    /// Of the atlas that the mesh was built from; none when it must be built again.
    mutable std::optional<int> _generation;
    mutable bool _colored = false;
    mutable int _revision = 0;
};

} // namespace Engine
