/// The rings of Saturn and Uranus, from assets/source/rings.txt, and the shadow that a planet casts on them.
#include "bake/framework/job.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/imaging/recipe.h"
#include "bake/meshes/grid.h"
#include "bake/pictures/picture.h"

#include <fmt/core.h>

namespace Bake {
namespace {

constexpr int LEVELS = 5;
constexpr float EARTH_RADIUS = 6371;

/// The scene multiplies the shadow's v by 1.5 times the tangent of the Sun's height above the rings.
constexpr float SCENE_SHADOW_SCALE = 1.5f;
/// What the shadow's picture spans, in planet radii: sideways from its axis, and along it with the Sun 45 degrees high.
constexpr Vector2 SHADOW_SPAN{2.5f, 1.25f};

struct Band {
    /// Kilometres from the planet's centre, and the opacity at both.
    Vector2 radii, opacity;
    Rgb color;
    /// The strength of its ringlets.
    float grooves;
};

Band ReadBand(const Step& step) {
    if (step.Verb() != "band")
        step.Fail("expected band");
    const Band band{step.Pair("radii"), step.Pair("opacity"), step.Color("color"), step.Number("grooves", 0)};
    step.CheckAllRead();
    return band;
}

/// Later bands replace earlier ones.
Color RingAt(const std::vector<Band>& bands, float radius) {
    Color color = WithAlpha(bands.front().color, 0);
    for (const Band& band : bands) {
        if (radius < band.radii.x || radius >= band.radii.y)
            continue;
        const float ringlets = band.grooves * Fractal({radius / 1900, 0.3f, 0.6f}, 6, 0.85f);
        const float opacity = Mix(band.opacity.x, band.opacity.y, Ramp(band.radii.x, band.radii.y, radius));
        color = WithAlpha(band.color * (1 + ringlets), opacity * (1 + ringlets * 4 * (1 - opacity)));
    }
    return color;
}

Engine::MeshData RingMesh(Vector2 radii, float planetRadius) {
    Engine::MeshData mesh;
    AddGrid(mesh, 192, 3, [&](Vector2 at) {
        const Vector3 place = DirectionOf(0, at.x * 360) * Mix(radii.x, radii.y, at.y);
        // The sunward half keeps to the side of the picture that is clear of the shadow.
        const float sideways = place.z < 0 ? place.Magnitude() : std::abs(place.x);
        const Vector2 shadow{sideways / SHADOW_SPAN.x, std::abs(place.z) / (SCENE_SHADOW_SCALE * SHADOW_SPAN.y)};
        mesh.uv2.push_back({at.y, 0.5f});
        return Vertex{place / EARTH_RADIUS, Vector3::Up(), shadow / planetRadius};
    });
    return mesh;
}

void BakeRings(const Output& output, const Recipe& recipe) {
    const Step& extent = recipe.steps.front();
    const Vector2 radii = extent.Pair("radii");
    output.Write("resources/Models/" + recipe.name + "Rings.mesh", RingMesh(radii, extent.Number("planet")).Encode());
    extent.CheckAllRead();

    std::vector<Band> bands;
    std::ranges::transform(std::span(recipe.steps).subspan(1), std::back_inserter(bands), ReadBand);
    if (bands.empty())
        extent.Fail("rings need bands");
    const auto formula = [&](Vector2 p) { return RingAt(bands, Mix(radii.x, radii.y, (p.x + 1) / 2)); };
    for (int level = 0; level < LEVELS; ++level) {
        output.Write(fmt::format("resources/RingsTextures/{}Rings{}.png", recipe.name, level),
                     Draw(1024 >> level, 1, formula, 4 << level).EncodePng());
    }
}

void BakeShadows(const Output& output) {
    for (int level = 0; level < LEVELS; ++level) {
        const int side = std::max(512 >> level, 64);
        const auto formula = [penumbra = 4.0f / side](Vector2 p) {
            const float distance = Vector2::Scale((p + Vector2::One()) / 2, SHADOW_SPAN).Magnitude();
            return WithAlpha(Grey(Mix(0.06f, 1.0f, Ramp(1 - penumbra, 1 + penumbra, distance))), 1);
        };
        output.Write(fmt::format("resources/RingsTextures/Shadow{}.png", level), Draw(side, side, formula).EncodePng());
    }
}

} // namespace

void AddRingJobs(JobList& jobs) {
    const Path file = jobs.Source("rings.txt");
    const auto run = [file](const Output& output) {
        for (const Recipe& recipe : ReadRecipes(file))
            BakeRings(output, recipe);
        BakeShadows(output);
    };
    jobs.Add({.name = "meshes/rings", .inputs = {file}, .run = run});
}

} // namespace Bake
