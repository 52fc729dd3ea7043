#include "ui/web/layout/markup.h"

#include "engine/base/strings.h"

#include <algorithm>
#include <gumbo.h>
#include <memory>
#include <optional>
#include <vector>

namespace Strings = Engine::Strings;

namespace Orvane::Interface::Markup {
namespace {

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::size_t MAX_DEPTH = 400;
/// The parser looks through its open elements for each tag, so that its time grows with the square of the depth: the
/// guard reads a page a few thousand tags further at a time, and stops once the elements lie too deep.
constexpr std::size_t FIRST_TAGS = 1000, MOST_TAGS_A_STEP = 20'000;

struct Depths {
    std::size_t elements = 0, tables = 0;
};

/// Of the tree that the layout's own HTML parser builds from the text, walked without recursion.
Depths DepthsOf(std::string_view html) {
    GumboOptions options = kGumboDefaultOptions;
    // Each error would keep a copy of the open elements.
    options.max_errors = 0;
    const auto destroy = [&options](GumboOutput* output) { gumbo_destroy_output(&options, output); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> output(
        gumbo_parse_with_options(&options, html.data(), html.size()), destroy);
    Depths deepest;
    if (!output)
        return deepest;
    struct Step {
        const GumboNode* node;
        Depths depths;
    };
    std::vector<Step> left = {{output->document, {}}};
    while (!left.empty()) {
        const auto [node, above] = left.back();
        left.pop_back();
        const GumboVector* children = nullptr;
        Depths depths = above;
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            ++depths.elements;
            depths.tables += node->v.element.tag == GUMBO_TAG_TABLE;
            children = &node->v.element.children;
        } else if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        }
        deepest = {std::max(deepest.elements, depths.elements), std::max(deepest.tables, depths.tables)};
        for (unsigned i = 0; children && i < children->length; ++i)
            left.push_back({static_cast<const GumboNode*>(children->data[i]), depths});
    }
    return deepest;
}

/// Of the tag that begins at `start`, with its "/" if it is an end tag.
std::string TagName(std::string_view html, std::size_t start) {
    constexpr std::size_t LONGEST = 40;
    const std::string_view rest = html.substr(start + 1, LONGEST);
    return Strings::ToLowerAscii(rest.substr(0, rest.find_first_of(" \t\r\n/>", 1)));
}

std::size_t FindTag(std::string_view html, std::string_view name, std::size_t from) {
    std::size_t start = html.find('<', from);
    while (start != NONE && TagName(html, start) != name)
        start = html.find('<', start + 1);
    return start;
}

/// Without the style and script elements.
std::string WithoutCode(std::string_view html) {
    std::string kept;
    for (std::size_t start = html.find('<'); start != NONE; start = html.find('<', start)) {
        const std::string name = TagName(html, start);
        if (name != "style" && name != "script") {
            ++start;
            continue;
        }
        kept += html.substr(0, start);
        const std::size_t end = html.find('>', FindTag(html, "/" + name, start));
        html.remove_prefix(end == NONE ? html.size() : end + 1);
        start = 0;
    }
    return kept += html;
}

} // namespace

std::optional<std::string> MainContent(std::string_view html) {
    const std::string markup = WithoutCode(html);
    const std::size_t start = FindTag(markup, "main", 0);
    if (start == NONE)
        return std::nullopt;
    return "<!DOCTYPE html><body>" + markup.substr(start, FindTag(markup, "/main", start) - start);
}

bool IsNestedTooDeeply(std::string_view html, const std::stop_token& stop) {
    std::size_t end = 0;
    std::size_t step = FIRST_TAGS;
    do {
        if (stop.stop_requested())
            return true;
        for (std::size_t tags = 0; end != NONE && tags < step; ++tags)
            end = html.find('<', end + 1);
        step = std::min(2 * step, MOST_TAGS_A_STEP);
        end = std::min(end, html.size());
        const Depths depths = DepthsOf(html.substr(0, end));
        if (depths.elements > MAX_DEPTH || depths.tables > MAX_TABLE_DEPTH)
            return true;
    } while (end < html.size());
    return false;
}

std::string WithReadableWeights(std::string text) {
    constexpr std::string_view PROPERTY = "font-weight";
    for (std::size_t at = text.find(PROPERTY); at != NONE; at = text.find(PROPERTY, at + 1)) {
        const std::size_t value = text.find_first_not_of(": \t", at + PROPERTY.size());
        if (value != NONE && text.compare(value + 1, 2, "00") == 0)
            text[value + 2] = '1';
    }
    return text;
}

std::string Escape(std::string_view text) {
    return Strings::ReplaceAll(Strings::ReplaceAll(text, "&", "&amp;"), "<", "&lt;");
}

} // namespace Orvane::Interface::Markup
