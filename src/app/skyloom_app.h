/// Where the layers are put together.
#pragma once

#include <string_view>

namespace Orvane::Skyloom {

inline constexpr std::string_view LOADING_SCENE = "Loading";
inline constexpr std::string_view MAIN_SCENE = "Skyloom";

/// Wires the layers to each other and registers the templates, once the run has made its parts.
void ConnectSkyloom();
/// Registers the scenes and opens the loading scene: the last step of a run's start.
void OpenSkyloom();

} // namespace Orvane::Skyloom
