/// The cut-aways, from assets/source/interiors.txt: a globe with a quarter taken out, and a whole core inside.
#include "bake/framework/job.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/imaging/recipe.h"
#include "bake/meshes/globe_mesh.h"

namespace Bake {
namespace {

constexpr int ROWS = 32, COLUMNS_IN_QUARTER = 16, PICTURE_SIDE = 768;
/// The quarter that faces the camera when the info view has turned a body to it.
constexpr float CUT_WEST = 90, CUT_EAST = 180;
/// The picture's disc leaves a margin, so that filtering never reaches past its edge.
constexpr float DISC_RADIUS = 0.495f;

struct Layer {
    /// Its outer edge, in body radii.
    float top;
    Rgb inner, outer;
    /// The strength of its mottling, and how far that is drawn out along the radius, as convection does.
    float mottling, plumes;
};

std::vector<Layer> ReadLayers(const Recipe& recipe) {
    std::vector<Layer> layers;
    for (const Step& step : recipe.steps) {
        layers.push_back({step.Number("top"), step.Color("inner"), step.Color("outer"), step.Number("mottle", 0.06f),
                          step.Number("plumes", 1)});
        step.CheckAllRead();
        if (step.Verb() != "layer" || layers.back().top <= (layers.size() > 1 ? layers.end()[-2].top : 0))
            step.Fail("expected a layer above the last one");
    }
    return layers;
}

Rgb InteriorColor(const std::vector<Layer>& layers, Vector2 place) {
    constexpr float EDGE = 1.5f / PICTURE_SIDE;
    const float radius = place.Magnitude();
    Rgb color = layers.front().inner;
    float bottom = -EDGE;
    for (const Layer& layer : layers) {
        if (radius < bottom - EDGE)
            break;
        const Vector3 point = layer.plumes == 1 ? Vector3::From(place * 14, layer.top * 50)
                                                : Vector3::From(place.Normalized() * 11, radius * 14 / layer.plumes);
        const float noise = Fractal(point, 5, 0.62f);
        const float height = Engine::Mathf::InverseLerp(bottom, layer.top, radius);
        const Rgb own = Mix(layer.inner, layer.outer, Engine::Mathf::Clamp01(height + 2 * layer.mottling * noise));
        color = Mix(color, own * (1 + layer.mottling * noise), Ramp(bottom - EDGE, bottom + EDGE, radius));
        bottom = layer.top;
    }
    return color;
}

Vector2 PictureUv(float x, float y) {
    return Vector2{x, y} * DISC_RADIUS + Vector2{0.5f, 0.5f};
}

/// Shadows are warm, since a yellow that is merely darkened looks green.
Engine::Color32 Shading(float light) {
    return ToColor32({Mix(light, 1.0f, 0.4f), light, light * 0.98f});
}

/// The two walls of the cut are shaded differently, and darker towards the corner between them, to show its depth.
void AddWall(Engine::MeshData& mesh, float longitude, float side, float brightness) {
    const Vector3 outwards = DirectionOf(0, longitude), normal = DirectionOf(0, longitude - 90 * side);
    AddGrid(mesh, ROWS, 4, [&](Vector2 at) {
        const Vector3 onMeridian = DirectionOf(at.x * 180 - 90, 0) * at.y;
        mesh.colors.push_back(Shading(brightness * Mix(0.85f, 1.0f, onMeridian.x)));
        return Vertex{outwards * onMeridian.x + Vector3::Up() * onMeridian.y, normal,
                      PictureUv(onMeridian.x * side, onMeridian.y)};
    });
}

void AddCore(Engine::MeshData& mesh, float radius) {
    const float middle = (CUT_WEST + CUT_EAST) / 2;
    AddGrid(mesh, COLUMNS_IN_QUARTER, ROWS, [&](Vector2 at) {
        const Vector3 direction = DirectionOf(at.y * 180 - 90, Mix(CUT_WEST, CUT_EAST, at.x));
        const float lit = Vector3::Dot(direction, DirectionOf(20, middle - 12));
        mesh.colors.push_back(Shading(Mix(0.68f, 1.0f, Ramp(0.2f, 1, lit))));
        const Vector2 facing{Vector3::Dot(direction, DirectionOf(0, middle + 90)), direction.y};
        return Vertex{direction * radius, direction, PictureUv(facing.x * radius * 0.97f, facing.y * radius * 0.97f)};
    });
}

Engine::MeshData SectionMesh(float coreRadius) {
    Engine::MeshData mesh = GlobeMesh(3 * COLUMNS_IN_QUARTER, ROWS, {}, -180, CUT_WEST);
    mesh.colors.resize(mesh.vertices.size(), ToColor32(Grey(1)));
    mesh.subMeshes.emplace_back();
    AddWall(mesh, CUT_WEST, -1, 0.8f);
    AddWall(mesh, CUT_EAST, 1, 1);
    AddCore(mesh, coreRadius);
    mesh.tangents.resize(mesh.vertices.size(), {0, 1, 0, 1});
    return mesh;
}

void BakeSections(const Output& output, const Path& file) {
    output.Write("resources/Models/Sections/Sector.mesh",
                 GlobeMesh(COLUMNS_IN_QUARTER, ROWS, {}, CUT_WEST, CUT_EAST).Encode());
    for (const Recipe& recipe : ReadRecipes(file)) {
        const std::vector<Layer> layers = ReadLayers(recipe);
        const auto colorAt = [&](Vector2 uv) { return InteriorColor(layers, (uv - PictureUv(0, 0)) / DISC_RADIUS); };
        output.Write("resources/Textures/Sections/" + recipe.name + ".jpg",
                     ToImage(Raster<Rgb>::From(PICTURE_SIDE, PICTURE_SIDE, colorAt)).EncodeJpeg(95));
        output.Write("resources/Models/Sections/" + recipe.name + ".mesh", SectionMesh(layers.front().top).Encode());
    }
}

} // namespace

void AddSectionJobs(JobList& jobs) {
    const Path file = jobs.Source("interiors.txt");
    jobs.Add(
        {.name = "meshes/sections", .inputs = {file}, .run = [file](const Output& out) { BakeSections(out, file); }});
}

} // namespace Bake
