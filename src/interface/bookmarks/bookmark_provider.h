/// The prepared views that the search offers. The view itself is in "Bookmarks/<id>.txt", which ViewKeeper applies.
#pragma once

#include "engine/graphics/assets.h"

#include <string>
#include <vector>

namespace Orvane::Skyloom {

struct BookmarkItem {
    explicit BookmarkItem(std::string id);

    /// "%Mars%" becomes that body's name in the user's language; anything else stays as it is.
    static std::string TranslateKeyWord(std::string_view keyword);

    std::string Id, Name;
    /// Null when there is none.
    Engine::TexturePtr Icon;
    std::vector<std::string> Keywords;
};

class BookmarkProvider {
public:
    static constexpr int NUM_BOOKMARKS = 18;

    BookmarkProvider();

    const std::vector<BookmarkItem>& Bookmarks() const { return _bookmarks; }

private:
    std::vector<BookmarkItem> _bookmarks;
};

} // namespace Orvane::Skyloom
