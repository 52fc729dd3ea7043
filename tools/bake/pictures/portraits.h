/// Pictures a body from its baked meshes and textures, as a step of assets/source/portraits.txt poses it.
#pragma once

#include "bake/framework/job.h"
#include "bake/imaging/recipe.h"
#include "bake/pictures/studio.h"

namespace Bake {

/// The jobs that a job must need in order to draw the steps of `recipe`.
std::vector<std::string> PortraitNeeds(const Recipe& recipe);
Studio DrawPortrait(const Output& output, const Step& step);
/// The colour map of a globe.
Raster<Rgb> MainMap(const Output& output, const Step& step);

} // namespace Bake
