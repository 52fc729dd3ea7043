/*
 * Each call goes to the current host's displays afresh and caches nothing, so a resize shows at
 * the next call, and a call without a host throws.
 */
#include "engine/host/screen.h"

#include "engine/host/host.h"

namespace Engine::Screen {
namespace {

DisplayInfo Info() {
    return Host::Current().displays->Info(0);
}

} // namespace

int Width() {
    return Info().width;
}

int Height() {
    return Info().height;
}

Vector2 Size() {
    return {float(Width()), float(Height())};
}

float Dpi() {
    return Info().dpi;
}

Rect SafeArea() {
    return Info().safeArea;
}

void KeepAwake(bool awake) {
    Host::Current().displays->KeepAwake(awake);
}

} // namespace Engine::Screen
