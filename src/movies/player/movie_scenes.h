/// The movie scenes, "Movie01" and on: each builds its player, its stage and its script, and is registered only when
/// its stage is packaged, so that a movie without one is never offered.
#pragma once

#include "movies/player/form_movie.h"

#include <functional>

namespace Orvane::Skyloom::Movies {

/// Builds the stage under the player's object; null when it cannot.
using StageSource = std::function<Engine::SceneObject*(Engine::SceneObject& player)>;
/// Adds the movie's script beside the player.
using ScriptMaker = std::function<void(Engine::SceneObject& player)>;

/// The scene of one movie, into the scene that is being built; a `name` that has a row on the shelf gives the player
/// that row's voice. A stage that cannot be built is logged, and the scene goes back to the solar system at once; the
/// answer is then null.
FormMovie* BuildMovieScene(std::string_view name, const MovieSettings& settings, const StageSource& stage,
                           const ScriptMaker& script);

/// The templates of the player and its scripts, and the scenes of the movies whose stages are packaged.
void RegisterMovies();

} // namespace Orvane::Skyloom::Movies
