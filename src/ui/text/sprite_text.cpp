/*
 * Fits a text to its control and passes the result to a child mesh. LayoutText() gathers what the
 * fitting depends on, compares it with the conditions of the last fit and, if they differ,
 * measures, shrinks or cuts the text and updates the mesh. Clearing _fittedFor forces this, which
 * is how a change of the text itself gets through. Layout is measured in pixels, while the public
 * sizes are points, so PixelScale() converts between them.
 */
#include "ui/text/sprite_text.h"

#include "core/localization/localization.h"
#include "engine/base/strings.h"
#include "engine/graphics/material.h"
#include "engine/text/text_mesh.h"
#include "ui/text/text_fitting.h"

namespace Orvane::Interface {
namespace {

using Engine::TextAnchor;
using Engine::TextLayout;
using Engine::TextStyle;
using Engine::Vector3;

constexpr std::string_view KEY_MARKER = "%%";
constexpr const char* MESH_OBJECT = "TextMeshObject";
constexpr Engine::PropertyId ALPHA = "_Alpha";

/// How much of a box's spare width lies to the left of the text.
float LeftShare(Engine::TextAlignment alignment) {
    // The alignment's number counts halves: 0 puts no spare width on the left, 1 half of it and 2
    // all of it.
    return float(alignment) / 2;
}

} // namespace

std::string SpriteText::LocalizeString(std::string_view text) {
    const std::size_t first = text.find(KEY_MARKER);
    // A missing first marker must not be searched past, since npos plus the marker's length would
    // wrap round to a valid position.
    const std::size_t second = first == text.npos ? first : text.find(KEY_MARKER, first + KEY_MARKER.size());
    if (second == text.npos)
        return std::string(text);
    // "%%TITLE*menu%%" gives the key "TITLE" and the table "menu"; text outside the markers is
    // dropped.
    const std::string_view key = text.substr(first + KEY_MARKER.size(), second - first - KEY_MARKER.size());
    const std::size_t star = key.find('*');
    return Localization::Localize(key.substr(0, star), star == key.npos ? std::string_view() : key.substr(star + 1));
}

void SpriteText::OnCreate() {
    SetText(LocalizeString(_text));
    // SetText() returns early when translation leaves the text as it was, so the first fit is
    // requested here too. If the text is already fitted, this does nothing.
    LayoutText();
}

void SpriteText::SetText(std::string_view text) {
    if (_text == text)
        return;
    _text = text;
    // The conditions do not contain the text, so without this reset LayoutText() would find them
    // equal and keep the old display.
    ResetRealSize();
    LayoutText();
}

void SpriteText::SetBaseCharacterSize(float points) {
    if (std::exchange(_characterSize, points) != points)
        ResetRealSize();
}

void SpriteText::SetRealCharacterSize(float points) {
    // A size below the minimum is ignored. Clearing _fittedFor also lets a size set here survive
    // the next LayoutText(), which returns to the base size only if a fit is on record.
    if (points >= minCharacterSize && std::exchange(_realCharacterSize, points) != points)
        _fittedFor.reset();
}

void SpriteText::ResetRealSize() {
    SetRealCharacterSize(_characterSize);
    // Needed as well, because the call above clears the record only when the size really changes.
    _fittedFor.reset();
}

void SpriteText::SetExpectedWidth(float width) {
    SetExpectedWidthAndHeight(width, _expectedSize.y);
}

void SpriteText::SetExpectedWidthAndHeight(float width, float height) {
    _expectedSize = {width, height};
    LayoutText();
}

void SpriteText::SetFont(const Engine::Font& family) {
    font.font = &family;
    LayoutText();
}

void SpriteText::SetHorizontalAlignment(HorizontalAlignment alignment) {
    horizontalAlignment = alignment;
    LayoutText();
}

void SpriteText::SetAnchor(std::array<anchor, 2> anchors) {
    Anchor = anchors;
    LayoutText();
}

void SpriteText::Copy(const SpriteText& other) {
    font = other.font;
    Anchor = other.Anchor;
    horizontalAlignment = other.horizontalAlignment;
    tabSize = other.tabSize;
    color = other.color;
    alpha = other.alpha;
    // The text is assigned without SetText(), so the reset below is what makes it fit anew.
    // Settings such as multiline and minCharacterSize stay this control's own.
    _characterSize = other._characterSize;
    _text = other._text;
    ResetRealSize();
    LayoutText();
}

// The font size is rounded down to whole pixels: 16 points at a scale of 1.3 give 20. The line
// height is a ratio, 130 / 100 = 1.3 by default, and the maximum guards against a font size of 0.
TextStyle SpriteText::StyleAt(float characterSize) const {
    return {.font = font.font,
            .fontSize = Engine::Mathf::FloorToInt(characterSize * PixelScale()),
            .alignment = horizontalAlignment,
            .lineHeight = font.lineSpacing / float(std::max(font.fontSize, 1)),
            .letterSpacing = font.letterSpacing,
            .richText = _richText,
            .tabularDigits = font.tabularDigits};
}

TextStyle SpriteText::MeasuringStyle() const {
    return StyleAt(_realCharacterSize);
}

float SpriteText::GetTextWidth(std::string_view text) const {
    // The fitted width may be that of a wrapped or cut text, unlike the plain measurement used for
    // other texts.
    return text == _text && _fittedFor ? RealTextWidth() : GetTextSizeSimple(text).x;
}

float SpriteText::GetTextWidthForCharacterSize(std::string_view text, float characterSize) const {
    // A negative size stands for the current real size.
    return TextLayout(text, StyleAt(characterSize < 0 ? _realCharacterSize : characterSize)).Size().x / PixelScale();
}

Vector2 SpriteText::GetTextSizeSimple(std::string_view text) const {
    return TextLayout(text, MeasuringStyle()).Size() / PixelScale();
}

SpriteText::Conditions SpriteText::CurrentConditions() const {
    // These modes ignore the box, so leaving it out spares a new fit when only the control's size
    // changes. The style takes the base size here and below, as shrinking would otherwise look
    // like a changed condition.
    if (IsSimple || truncateMode != TruncateMode::Truncate)
        return {.style = StyleAt(_characterSize)};
    const bool expectsWidth = (ShouldResizeToFit || !HasVerticalLimit) && _expectedSize.x != 0;
    const bool expectsHeight = ShouldResizeToFit && _expectedSize.y != 0;
    const bool limited = multiline && HasVerticalLimit;
    // Expected sizes are points and the control's are pixels: an expected 200 at a scale of 1.5
    // gives a box of 300.
    const float width = expectsWidth ? _expectedSize.x * PixelScale() : size.x;
    const float height = expectsHeight ? _expectedSize.y * PixelScale() : size.y;
    return {StyleAt(_characterSize), {width, limited ? height : 0}, true, multiline, limited, ShouldResizeToFit};
}

void SpriteText::OnLayout() {
    LayoutText();
    // Moves the mesh to the edge that its anchor refers to: in a control 200 wide, -100 for left,
    // 0 for the middle and 100 for right.
    const Vector3 edge{size.x * (LeftShare(horizontalAlignment) - 0.5f), 0, 0};
    if (SceneObject& holder = TextMeshHolder(); holder.LocalPosition() != edge)
        holder.SetLocalPosition(edge);
    UpdateColor();
}

void SpriteText::LayoutText() {
    const Conditions conditions = CurrentConditions();
    if (_fittedFor == conditions)
        return;
    // An earlier fit may have shrunk the text, so a new one starts from the base size and can grow
    // again. With no fit on record, the real size is left as it was set.
    if (_fittedFor)
        ResetRealSize();
    // Recorded before the mesh is updated, so a handler of OnUpdateMesh that asks for layout under
    // the same conditions returns at once.
    _fittedFor = conditions;
    _displayString.clear();
    _hrefs.clear();
    _realTextSize = {};
    if (conditions.fits)
        ProcessString2(conditions);
    else
        ProcessStringSimple();
    UpdateMesh();
}

void SpriteText::ProcessStringSimple() {
    // An empty text leaves DesignSize as it was.
    if (_text.empty())
        return;
    _displayString = _text;
    _realTextSize = GetTextSizeSimple(_text);
    if (IsSimple || truncateMode == TruncateMode::Resize)
        DesignSize = _realTextSize;
}

// Expands tabs, takes out the tags and collects links, shrinks if allowed, then has FitText make
// the final string and links.
void SpriteText::ProcessString2(const Conditions& conditions) {
    if (_text.empty())
        return;
    std::u32string text = Engine::Strings::DecodeUtf8(
        Engine::Strings::ReplaceAll(_text, "\t", std::string(std::size_t(std::max(tabSize, 0)), ' ')));
    if (_richText) {
        auto processed = TagProcessing::Process(text);
        text = std::move(processed.StringWithoutNonEngineTags);
        _hrefs = std::move(processed.Hrefs);
    }

    const auto limit = [](float pixels) { return pixels > 0 ? std::optional(pixels) : std::nullopt; };
    const TextLimits limits{limit(conditions.box.x), limit(conditions.box.y)};
    // Built anew at each use, because the loop below changes the real size that it reads.
    const auto style = [&] {
        TextStyle current = MeasuringStyle();
        current.wrapWidth = multiline ? conditions.box.x : 0;
        return current;
    };
    // From 16 with a minimum of 12 this tries 16, 15, 14 and 13 and ends at 12, even if that still
    // overflows. With a minimum of 0 it ends at 1.
    while (ShouldResizeToFit && _realCharacterSize > 1 && _realCharacterSize - 1 >= minCharacterSize &&
           limits.Overflows(TextLayout(text, style())))
        --_realCharacterSize;

    FittedText fitted = FitText(text, std::move(_hrefs), style(), limits);
    _displayString = std::move(fitted.displayString);
    _hrefs = std::move(fitted.hrefs);
    _realTextSize = fitted.size / PixelScale();
    if (!HasVerticalLimit || ShouldResizeToFit)
        DesignSize.y = _realTextSize.y;
}

void SpriteText::UpdateMesh() {
    Engine::TextMesh& mesh = TextMesh();
    mesh.SetText(_displayString);
    mesh.SetStyle(MeasuringStyle());
    mesh.SetAnchor(TextAnchor(int(TextAnchor::MiddleLeft) + int(horizontalAlignment)));
    // Replaces only the default material, so one that was set through SetTextMaterial() stays.
    if (font.material && mesh.SharedMaterial() == Engine::TextMesh::DefaultMaterial())
        SetTextMaterial(font.material);
    UpdateColor();
    OnUpdateMesh.Raise();
}

void SpriteText::UpdateColor() {
    finalColor = ColorWithFinalAlpha();
    // An unchanged colour skips the material as well. No mesh is created just to be coloured.
    if (!_textMesh || _textMesh->GetColor() == finalColor)
        return;
    _textMesh->SetColor(finalColor);
    if (_explicitAlpha)
        TextMaterial()->SetFloat(ALPHA, finalColor.a);
}

const Engine::MaterialPtr& SpriteText::TextMaterial() {
    return TextMesh().SharedMaterial();
}

void SpriteText::SetTextMaterial(Engine::MaterialPtr material) {
    // Each text has an alpha of its own, so such a material cannot be shared.
    _explicitAlpha = material && material->HasProperty(ALPHA);
    TextMesh().SetSharedMaterial(_explicitAlpha ? material->Clone() : std::move(material));
    // A new material needs the alpha at once, since UpdateColor() does nothing while the colour
    // stays the same.
    if (_explicitAlpha)
        TextMaterial()->SetFloat(ALPHA, ColorWithFinalAlpha().a);
}

Engine::TextMesh& SpriteText::TextMesh() {
    // Reuses an existing child or component and adds what is lacking, so this also works before
    // OnCreate(), where a derived class may set its material.
    if (!_textMesh) {
        SceneObject* found = Object().Find(MESH_OBJECT);
        SceneObject& holder = found ? *found : Object().AddChild(MESH_OBJECT);
        auto* mesh = holder.GetComponent<Engine::TextMesh>();
        _textMesh = mesh ? mesh : &holder.AddComponent<Engine::TextMesh>();
    }
    return *_textMesh;
}

SceneObject& SpriteText::TextMeshHolder() {
    return TextMesh().Object();
}

Vector2 SpriteText::ScreenToLocal(Vector2 pos) const {
    const Engine::Rect control = ScreenRect();
    // Takes off the spare width left of the text and turns y to run downwards. For a centred text
    // 80 wide in a control at 100 and 200 wide, the text starts at 160, so 170 becomes 10.
    const Vector2 text = _realTextSize * PixelScale();
    return {pos.x - control.x - (control.width - text.x) * LeftShare(horizontalAlignment),
            control.Center().y + text.y / 2 - pos.y};
}

const TagProcessing::HrefInfo* SpriteText::HrefHitTest(Vector2 pos) const {
    const Vector2 local = ScreenToLocal(pos);
    const TagProcessing::HrefInfo* hit = nullptr;
    for (const auto& href : _hrefs)
        for (const Engine::Rect frame : href.Frames)
            if (frame.Contains(local))
                hit = &href;
    // Points into _hrefs, which the next fit rebuilds, so it must not be kept beyond that.
    return hit;
}

void SpriteText::OnClick(Vector2 pos) {
    // The target is copied, since a handler may change the text.
    if (const auto* href = HrefHitTest(pos))
        OpenHref.Raise(*this, std::string(href->Href));
}

} // namespace Orvane::Interface
