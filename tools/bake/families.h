/// The families of jobs. Each has one source file that defines its function, and one line in families.cpp.
#pragma once

#include "bake/framework/job.h"

namespace Bake {

std::vector<Job> AllJobs(const Settings& settings);

} // namespace Bake
