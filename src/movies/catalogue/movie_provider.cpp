/*
 * Builds the movie entries once, at construction, then hands out pointers into that list, which
 * nothing here changes afterwards.
 */
#include "movies/catalogue/movie_provider.h"

#include "core/localization/localization.h"
#include "core/utils/pixel_scale.h"
#include "engine/graphics/texture.h"

#include <fmt/core.h>

namespace Orvane::Skyloom::Movies {

void MovieItem::Init(int identificator) {
    movieID = identificator;
    // Set before the title and icon, which are looked up by it: 3 gives "Movie03".
    movieStringID = fmt::format("Movie{:02}", identificator);
    movieTitle = Localization::Localize(movieStringID, "store");
    // Entry 0 is never shown, and has no picture to look for.
    if (identificator > 0)
        movieIcon = Engine::Texture::Load("Textures/Interface/Movies/" + movieStringID +
                                          (Utils::PixelScale(1) >= 2 ? "@2x" : ""));
}

MovieProvider::MovieProvider() {
    for (int number = 0; number <= movieCount; ++number)
        _movieItems.emplace_back().Init(number);
}

const MovieItem* MovieProvider::GetMovieItem(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && std::size_t(index) < _movieItems.size() ? &_movieItems[std::size_t(index)] : nullptr;
}

} // namespace Orvane::Skyloom::Movies
