/// The body that a launch link names, on platforms that hand it over directly. Android does not, and so neither does
/// the desktop: there links arrive through the platform layer's link manager.
#pragma once

#include <optional>
#include <string>

namespace Orvane::LaunchByURL {

inline std::optional<std::string> LaunchURLplanetName() {
    return std::nullopt;
}
inline void ResetLaunchURLplanetName() {}

} // namespace Orvane::LaunchByURL
