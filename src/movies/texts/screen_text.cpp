#include "movies/texts/screen_text.h"

#include "engine/scene/scene_object.h"

namespace Orvane::Skyloom::Movies {

void ScreenText::UpdateLayout(int width, int /*height*/, float bottom) {
    Engine::Vector3 position = Object().LocalPosition();
    if (IsSubtitle)
        position.y = float(realHeight) + bottom - totalHeight / 2;
    if (horizontalLayout == HorizontalLayout::Center)
        position.x = float(width / 2);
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
