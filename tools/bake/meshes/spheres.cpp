#include "bake/framework/job.h"

namespace Bake {

void AddSphereJobs(JobList& jobs) {
    jobs.Add({.name = "meshes/spheres", .run = [](const Output&) {}});
}

} // namespace Bake
