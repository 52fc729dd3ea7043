/*
 * Keeps a list of wanted addresses in order of asking and works through it in small batches,
 * decoding what arrives. Originals and resized copies draw on one allowance of pixels, and a
 * picture that does not fit is left out. Only resized copies give their share back.
 */
#include "ui/web/layout/page_pictures.h"

#include "ui/web/web_page.h"

#include <algorithm>

using Engine::Image;

namespace Orvane::Interface {
namespace {

constexpr std::size_t MAX_PICTURES = 200;
constexpr std::size_t AT_A_TIME = 4;
constexpr std::size_t MAX_PIXELS = std::size_t{40} << 20;

} // namespace

void PagePictures::Want(const std::string& url) {
    if (_wanted.size() < MAX_PICTURES && std::ranges::count(_wanted, url) == 0)
        _wanted.push_back(url);
}

void PagePictures::FetchSome(const PageFetcher& fetcher) {
    const std::size_t count = std::min(AT_A_TIME, _wanted.size() - _fetched);
    for (const auto& file : fetcher.FetchAll(std::span(_wanted).subspan(_fetched, count))) {
        // The count moves on for failures too, so no address is tried twice and AnyPending comes
        // to an end. Ten addresses go in batches of 4, 4 and 2.
        const std::string& url = _wanted[_fetched++];
        auto image = file ? Image::Decode(Engine::Bytes(file->content.begin(), file->content.end())) : std::nullopt;
        if (image && Reserve(image->pixels.size()))
            _originals.emplace(url, std::move(*image));
    }
}

const Image* PagePictures::Find(const std::string& url) const {
    const auto found = _originals.find(url);
    return found == _originals.end() ? nullptr : &found->second;
}

std::shared_ptr<const Image> PagePictures::AtSize(const std::string& url, int width, int height) {
    const Image* original = Find(url);
    if (!original || std::min(width, height) < 1 || std::max(width, height) > Image::MAX_SIDE)
        return nullptr;
    std::shared_ptr<const Image>& copy = _resized[{url, width, height}];
    // If there is no room the entry stays null, and a later call tries again once DropUnused has
    // freed some.
    if (!copy && Reserve(std::size_t(width) * height))
        copy = std::make_shared<Image>(Resized(*original, width, height));
    return copy;
}

void PagePictures::DropUnused() {
    std::erase_if(_resized, [this](const auto& entry) {
        // A count of 1 means that only this map holds the copy. A null entry counts 0, so it stays
        // and is not dereferenced.
        const bool unused = entry.second.use_count() == 1;
        if (unused)
            _pixels -= entry.second->pixels.size();
        return unused;
    });
}

bool PagePictures::Reserve(std::size_t pixels) {
    if (_pixels + pixels > MAX_PIXELS)
        return false;
    _pixels += pixels;
    return true;
}

} // namespace Orvane::Interface
