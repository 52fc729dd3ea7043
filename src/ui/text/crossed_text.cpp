/*
 * Measures the text to size the control and to lay the line along the text's diagonal, then hands
 * the colours down during layout.
 */
#include "ui/text/crossed_text.h"

#include "ui/style/ui_utils.h"

namespace Orvane::Interface {

void CrossedText::SetText(const std::string& text) {
    constexpr float RISE_IN_EMS = 1.2f;
    const float characterSize = Label()->BaseCharacterSize();
    DesignSize.x = Label()->GetTextWidthForCharacterSize(text, characterSize);
    // A width of 160 at size 16 gives a rise of 19.2, hence about 6.8 degrees and a length of 161.
    // An empty width gets no rise, so the line shrinks to nothing instead of standing upright.
    const Vector2 diagonal{DesignSize.x, DesignSize.x > 0 ? RISE_IN_EMS * characterSize : 0};
    Line()->Object().SetLocalEulerAngles({0, 0, std::atan2(diagonal.y, diagonal.x) * Engine::Mathf::RAD_TO_DEG});
    Line()->DesignSize.x = diagonal.Magnitude();
    Label()->SetText(text);
}

void CrossedText::SetCharacterSize(float points) {
    Label()->SetBaseCharacterSize(points);
    // Width, angle and line length all depend on the character size, so they are computed again
    // for the same text.
    SetText(Text());
}

void CrossedText::OnLayout() {
    for (Colored* part : {static_cast<Colored*>(Label().Get()), Line().Get()}) {
        if (!part || (part->color == color && part->colorTag == colorTag))
            continue;
        part->color = color;
        part->colorTag = colorTag;
        UIUtils::ColorizeRecursively(part->Object());
    }
}

} // namespace Orvane::Interface
