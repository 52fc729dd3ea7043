/*
 * Passes the movie's constants and track table to the table-driven setup that Movie03 also uses.
 */
#include "movies/scripts/movie02_helper.h"

#include "movies/scripts/movie02_tracks.h"

namespace Orvane::Skyloom::Movies {

void Movie02Helper::SetUp(FormMovie& player) {
    // Designated initializers must keep the struct's declaration order.
    SetUpTableScript(player,
                     {.titles = TITLES, .subtitles = SUBTITLES, .voice = VOICE, .tracks = Movie02::STAGE_TRACKS});
}

} // namespace Orvane::Skyloom::Movies
