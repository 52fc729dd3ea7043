/*
 * Escapes, unescapes, splits and checks web addresses as plain bytes, with no state. The splitting
 * routines return their parts still escaped, so unescaping belongs after the split; the other way
 * round, an escaped "&" inside a value would act as a separator.
 */
#include "core/utils/uri_helper.h"

#include "engine/base/strings.h"

#include <algorithm>
#include <fmt/core.h>

namespace Orvane::UriHelper {

std::string EscapeDataString(std::string_view text) {
    constexpr std::string_view UNRESERVED = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~";
    std::string escaped;
    // Each byte is escaped by itself, so "é" becomes "%C3%A9". Without the mask, such a byte would
    // print as a negative number where char is signed.
    for (const char c : text)
        escaped += UNRESERVED.find(c) != UNRESERVED.npos ? std::string(1, c) : fmt::format("%{:02X}", c & 0xFF);
    return escaped;
}

std::string UnescapeDataString(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char code = 0;
        const char* digits = text.data() + i + 1;
        // Both characters after the sign must be read as hex digits: "%41" gives "A", while "%4G"
        // stops after one digit and is kept.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2) {
            plain += char(code);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Repeated names stay separate pairs. "?a=1&b" gives a with 1, and b with an empty value.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view text) {
    if (const auto mark = text.find('?'); mark != text.npos)
        text.remove_prefix(mark + 1);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string_view piece : Engine::Strings::Split(text, '&')) {
        const auto parts = Engine::Strings::Split(piece, '=');
        pairs.emplace_back(parts[0], parts.size() == 2 ? parts[1] : "");
    }
    return pairs;
}

PathAndQuery ForceCanonicalPathAndQuery(std::string_view uri) {
    // The fragment goes first, so that a "?" inside it is not taken for the query.
    uri = uri.substr(0, uri.find('#'));
    const auto queryStart = std::min(uri.find('?'), uri.size());
    const std::string_view front = uri.substr(0, queryStart);
    const auto schemeEnd = front.find("://");
    // The search skips the slashes of the scheme and stops before the query: "/a?b=/c" has the
    // path "/a". Without a slash the path is empty.
    const auto pathStart = std::min(front.find('/', schemeEnd == front.npos ? 0 : schemeEnd + 3), front.size());
    return {std::string(front.substr(pathStart)), std::string(uri.substr(queryStart))};
}

bool IsWebAddress(std::string_view text) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto startsWith = [&](std::string_view prefix) {
        return text.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), text.begin(), [&](char a, char b) { return a == lower(b); });
    };
    // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control
    // characters.
    if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return false;
    std::string_view rest;
    if (startsWith("https://"))
        rest = text.substr(8);
    else if (startsWith("http://"))
        rest = text.substr(7);
    else
        return false;
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    // The last colon splits off the port. An "@" fits neither host nor port, so an address with
    // user data is refused.
    const std::string_view host = authority.substr(0, authority.rfind(':'));
    const auto isHostCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    if (host.empty() || host.front() == '.' || !std::ranges::all_of(host, isHostCharacter))
        return false;
    const std::string_view port = authority.size() > host.size() ? authority.substr(host.size() + 1) : "";
    // An empty port passes the digit test, so a colon with nothing after it needs the second
    // condition.
    return std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; }) &&
           (authority.size() == host.size() || !port.empty());
}

} // namespace Orvane::UriHelper
