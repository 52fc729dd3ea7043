/// The first step of start-up.
#pragma once

namespace Orvane {

/// Points the calendar at the host's clock, and makes the dispatcher, so that other threads can hand work over, and the
/// listener for memory warnings. Everything else in this layer starts on first use and ends with the application.
void StartCore();

} // namespace Orvane
