#include "views/search/word_start_match.h"

#include <unicode/uchar.h>

namespace Orvane::Skyloom {
namespace {

icu::UnicodeString Folded(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text).foldCase();
}

} // namespace

WordStartMatch::WordStartMatch(std::string_view text) : _folded(Folded(text)) {}

bool WordStartMatch::Matches(std::string_view name) const {
    const icu::UnicodeString text = Folded(name);
    for (int at = 0; at < text.length(); ++at)
        if ((at == 0 || u_isUWhiteSpace(text[at - 1])) && text.compare(at, _folded.length(), _folded) == 0)
            return true;
    return false;
}

} // namespace Orvane::Skyloom
