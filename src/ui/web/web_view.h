/// Shows an HTML page over the control's rectangle, scrolled by drag and wheel. It has tables, floats, lists and PNG
/// and JPEG pictures, but no flex, grid or scripts; a CSS pixel is a point. The ground is transparent and the text
/// light, unless the page says otherwise. Pages load and are laid out off the main thread, a remote one only once the
/// view is shown. local_html.h loads the packaged pages. Main thread only.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class WebBrowser;

class WebView final : public Control {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Interface/WebView";

    /// Pixels from the screen's edges.
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;

        bool operator==(const Margins&) const = default;
    };

    WebView();
    ~WebView() override;

    /// Runs by itself when the view is first active; later calls do nothing.
    void Init();
    /// A view starts visible. Deactivating hides it, and it stays hidden until this is called again.
    void SetVisibility(bool visible);
    /// On top of the control's own alpha.
    void SetAlpha(float pageAlpha);

    /// An http, https or file address, a path, or "about:blank". False when it is empty, and before Init.
    bool LoadURL(const std::string& url);
    /// The same for a file that the view deletes when it is given another page, or destroyed.
    bool LoadTemporaryPage(const std::string& url);
    /// Through the file "tmp.html" in the data folder.
    bool LoadHTMLstring(std::string_view html);
    /// The last address given to the view, other than "about:blank".
    const std::string& LoadedURL() const { return _loadedURL; }

    /// Until the page's text is there, or the notice that it cannot be had.
    bool IsLoading() const;
    /// All the words of the page, in drawing order.
    std::string PageText() const;
    /// Both in pixels.
    float ContentHeight() const;
    float ScrollOffset() const;
    /// As of the last layout.
    Margins GetMargins() const { return _margins; }

    /// Asked about every link that the user follows: false leaves it to the owner. May destroy the view.
    std::function<bool(WebView& who, const std::string& url)> OnUrlLoading;

    bool IsScrollable() const override { return true; }
    bool HitTest(Vector2 pos) const override;
    void OnBegin(Vector2 pos) override;
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) override;
    void OnEnd() override;
    void OnLoseFocus() override { OnEnd(); }
    void OnClick(Vector2 pos) override;
    void OnWheel(float wheel) override;
    void OnDisableImplOrvane() override { SetVisibility(false); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLayout() override;
    void Update() override;

    bool Load(const std::string& url, bool isTemporary);
    void DeleteTMP();

    std::unique_ptr<WebBrowser> _browser;
    std::string _loadedURL;
    bool _isTMP = false;
    bool _visible = true;
    float _pageAlpha = 1;
    Margins _margins;
};

} // namespace Orvane::Interface
