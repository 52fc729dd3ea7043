/*
 * Compares names with a single ICU root-locale collator, built on the first call and shared by the
 * later ones.
 */
#include "scene/bodies/atlas/name_order.h"

#include <unicode/coll.h>

#include <memory>

namespace Orvane::Space::Planets {

int CompareNames(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<const icu::Collator> COLLATOR(
        icu::Collator::createInstance(icu::Locale::getRoot(), status));
    // With no collator, plain byte order stands in, which puts "a" after "Z".
    if (!COLLATOR)
        return a.compare(b);
    return COLLATOR->compareUTF8({a.data(), std::int32_t(a.size())}, {b.data(), std::int32_t(b.size())}, status);
}

} // namespace Orvane::Space::Planets
