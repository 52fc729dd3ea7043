/*
 * Places a text's object for the screen size and switches it on or off once per change, with `on`
 * remembering the state.
 */
#include "movies/texts/screen_text.h"

#include "engine/scene/scene_object.h"

#include <cmath>

namespace Orvane::Skyloom::Movies {

void ScreenText::UpdateLayout(int width, int /*height*/, float bottom) {
    Engine::Vector3 position = Object().LocalPosition();
    if (IsSubtitle)
        position.y = float(realHeight) + bottom - totalHeight / 2;
    // Other layouts keep the x the object already has, and a text that is no subtitle keeps its y.
    if (horizontalLayout == HorizontalLayout::Center)
        position.x = std::floor(float(width) / 2); // on a whole pixel
    Object().SetLocalPosition(position);
}

void ScreenText::TurnedOn() {
    if (on)
        return;
    Object().SetActive(true);
    on = true;
}

void ScreenText::TurnedOff() {
    if (!on)
        return;
    Object().SetActive(false);
    on = false;
}

} // namespace Orvane::Skyloom::Movies
