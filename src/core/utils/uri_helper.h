/// Takes addresses apart and escapes their parts.
#pragma once

#include <string>
#include <vector>

namespace Orvane::UriHelper {

/// Percent-encodes all but the unreserved characters of RFC 3986.
std::string EscapeDataString(std::string_view text);
/// A malformed escape stays as it is.
std::string UnescapeDataString(std::string_view text);

/// The name and value pairs after the first "?", or of the whole text; in order, and not unescaped.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view text);

struct PathAndQuery {
    std::string path;
    /// With its "?".
    std::string query;
};
/// Both exactly as written.
PathAndQuery ForceCanonicalPathAndQuery(std::string_view uri);

/// Whether the text is one whole http or https address: the scheme, a host name and what may follow it, with no
/// blank or control character.
bool IsWebAddress(std::string_view text);

} // namespace Orvane::UriHelper
