/// Any error line logged during a test fails it, unless the test announced it here first.
#pragma once

#include <string>

namespace Testing {

/// From now to the end of the test, errors containing `text` are accepted, and at least one must be logged.
void ExpectError(std::string text);
/// Accepts such errors without requiring one; by default, every error.
void AllowErrors(std::string text = "");

/// Called once, by main.
void WatchLoggedErrors();

} // namespace Testing
