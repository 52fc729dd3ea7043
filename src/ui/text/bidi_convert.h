/// Puts a text from the order of reading into the order of drawing, by Unicode Standard Annex 9. Each paragraph takes
/// its direction from its own text, and no character is mirrored.
#pragma once

#include "ui/text/bidi_tables.h"

namespace Orvane::Interface {

class BidiConvert {
public:
    static const BidiConvert& Instance();

    /// Line by line.
    std::string Convert(std::string_view utf8) const;
    std::u32string ConvertParagraph(std::u32string_view text) const;

private:
    BidiCharmap _charmap{"unicodesym.txt"};
    BidiBracketMap _bracketmap{"unicodebra.txt"};
};

} // namespace Orvane::Interface
