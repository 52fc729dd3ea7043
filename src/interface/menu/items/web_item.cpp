/*
 * Hosts a web view in a menu row and ties its visibility and loading to the page's opening and
 * closing. Build finds the view and hides it, Open shows it and loads the address, and Close hides
 * it again. Links pass through OnUrlLoading, where the controller may refuse them.
 */
#include "interface/menu/items/web_item.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "interface/menu/menu_builder.h"
#include "ui/web/local_html.h"
#include "ui/web/web_view.h"

using namespace Orvane::Interface::LocalHtmlWebViewExtensions;

namespace Orvane::Interface::Menu {

WebItem::WebItem(std::string url, std::string name, bool isLocal, bool needRequest)
    : IMenuItem("Web"), _url(std::move(url)), _requestName(std::move(name)), _isLocal(isLocal),
      _needRequest(needRequest) {}

void WebItem::Open() {
    _webView->SetVisibility(IsVisible());
    if (IsVisible())
        OpenUrl();
}

void WebItem::Close() {
    _webView->SetVisibility(false);
}

// Hiding the row hides the view at once, but showing it only sets the flag: the view appears at
// the next Open.
void WebItem::SetIsVisible(bool visible) {
    IMenuItem::SetIsVisible(visible);
    if (!visible)
        Close();
}

Control& WebItem::Build() {
    Control& row = MenuBuilder::CreateWithFullPath(WebView::TEMPLATE, List());
    _webView = row.Object().GetComponentInChildren<WebView>(Engine::Inactive::Include);
    _webView->Init();
    _webView->SetVisibility(false);
    _webView->SetMouseControl(true);
    _webView->OnUrlLoading = [this](WebView&, const std::string& url) { return OnUrlLoading(url); };
    return row;
}

float WebItem::Height() {
    return List()->GetSize(true).y;
}

void WebItem::OpenUrl() {
    // The controller's exceptions and the one thrown for a local address outside the packaged
    // folder both end here as a log entry, and no page is loaded.
    try {
        const std::string address = _needRequest ? Controller().GetString(_requestName) : _url;
        if (!_isLocal)
            _webView->LoadURL(address);
        else if (Engine::Files::Inside(LocalHtmlPath(), address))
            LoadLocalURL(*_webView, LocalHtmlUrl() + "/" + address);
        else
            throw std::runtime_error(address + " is not a packaged page");
    } catch (const std::exception& error) {
        Engine::Log::Error("WebMenuItem: Can't parse url: {}", error.what());
    }
}

// Without `needRequest` every address is allowed and the controller is not asked. A refusal queues
// the row's own page through the dispatcher instead of loading it inside this callback, while an
// exception refuses the address and queues nothing.
bool WebItem::OnUrlLoading(const std::string& url) {
    try {
        if (!_needRequest || Controller().PerformResultAction(_requestName, url))
            return true;
    } catch (const std::exception&) {
        Engine::Log::Error("MenuItem.OnUrlLoading: can't PerformResultAction: {}", url);
        return false;
    }
    // The row's own page is loaded again, unless that is what was refused.
    if (url != _webView->LoadedURL())
        Dispatcher::Add(Engine::Bind(*this, [this] { OpenUrl(); }));
    return false;
}

} // namespace Orvane::Interface::Menu
