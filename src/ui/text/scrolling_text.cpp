/*
 * Shows a text that is too wide as two copies with a gap and moves a shift, passed to the
 * material, from the first copy to the second. Update() rebuilds the text when the width changes
 * and otherwise advances the pause or the shift.
 */
#include "ui/text/scrolling_text.h"

#include "engine/graphics/material.h"
#include "engine/scene/time.h"

namespace Orvane::Interface {

void ScrollingText::OnCreate() {
    // Must precede SpriteText::OnCreate(), which calls the virtual SetText(); without a saved
    // alignment that would take the plain path.
    _realAlignment = horizontalAlignment;
    SetTextMaterial(Engine::Material::Load("Materials/ScrollingText"));
    SpriteText::OnCreate();
}

void ScrollingText::SetMaterialFloat(std::string_view name, float value) {
    if (_realAlignment && TextMaterial())
        TextMaterial()->SetFloat(name, value);
}

void ScrollingText::SetShift(float shift) {
    _shift = shift;
    SetMaterialFloat("_Shift", shift);
}

void ScrollingText::SetText(std::string_view text) {
    _realText = std::string(text);
    if (!_realAlignment)
        return SpriteText::SetText(_realText);
    // The measured size is in points; scaling makes it comparable with the control's width in
    // pixels.
    _textWidth = GetTextSizeSimple(_realText).x * PixelScale();
    const bool scrolls = NeedScrolling();
    horizontalAlignment = scrolls ? HorizontalAlignment::Left : *_realAlignment;
    SpriteText::SetText(scrolls ? _realText + std::string(std::size_t(std::max(spaces, 0)), ' ') + _realText
                                : _realText);
    // The distance between the starts of the two copies: a text of 200 with a gap of 40 measures
    // 440 doubled, which leaves 240.
    _scrollableWidth = GetTextSizeSimple(Text()).x * PixelScale() - _textWidth;
    _waitTimeLeft = scrolls ? waitTime : 0;
    SetShift(0);
    SetMaterialFloat("_NeedFade", scrolls ? 1 : 0);
}

void ScrollingText::Update() {
    // Rebuilding also returns the shift to 0 and restarts the pause.
    if (std::exchange(_prevTotalWidth, size.x) != size.x || NeedScrolling() != IsScrolling())
        SetText(_realText);
    if (!NeedScrolling())
        return;
    SetMaterialFloat("_LeftFadeBorder", leftFadeBorder);
    SetMaterialFloat("_RightFadeBorder", rightFadeBorder);
    SetMaterialFloat("_Width", ScrollingWidth());
    // The frame in which the pause drops below zero already scrolls.
    if (_waitTimeLeft > 0) {
        _waitTimeLeft -= Engine::Time::DeltaTime();
        if (_waitTimeLeft >= 0)
            return;
    }
    const float next = _shift + Engine::Time::DeltaTime() * scrollSpeed;
    SetShift(next > _scrollableWidth ? 0 : next);
    if (next > _scrollableWidth)
        _waitTimeLeft = waitTime;
}

} // namespace Orvane::Interface
