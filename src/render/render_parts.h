/// What the render layer keeps for a run.
#pragma once

namespace Orvane {

/// After the core's parts: makes the effects' and the special cameras'.
void MakeRenderParts();

} // namespace Orvane
