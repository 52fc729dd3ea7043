/// The saved view and the packaged bookmarks. What reads is written back to a text that reads as the same view (the
/// numbers to their printed precision).
#include "scene/core/saved_view.h"
#include "fuzz_input.h"

#include <cstdlib>

namespace {

/// Each value is a line, and a carriage return before the line's end is taken as part of the end, so that files
/// written with CR LF read the same: a value cannot end in one.
std::string_view AsWritten(std::string_view value) {
    while (value.ends_with('\r'))
        value.remove_suffix(1);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Skyloom::SavedView;
    const auto view = SavedView::Parse(Fuzzing::Text(data, size));
    if (!view)
        return 0;
    const auto again = SavedView::Parse(view->ToText());
    if (!again || AsWritten(again->body) != AsWritten(view->body) || again->orrery != view->orrery ||
        again->timeUnit != view->timeUnit || again->actionIsZoom != view->actionIsZoom ||
        again->fling.on != view->fling.on || AsWritten(again->tle1) != AsWritten(view->tle1) ||
        (!view->tle1.empty() && AsWritten(again->tle2) != AsWritten(view->tle2)))
        std::abort();
    return 0;
}
