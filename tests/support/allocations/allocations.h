/// Counts calls of operator new, which a test program that uses this gets a version of its own of.
#pragma once

#include <functional>

namespace Testing {

/// Those that this thread makes while it runs `action`.
long CountAllocations(const std::function<void()>& action);

} // namespace Testing
