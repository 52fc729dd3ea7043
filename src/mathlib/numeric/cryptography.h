/// Text digests, for naming things. Not for security.
#pragma once

#include <string>

namespace Orvane::MathLib::Cryptography {

/// 32 lower-case hexadecimal digits (RFC 1321). Every character outside ASCII counts as "?".
std::string MD5Hash(std::string_view utf8);

} // namespace Orvane::MathLib::Cryptography
