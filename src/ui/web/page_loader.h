/// Fetches one page and keeps it laid out for a view, on a thread of its own. Destroying the loader never waits: the
/// thread winds down by itself, at the latest when the application stops.
#pragma once

#include "ui/web/layout/html_document.h"

namespace Orvane::Interface {

class PageLoader {
public:
    /// With `html` the page itself is not fetched.
    PageLoader(std::string url, std::optional<std::string> html, const PageViewport& viewport);
    ~PageLoader() { _stop.request_stop(); }
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    void SetViewport(const PageViewport& viewport);
    /// The newest layout, once. More follow when pictures arrive and when the viewport changes.
    std::optional<WebPage> TakePage();
    bool HasFailed() const;
    /// Whether it failed because no answer came, as when the machine is offline.
    bool IsUnreachable() const;

private:
    class Job;

    std::shared_ptr<Job> _job;
    std::stop_source _stop;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakePageLoaderParts();

} // namespace Orvane::Interface
