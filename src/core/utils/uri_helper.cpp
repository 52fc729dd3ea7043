#include "core/utils/uri_helper.h"

#include "engine/base/strings.h"

#include <fmt/core.h>

namespace Orvane::UriHelper {

std::string EscapeDataString(std::string_view text) {
    constexpr std::string_view UNRESERVED = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~";
    std::string escaped;
    for (const char c : text)
        escaped += UNRESERVED.find(c) != UNRESERVED.npos ? std::string(1, c) : fmt::format("%{:02X}", c & 0xFF);
    return escaped;
}

std::string UnescapeDataString(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char code = 0;
        const char* digits = text.data() + i + 1;
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2) {
            plain += char(code);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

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
    uri = uri.substr(0, uri.find('#'));
    const auto queryStart = std::min(uri.find('?'), uri.size());
    const std::string_view front = uri.substr(0, queryStart);
    const auto schemeEnd = front.find("://");
    const auto pathStart = std::min(front.find('/', schemeEnd == front.npos ? 0 : schemeEnd + 3), front.size());
    return {std::string(front.substr(pathStart)), std::string(uri.substr(queryStart))};
}

} // namespace Orvane::UriHelper
