/*
 * Wraps an ICU line iterator, which is opened once and given a new text on each call. ICU counts
 * in UTF-16 units, so its boundaries are mapped back to code points.
 */
#include "engine/text/line_breaker.h"

#include <string>
#include <unicode/ubrk.h>
#include <unicode/utf16.h>

namespace Engine {

LineBreaker::LineBreaker() {
    UErrorCode status = U_ZERO_ERROR;
    _iterator = ubrk_open(UBRK_LINE, "en", nullptr, 0, &status);
}

LineBreaker::~LineBreaker() {
    ubrk_close(_iterator);
}

std::vector<bool> LineBreaker::Opportunities(std::u32string_view text) {
    std::vector<bool> allowed(text.size());
    // Without an iterator no break is allowed anywhere.
    if (!_iterator)
        return allowed;

    std::u16string units;
    std::vector<std::size_t> characterOfUnit;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (U_IS_BMP(text[i]))
            units += char16_t(text[i]);
        else
            units += {U16_LEAD(text[i]), U16_TRAIL(text[i])};
        // A character outside the BMP fills two entries: units 1 and 2 may both belong to
        // character 1.
        characterOfUnit.resize(units.size(), i);
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(_iterator, units.data(), int(units.size()), &status);
    // The boundary at the end of the text is left out, as no character starts there.
    for (int unit = ubrk_next(_iterator); unit != UBRK_DONE && unit < int(units.size()); unit = ubrk_next(_iterator))
        allowed[characterOfUnit[unit]] = true;
    return allowed;
}

} // namespace Engine
