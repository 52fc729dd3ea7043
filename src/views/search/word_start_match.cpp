#include "views/search/word_start_match.h"

#include <unicode/uchar.h>

namespace Orvane::Skyloom {
namespace {

icu::UnicodeString Folded(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text).foldCase();
}

} // namespace

WordStartMatch::WordStartMatch(std::string_view text) : _folded(Folded(text)) {}

WordStartMatch::Fit WordStartMatch::FitOf(std::string_view name) const {
    const icu::UnicodeString text = Folded(name);
    if (text == _folded)
        return Fit::Whole;
    if (text.startsWith(_folded))
        return Fit::Start;
    for (int at = 1; at < text.length(); ++at)
        if (u_isUWhiteSpace(text[at - 1]) && text.compare(at, _folded.length(), _folded) == 0)
            return Fit::Word;
    return Fit::None;
}

} // namespace Orvane::Skyloom
