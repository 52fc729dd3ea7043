/// Makes a text fit a box: writes its line breaks out, cuts it with "...", and finds where its links come to lie.
#pragma once

#include "engine/text/text_layout.h"
#include "ui/text/tag_processing.h"

namespace Orvane::Interface {

/// In pixels. Lines wrap at the style's own wrap width.
struct TextLimits {
    std::optional<float> width, height;

    /// A single line is never too high.
    bool Overflows(const Engine::TextLayout& layout) const;
};

struct FittedText {
    /// Needs no wrapping.
    std::string displayString;
    Engine::Vector2 size;
    std::vector<TagProcessing::HrefInfo> hrefs;
};

/// `text` has no link tags left, and `hrefs` are the links that it had.
FittedText FitText(std::u32string_view text, std::vector<TagProcessing::HrefInfo> hrefs, const Engine::TextStyle& style,
                   const TextLimits& limits);

} // namespace Orvane::Interface
