/// The layout of a text that a template puts on the screen: centred across it, and, for a subtitle, standing on the
/// bottom edge. Screen pixels, origin at the bottom left.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Orvane::Skyloom::Movies {

enum class HorizontalLayout { Center = 0, Left = 1, Right = 2, AsIs = 3 };

class ScreenText final : public Engine::Component {
public:
    /// Seconds.
    float ShowDuration = 0.25f, HideDuration = 0.25f;
    HorizontalLayout horizontalLayout = HorizontalLayout::Center;
    float fontSize = 12;
    float allowedWidth = 128;
    /// Pixels of the laid-out text, and of the block it stands in.
    int realHeight = 0;
    float totalHeight = 0;
    bool IsSubtitle = false;
    std::string text;
    bool on = false;

    /// For a screen of `width` by `height` pixels whose lowest `bottom` pixels are kept clear.
    void UpdateLayout(int width, int height, float bottom);
    void TurnedOn();
    /// Switches the object off. The glyphs it draws with belong to the font, which other texts share, so nothing is
    /// freed here.
    void TurnedOff();
};

} // namespace Orvane::Skyloom::Movies
