/// One HTTP or HTTPS request, run on a thread of its own from construction. Poll IsDone; destroying it aborts it.
/// Certificates are verified, and no other protocol is spoken, not even after a redirect. A redirect from HTTPS to
/// plain HTTP is refused, and headers of our own (all but those of the protocol, such as "Range" or "Accept") go only
/// to the origin (scheme, host and port) that the request was made for.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebResponse {
    /// Of the last answer; 0 when there was none.
    int status = 0;
    /// Where the last answer came from, after any redirects.
    std::string url;
    /// By lower-case name.
    std::map<std::string, std::string, std::less<>> headers;
    /// As sent, not decoded. Empty when the request had an `onData`.
    std::string body;
    /// Why the exchange broke off; empty when the whole answer arrived, whatever its status.
    std::string networkError;
    bool stalled = false;

    /// Empty when absent.
    std::string Header(std::string_view name) const;
    bool IsError() const { return !networkError.empty() || status >= 400; }
    /// The network error or the error status in words; empty without either.
    std::string ErrorText() const;
};

struct WebRequestOptions {
    enum class Method { Get, Head, Post };

    std::string url;
    Method method = Method::Get;
    /// Those that IsValidHeader refuses are left out.
    HttpHeaders headers;
    std::string body;
    /// The longest waits for the answer to begin, and for more of it. The setting "servers.stallSeconds" replaces both.
    double answerSeconds = 30, stallSeconds = 30;
    /// Takes the body piece by piece, on the request's thread; answering false ends the request with an error.
    std::function<bool(const WebResponse& head, std::span<const char> piece)> onData;
    /// PEM certificates of the authorities to trust in place of the system's, as a test's own server needs; empty
    /// for the system's. Certificates and host names are verified either way.
    std::string authorities;
};

class WebRequest {
public:
    /// A body that is gathered in memory may not be longer.
    static constexpr std::size_t MAX_BODY = std::size_t{64} << 20;

    /// Whether it can be sent as one header line and nothing more.
    static bool IsValidHeader(std::string_view name, std::string_view value);
    /// Whether both addresses name the same host on the same port, the scheme's own when none is written; an address
    /// that moves to another port, or from HTTP to HTTPS, is another origin.
    static bool IsSameOrigin(const std::string& url, const std::string& other);
    /// Why a redirect from one address to another is not followed; empty when it is.
    static std::string RedirectRefusal(const std::string& from, const std::string& to);

    explicit WebRequest(WebRequestOptions options);
    /// `onData` is not called after this returns.
    ~WebRequest();

    bool IsDone() const { return _done; }
    /// Only once IsDone.
    const WebResponse& Response() const { return _response; }

private:
    WebResponse _response;
    std::atomic<bool> _done = false;
    std::jthread _thread;
};

} // namespace Engine
