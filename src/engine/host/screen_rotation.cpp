/*
 * Derives the orientation from the window's shape: 600 x 800 is Portrait, a square LandscapeLeft.
 */
#include "engine/host/screen_rotation.h"

#include "engine/host/screen.h"

namespace Engine {

ScreenOrientation ScreenRotation::Current() const {
    return Screen::Width() < Screen::Height() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

} // namespace Engine
