/// What the movies layer keeps for a run.
#pragma once

namespace Orvane::Skyloom {

/// After the views' parts: makes the movies' and the spacecraft scenes'.
void MakeMoviesParts();

} // namespace Orvane::Skyloom
