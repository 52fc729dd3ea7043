/*
 * Starts the requests for remote addresses in one pass and waits for them in a second, so the
 * whole wait is close to that of the slowest answer, not the sum. Local files are read during the
 * first pass. Files and failures keep the index of their address, which is how callers pair them.
 * Fetch takes the same path with a list of one.
 */
#include "ui/web/layout/page_fetcher.h"

#include "core/lifecycle/versions.h"
#include "core/utils/file_utils.h"
#include "engine/net/web_request.h"
#include "ui/web/web_address.h"

#include <memory>

using namespace std::chrono_literals;

namespace Orvane::Interface {
namespace {

constexpr std::size_t MAX_FILE_BYTES = std::size_t{8} << 20;

} // namespace

std::vector<std::optional<PageFetcher::File>> PageFetcher::FetchAll(std::span<const std::string> urls,
                                                                    std::vector<Failure>* failures) const {
    std::vector<std::optional<File>> files(urls.size());
    // This reason stands for an address that is neither remote nor a file, and for a local file
    // that cannot be read. An address that succeeds keeps it too, so a reason means something only
    // where the file is none.
    std::vector<Failure> why(urls.size(), Failure{.reason = "there is no page at this address"});
    std::vector<std::unique_ptr<Engine::WebRequest>> requests(urls.size());
    for (std::size_t i = 0; i < urls.size() && !_stop.stop_requested(); ++i) {
        if (WebAddress::IsRemote(urls[i])) {
            // Some sites refuse a client that does not say who it is.
            requests[i] = std::make_unique<Engine::WebRequest>(
                Engine::WebRequestOptions{.url = urls[i],
                                          .headers = {{"User-Agent", std::string(AppIdentifier::PRODUCT_NAME) +
                                                                         " (solar system model; page viewer)"}}});
        } else if (const auto path = WebAddress::ToFile(urls[i]); path && !_isRemotePage) {
            if (auto content = Engine::Files::ReadText(*path))
                files[i] = {.url = urls[i], .content = std::move(*content)};
        } else if (path) {
            why[i].reason = "a remote page reads no local file";
        }
    }

    for (std::size_t i = 0; i < urls.size(); ++i) {
        // Polling lets a stop end the wait within about 5 ms, however long the site takes.
        while (requests[i] && !requests[i]->IsDone() && !_stop.stop_requested())
            std::this_thread::sleep_for(5ms);
        // An address without a request was settled in the first pass; only a stop changes its
        // reason.
        if (!requests[i] || !requests[i]->IsDone()) {
            if (requests[i] || _stop.stop_requested())
                why[i].reason = "stopped";
            continue;
        }
        const Engine::WebResponse& response = requests[i]->Response();
        // Only a network error sets `unreachable`; a site that answers with an error was reached.
        if (!response.networkError.empty())
            why[i] = {.unreachable = true, .reason = "the site could not be reached: " + response.networkError};
        else if (response.IsError())
            why[i].reason = "the site answered " + response.ErrorText();
        else if (response.body.size() > MAX_FILE_BYTES)
            why[i].reason = "it is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        else
            files[i] = {response.url, response.Header("content-type"), response.body};
    }
    if (failures)
        *failures = std::move(why);
    return files;
}

std::optional<PageFetcher::File> PageFetcher::Fetch(const std::string& url, Failure* failure) const {
    std::vector<Failure> failures;
    std::optional<File> file = std::move(FetchAll({&url, 1}, &failures).front());
    if (failure && !file)
        *failure = std::move(failures.front());
    return file;
}

} // namespace Orvane::Interface
