/// The guided movies that the main interface offers. Each id ("Movie01") is also the name of the scene that plays it.
#pragma once

#include "engine/graphics/assets.h"
#include "movies/catalogue/shelf.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Skyloom::Movies {

struct MovieItem {
    /// Fills the entry for that number: its id, its title from the "store" table (the id itself while untranslated)
    /// and its icon.
    void Init(int identificator);

    int movieID = 0;
    /// "Movie" and the number in at least two digits.
    std::string movieStringID;
    std::string movieTitle;
    /// "Textures/Interface/Movies/<id>", the "@2x" one on a screen of pixel scale 2 or more; null when it is missing.
    Engine::TexturePtr movieIcon;
};

class MovieProvider {
public:
    /// The movies are numbered from 1; entry 0 is kept so that an entry's index is its number, and is never offered.
    const int movieCount = int(MOVIE_ROWS.size());

    /// Builds the entries 0 to `movieCount`.
    MovieProvider();

    /// None below 0 or past the last entry.
    const MovieItem* GetMovieItem(int index) const;

private:
    std::vector<MovieItem> _movieItems;
};

} // namespace Orvane::Skyloom::Movies
