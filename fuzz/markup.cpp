/// The rich text of labels and messages: the engine's own tags, the links that the interface takes out of them, and
/// text from outside that is shown with its tags as characters.
#include "engine/text/rich_text.h"
#include "fuzz_input.h"
#include "ui/text/tag_processing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzzing::Text(data, size);
    const auto result = Orvane::Interface::TagProcessing::Process(text);
    const std::u32string& visible = result.StringWithoutNonEngineTags;
    for (std::size_t at = 0; at < visible.size(); ++at)
        (void)Engine::RichText::TagAtStart(std::u32string_view(visible).substr(at));
    (void)Engine::RichText::ParseColor(text);
    for (const bool keepLinks : {false, true}) {
        const std::string shown = Orvane::Interface::TagProcessing::ShowTagsAsText(text, keepLinks);
        (void)Orvane::Interface::TagProcessing::Process(shown);
    }
    return 0;
}
