/// The object templates of the bodies, their markers and their cut-aways.
#pragma once

namespace Orvane::Skyloom {

void RegisterBodyTemplates();

} // namespace Orvane::Skyloom
