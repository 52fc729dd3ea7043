/// The levels of detail of a round body, named after their number of triangles.
#include "bake/framework/job.h"
#include "bake/meshes/globe_mesh.h"

namespace Bake {

void AddSphereJobs(JobList& jobs) {
    const auto run = [](const Output& output) {
        for (const auto& [columns, rows] : {std::pair{20, 10}, {28, 14}, {36, 18}, {50, 25}, {64, 33}}) {
            const Engine::MeshData mesh = GlobeMesh(columns, rows);
            output.Write("resources/Models/Planet" + std::to_string(mesh.subMeshes[0].size() / 3) + ".mesh",
                         mesh.Encode());
        }
    };
    jobs.Add({.name = "meshes/spheres", .run = run});
}

} // namespace Bake
