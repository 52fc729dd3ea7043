/// A web page that fills its list. It loads each time that the list's page opens.
#pragma once

#include "interface/menu/items/i_menu_item.h"

namespace Orvane::Interface {
class WebView;
}

namespace Orvane::Interface::Menu {

class WebItem final : public IMenuItem {
public:
    /// A local address is a path in the folder of packaged pages. With `needRequest` the controller gives the address,
    /// as its string `name`, and approves each link.
    WebItem(std::string url, std::string name, bool isLocal, bool needRequest);

    void Open() override;
    void Close() override;
    void SetIsVisible(bool visible) override;

private:
    Control& Build() override;
    float Height() override;
    void OpenUrl();
    /// Whether the view may load the address.
    bool OnUrlLoading(const std::string& url);

    std::string _url, _requestName;
    bool _isLocal, _needRequest;
    Handle<WebView> _webView;
};

} // namespace Orvane::Interface::Menu
