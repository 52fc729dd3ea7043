/*
 * Sets the movie up from a voice and a track table, whose row order PICTURES relies on.
 */
#include "movies/scripts/movie07_helper.h"

#include "movies/scripts/movie07_tracks.h"

namespace Orvane::Skyloom::Movies {

void Movie07AuxHelper::SetUp(FormMovie& player) {
    SetUpTableScript(player, {.voice = VOICE, .tracks = Movie07::STAGE_TRACKS});
}

} // namespace Orvane::Skyloom::Movies
