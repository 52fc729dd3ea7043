/*
 * Ties a loader, a scroller and a surface together for one view. Load notes the address and drops
 * the old loader; Present then polls for a new page, bounds the scrolling and updates the surface,
 * the indicator and the wait wheel. When a page fails, another loader lays out a notice, whose
 * links have made-up addresses that FollowOwnLink acts on. Work done elsewhere is only picked up
 * by this polling, so nothing new appears without Present.
 */
#include "ui/web/web_browser.h"

#include "core/localization/localization.h"
#include "engine/scene/scene.h"
#include "platform/open_url_manager.h"
#include "ui/builder.h"
#include "ui/sprites/simple_wait_wheel.h"
#include "ui/web/layout/markup.h"
#include "ui/web/web_address.h"

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <ctime>

namespace Mathf = Engine::Mathf;

namespace Orvane::Interface {
namespace {

constexpr std::string_view BLANK = "about:blank", RETRY = "notice:retry", OPEN_OUTSIDE = "notice:browser";
/// Points.
constexpr float EDGE_FADE = 20, LINK_REACH = 10;
constexpr float INDICATOR_WIDTH = 4, INDICATOR_INSET = 4, INDICATOR_MIN_LENGTH = 32;
/// The indicator is bright while the page moves, and then dims to a hint that there is more.
constexpr float INDICATOR_MOVING_ALPHA = 0.7f, INDICATOR_RESTING_ALPHA = 0.25f, INDICATOR_SECONDS = 1;

std::string Localized(std::string_view key, std::string_view token = {}, std::string_view value = {}) {
    std::string text = Localization::Localize(std::string(key));
    if (const std::size_t at = token.empty() ? std::string::npos : text.find(token); at != std::string::npos)
        text.replace(at, token.size(), value);
    // Escaped after the value is put in, so that an address with an ampersand shows correctly too.
    return Markup::Escape(text);
}

} // namespace

std::string WebBrowser::NoticePage() const {
    std::string html = fmt::format("<body class='web-notice'><h2>{}</h2>", Localized("WEB_UNAVAILABLE"));
    // For other addresses the notice is the heading alone, without the two buttons.
    if (!WebAddress::IsRemote(_url))
        return html;
    html += fmt::format("<p>{}</p><a href='{}'>{}</a><a href='{}'>{}</a>",
                        Localized(_unreachable ? "WEB_UNAVAILABLE_ADVICE" : "WEB_UNSHOWABLE_ADVICE"), RETRY,
                        Localized("WEB_RETRY"), OPEN_OUTSIDE, Localized("WEB_OPEN_IN_BROWSER"));
    // What became of the user's last try, under the buttons that made it.
    if (_retries > 0)
        html += fmt::format("<p>{}</p>", Localized("WEB_RETRIED", "%TIME%", _retriedAt));
    if (_noBrowser)
        html += fmt::format("<p>{}</p>", Localized("WEB_NO_BROWSER", "%URL%", _url));
    return html;
}

namespace {

Control* AddPart(const Control& view, std::string name, const Engine::Scene::TemplateBuilder& builder) {
    SceneObject& part = Engine::Scene::Build(std::move(name), &view.Object(), builder);
    return Control::Of(&part);
}

} // namespace

// The surface is made from the object of _content, so _content has to stay declared before
// _surface.
WebBrowser::WebBrowser(Control& view)
    : _view(view), _content(AddPart(view, "Page", [](SceneObject& root) { Attach(root).Fill(); })),
      _indicator(AddPart(view, "ScrollIndicator",
                         [](SceneObject& root) {
                             AddBox(Attach(root).Right(INDICATOR_INSET / 2).Width(INDICATOR_WIDTH).Top(0).Alpha(0),
                                    "Bar", "Text", 2);
                         })),
      _waitWheel(AddPart(view, "WaitWheel", [](SceneObject& root) { AddWaitWheel(Attach(root).Hidden(), "Icon"); })),
      _surface(_content->Object()) {}

void WebBrowser::Load(std::string url) {
    // A leading slash means a path on disk, which becomes a file address so that the later checks
    // recognise it.
    _url = url.starts_with('/') ? WebAddress::FromFile(url) : std::move(url);
    // Without its loader, a late layout of the former page can no longer be taken.
    _loader.reset();
    _showsNotice = _unreachable = _noBrowser = false;
    _openerFoundNothing.reset();
    _retries = 0;
    // The blank page needs no loader: the empty page set below is all there is to it.
    _isLoading = _url != BLANK;
    // A local page comes within a few frames, and replaces the last one without a blink.
    if (!WebAddress::ToFile(_url))
        SetPage({});
}

void WebBrowser::Present(const PageViewport& viewport, float alpha, bool isOnScreen) {
    _viewport = viewport;
    const float finalAlpha = alpha * _view.FinalAlpha();
    const bool isShown = finalAlpha > 0 && isOnScreen;
    // Comes first because it may replace the page, whose height bounds the scrolling below.
    PollLoader(isShown);

    // Negative for a page shorter than the view; SetRange makes that 0.
    _scroll.SetRange(float(_page.height - viewport.height));
    const int offset = Mathf::RoundToInt(_scroll.Offset());
    // Compares whole pixels, so movement too small to be seen does not brighten the indicator.
    if (std::exchange(_lastOffset, offset) != offset)
        _secondsAtRest = 0;
    if (isShown && !_page.items.empty())
        _surface.Show(_page, {viewport.width, viewport.height, offset, int(EDGE_FADE * viewport.scale), finalAlpha});
    else
        _surface.Hide();

    PlaceIndicator(alpha);
    _waitWheel->alpha = alpha;
    _waitWheel->SetActive(isShown && _isLoading && WebAddress::IsRemote(_url));
}

void WebBrowser::Advance(float seconds) {
    _scroll.Advance(seconds);
    _secondsAtRest += seconds;
}

std::string WebBrowser::LinkAt(Vector2 point) const {
    // Uses the offset that was last presented, so a tap meets the link that was on the screen at
    // that place.
    const WebPage::Link* link =
        _page.LinkAt(int(point.x), int(point.y) + _lastOffset, int(LINK_REACH * _viewport.scale));
    return link ? link->url : std::string();
}

// Answers true also for links that it merely drops: script links, and file links on a page from
// the web. The addresses of the notice's buttons count only while the notice is shown.
bool WebBrowser::FollowOwnLink(const std::string& url) {
    if (_showsNotice && url == RETRY) {
        // Should it fail again, the notice says when it tried, so that a try is never lost without a sign.
        const int retries = _retries + 1;
        Load(_url);
        // Load has just set the count to 0, so it is put back. The notice made after another
        // failure then reads it.
        _retries = retries;
        _retriedAt = fmt::format("{:%H:%M:%S}", fmt::localtime(std::time(nullptr)));
    } else if (_showsNotice && url == OPEN_OUTSIDE) {
        // The system may start a program that only later finds no browser: PollLoader tells that as well.
        auto foundNothing = std::make_shared<std::atomic<bool>>(false);
        // Each try gets a flag of its own, so a late answer to an earlier one is not mistaken for
        // this one's.
        _openerFoundNothing = foundNothing;
        if (!OpenURLManager::OpenURL(_url, [foundNothing] { *foundNothing = true; }))
            TellNoBrowser();
    } else if (url.starts_with(_page.url + "#"))
        _scroll.GlideTo(AnchorOffset(url));
    else
        return url.starts_with("javascript:") || (WebAddress::IsRemote(_page.url) && WebAddress::ToFile(url));
    return true;
}

void WebBrowser::Follow(const std::string& url) {
    // Web and file addresses load in this view; others, such as mail links, go to the system.
    if (WebAddress::IsRemote(url) || WebAddress::ToFile(url))
        Load(url);
    else
        OpenURLManager::OpenURL(url);
}

void WebBrowser::TellNoBrowser() {
    // The answer has been used; otherwise PollLoader would come here again on every call.
    _openerFoundNothing.reset();
    if (_showsNotice && !std::exchange(_noBrowser, true))
        ShowNotice();
}

void WebBrowser::PollLoader(bool isShown) {
    if (_openerFoundNothing && *_openerFoundNothing)
        TellNoBrowser();
    // A remote page waits until the view is shown, whereas a local one loads even while hidden.
    if (_isLoading && !_loader && (isShown || !WebAddress::IsRemote(_url)))
        _loader = std::make_unique<PageLoader>(_url, std::nullopt, _viewport);
    if (!_loader)
        return;

    // The flag is set only on a failure, and the notice is made once: should the notice's own
    // loader fail, no further one follows. From here on _loader may be the notice's, while
    // _isLoading stays set until its layout arrives.
    if (_loader->HasFailed() && !std::exchange(_showsNotice, true)) {
        _unreachable = _loader->IsUnreachable();
        ShowNotice();
    }
    _loader->SetViewport(_viewport);
    if (std::optional<WebPage> page = _loader->TakePage()) {
        SetPage(std::move(*page));
        // Only the first layout of a load moves to the anchor. Later ones, after pictures arrive
        // or the viewport changes, keep the reader's place.
        if (std::exchange(_isLoading, false)) {
            _scroll.JumpTo(AnchorOffset(_url));
            _secondsAtRest = 0;
        }
    }
}

void WebBrowser::ShowNotice() {
    // _url is left alone, since the notice's buttons still need the address that failed.
    _loader = std::make_unique<PageLoader>(std::string(BLANK), NoticePage(), _viewport);
}

void WebBrowser::SetPage(WebPage page) {
    _page = std::move(page);
    _surface.Invalidate();
    // Set at once, because PollLoader may jump to an anchor next, which would otherwise be clamped
    // to the old page's range.
    _scroll.SetRange(float(_page.height - _viewport.height));
}

float WebBrowser::AnchorOffset(const std::string& url) const {
    const std::string name = WebAddress::Fragment(url);
    const auto anchor = _page.anchors.find(name);
    // Stops short by the height of the faded edge, so that the target is not dimmed: at scale 2 an
    // anchor at 1000 gives 960. An unknown name leads to the top.
    return name.empty() || anchor == _page.anchors.end() ? 0 : float(anchor->second) - EDGE_FADE * _viewport.scale;
}

void WebBrowser::PlaceIndicator(float alpha) {
    // Nothing to scroll; this also keeps the division by the range below from meeting 0.
    if (_scroll.Range() < 1) {
        _indicator->alpha = 0;
        return;
    }
    const float track = float(_viewport.height) / _viewport.scale - 2 * INDICATOR_INSET;
    // The bar is to the track as the view is to the page. At scale 2, a view of 1600 pixels has a
    // track of 792 points, and a page of 6400 gives a bar of 198.
    const float length = std::max(INDICATOR_MIN_LENGTH, track * float(_viewport.height) / float(_page.height));
    _indicator->DesignSize.y = _view.WholePixel(length);
    // Only the track less the bar is left to travel, so at the full range the bar ends with the
    // track.
    _indicator->BorderMax.y = INDICATOR_INSET + (track - length) * _scroll.Offset() / _scroll.Range();
    // Dimming starts after one second at rest and takes a third of a second.
    const float dimming = Mathf::Clamp01(3 * (_secondsAtRest - INDICATOR_SECONDS));
    _indicator->alpha = alpha * std::lerp(INDICATOR_MOVING_ALPHA, INDICATOR_RESTING_ALPHA, dimming);
}

} // namespace Orvane::Interface
