/// What the platform's services keep for a run.
#pragma once

namespace Orvane {

/// After the core's parts: makes the platform's, in the order of their reasons.
void MakePlatformParts();

} // namespace Orvane
