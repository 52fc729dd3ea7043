/// Whether a name has a word that starts with a typed text, whatever the case and whichever the dash. The search
/// panel and the atlas find their entries with it; the text is plain characters, with no pattern in it.
#pragma once

#include <string_view>
#include <unicode/unistr.h>

namespace Orvane::Skyloom {

class WordStartMatch {
public:
    explicit WordStartMatch(std::string_view text);

    /// How a name holds the text, from the closest answer to none.
    enum class Fit { Whole, Start, Word, None };

    /// A word starts the name or follows a white space. An empty text matches every name.
    bool Matches(std::string_view name) const { return FitOf(name) != Fit::None; }
    Fit FitOf(std::string_view name) const;

private:
    icu::UnicodeString _folded;
};

} // namespace Orvane::Skyloom
