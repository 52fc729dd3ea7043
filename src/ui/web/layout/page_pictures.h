/// The pictures of one page, by address: fetched a few at a time, and kept at the sizes they are shown at.
#pragma once

#include "engine/resources/image.h"
#include "ui/web/layout/page_fetcher.h"

#include <map>
#include <memory>
#include <tuple>

namespace Orvane::Interface {

class PagePictures {
public:
    void Want(const std::string& url);
    bool AnyPending() const { return _fetched < _wanted.size(); }
    /// Waits for the next few.
    void FetchSome(const PageFetcher& fetcher);

    /// Both null until it has arrived, and for what is no PNG or JPEG.
    const Engine::Image* Find(const std::string& url) const;
    std::shared_ptr<const Engine::Image> AtSize(const std::string& url, int width, int height);
    /// Forgets the resized copies that no page shows.
    void DropUnused();

private:
    /// Answers whether the memory allowed for pictures has room for that many more pixels, and takes it.
    bool Reserve(std::size_t pixels);

    std::vector<std::string> _wanted;
    std::size_t _fetched = 0;
    std::map<std::string, Engine::Image> _originals;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<const Engine::Image>> _resized;
    std::size_t _pixels = 0;
};

} // namespace Orvane::Interface
