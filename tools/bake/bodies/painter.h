/// Paints a globe by following a recipe. docs/content.md describes the steps.
#pragma once

#include "bake/bodies/photos.h"
#include "bake/bodies/surface.h"

namespace Bake {

/// By name; a step whose map is not among them is skipped, which leaves what the steps before it painted.
using Photos = std::map<std::string, Photo>;

/// The recipe begins with a `canvas` step. Its `export` and `shape` steps are left to the caller.
Surface PaintSurface(const Recipe& recipe, const Photos& photos = {});

} // namespace Bake
