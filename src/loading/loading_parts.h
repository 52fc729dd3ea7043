/// What the loaders keep for a run.
#pragma once

namespace Orvane {

/// After the core's parts: makes the work queues and the loaders, in the order of their reasons.
void MakeLoadingParts();

} // namespace Orvane
