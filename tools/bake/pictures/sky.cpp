/// The Milky Way as we see it from inside, on the six faces of the sky box.
#include "bake/bodies/painter.h"
#include "bake/imaging/cube_faces.h"
#include "bake/imaging/noise.h"
#include "bake/meshes/grid.h"

namespace Bake {
namespace {

constexpr int FACE_SIDE = 1024;

/// Galactic longitude 0, the north galactic pole and longitude 90 degrees (IAU 1958, J2000) in the scene's axes.
constexpr Vector3 GALACTIC_CENTRE{0.054876f, -0.096473f, 0.993822f};
constexpr Vector3 GALACTIC_NORTH{0.867670f, 0.497141f, 0.000347f};
constexpr Vector3 GALACTIC_EAST{-0.494103f, 0.862290f, 0.110989f};

Rgb SkyColor(const Raster<Rgb>& map, Vector3 direction) {
    const Vector3 galactic{Vector3::Dot(direction, GALACTIC_CENTRE), Vector3::Dot(direction, GALACTIC_NORTH),
                           Vector3::Dot(direction, GALACTIC_EAST)};
    // The glow is made of stars too faint to tell apart, so it has a grain.
    return map.Sample(UvOf(galactic)) * (1 + 0.22f * Noise(direction.Normalized() * 260));
}

void BakeSky(const Output& output, const Recipe& recipe) {
    const Surface sky = PaintSurface(recipe);
    for (const CubeFace& face : CUBE_FACES) {
        const auto colorAt = [&](Vector2 uv) { return SkyColor(sky.color, face.PointAt(uv)); };
        const std::string name(face.name);
        output.Write("resources/Textures/Sky/" + name + ".jpg",
                     ToImage(Raster<Rgb>::From(FACE_SIDE, FACE_SIDE, colorAt)).EncodeJpeg(93));

        Engine::MeshData mesh;
        AddGrid(mesh, 1, 1, [&](Vector2 uv) { return Vertex{face.PointAt(uv), -face.middle, uv}; });
        output.Write("resources/Models/Sky/" + name + ".mesh", mesh.Encode());
    }
}

} // namespace

void AddSkyJobs(JobList& jobs) {
    const Path file = jobs.Source("sky.txt");
    const auto run = [file](const Output& output) { BakeSky(output, ReadRecipes(file).at(0)); };
    jobs.Add({.name = "sky", .inputs = {file}, .run = run});
}

} // namespace Bake
