/*
 * Runs each page load on a thread of its own, which fetches, lays out and publishes pages into a
 * slot that the owner empties with TakePage. The owner passes new viewports the other way, and
 * each change leads to a new layout. Both sides share the Job, so either may finish first. The
 * threads belong to the Workers service, which MakePageLoaderParts must have made before the first
 * loader.
 */
#include "ui/web/page_loader.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/text/font_library.h"
#include "ui/web/web_address.h"

#include <condition_variable>
#include <list>
#include <thread>

namespace Orvane::Interface {
namespace {

/// How long pictures are gathered before the page is laid out with them.
constexpr std::chrono::milliseconds PICTURE_INTERVAL{700};

// The thread is declared last so that it is destroyed, and thereby joined, first: it still writes
// `ended` as its final act.
struct Worker {
    std::atomic<bool> ended = false;
    std::jthread thread;
};

// A list, because each thread holds a reference to its own Worker, which must not move when others
// come and go.
struct Workers {
    std::list<Worker> all;
};

/// A page that did not come because no answer did.
struct Unreachable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

/// What the loader and its thread share.
class PageLoader::Job {
public:
    explicit Job(const PageViewport& viewport) : _viewport(viewport) {}

    void Run(const std::stop_token& stop, std::string url, std::optional<std::string> html) {
        const bool isRemote = WebAddress::IsRemote(url);
        const PageFetcher fetcher(isRemote, stop);
        if (!html) {
            PageFetcher::Failure failure;
            auto file = fetcher.Fetch(url, &failure);
            if (!file && failure.unreachable)
                throw Unreachable(failure.reason);
            if (!file)
                throw std::runtime_error(failure.reason);
            if (!(file->contentType.empty() || file->contentType.find("html") != std::string::npos))
                throw std::runtime_error("the address holds " + file->contentType + ", not a page");
            // From here on the page's address is the one after redirects.
            url = file->url;
            html = std::move(file->content);
        }

        // Declared before the document so that it outlives it: the document's fonts come from this
        // thread's library.
        const Engine::FontLibrary fonts;
        HtmlDocument document(std::string(WebAddress::WithoutFragment(url)), std::move(*html), fetcher, Viewport());
        PagePictures& pictures = document.Pictures();
        // A local page appears whole; a remote one shows its text first.
        while (!isRemote && pictures.AnyPending())
            pictures.FetchSome(fetcher);

        while (!stop.stop_requested()) {
            const PageViewport viewport = Viewport();
            WebPage page = document.Layout(viewport);
            // While pictures are pending an empty page may still fill, so it is judged only once
            // they are done. An empty local page is shown as it is.
            if (isRemote && page.text.empty() && page.items.empty() && !pictures.AnyPending())
                throw std::runtime_error("the page shows nothing without its scripts");
            Publish(std::move(page));

            // Compares with the viewport that was laid out, so a change made during the layout
            // ends the wait at once and is not lost.
            if (!pictures.AnyPending())
                AwaitChange(stop, viewport);
            const auto due = std::chrono::steady_clock::now() + PICTURE_INTERVAL;
            // The time is looked at between batches, not within one: if each takes 300 ms, batches
            // start at 0, 300 and 600 ms and the layout follows at 900. A new viewport also ends
            // the gathering early.
            while (pictures.AnyPending() && Viewport() == viewport && std::chrono::steady_clock::now() < due)
                pictures.FetchSome(fetcher);
        }
    }

    void SetViewport(const PageViewport& viewport) {
        const std::lock_guard lock(_mutex);
        if (std::exchange(_viewport, viewport) != viewport)
            _changed.notify_one();
    }

    std::optional<WebPage> TakePage() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_page, std::nullopt);
    }

    std::atomic<bool> failed = false, unreachable = false;

private:
    PageViewport Viewport() {
        const std::lock_guard lock(_mutex);
        return _viewport;
    }

    // Replaces a page that was not taken yet, so the owner gets only the newest.
    void Publish(WebPage page) {
        const std::lock_guard lock(_mutex);
        _page = std::move(page);
    }

    void AwaitChange(const std::stop_token& stop, const PageViewport& from) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, stop, [&] { return _viewport != from; });
    }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    PageViewport _viewport;
    std::optional<WebPage> _page;
};

PageLoader::PageLoader(std::string url, std::optional<std::string> html, const PageViewport& viewport)
    : _job(std::make_shared<Job>(viewport)) {
    std::list<Worker>& workers = Engine::Application::Service<Workers>().all;
    // Only ended threads are removed, as destroying a running one would block here until it
    // stopped. The list has no lock, so loaders must be made one at a time.
    workers.remove_if([](const Worker& worker) { return worker.ended.load(); });
    Worker& worker = workers.emplace_back();
    worker.thread = std::jthread(
        [&worker, job = _job, url = std::move(url), html = std::move(html)](const std::stop_token& stop) mutable {
            const auto fail = [&](const std::exception& error) {
                // After a stop, failures are expected, since the fetcher then fails everything,
                // and they are not worth a warning.
                if (!stop.stop_requested())
                    Engine::Log::Warning("Cannot show {}: {}", url, error.what());
                job->failed = true;
            };
            try {
                // The address is copied, not moved, because `fail` still needs it for the log.
                job->Run(stop, url, std::move(html));
            } catch (const Unreachable& error) {
                // Set before `failed`, so that an owner who sees the failure can already tell its
                // kind.
                job->unreachable = true;
                fail(error);
            } catch (const std::exception& error) {
                fail(error);
            }
            worker.ended = true;
        });
    // The list owns the thread, so the loader keeps this handle to ask it to stop.
    _stop = worker.thread.get_stop_source();
}

void PageLoader::SetViewport(const PageViewport& viewport) {
    _job->SetViewport(viewport);
}

std::optional<WebPage> PageLoader::TakePage() {
    return _job->TakePage();
}

bool PageLoader::HasFailed() const {
    return _job->failed;
}

bool PageLoader::IsUnreachable() const {
    return _job->unreachable;
}

void MakePageLoaderParts() {
    Engine::Application::Make<Workers>();
}

} // namespace Orvane::Interface
