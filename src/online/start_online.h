/// What the online services do at start-up.
#pragma once

namespace Orvane::Service {

/// After StartCore and before the first text is shown: installs the text experiments, refreshes the remote
/// configuration, resumes unfinished packs, and lets links open the maker's installed apps.
void StartOnline();

/// After the loaders' parts: makes the online services', in the order of their reasons.
void MakeOnlineParts();

} // namespace Orvane::Service
