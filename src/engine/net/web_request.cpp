/*
 * Carries out a web request on a thread of its own, using libcurl. The WebRequest constructor
 * starts the thread, where an Exchange makes one transfer per address, judges each redirect and
 * writes into the shared response through libcurl's callbacks; `_done` is set after that. A stop
 * request, a long silence or a callback that declines data ends the transfer early, and the reason
 * lands in `networkError`.
 */
#include "engine/net/web_request.h"

#include "engine/base/strings.h"
#include "engine/host/host.h"

#include <algorithm>
#include <curl/curl.h>
#include <fmt/format.h>
#include <memory>

namespace Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The count starts at 0 with the first answer, so ten redirects are followed and the eleventh is
// refused.
constexpr long MAX_REDIRECTS = 10;
// Bounds how late a silence is noticed; an abort does not wait for it, since it wakes the poll.
constexpr int POLL_MILLISECONDS = 100;

template <auto Free>
struct Deleter {
    void operator()(auto* handle) const { Free(handle); }
};

// Other 3xx codes, such as 304, are final answers.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsProtocolHeader(std::string_view name) {
    // Kept in lower case, because the name is lowered before the comparison: "Range" matches
    // "range".
    static constexpr std::string_view NAMES[] = {
        "accept",       "accept-encoding",   "accept-language", "cache-control", "content-length",
        "content-type", "if-modified-since", "if-none-match",   "if-range",      "pragma",
        "range"};
    return std::ranges::find(NAMES, Strings::ToLowerAscii(name)) != std::end(NAMES);
}

/// Lower-case; empty when the address cannot be read.
std::string Part(const std::string& url, CURLUPart which, unsigned int flags = 0) {
    // Owned from the start, so each early return below frees it.
    const std::unique_ptr<CURLU, Deleter<curl_url_cleanup>> parsed(curl_url());
    char* part = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), which, &part, flags) != CURLUE_OK)
        return {};
    std::string text = Strings::ToLowerAscii(part);
    curl_free(part);
    return text;
}

/// Everything that libcurl holds for one request. It lives on the request's thread.
class Exchange {
public:
    Exchange(const WebRequestOptions& options, WebResponse& response) : _options(options), _response(response) {}

    /// Follows redirects itself, so that each step is judged before it is taken.
    void Run(const std::stop_token& stop) {
        if (!_multi || !_easy) {
            _response.networkError = "The network library did not start";
            return;
        }
        std::string url = _options.url;
        for (long redirects = 0;; ++redirects) {
            Configure(url);
            curl_multi_add_handle(_multi.get(), _easy.get());
            {
                // Wakes the poll in Transfer from the stopping thread, which curl_multi_wakeup
                // allows. The scope ends the callback before the handle is removed; its destructor
                // waits for a call in progress on another thread.
                const std::stop_callback wake(stop, [this] { curl_multi_wakeup(_multi.get()); });
                _response.networkError = Transfer(stop);
            }
            curl_multi_remove_handle(_multi.get(), _easy.get());
            const char* location = nullptr;
            // libcurl resolves a relative Location against the current address, and leaves this
            // null if it cannot.
            curl_easy_getinfo(_easy.get(), CURLINFO_REDIRECT_URL, &location);
            if (!_response.networkError.empty() || !IsRedirect(_response.status) ||
                !_response.headers.contains("location"))
                return;
            if (!location) {
                _response.networkError = "The server redirected to an address that cannot be read";
                return;
            }
            // Copied because the text belongs to the easy handle, which Configure resets before
            // the next transfer.
            const std::string next = location;
            _response.networkError = WebRequest::RedirectRefusal(url, next);
            if (_response.networkError.empty() && redirects == MAX_REDIRECTS)
                _response.networkError = "The server redirected too many times";
            if (!_response.networkError.empty())
                return;
            // As browsers do, a form posted again after a redirect that does not say to keep the method is fetched.
            if (_response.status != 307 && _response.status != 308 && _method == WebRequestOptions::Method::Post)
                _method = WebRequestOptions::Method::Get;
            url = next;
        }
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(_easy.get(), option, value);
    }

