/*
 * Takes addresses apart and puts them together as text. Resolve tries the forms of a link in turn:
 * one with a scheme, an empty one or a fragment, one that starts with a host, a query, and last a
 * path. The order matters, as each step relies on the earlier forms being gone.
 */
#include "ui/web/web_address.h"

#include "core/utils/uri_helper.h"
#include "engine/base/strings.h"

namespace Strings = Engine::Strings;

namespace Orvane::Interface::WebAddress {
namespace {

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::string_view FILE_PREFIX = "file://";

/// In lower case; empty for a relative address.
std::string SchemeOf(std::string_view url) {
    // A colon counts only before the first slash, question mark or hash, so "a/b:c" has no scheme.
    const std::size_t end = url.find_first_of(":/?#");
    return end != NONE && url[end] == ':' ? Strings::ToLowerAscii(url.substr(0, end)) : std::string();
}

std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

} // namespace

bool IsRemote(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https";
}

std::string Resolve(std::string_view base, std::string_view reference) {
    std::string link(Strings::Trim(reference));
    const std::size_t slashes = base.find("://");
    // A base without "://", such as about:blank, has nothing to resolve against, so the link stays
    // as it is.
    if (!SchemeOf(link).empty() || slashes == NONE)
        return link;
    link = Strings::ReplaceAll(link, " ", "%20");
    // The base keeps its query here: "#top" on "/b?c#d" gives "/b?c#top".
    if (link.empty() || link.starts_with('#'))
        return std::string(WithoutFragment(base)) + link;
    if (link.starts_with("//"))
        return SchemeOf(base) + ":" + link;

    base = WithoutQuery(base);
    if (link.starts_with('?'))
        return std::string(base) + link;
    // The search starts behind "://". Without a path the whole base is the origin.
    const std::string_view origin = base.substr(0, base.find('/', slashes + 3));
    const std::string_view linkPath = WithoutQuery(link);
    // An absolute link path replaces what stands before it. Otherwise "../c" on "/a/b/d" becomes
    // "/a/c".
    const auto path =
        std::filesystem::path("/") / std::filesystem::path(base.substr(origin.size())).parent_path() / linkPath;
    // The link's query and fragment are added after normalizing, which would alter dots and
    // slashes in them.
    return std::string(origin) + path.lexically_normal().string() + link.substr(linkPath.size());
}

std::string_view WithoutFragment(std::string_view url) {
    return url.substr(0, url.find('#'));
}

std::string Fragment(std::string_view url) {
    const std::size_t mark = url.find('#');
    return mark == NONE ? std::string() : UriHelper::UnescapeDataString(url.substr(mark + 1));
}

std::string FromFile(const std::filesystem::path& file) {
    return std::string(FILE_PREFIX) + Strings::ReplaceAll(UriHelper::EscapeDataString(file.string()), "%2F", "/");
}

std::optional<std::filesystem::path> ToFile(std::string_view url) {
    if (!url.starts_with(FILE_PREFIX))
        return std::nullopt;
    // The query is cut off before unescaping, so an escaped question mark stays in the file name.
    return UriHelper::UnescapeDataString(WithoutQuery(url.substr(FILE_PREFIX.size())));
}

} // namespace Orvane::Interface::WebAddress
