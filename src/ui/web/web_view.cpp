/*
 * Connects a WebBrowser to the controls: input goes to its scrolling and links, OnLayout presents
 * the page and Update moves the scrolling on. All loading passes through Load, which remembers the
 * address so that a temporary file can be deleted once another replaces it. The queries answer
 * empty or 0 before Init has made the browser, while the input handlers and Update need it to
 * exist.
 */
#include "ui/web/web_view.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/host/screen.h"
#include "engine/scene/time.h"
#include "ui/web/web_address.h"
#include "ui/web/web_browser.h"

using namespace Engine;

namespace Orvane::Interface {
namespace {

/// Points to a notch.
constexpr float WHEEL_STEP = 72;

} // namespace

WebView::WebView() = default;

// Defined here, where WebBrowser is a complete type, as destroying the browser requires.
WebView::~WebView() = default;

void WebView::Init() {
    // OnCreate calls this too, so a second call must not replace a browser that already has a
    // page.
    if (_browser)
        return;
    Log::Info("WebView init {}", InstanceId());
    _browser = std::make_unique<WebBrowser>(*this);
}

void WebView::SetVisibility(bool visible) {
    _visible = visible;
}

void WebView::SetAlpha(float pageAlpha) {
    _pageAlpha = Mathf::Clamp01(pageAlpha);
}

bool WebView::LoadURL(const std::string& url) {
    return Load(url, false);
}

bool WebView::LoadTemporaryPage(const std::string& url) {
    return Load(url, true);
}

bool WebView::LoadHTMLstring(std::string_view html) {
    const Utils::Path file = Utils::PersistentDataPath() / "tmp.html";
    // The file has the same path each time, but Load passes it to the browser even when the
    // address is unchanged, so new content is still loaded.
    return Utils::WriteAllTextSafe(file, html) && LoadURL(file);
}

bool WebView::IsLoading() const {
    return _browser && _browser->IsLoading();
}

std::string WebView::PageText() const {
    return _browser ? _browser->Page().text : std::string();
}

float WebView::ContentHeight() const {
    return _browser ? float(_browser->Page().height) : 0;
}

float WebView::ScrollOffset() const {
    return _browser ? _browser->Scroll().Offset() : 0;
}

bool WebView::HitTest(Vector2 pos) const {
    // A hidden view lets touches through to what lies behind it.
    return _visible && Control::HitTest(pos);
}

void WebView::OnBegin(Vector2 /*pos*/) {
    _browser->Scroll().Grab();
}

void WebView::OnMove(Vector2 /*pos*/, Vector2 deltaPos) {
    // Screen positions grow upwards, so a finger moving up scrolls further down the page.
    _browser->Scroll().Drag(deltaPos.y);
}

void WebView::OnSlide(Vector2 /*pos*/, Vector2 /*deltaPos*/, float /*deltaTime*/) {
    _browser->Scroll().Fling();
}

void WebView::OnEnd() {
    _browser->Scroll().Release();
}

void WebView::OnClick(Vector2 pos) {
    const Rect area = ScreenRect();
    // Turns a position counted from the bottom of the screen into one from the view's top: with
    // the view at 100 and 500 high, 550 becomes 50.
    const std::string url = _browser->LinkAt({pos.x - area.x, area.y + area.height - pos.y});
    // FollowOwnLink stands last because it acts on the link, which a tap that merely stopped a
    // glide must not do.
    if (url.empty() || _browser->Scroll().WasCaught() || _browser->FollowOwnLink(url))
        return;
    // The hook may destroy this view. The handle is therefore tested after the hook has run,
    // before _browser is touched.
    const Handle<WebView> self = this;
    // The hook is copied because it may replace itself.
    if (const auto hook = OnUrlLoading; (!hook || hook(*this, url)) && self)
        _browser->Follow(url);
}

void WebView::OnWheel(float wheel) {
    // A page that fits has no use for the wheel, so an ancestor that scrolls may take it.
    if (_browser->Scroll().Range() > 0)
        _browser->Scroll().GlideBy(-wheel * WHEEL_STEP * PixelScale());
    else
        PassWheelToAncestor(wheel);
}

void WebView::OnCreate() {
    Control::OnCreate();
    Init();
}

void WebView::OnDestroy() {
    DeleteTMP();
    Control::OnDestroy();
}

void WebView::OnLayout() {
    const Rect area = ScreenRect();
    // At least one pixel, so that neither the layout nor the surface gets an empty size.
    const int width = std::max(1, Mathf::ToInt(size.x)), height = std::max(1, Mathf::ToInt(size.y));
    const int left = Mathf::ToInt(area.x), top = Mathf::ToInt(float(Screen::Height()) - area.y - area.height);
    _margins = {left, top, Screen::Width() - left - width, Screen::Height() - top - height};
    // A margin of minus the width means that the view is wholly past that side: 300 wide with a
    // left margin of -300 is off the screen.
    const bool isOnScreen =
        std::min(_margins.left, _margins.right) > -width && std::min(_margins.top, _margins.bottom) > -height;
    // Called even when invisible, so that the browser goes on polling its loader.
    if (_browser)
        _browser->Present({width, height, PixelScale()}, _visible ? _pageAlpha : 0, isOnScreen);
}

void WebView::Update() {
    _browser->Advance(Time::DeltaTime());
}

bool WebView::Load(const std::string& url, bool isTemporary) {
    if (url.empty()) {
        Log::Info("WebView loadURL url is empty or null");
        return false;
    }
    // The blank page does not replace the remembered address, so a temporary file stays until a
    // different page is loaded or the view is destroyed.
    if (url != "about:blank" && url != _loadedURL) {
        // Must come before the two assignments, since it reads the old address and whether that
        // one was temporary.
        DeleteTMP();
        _loadedURL = url;
        _isTMP = isTemporary;
    }
    if (_browser)
        _browser->Load(url);
    // Without a browser the address is remembered but nothing loads, and the caller gets false.
    return _browser != nullptr;
}

void WebView::DeleteTMP() {
    // Only a file address yields a path here, so a temporary page from the web deletes nothing.
    if (const auto file = WebAddress::ToFile(_loadedURL); file && _isTMP)
        Utils::DeleteFileSafe(*file);
}

} // namespace Orvane::Interface
