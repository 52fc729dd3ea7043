/// What lies behind a WebView: the page that is loading or shown, its scrolling, and the parts that display it.
#pragma once

#include "ui/control.h"
#include "ui/web/page_loader.h"
#include "ui/web/page_scroll.h"
#include "ui/web/page_surface.h"

#include <atomic>
#include <memory>

namespace Orvane::Interface {

class WebBrowser {
public:
    /// Adds its parts under the view.
    explicit WebBrowser(Control& view);

    /// The loading starts in Present.
    void Load(std::string url);
    /// Takes up what the loader has made, and brings the parts up to date. An alpha of 0 hides them.
    void Present(const PageViewport& viewport, float alpha, bool isOnScreen);
    void Advance(float seconds);

    /// The link at a point of the view, in pixels from its top-left corner; empty for none.
    std::string LinkAt(Vector2 point) const;
    /// Acts on a link that is no business of the view's owner, and answers whether it was one.
    bool FollowOwnLink(const std::string& url);
    /// Loads the page, or hands an address of another kind to the system.
    void Follow(const std::string& url);

    bool IsLoading() const { return _isLoading; }
    const WebPage& Page() const { return _page; }
    PageScroll& Scroll() { return _scroll; }

private:
    void PollLoader(bool isShown);
    /// Our own page saying that `_url` cannot be shown, why, and what the user may do.
    std::string NoticePage() const;
    void ShowNotice();
    void SetPage(WebPage page);
    float AnchorOffset(const std::string& url) const;
    void PlaceIndicator(float alpha);
    /// On the notice page, once.
    void TellNoBrowser();

    Control& _view;
    Handle<Control> _content, _indicator, _waitWheel;
    PageSurface _surface;
    PageScroll _scroll;
    PageViewport _viewport;

    std::string _url;
    std::unique_ptr<PageLoader> _loader;
    bool _isLoading = false;
    /// Whether the page is our own notice that `_url` cannot be shown.
    bool _showsNotice = false;
    /// Why: no answer came, as when the machine is offline.
    bool _unreachable = false;
    /// The system had no browser to hand the page to.
    bool _noBrowser = false;
    /// Set by the program that the system started to open the page in, should it find no browser; shared with the
    /// thread that waits for it, which may outlive this view. Null when none was started for this page.
    std::shared_ptr<std::atomic<bool>> _openerFoundNothing;
    /// How often the user tried again, and when last, as the clock on the wall shows it.
    int _retries = 0;
    std::string _retriedAt;
    WebPage _page;
    float _secondsAtRest = 0;
    int _lastOffset = 0;
};

} // namespace Orvane::Interface
