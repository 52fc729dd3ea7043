#include "ui/web/layout/markup.h"

#include "engine/base/strings.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace Strings = Engine::Strings;

namespace Orvane::Interface::Markup {
namespace {

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::size_t MAX_DEPTH = 400;
/// Elements that have no end tag, or may leave it out. The optional ones close one another rather than nest. (A
/// picture's `path` is no such element: unclosed, it nests like any other.)
constexpr std::string_view UNCLOSED[] = {"area", "base", "br",  "col",    "embed", "hr",    "img",    "input",
                                         "link", "meta", "wbr", "p",      "li",    "dt",    "source", "dd",
                                         "td",   "th",   "tr",  "option", "track", "param", "keygen"};
/// Elements whose text holds no markup, up to their own end tag.
constexpr std::string_view RAW_TEXT[] = {"script", "style",  "textarea", "title",
                                         "xmp",    "iframe", "noembed",  "noframes"};
/// An end tag stops at these on its way down, unless it names them: the parser ignores it then.
constexpr std::string_view SPECIAL[] = {
    "address",  "applet",  "area",     "article", "aside",  "base",      "basefont",   "bgsound",  "blockquote",
    "body",     "br",      "button",   "caption", "center", "col",       "colgroup",   "dd",       "details",
    "dir",      "div",     "dl",       "dt",      "embed",  "fieldset",  "figcaption", "figure",   "footer",
    "form",     "frame",   "frameset", "h1",      "h2",     "h3",        "h4",         "h5",       "h6",
    "head",     "header",  "hgroup",   "hr",      "html",   "iframe",    "img",        "input",    "li",
    "link",     "listing", "main",     "marquee", "menu",   "meta",      "nav",        "noembed",  "noframes",
    "noscript", "object",  "ol",       "p",       "param",  "plaintext", "pre",        "script",   "section",
    "select",   "source",  "style",    "summary", "table",  "tbody",     "td",         "template", "textarea",
    "tfoot",    "th",      "thead",    "title",   "tr",     "track",     "ul",         "wbr",      "xmp"};
/// Where an end tag of a special element stops looking.
constexpr std::string_view SCOPES[] = {"applet", "caption", "html",   "table",   "td",
                                       "th",     "marquee", "object", "template"};
/// Inside these the text is read as a page's again.
constexpr std::string_view INTEGRATION_POINTS[] = {"foreignobject", "desc",          "title", "mi", "mo", "mn", "ms",
                                                   "mtext",         "annotation-xml"};
/// In a picture or a formula, these end it and open as elements of the page.
constexpr std::string_view BREAKOUTS[] = {
    "b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
    "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
    "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
    "small", "span",  "strong",     "strike", "sub",  "sup",    "table", "tt", "u",    "ul",   "var"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Strings::ToLowerAscii(text.substr(0, prefix.size())) == prefix;
}

/// Follows the open elements through a page as the HTML parser's tokenizer and tree builder would, as far as depth
/// goes: what lies in comments, declarations, attribute values and raw text is skipped, void and self-closing
/// elements open nothing, and an end tag closes only what the parser would close with it.
class NestingScanner {
public:
    explicit NestingScanner(std::string_view html) : _html(html) {}

    /// Whether the elements, or the tables among them, ever lie deeper than these.
    bool PassesDepth(std::size_t elements, std::size_t tables) {
        while (_at < _html.size()) {
            _at = _html.find('<', _at);
            if (_at == NONE)
                break;
            Markup();
            if (_open.size() > elements || _tables > tables)
                return true;
        }
        return false;
    }

private:
    struct Element {
        std::string name;
        bool isForeign;
    };
    struct Tag {
        std::string name;
        bool isEnd = false, closesItself = false;
    };

    /// At a '<'.
    void Markup() {
        const std::string_view rest = _html.substr(_at);
        if (rest.starts_with("<!--")) {
            Comment();
        } else if (rest.starts_with("<![CDATA[") && InForeignContent()) {
            Skip(rest.find("]]>"), 3);
        } else if (rest.starts_with("<!") || rest.starts_with("<?") ||
                   (rest.starts_with("</") && rest.size() > 2 && !IsLetter(rest[2]))) {
            Skip(rest.find('>'), 1);
        } else if (rest.size() > 1 && (IsLetter(rest[1]) || (rest[1] == '/' && rest.size() > 2))) {
            if (const std::optional<Tag> tag = ReadTag())
                tag->isEnd ? Close(tag->name) : Open(*tag);
        } else {
            ++_at;
        }
    }

    /// Ends at "-->" or "--!>"; "<!-->" and "<!--->" are whole comments.
    void Comment() {
        const std::string_view body = _html.substr(_at + 4);
        if (body.starts_with(">") || body.starts_with("->")) {
            _at += 4 + body.find('>') + 1;
            return;
        }
        for (std::size_t dashes = body.find("--"); dashes != NONE; dashes = body.find("--", dashes + 1)) {
            const std::string_view after = body.substr(dashes + 2);
            if (after.starts_with('>') || after.starts_with("!>")) {
                _at += 4 + dashes + 2 + (after[0] == '>' ? 1 : 2);
                return;
            }
        }
        _at = _html.size();
    }

    /// Past `length` characters found at `found` from here, or to the end when they are not found.
    void Skip(std::size_t found, std::size_t length) { _at = found == NONE ? _html.size() : _at + found + length; }

