#include "movies/scripts/movie01_helper.h"

#include "core/localization/localization.h"
#include "engine/scene/scene.h"

namespace Orvane::Skyloom::Movies {

void Movie01Helper::SetUp(FormMovie& player) {
    // The captions stand where the titles do, in the upper part of the screen, so that the narration's subtitles at
    // the bottom never run into them. They come after the heading, which ends before the first of them.
    if (Engine::Scene::HasTemplate(player.TitleTemplate))
        for (const Caption& caption : CAPTIONS)
            player.AddText(player.TitleTemplate, Localization::Localize(caption.key, "name").append(caption.suffix),
                           caption.from, caption.to);
    if (player.TitlesPath != TITLES && Engine::Scene::HasTemplate(player.TitleTemplate))
        player.LoadTexts(player.TitleTemplate, TITLES);
}

} // namespace Orvane::Skyloom::Movies