    void Configure(const std::string& url) {
        // Forgets the options of the previous address, so all of them are set anew below. It also
        // comes before the old header list is freed, while the handle still points to that list.
        curl_easy_reset(_easy.get());
        _headers.reset();
        Set(CURLOPT_URL, url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals, which do not go well with several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise an abort waits for a name look-up in progress.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_USERAGENT, "libcurl/" LIBCURL_VERSION);
        // A proxy's reply to CONNECT would otherwise reach OnHeaderLine and pass for the server's
        // status.
        Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        Set(CURLOPT_HEADERFUNCTION, &Receive<&Exchange::OnHeaderLine>);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Receive<&Exchange::OnBody>);
        Set(CURLOPT_WRITEDATA, this);
        if (_method == WebRequestOptions::Method::Head)
            Set(CURLOPT_NOBODY, 1L);
        if (_method == WebRequestOptions::Method::Post) {
            // An explicit size lets the body contain zero bytes. libcurl does not copy the body,
            // which therefore has to stay in place throughout the transfer.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(_options.body.size()));
            Set(CURLOPT_POSTFIELDS, _options.body.data());
        }
        // Our own headers, the viewer's id among them, are meant for the origin that was asked, not for one that it
        // names; those of the protocol are what any host needs to answer.
        const bool isSameOrigin = WebRequest::IsSameOrigin(_options.url, url);
        for (const auto& [name, value] : _options.headers) {
            // An unfit header is left out silently; the request still goes ahead.
            if (!WebRequest::IsValidHeader(name, value) || (!isSameOrigin && !IsProtocolHeader(name)))
                continue;
            // curl drops "Name:" as a header to leave out; "Name;" is how it sends one that is empty.
            const std::string line = value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
            // Appending answers the head of the list, so ownership is given up for the call and
            // taken back with the result. The line itself is copied.
            _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
        }
        Set(CURLOPT_HTTPHEADER, _headers.get());
        // Without authorities of its own the request keeps libcurl's default ones. The copy flag
        // lets the blob be a local.
        if (!_options.authorities.empty()) {
            curl_blob blob{.data = const_cast<char*>(_options.authorities.data()),
                           .len = _options.authorities.size(),
                           .flags = CURL_BLOB_COPY};
            Set(CURLOPT_CAINFO_BLOB, &blob);
        }
    }

    /// Answers the error, if any.
    std::string Transfer(const std::stop_token& stop) {
        // Each round moves the transfer on, looks whether it has finished, measures the silence
        // and then sleeps until there is traffic, a wake-up or the time limit.
        while (!stop.stop_requested()) {
            int count = 0;
            if (const CURLMcode code = curl_multi_perform(_multi.get(), &count); code != CURLM_OK)
                return curl_multi_strerror(code);
            // Only one handle is ever in the multi handle, so a message can only be about this
            // transfer.
            if (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count))
                return message->data.result == CURLE_OK ? "" : curl_easy_strerror(message->data.result);

            const std::chrono::duration<double> silence = SteadyClock::now() - _lastHeard;
            // Until a status line has come the limit is `answerSeconds`, after that
            // `stallSeconds`.
            _response.stalled = silence.count() > (_response.status ? _options.stallSeconds : _options.answerSeconds);
            if (_response.stalled)
                return "The server stopped answering";
            curl_multi_poll(_multi.get(), nullptr, 0, POLL_MILLISECONDS, nullptr);
        }
        return "Aborted";
    }

    /// No exception may pass through libcurl.
    template <bool (Exchange::*Take)(std::string_view)>
    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* context) noexcept {
        auto& exchange = *static_cast<Exchange*>(context);
        try {
            const bool taken = (exchange.*Take)({data, size});
            // Taken after the call, so that time spent in a slow `onData` does not count as the
            // server's silence.
            exchange._lastHeard = SteadyClock::now();
            // A count such as 0 would pass for success when the piece is empty; this value is an
            // error for any piece.
            return taken ? size : CURL_WRITEFUNC_ERROR;
        } catch (const std::exception&) {
            return CURL_WRITEFUNC_ERROR;
        }
    }

    bool OnHeaderLine(std::string_view line) {
        // A status line opens a new block of headers. Those of an interim answer or of an earlier
        // redirect are dropped, so only the latest block remains.
        if (line.starts_with("HTTP/")) {
            long status = 0;
            curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
            _response.status = int(status);
            const char* url = nullptr;
            curl_easy_getinfo(_easy.get(), CURLINFO_EFFECTIVE_URL, &url);
            _response.url = url ? url : _options.url;
            _response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != line.npos) {
            // Split at the first colon, so a value may contain more of them. When a name comes
            // twice, the later value replaces the earlier.
            _response.headers[Strings::ToLowerAscii(line.substr(0, colon))] = Strings::Trim(line.substr(colon + 1));
        }
        return true;
    }

    bool OnBody(std::string_view piece) {
        // What a redirect says besides is not the answer.
        if (IsRedirect(_response.status) && _response.headers.contains("location"))
            return true;
        // With a receiver the body stays empty and the size limit does not apply; answering false
        // ends the transfer.
        if (_options.onData)
            return _options.onData(_response, piece);
        _response.body += piece;
        // Checked after appending: a body of exactly MAX_BODY passes, while one byte more ends the
        // transfer with an error.
        return _response.body.size() <= WebRequest::MAX_BODY;
    }

    const WebRequestOptions& _options;
    WebResponse& _response;
    WebRequestOptions::Method _method = _options.method;
    // Declared before the handles, so it is destroyed after them: libcurl refers to this list
    // without copying it.
    std::unique_ptr<curl_slist, Deleter<curl_slist_free_all>> _headers;
    std::unique_ptr<CURLM, Deleter<curl_multi_cleanup>> _multi{curl_multi_init()};
    std::unique_ptr<CURL, Deleter<curl_easy_cleanup>> _easy{curl_easy_init()};
    SteadyClock::time_point _lastHeard = SteadyClock::now();
};

} // namespace