    /// A tag left open at the end of the text is dropped, as the parser drops it.
    std::optional<Tag> ReadTag() {
        Tag tag;
        std::size_t at = _at + 1;
        if (_html[at] == '/') {
            tag.isEnd = true;
            ++at;
        }
        const std::size_t nameEnd = std::min(_html.size(), _html.find_first_of(" \t\n\r\f/>", at));
        tag.name = Strings::ToLowerAscii(_html.substr(at, nameEnd - at));
        at = nameEnd;
        while (at < _html.size()) {
            const char c = _html[at];
            if (c == '>') {
                _at = at + 1;
                return tag;
            }
            if (c == '/') {
                tag.closesItself = at + 1 < _html.size() && _html[at + 1] == '>';
                ++at;
                continue;
            }
            tag.closesItself = false;
            if (IsSpace(c)) {
                ++at;
                continue;
            }
            at = PastAttribute(at);
        }
        _at = _html.size();
        return std::nullopt;
    }

    /// Past a name, and its value if it has one.
    std::size_t PastAttribute(std::size_t at) const {
        // A name may begin with "=", and holds quotes as any other character.
        at = std::min(_html.size(), _html.find_first_of(" \t\n\r\f/>=", at + 1));
        while (at < _html.size() && IsSpace(_html[at]))
            ++at;
        if (at >= _html.size() || _html[at] != '=')
            return at;
        ++at;
        while (at < _html.size() && IsSpace(_html[at]))
            ++at;
        if (at < _html.size() && (_html[at] == '"' || _html[at] == '\'')) {
            const std::size_t quote = _html.find(_html[at], at + 1);
            return quote == NONE ? _html.size() : quote + 1;
        }
        return std::min(_html.size(), _html.find_first_of(" \t\n\r\f>", at));
    }

    bool InForeignContent() const {
        return !_open.empty() && _open.back().isForeign && !IsOneOf(_open.back().name, INTEGRATION_POINTS);
    }

    void Open(const Tag& tag) {
        bool isForeign = InForeignContent();
        if (isForeign && IsOneOf(tag.name, BREAKOUTS)) {
            while (!_open.empty() && _open.back().isForeign)
                _open.pop_back();
            isForeign = false;
        }
        isForeign = isForeign || tag.name == "svg" || tag.name == "math";
        if (isForeign ? tag.closesItself : IsOneOf(tag.name, UNCLOSED))
            return;
        _open.push_back({tag.name, isForeign});
        if (isForeign)
            return;
        if (tag.name == "table")
            _tables = std::size_t(std::ranges::count(_open, "table", &Element::name));
        if (tag.name == "plaintext")
            _at = _html.size();
        else if (tag.name == "script")
            SkipScript();
        else if (IsOneOf(tag.name, RAW_TEXT))
            _at = EndTag(tag.name, _at);
    }

    /// Where the end tag `name` begins, from `from` on; the end of the text without one.
    std::size_t EndTag(std::string_view name, std::size_t from) const {
        for (std::size_t at = _html.find("</", from); at != NONE; at = _html.find("</", at + 2)) {
            const std::size_t after = at + 2 + name.size();
            if (StartsWithNoCase(_html.substr(at + 2), name) &&
                (after == _html.size() || IsSpace(_html[after]) || _html[after] == '/' || _html[after] == '>'))
                return at;
        }
        return _html.size();
    }

    /// A script's text may hold a commented-out script, whose end tag does not end this one.
    void SkipScript() {
        enum { DATA, ESCAPED, DOUBLE_ESCAPED } state = DATA;
        const auto isScriptTag = [&](std::size_t at) {
            const std::size_t after = at + 6;
            return StartsWithNoCase(_html.substr(at), "script") &&
                   (after == _html.size() || IsSpace(_html[after]) || _html[after] == '/' || _html[after] == '>');
        };
        for (std::size_t at = _at; at < _html.size(); ++at) {
            const std::string_view rest = _html.substr(at);
            if (state == DATA && rest.starts_with("<!--")) {
                state = ESCAPED;
                at += 3;
            } else if (state != DATA && rest.starts_with("-->")) {
                state = DATA;
                at += 2;
            } else if (state == ESCAPED && rest.starts_with('<') && !rest.starts_with("</") && isScriptTag(at + 1)) {
                state = DOUBLE_ESCAPED;
            } else if (rest.starts_with("</") && isScriptTag(at + 2)) {
                if (state != DOUBLE_ESCAPED) {
                    _at = at;
                    return;
                }
                state = ESCAPED;
            }
        }
        _at = _html.size();
    }

    /// Closes down to the element named, unless the parser would stop before it.
    void Close(std::string_view name) {
        const bool isSpecial = IsOneOf(name, SPECIAL);
        for (auto open = _open.rbegin(); open != _open.rend(); ++open) {
            if (open->name == name) {
                _open.erase(std::prev(open.base()), _open.end());
                _tables = std::size_t(std::ranges::count(_open, "table", &Element::name));
                return;
            }
            if (open->isForeign)
                continue;
            if (isSpecial ? IsOneOf(open->name, SCOPES) : IsOneOf(open->name, SPECIAL))
                return;
        }
    }

    std::string_view _html;
    std::size_t _at = 0;
    std::vector<Element> _open;
    /// How many of the open elements are tables.
    std::size_t _tables = 0;
};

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
    return NestingScanner(html).PassesDepth(MAX_DEPTH, MAX_TABLE_DEPTH);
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
