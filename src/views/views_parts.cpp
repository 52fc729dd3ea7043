/*
 * Making the views' parts comes down to making the info provider's.
 */
#include "views/views_parts.h"

#include "views/info/info_provider.h"

namespace Orvane::Skyloom {

void MakeViewsParts() {
    MakeInfoProviderParts();
}

} // namespace Orvane::Skyloom
