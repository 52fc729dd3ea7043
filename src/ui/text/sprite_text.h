/// The interface's text: it wraps, shrinks or cuts itself to fit the control, is centred in it vertically, and
/// reports taps on its links. A text of the form "%%KEY%%" or "%%KEY*table%%" is translated when the control is
/// created.
#pragma once

#include "engine/text/text_layout.h"
#include "ui/colored.h"
#include "ui/text/sprite_font_definition.h"
#include "ui/text/tag_processing.h"

namespace Engine {
class TextMesh;
}

namespace Orvane::Interface {

enum class TruncateMode {
    /// Wraps if multiline, and cuts with "...".
    Truncate,
    /// Never wraps; the control takes the size of the text.
    Resize,
    /// Never wraps, and may stick out.
    DoNothing
};

class SpriteText : public Colored {
public:
    using HorizontalAlignment = Engine::TextAlignment;

    /// A change to any of these shows at the next layout.
    SpriteFontDefinition font;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    bool multiline = false;
    /// Without it the text is as long as it needs, and writes its height into DesignSize.
    bool HasVerticalLimit = true;
    /// Shrinks in whole points, down to minCharacterSize, before cutting; writes its height into DesignSize.
    bool ShouldResizeToFit = false;
    float minCharacterSize = 0;
    /// The same as TruncateMode::Resize.
    bool IsSimple = false;
    TruncateMode truncateMode = TruncateMode::Truncate;
    int tabSize = 4;
    /// The style key that restyling resolves into the base character size.
    std::string characterSizeTag;

    /// With the link's target. The control needs SetMouseControl to get taps.
    Event<SpriteText&, const std::string&> OpenHref;
    Event<> OnUpdateMesh;

    const std::string& Text() const { return _text; }
    virtual void SetText(std::string_view text);
    /// The translation of the key between the first two "%%", or else the text itself.
    static std::string LocalizeString(std::string_view text);
    /// What the mesh shows.
    const std::string& DisplayString() const { return _displayString; }
    bool RichText() const { return _richText; }
    void SetRichText(bool richText) { _richText = richText; }
    const std::vector<TagProcessing::HrefInfo>& Hrefs() const { return _hrefs; }

    /// All sizes are in points. The real character size is the base one after shrinking.
    float BaseCharacterSize() const { return _characterSize; }
    void SetBaseCharacterSize(float points);
    float RealCharacterSize() const { return _realCharacterSize; }
    void SetRealCharacterSize(float points);
    float RealTextWidth() const { return _realTextSize.x; }
    float RealTextHeight() const { return _realTextSize.y; }
    /// For a text that shrinks or has no vertical limit: the box to fit, in place of the control's own size, which is
    /// not known before its layout. 0 stands for the control's. The text is fitted at once.
    void SetExpectedWidth(float width);
    void SetExpectedWidthAndHeight(float width, float height);

    /// RealTextWidth for the control's own text; for another, its width without wrapping.
    float GetTextWidth(std::string_view text) const;
    float GetTextWidthForCharacterSize(std::string_view text, float characterSize) const;
    Vector2 GetTextSizeSimple(std::string_view text) const;
    /// What the text is measured and drawn with, in pixels, without wrapping.
    Engine::TextStyle MeasuringStyle() const;

    void SetColor(Color value) { color = value; }
    void UpdateColor();
    void SetFont(const Engine::Font& family);
    void SetHorizontalAlignment(HorizontalAlignment alignment);
    void SetAnchor(std::array<anchor, 2> anchors);
    const Engine::MaterialPtr& TextMaterial();
    /// If the material has "_Alpha", that follows the control's final alpha.
    void SetTextMaterial(Engine::MaterialPtr material);
    /// On the child "TextMeshObject", which is made when it is first needed.
    Engine::TextMesh& TextMesh();
    SceneObject& TextMeshHolder();

    /// Fits the text now, if anything that it depends on has changed.
    void LayoutText();
    /// Takes the other's text, type, alignment, anchors and colour.
    virtual void Copy(const SpriteText& other);

    void OnClick(Vector2 pos) override;
    /// The link at a screen position; the last one where they overlap.
    const TagProcessing::HrefInfo* HrefHitTest(Vector2 pos) const;

protected:
    void OnCreate() override;
    void OnLayout() override;
    void UpdateMesh();

private:
    /// Everything besides the text that decides how it is fitted.
    struct Conditions {
        Engine::TextStyle style;
        /// In pixels; 0 for no limit.
        Vector2 box;
        bool fits = false, multiline = false, limited = false, shrinks = false;

        bool operator==(const Conditions&) const = default;
    };

    Conditions CurrentConditions() const;
    Engine::TextStyle StyleAt(float characterSize) const;
    void ResetRealSize();
    void ProcessStringSimple();
    void ProcessString2(const Conditions& conditions);
    /// From a screen position to pixels from the top-left corner of the text.
    Vector2 ScreenToLocal(Vector2 pos) const;

    std::string _text;
    bool _richText = false;
    float _characterSize = 16;
    Vector2 _expectedSize;

    /// None while the text waits to be fitted.
    std::optional<Conditions> _fittedFor;
    float _realCharacterSize = 16;
    std::string _displayString;
    Vector2 _realTextSize;
    std::vector<TagProcessing::HrefInfo> _hrefs;
    Handle<Engine::TextMesh> _textMesh;
    bool _explicitAlpha = false;
};

} // namespace Orvane::Interface