std::string WebResponse::Header(std::string_view name) const {
    // The names were stored in lower case, so any spelling finds them. A missing header and an
    // empty one both give an empty text.
    const auto found = headers.find(Strings::ToLowerAscii(name));
    return found == headers.end() ? "" : found->second;
}

std::string WebResponse::ErrorText() const {
    // A network error takes precedence over the status, which may have arrived before the transfer
    // broke off.
    return networkError.empty() && IsError() ? "HTTP status " + std::to_string(status) : networkError;
}

bool WebRequest::IsValidHeader(std::string_view name, std::string_view value) {
    // The bytes are taken as unsigned, so those of UTF-8 text count as above 127: refused in a
    // name, accepted in a value. Line breaks are refused in both, as they would let a value begin
    // a header of its own.
    const auto fitsName = [](unsigned char c) { return c > ' ' && c < 127 && c != ':'; };
    const auto fitsValue = [](unsigned char c) { return c >= ' ' || c == '\t'; };
    return !name.empty() && std::ranges::all_of(name, fitsName) && std::ranges::all_of(value, fitsValue);
}

bool WebRequest::IsSameOrigin(const std::string& url, const std::string& other) {
    const std::string host = Part(url, CURLUPART_HOST);
    // Default ports are filled in, so an https address without a port matches one that names 443.
    // An address without a readable host matches nothing, not even itself.
    return !host.empty() && host == Part(other, CURLUPART_HOST) &&
           Part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT) == Part(other, CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

std::string WebRequest::RedirectRefusal(const std::string& from, const std::string& to) {
    // An address that cannot be read gives an empty scheme and is refused here too. A step up from
    // http to https is allowed.
    const std::string scheme = Part(to, CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return fmt::format("Refused a redirect to \"{}\", which is not a web address", to);
    if (Part(from, CURLUPART_SCHEME) == "https" && scheme == "http")
        return fmt::format("Refused a redirect from a secure address to \"{}\", which is not", to);
    return {};
}

WebRequest::WebRequest(WebRequestOptions options) {
    // A static is initialized once, even if several threads get here together, and before this
    // request's thread creates its handles.
    [[maybe_unused]] static const CURLcode STARTED = curl_global_init(CURL_GLOBAL_DEFAULT);
    // A missing setting compares as not greater than 0, which leaves both limits as the caller
    // gave them; a positive one replaces both.
    if (const auto seconds = Host::Current().settings.Number("servers.stallSeconds"); seconds > 0)
        options.answerSeconds = options.stallSeconds = *seconds;
    _thread = std::jthread([this, options = std::move(options)](const std::stop_token& stop) {
        Exchange(options, _response).Run(stop);
        // Set last, when the Exchange is gone and nothing more is written to the response.
        _done = true;
    });
}

// The std::jthread requests a stop and joins as it is destroyed, so dropping a running request
// aborts it and waits for its thread.
WebRequest::~WebRequest() = default;

} // namespace Engine
