/// What the ui layer keeps for a run.
#pragma once

namespace Orvane::Interface {

/// After the platform's parts: makes the toolkit's. The search is made by whoever shows one.
void MakeUiParts();

} // namespace Orvane::Interface
