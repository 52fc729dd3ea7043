/// What the scene layer keeps for a run.
#pragma once

namespace Orvane::Skyloom {

/// After the render's, the toolkit's and the online services' parts: makes the solar system's.
void MakeSceneParts();

} // namespace Orvane::Skyloom
