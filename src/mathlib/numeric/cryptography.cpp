/*
 * Hashes one byte for each character, not the UTF-8 bytes themselves.
 */
#include "mathlib/numeric/cryptography.h"

#include "engine/base/strings.h"

#include <cstdint>
#include <md5.h>

namespace Orvane::MathLib::Cryptography {

std::string MD5Hash(std::string_view utf8) {
    std::vector<std::uint8_t> ascii;
    // Both "é" and "ü" add a single "?", so they share a digest.
    for (const char32_t c : Engine::Strings::DecodeUtf8(utf8))
        ascii.push_back(std::uint8_t(c < 128 ? c : U'?'));
    char digest[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(ascii.data(), ascii.size(), digest);
}

} // namespace Orvane::MathLib::Cryptography
