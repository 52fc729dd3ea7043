/// The app's policies for turning with the device. A desktop window keeps its shape under all of them.
#pragma once

namespace Orvane {

namespace OrientationLock {

/// Follows the device between the two landscape orientations.
void DisablePortrait();
/// Follows the device into all four orientations.
void DisablePortrait_IOS();
/// Follows the device if the user's system setting or `forceAuto` says so; otherwise stays as it is now.
void AutorotationCheck(bool forceAuto = false);
void ForceLandscape();

} // namespace OrientationLock

namespace FullScreen {

/// For platforms where the system's bars come back by themselves; Android and the desktop need nothing.
inline void CheckFullScreen() {}

} // namespace FullScreen

/// The platform's immersive mode, which hides the system's bars; the app asks for it on start and whenever it regains
/// focus. A desktop window has no such bars: whether it fills the screen is the user's setting, so this changes
/// nothing there.
class FullscreenPlugin {
public:
    void SetFullscreen(bool /*fullscreen*/) const {}
};

namespace Utils {

/// The user's system setting.
bool AutorotateActive();

} // namespace Utils
} // namespace Orvane
