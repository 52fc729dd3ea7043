/// Runs jobs in parallel, through the cache, and brings the data folder up to date with their files.
#pragma once

#include "bake/framework/job.h"

namespace Bake {

/// Runs the jobs that `selection` names (whole names, or the part before a slash) and those they need; all of them
/// if it is empty. Answers how many were not in the cache. Throws the first failure, prefixed with its job's name.
int RunJobs(const Settings& settings, const std::vector<Job>& jobs, const std::vector<std::string>& selection = {});

} // namespace Bake
