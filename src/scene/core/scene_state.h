/// What the solar-system scene is doing. The user can act only in the two view modes and on the info screen; the
/// other states last as long as a transition clip.
#pragma once

namespace Orvane::Skyloom {

enum class SceneState {
    ProportionalMode,
    OrreryMode,
    TurnOrreryOn,
    TurnOrreryOff,
    InfoScreen,
    InfoDisappear,
    InfoAppear
};

} // namespace Orvane::Skyloom
