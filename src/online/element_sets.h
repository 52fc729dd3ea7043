/// Keeps the cached element sets of the artificial satellites current.
#pragma once

#include <functional>

namespace Orvane::Service {

/// Asks the server once; without one it does nothing. `onChanged` runs on the main thread if new sets have replaced
/// the file at TleOrbits::GetCategoryPath: bind it to its owner. An unusable or empty answer replaces nothing.
void RefreshElementSets(std::function<void()> onChanged);

} // namespace Orvane::Service
