/// The native busy indicator of an application that embeds this one. Neither Android nor the desktop has one.
#pragma once

namespace Orvane::Platform::CircleProgressIndicator {

inline void Show(bool /*show*/) {}

} // namespace Orvane::Platform::CircleProgressIndicator
