/// A text (the child "Text") struck out by a diagonal sprite (the child "Line"), both in this control's colour.
#pragma once

#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class CrossedText : public Colored {
public:
    const std::string& Text() const { return Label()->Text(); }
    /// The control becomes as wide as the text.
    void SetText(const std::string& text);
    void SetCharacterSize(float points);

protected:
    void OnLayout() override;

private:
    Handle<SpriteText> Label() const { return GetChild<SpriteText>("Text"); }
    Handle<Colored> Line() const { return GetChild<Colored>("Line"); }
};

} // namespace Orvane::Interface
