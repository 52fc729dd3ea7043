// The toolkit's right-to-left tables, from ICU's Unicode data.
#include "bake/framework/job.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace Bake {
namespace {

/// In the order of the class numbers that the table stores.
constexpr UCharDirection CLASSES[] = {U_LEFT_TO_RIGHT,
                                      U_LEFT_TO_RIGHT_EMBEDDING,
                                      U_LEFT_TO_RIGHT_OVERRIDE,
                                      U_RIGHT_TO_LEFT,
                                      U_RIGHT_TO_LEFT_ARABIC,
                                      U_RIGHT_TO_LEFT_EMBEDDING,
                                      U_RIGHT_TO_LEFT_OVERRIDE,
                                      U_POP_DIRECTIONAL_FORMAT,
                                      U_EUROPEAN_NUMBER,
                                      U_EUROPEAN_NUMBER_SEPARATOR,
                                      U_EUROPEAN_NUMBER_TERMINATOR,
                                      U_ARABIC_NUMBER,
                                      U_COMMON_NUMBER_SEPARATOR,
                                      U_DIR_NON_SPACING_MARK,
                                      U_BOUNDARY_NEUTRAL,
                                      U_BLOCK_SEPARATOR,
                                      U_SEGMENT_SEPARATOR,
                                      U_WHITE_SPACE_NEUTRAL,
                                      U_OTHER_NEUTRAL,
                                      U_LEFT_TO_RIGHT_ISOLATE,
                                      U_RIGHT_TO_LEFT_ISOLATE,
                                      U_FIRST_STRONG_ISOLATE,
                                      U_POP_DIRECTIONAL_ISOLATE};

/// For each run of one class: its first code in four bytes, low byte first, then the class.
Engine::Bytes ClassRuns() {
    Engine::Bytes table;
    for (UChar32 code = 0; code <= UCHAR_MAX_VALUE; ++code) {
        const auto number = std::uint8_t(std::ranges::find(CLASSES, u_charDirection(code)) - std::begin(CLASSES));
        if (table.empty() || table.back() != number)
            table.insert(table.end(),
                         {std::uint8_t(code), std::uint8_t(code >> 8), std::uint8_t(code >> 16), 0, number});
    }
    return table;
}

/// For each ASCII bracket: itself, its partner, and 1 if it opens or 2 if it closes.
Engine::Bytes Brackets() {
    Engine::Bytes table;
    for (UChar32 code = 0; code < 128; ++code)
        if (const int type = u_getIntPropertyValue(code, UCHAR_BIDI_PAIRED_BRACKET_TYPE); type != U_BPT_NONE)
            table.insert(table.end(),
                         {std::uint8_t(code), std::uint8_t(u_getBidiPairedBracket(code)), std::uint8_t(type)});
    return table;
}

} // namespace

void AddBidiTableJobs(JobList& jobs) {
    jobs.Add({.name = "interface/bidi", .variant = U_UNICODE_VERSION, .run = [](const Output& output) {
                  output.Write("streaming/unicodesym.txt", ClassRuns());
                  output.Write("streaming/unicodebra.txt", Brackets());
              }});
}

} // namespace Bake
