/// The layers of the solar-system scene, and the depths of the cameras that draw them, back to front.
#pragma once

#include "engine/scene/layers.h"

namespace Orvane::Skyloom {

namespace SceneLayers {

inline constexpr int BODIES = 0;
inline constexpr int SKY = 8;
inline constexpr int STARS = 9;
inline constexpr int STAR_LABELS = 10;
/// Markers and captions, and their copies for the two eyes of a stereo TV.
inline constexpr int HUD = 11, HUD_LEFT = 12, HUD_RIGHT = 13;

inline void Name() {
    int layer = SKY;
    for (const char* name : {"Sky", "Stars", "StarLabels", "Hud", "HudL", "HudR"})
        Engine::Layers::SetName(layer++, name);
}

} // namespace SceneLayers

namespace CameraDepths {

/// The effects camera renders the others itself, before anything else is drawn.
inline constexpr float EFFECTS = -100, SKY = 0, STARS = 1, STAR_LABELS = 2, MAIN = 10, HUD = 15;

} // namespace CameraDepths
} // namespace Orvane::Skyloom
