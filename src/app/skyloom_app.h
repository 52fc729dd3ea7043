/// Where the layers are put together.
#pragma once

#include <string_view>

namespace Orvane::Skyloom {

inline constexpr std::string_view LOADING_SCENE = "Loading";
inline constexpr std::string_view MAIN_SCENE = "Skyloom";

/// Registers the templates and scenes with the running application, wires the layers, and opens the loading scene.
void StartSkyloom();

} // namespace Orvane::Skyloom
