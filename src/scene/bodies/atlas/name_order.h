/// The alphabetical order of the atlas, the same in every locale.
#pragma once

#include <string_view>

namespace Orvane::Space::Planets {

/// Negative, zero or positive. Case and accents only break ties, so "de Sitter" is under D and "Ångström" under A.
int CompareNames(std::string_view a, std::string_view b);

} // namespace Orvane::Space::Planets
