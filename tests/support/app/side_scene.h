/// A scene other than the solar system, for the tests: a black screen with a close button, opened and left as a movie
/// is. It lets a journey or a benchmark leave the solar system and come back.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace Testing::SideScene {

inline constexpr std::string_view NAME = "SideScene";

/// With the running application; again after each restart. Another name lets it stand in for a movie.
void Register(std::string_view name = NAME);
/// When the last closing fade ended, and the solar system was asked for; none before the first.
std::optional<std::chrono::steady_clock::time_point> ClosedAt();

} // namespace Testing::SideScene
