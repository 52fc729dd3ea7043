/// One line that, when it is wider than the control, pauses and then scrolls in a loop. Text() is then the text twice.
#pragma once

#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class ScrollingText : public SpriteText {
public:
    ScrollingText() { truncateMode = TruncateMode::DoNothing; }

    /// Lengths are pixels, times seconds.
    float leftFadeBorder = 16, rightFadeBorder = 16;
    /// Between the two copies.
    int spaces = 8;
    float scrollSpeed = 30, waitTime = 2;

    void SetText(std::string_view text) override;

    float Shift() const { return _shift; }
    void SetShift(float shift);
    static constexpr float MinShift() { return 0; }
    float MaxShift() const { return _scrollableWidth; }
    float TotalWidth() const { return size.x; }
    float ScrollingWidth() const { return size.x - leftFadeBorder - rightFadeBorder; }
    bool NeedScrolling() const { return _textWidth > size.x; }
    bool IsScrolling() const { return Text() != _realText; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void SetMaterialFloat(std::string_view name, float value);

    std::string _realText;
    /// Known from the control's creation on.
    std::optional<HorizontalAlignment> _realAlignment;
    float _shift = 0, _scrollableWidth = 0, _textWidth = 0, _prevTotalWidth = 0, _waitTimeLeft = 0;
};

} // namespace Orvane::Interface
