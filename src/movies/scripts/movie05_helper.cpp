/*
 * Hands the player, a voice and a constant track table to SetUpTableScript, keeping no state.
 */
#include "movies/scripts/movie05_helper.h"

#include "movies/scripts/movie05_tracks.h"

namespace Orvane::Skyloom::Movies {

void Movie05AuxHelper::SetUp(FormMovie& player) {
    SetUpTableScript(player, {.voice = VOICE, .tracks = Movie05::STAGE_TRACKS});
}

} // namespace Orvane::Skyloom::Movies
