/// Builds a movie's stage from its file: the objects under the player's object, and the authored clip on the player's
/// Animation, with the clip's frame rate and its whole length.
#pragma once

#include "movies/stage/stage_file.h"

namespace Engine {
class SceneObject;
}

namespace Orvane::Skyloom::Movies {

/// The stage's root, under `player`; null when the file cannot be used. Every warning is logged, naming `file`.
/// The clip clamps at its end, so that a clock built on it stops there rather than rewinding.
Engine::SceneObject* BuildStage(const StageFile& stage, Engine::SceneObject& player, std::string_view file);
/// The same from a packaged stage, such as "Movies/Movie01".
Engine::SceneObject* LoadStage(std::string_view resource, Engine::SceneObject& player);

} // namespace Orvane::Skyloom::Movies
