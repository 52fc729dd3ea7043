#include "movies/player/movie_scenes.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "movies/catalogue/shelf.h"
#include "movies/player/movie_templates.h"
#include "movies/scripts/cassini_helper.h"
#include "movies/scripts/movie01_helper.h"
#include "movies/scripts/movie04_helper.h"
#include "movies/scripts/table_scripts.h"
#include "movies/stage/stage_builder.h"
#include "ui/interface_camera.h"

#include <fmt/format.h>
#include <stdexcept>

using namespace Engine;

namespace Orvane::Skyloom::Movies {
namespace {

struct MovieScene {
    std::string_view name;
    /// Every narrated movie has both files, so that every word spoken can be read.
    std::string_view titles, subtitles;
    bool drawStars;
    void (*addScript)(SceneObject& player);
};

constexpr MovieScene MOVIES[] = {
    {"Movie01", "Movie01Titles", "Movie01Subtitles", true,
     [](SceneObject& player) { player.AddComponent<Movie01Helper>(); }},
    {"Movie02", "Movie02Titles", "Movie02Subtitles", true,
     [](SceneObject& player) { player.AddComponent<Movie02Helper>(); }},
    // The star camera is drawn: the script tints its background.
    {"Movie03", "Movie03Titles", "Movie03Subtitles", true,
     [](SceneObject& player) { player.AddComponent<Movie03Helper>(); }},
    {"Movie04", "Movie04Titles", "Movie04Subtitles", true,
     [](SceneObject& player) { player.AddComponent<Movie04Helper>(); }},
    {"Movie05", "Movie05Titles", "Movie05Subtitles", true,
     [](SceneObject& player) { player.AddComponent<Movie05AuxHelper>(); }},
    {"Movie06", "Movie06Titles", "Movie06Subtitles", true,
     [](SceneObject& player) { player.AddComponent<Movie06AuxHelper>(); }},
    {"Movie07", "Movie07Titles", "Movie07Subtitles", true,
     [](SceneObject& player) { player.AddComponent<Movie07AuxHelper>(); }},
    // The player's star camera shows the stars behind the overview, and behind the close-ups in the coda.
    {"Movie08", "Movie08Titles", "Movie08Subtitles", true,
     [](SceneObject& player) {
         player.AddComponent<CassiniHelper>();
         player.AddComponent<CassiniAuxHelper>();
     }},
};

std::string StageResource(std::string_view movie) {
    return fmt::format("Movies/{}", movie);
}

} // namespace

FormMovie* BuildMovieScene(std::string_view name, const MovieSettings& settings, const StageSource& stage,
                           const ScriptMaker& script) {
    Interface::InterfaceCamera::CreateAll();
    SceneObject& player = SceneObject::Create(std::string(name));
    // A scene that cannot be made fails its load: the app then takes the user back to the solar system and says so.
    if (!stage(player))
        throw std::runtime_error(fmt::format("{}: the movie's stage cannot be built", name));
    auto& form = player.AddComponent<FormMovie>(settings);
    // The movie speaks its row's voice; its script names none.
    if (const MovieRow* row = MovieRowOf(name))
        form.VoicePath = fmt::format("Voice/{}", row->voice);
    if (script)
        script(player);
    return &form;
}

void RegisterMovies() {
    RegisterMovieTemplates();
    Movie04Helper::RegisterTemplates();
    RegisterCassiniTemplates();
    for (const MovieScene& movie : MOVIES) {
        const std::string resource = StageResource(movie.name);
        if (!Resources::Find(resource, {".txt", ".json", ".strings"})) {
            Log::Info("{}: no stage is packaged, so the movie is not offered", movie.name);
            continue;
        }
        Scene::Register(std::string(movie.name), [&movie, resource] {
            BuildMovieScene(
                movie.name,
                {.TitlesPath = std::string(movie.titles),
                 .SubtitlesPath = std::string(movie.subtitles),
                 .DrawStars = movie.drawStars},
                [resource](SceneObject& player) { return LoadStage(resource, player); }, movie.addScript);
        });
    }
}

} // namespace Orvane::Skyloom::Movies
