/// Shorthand for the app's own display, in pixels.
#pragma once

#include "engine/base/geometry.h"

namespace Engine::Screen {

int Width();
int Height();
Vector2 Size();
float Dpi();
Rect SafeArea();
/// Keeps the screen from sleeping, or gives its sleep back to the system's setting.
void KeepAwake(bool awake);

} // namespace Engine::Screen
