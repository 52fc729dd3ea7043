/// What the views layer keeps for a run.
#pragma once

namespace Orvane::Skyloom {

/// After the scene's parts: makes the views'.
void MakeViewsParts();

} // namespace Orvane::Skyloom
