/// The saved view and the packaged bookmarks. What reads is written back to a text that reads as the same view (the
/// numbers to their printed precision).
#include "scene/core/saved_view.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Skyloom::SavedView;
    const auto view = SavedView::Parse(Fuzzing::Text(data, size));
    if (!view)
        return 0;
    const auto again = SavedView::Parse(view->ToText());
    if (!again || again->body != view->body || again->orrery != view->orrery || again->timeUnit != view->timeUnit ||
        again->actionIsZoom != view->actionIsZoom || again->fling.on != view->fling.on || again->tle1 != view->tle1 ||
        (!view->tle1.empty() && again->tle2 != view->tle2))
        std::abort();
    return 0;
}
