#include "ui/web/layout/markup.h"

#include "engine/base/strings.h"

#include <algorithm>
#include <vector>

namespace Strings = Engine::Strings;

namespace Orvane::Interface::Markup {
namespace {

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::size_t MAX_DEPTH = 400;
/// Elements that have no end tag, or may leave it out.
constexpr std::string_view UNCLOSED[] = {"area", "base", "br",  "col",    "embed", "hr",    "img",    "input",
                                         "link", "meta", "wbr", "p",      "li",    "dt",    "source", "dd",
                                         "td",   "th",   "tr",  "option", "path",  "track", "param"};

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

bool IsNestedTooDeeply(std::string_view html) {
    const std::string markup = WithoutCode(html);
    std::vector<std::string> open;
    for (std::size_t start = markup.find('<'); start != NONE; start = markup.find('<', start + 1)) {
        std::string name = TagName(markup, start);
        if (name.starts_with('/')) {
            if (const auto match = std::find(open.rbegin(), open.rend(), name.substr(1)); match != open.rend())
                open.erase(std::prev(match.base()), open.end());
        } else if (name[0] >= 'a' && name[0] <= 'z' && std::ranges::count(UNCLOSED, name) == 0) {
            open.push_back(std::move(name));
            if (open.size() > MAX_DEPTH)
                return true;
        }
    }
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
