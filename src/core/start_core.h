/// The first step of start-up.
#pragma once

namespace Orvane {

/// Makes what the core keeps for a run, in the order below, points the calendar at the host's clock, and makes the
/// dispatcher, so that other threads can hand work over, and the listener for memory warnings.
void StartCore();

} // namespace Orvane
