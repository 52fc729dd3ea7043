/// Gets a page and the files that it names, waiting for them. For a page's own thread.
#pragma once

#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace Orvane::Interface {

class PageFetcher {
public:
    struct File {
        /// After redirects.
        std::string url;
        /// Empty when it is not known.
        std::string contentType;
        std::string content;
    };

    /// For a remote page it reads no local file. After a stop everything fails at once.
    PageFetcher(bool isRemotePage, std::stop_token stop) : _isRemotePage(isRemotePage), _stop(std::move(stop)) {}

    /// Why a file did not come, in words for the log.
    struct Failure {
        /// No answer came: the network or the site is down, or the machine is offline.
        bool unreachable = false;
        std::string reason;
    };

    /// All at the same time; none for each that fails, with its failure in `failures` when that is given.
    std::vector<std::optional<File>> FetchAll(std::span<const std::string> urls,
                                              std::vector<Failure>* failures = nullptr) const;
    std::optional<File> Fetch(const std::string& url, Failure* failure = nullptr) const;

    const std::stop_token& StopToken() const { return _stop; }

private:
    bool _isRemotePage;
    std::stop_token _stop;
};

} // namespace Orvane::Interface
