/// A badge with a short text on its child "Text".
#pragma once

#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class Bubble : public Control {
public:
    const std::string& Text() const { return Label()->Text(); }
    void SetText(std::string_view text) { Label()->SetText(text); }

private:
    Handle<SpriteText> Label() const { return GetChild<SpriteText>("Text"); }
};

} // namespace Orvane::Interface
