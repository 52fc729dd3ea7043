/// Finds the links of a marked-up text, <a href="target">like this</a>, and takes their tags out. The engine's own
/// tags (engine/text/rich_text.h) stay. All indices count code points.
#pragma once

#include "engine/base/geometry.h"

#include <string>
#include <vector>

namespace Orvane::Interface::TagProcessing {

struct HrefInfo {
    /// The link's characters among the visible ones.
    int Start = 0, Length = 0;
    std::string Href;
    /// Where its "<a " stands in the input.
    int StartTag = 0;
    /// One for each line that it covers, in pixels from the top-left corner of the text; SpriteText fills them.
    std::vector<Engine::Rect> Frames;
};

struct TagProcessingResult {
    /// For each character of the string below, whether it belongs to a quad or to a matched pair of engine tags.
    std::vector<bool> IsTagMapWithoutNonEngineTags;
    /// Those that have a target, in the order of their opening tags.
    std::vector<HrefInfo> Hrefs;
    std::u32string StringWithoutNonEngineTags;
};

TagProcessingResult Process(std::u32string_view text);
TagProcessingResult Process(std::string_view utf8);

/// For text from outside, shown in a control with markup: every tag but the links (when kept) is shown as the
/// characters it is made of. An invisible word joiner after its "<" keeps it from being read as a tag.
std::string ShowTagsAsText(std::string_view utf8, bool keepLinks);

} // namespace Orvane::Interface::TagProcessing
