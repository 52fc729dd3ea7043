#include "movies/scripts/movie03_helper.h"

#include "movies/scripts/movie03_tracks.h"

namespace Orvane::Skyloom::Movies {

void Movie03Helper::SetUp(FormMovie& player) {
    // Each frame applies the tint first and then the stage's tracks, in the order they are added.
    AddClearColorTint(player, Movie03::STARS_CAMERA, Movie03::BACKGROUND);
    SetUpTableScript(player,
                     {.titles = TITLES, .subtitles = SUBTITLES, .voice = VOICE, .tracks = Movie03::STAGE_TRACKS});
}

} // namespace Orvane::Skyloom::Movies
