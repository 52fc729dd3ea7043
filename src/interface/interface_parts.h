/// What the interface layer keeps for a run.
#pragma once

namespace Orvane::Skyloom {

/// After the movies' parts: makes the main interface's.
void MakeInterfaceParts();

} // namespace Orvane::Skyloom
