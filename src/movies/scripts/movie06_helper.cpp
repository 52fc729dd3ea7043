/*
 * Sets the movie up from a voice and a track table, where six rows share CIRCLES.
 */
#include "movies/scripts/movie06_helper.h"

#include "movies/scripts/movie06_tracks.h"

namespace Orvane::Skyloom::Movies {

void Movie06AuxHelper::SetUp(FormMovie& player) {
    SetUpTableScript(player, {.voice = VOICE, .tracks = Movie06::STAGE_TRACKS});
}

} // namespace Orvane::Skyloom::Movies
