/// A control with a colour: the base of texts, sprites and the edit box.
#pragma once

#include "ui/control.h"

#include <string>

namespace Orvane::Interface {

class Colored : public Control {
public:
    Color color = Color::White();
    /// What is drawn; subclasses derive it from `color` and FinalAlpha.
    Color finalColor = Color::White();
    /// The style key that restyling resolves into `color`; empty keeps `color` as it is.
    std::string colorTag;

    Color ColorWithFinalAlpha() const { return color.WithAlpha(color.a * FinalAlpha()); }
};

} // namespace Orvane::Interface
