/*
 * Builds the whole list of bookmarks in the provider's constructor, for the ids bookmark001 to
 * bookmark018. Names and keywords are localized at that moment and kept as text, so a later change
 * of language does not reach them.
 */
#include "interface/bookmarks/bookmark_provider.h"

#include "core/localization/localization.h"
#include "core/utils/pixel_scale.h"
#include "engine/graphics/texture.h"

#include <fmt/core.h>

namespace Orvane::Skyloom {
namespace {

constexpr std::string_view TABLE = "bookmarks";
constexpr std::string_view KEYWORDS_SEPARATOR = ", ";

Engine::TexturePtr LoadIcon(const std::string& id) {
    const std::string name = "Textures/Interface/Search/Bookmarks/" + id;
    // The "@2" texture is tried only at a pixel scale of 2 or more, with the plain one as the
    // fallback.
    const auto sharp = Utils::PixelScale(1) >= 2 ? Engine::Texture::Load(name + "@2") : nullptr;
    return sharp ? sharp : Engine::Texture::Load(name);
}

} // namespace

// Id must stay the first member: Name and Icon are made from it after the parameter has been moved
// away.
BookmarkItem::BookmarkItem(std::string id)
    : Id(std::move(id)), Name(Localization::Localize(Id, TABLE)), Icon(LoadIcon(Id)) {
    const std::string text = Localization::Localize(Id + "_keywords", TABLE);
    // "a, b" gives two keywords; an empty text gives one empty keyword.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(KEYWORDS_SEPARATOR, start), text.size());
        Keywords.push_back(TranslateKeyWord(text.substr(start, end - start)));
        start = end + KEYWORDS_SEPARATOR.size();
    }
}

std::string BookmarkItem::TranslateKeyWord(std::string_view keyword) {
    if (keyword.size() < 2 || !keyword.starts_with('%'))
        return std::string(keyword);
    return Localization::Localize(fmt::format("name_{}", keyword.substr(1, keyword.size() - 2)), "name");
}

BookmarkProvider::BookmarkProvider() {
    for (int number = 1; number <= NUM_BOOKMARKS; ++number)
        _bookmarks.emplace_back(fmt::format("bookmark{:03}", number));
}

} // namespace Orvane::Skyloom
