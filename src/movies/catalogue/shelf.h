/// One row for each guided movie and each spacecraft scene that the app offers. The code's lists are made from these
/// rows (the catalogues, the scenes registered under the ids), and `tests/movies/shelf_test.cpp` checks every other
/// piece of a row against them (its script, stage, texts, voice, icon, pack and store entry), naming whatever is
/// missing. `docs/extending.md` has the recipes for adding a movie or a scene.
#pragma once

#include <array>
#include <string_view>

namespace Orvane::Skyloom {

struct MovieRow {
    /// "Movie" and the number in two digits: the scene's name, the stage's folder, the texts' and the icon's names.
    std::string_view id;
    /// The voice-over under "Voice/".
    std::string_view voice;
};

/// In the order of their numbers, from 1.
inline constexpr std::array MOVIE_ROWS{
    MovieRow{"Movie01", "audio01"}, MovieRow{"Movie02", "audio02"}, MovieRow{"Movie03", "audio03"},
    MovieRow{"Movie04", "audio04"}, MovieRow{"Movie05", "audio05"}, MovieRow{"Movie06", "audio06"},
    MovieRow{"Movie07", "audio07"}, MovieRow{"Movie08", "audio08"},
};

/// The row of the movie `id`; null for none.
constexpr const MovieRow* MovieRowOf(std::string_view id) {
    for (const MovieRow& row : MOVIE_ROWS)
        if (row.id == id)
            return &row;
    return nullptr;
}

struct SceneRow {
    /// "Scene" and the index in two digits: the scene's name, its pack, its store entry, its texts and its icon.
    std::string_view id;
};

/// In the order of their indexes, from 0.
inline constexpr std::array SCENE_ROWS{
    SceneRow{"Scene00"}, SceneRow{"Scene01"}, SceneRow{"Scene02"},
    SceneRow{"Scene03"}, SceneRow{"Scene04"}, SceneRow{"Scene05"},
};

} // namespace Orvane::Skyloom
