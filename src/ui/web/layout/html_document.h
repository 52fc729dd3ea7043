/// A parsed page with its styles, which can be laid out for any view. It belongs to the thread that makes it, and that
/// thread must have a FontLibrary.
#pragma once

#include "ui/web/layout/page_pictures.h"
#include "ui/web/web_page.h"

namespace Orvane::Interface {

struct PageViewport {
    /// Pixels.
    int width = 0, height = 0;
    /// Pixels to a point.
    float scale = 1;

    bool operator==(const PageViewport&) const = default;
};

class HtmlDocument {
public:
    /// Fetches the style sheets. This and Layout throw for a page that is more than we can show.
    HtmlDocument(const std::string& url, std::string html, const PageFetcher& fetcher, const PageViewport& viewport);
    ~HtmlDocument();

    /// With the pictures that have arrived.
    WebPage Layout(const PageViewport& viewport);
    PagePictures& Pictures();

private:
    class Container;

    std::unique_ptr<Container> _container;
};

} // namespace Orvane::Interface
