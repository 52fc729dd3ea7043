/// The maps that come from packages, put right way up and cleaned, under the names that recipes use for them.
#pragma once

#include "bake/framework/job.h"
#include "bake/imaging/recipe.h"

namespace Bake {

struct Photo {
    /// What `load` reads.
    std::vector<Path> files;
    std::function<Raster<Rgb>()> load;
};

/// The map that a step names with its key `map`. None, after a warning, if its package is missing.
std::optional<Photo> FindPhoto(JobList& jobs, const Step& step);

} // namespace Bake
