/// Point sprites, markers, the halo, the Sun's glows, flares and prominences, and the meshes that carry them.
#include "bake/framework/job.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/meshes/grid.h"
#include "bake/pictures/picture.h"

namespace Bake {
namespace {

/// How far the halo reaches to either side of the limb, and the glow from the centre, in limb radii.
constexpr float HALO_REACH = 0.25f, GLOW_REACH = 4;

Color White(float alpha) {
    return Color::White().WithAlpha(alpha);
}

/// Brings any round sprite to nothing at its edge.
float Vignette(Vector2 p, float from = 0.6f) {
    return Ramp(0.98f, from, p.Magnitude());
}

/// Noise that depends on the bearing alone.
float Spokes(Vector2 p, float count, float seed) {
    return Fractal(Vector3::From(p.Normalized() * count, seed), 3, 0.7f);
}

Color StarPoint(Vector2 p) {
    const float r = p.Magnitude();
    return White((1.15f * Bell(r, 0.27f) + 0.3f * std::exp(-3.2f * r)) * Vignette(p, 0.4f));
}

Color SoftPoint(Vector2 p) {
    return White(Bell(p.Magnitude(), 0.4f) * Vignette(p));
}

Color FogPoint(Vector2 p) {
    return White(Vignette(p, -0.2f) * Bell(p.Magnitude(), 0.8f));
}

// A small, warm core: the belts should read as dust, not compete with the planets.
Color AsteroidPoint(Vector2 p) {
    return {1, 0.9f, 0.78f, 0.9f * Vignette(p * 1.5f, 0.1f)};
}

Color PlanetMarker(Vector2 p) {
    const float r = p.Magnitude();
    return White(Ramp(0.36f, 0.3f, r) + 0.8f * Ramp(0.075f, 0.04f, std::abs(r - 0.8f)) + 0.3f * Vignette(p, 0));
}

Color SatelliteMarker(Vector2 p) {
    const float r = std::abs(p.x) + std::abs(p.y);
    return White(Ramp(0.34f, 0.28f, r) + 0.8f * Ramp(0.1f, 0.06f, std::abs(r - 0.85f)));
}

Color Halo(Vector2 p) {
    return White(std::exp(-std::abs(p.y) * (p.y > 0 ? 4.5f : 3)) * Ramp(0.97f, 0.5f, std::abs(p.y)));
}

/// A star's limb: nothing over the disc, which darkens towards its edge by itself, and outside a glow that fades
/// out. It is white: the star tints it with its halo colour seen through its limb's, so that each star's glow is of
/// its own temperature.
Color SunHalo(Vector2 p) {
    const float height = std::max(p.y, 0.0f);
    const float glow = 0.4f * std::exp(-3 * height) * Ramp(0.97f, 0.2f, height) * Ramp(-0.3f, 0, p.y);
    return White(glow);
}

/// The height above the limb in limb radii, and the share of a glow that shows there: little over the disc itself.
std::pair<float, float> GlowPlace(Vector2 p) {
    const float r = p.Magnitude() * GLOW_REACH;
    return {std::max(r - 1.08f, 0.0f), Mix(0.1f, 1.0f, Ramp(0.75f, 1.1f, r)) * Vignette(p, 0.35f)};
}

Color Corona(Vector2 p) {
    const auto [height, share] = GlowPlace(p);
    return White(share * (0.55f * std::exp(-7 * height) + 0.4f * std::exp(-1.5f * height)));
}

Color Streamers(Vector2 p) {
    const auto [height, share] = GlowPlace(p);
    return White(share * 0.4f * std::exp(-height * (2.4f - 1.9f * std::clamp(Spokes(p, 3, 0.5f), -0.9f, 0.9f))));
}

/// A whirl of flame around the centre.
Color TurningProminence(Vector2 p) {
    const float r = p.Magnitude(), twist = std::atan2(p.y, p.x) + 2.6f * r;
    const float tongues = Fractal({std::cos(twist) * 1.5f, std::sin(twist) * 1.5f, r * 1.6f}, 5, 0.65f);
    return White(Ramp(-0.35f, 0.7f, tongues + 0.35f - 0.6f * r) * Vignette(p, 0.25f));
}

/// Nested loops of plasma. Whichever way the sprite is turned, a loop stands above the surface.
Color StillProminence(Vector2 p) {
    const Vector2 fromMiddle{p.x * 1.15f, std::abs(p.y) - 0.38f};
    const float r = fromMiddle.Magnitude() + 0.06f * Fractal(Vector3::From(p * 3.5f, 2.5f), 4);
    const float threads = 0.65f + 0.6f * Fractal({r * 30, p.x * 2.5f, p.y * 2.5f}, 2);
    return White((Bell(r - 0.4f, 0.085f) * threads + 0.2f * Bell(r - 0.35f, 0.22f)) * Vignette(p, 0.8f));
}

/// A prominence as the photographs show one: a cloud of glowing gas in the shape of an arch, standing on the limb, with
/// brighter knots and strands inside a soft sheath that fades into the sky. Its feet stand on the picture's middle line
/// and go on down, so that a picture centred on the limb, behind the disc, shows the arch rooted in the surface however
/// the limb curves beneath it.
Color ProminenceArch(Vector2 p) {
    const float above = std::max(p.y, 0.0f);
    const Vector2 arch{p.x / 0.58f, above / 0.74f};
    const float r = arch.Magnitude() + 0.1f * Fractal(Vector3::From(p * 2.4f, 4.5f), 4);
    const float along = std::atan2(arch.y, arch.x);
    // Knots of brighter gas along the arch, and finer strands through it.
    const float knots = std::clamp(0.55f + 0.75f * Fractal({along * 3.2f, r * 4, 2.1f}, 4), 0.15f, 1.3f);
    const float strands = std::max(0.0f, Fractal({along * 10, r * 16, 0.7f}, 3));
    // The arch is thick with gas, as a cloud is, not a thin hoop: a broad core, a bright sheath about it, and a
    // glow of fainter gas filling the arch low down, between its feet.
    const float core = Bell(r - 1, 0.16f) * knots, sheath = 0.55f * Bell(r - 0.96f, 0.36f),
                threads = 0.4f * Bell(r - 1, 0.24f) * strands,
                between = 0.4f * Ramp(1.0f, 0.45f, r) * Ramp(0.55f, 0.05f, p.y) *
                          (0.7f + 0.3f * Fractal(Vector3::From(p * 3.1f, 7.5f), 3));
    // Densest and brightest low down, fainter over the top; nothing far below the feet nor at the edges.
    const float fade = Ramp(-0.5f, -0.2f, p.y) * (1 - 0.35f * Ramp(0.1f, 0.8f, p.y));
    return White(std::min(1.0f, (core + sheath + threads + between) * fade) * Ramp(1.0f, 0.8f, std::abs(p.x)) *
                 Ramp(1.0f, 0.84f, p.y));
}

Color CometTail(Vector2 p) {
    return White(FogPoint(p).a * (0.8f + 0.25f * Fractal(Vector3::From(p * 1.8f, 0.5f), 3)));
}

Color CometComa(Vector2 p) {
    return White(std::exp(-3.5f * p.Magnitude()) * Vignette(p, 0.3f));
}

/// Where the Earth's shadow falls, for a diagram seen from the side: a band as wide as the Earth, soft along its edges,
/// leaving the night side at the left and fading out towards the right.
Color EarthShadow(Vector2 p) {
    const float across = Ramp(1, 0.5f, std::abs(p.y));
    const float along = Ramp(-1, -0.9f, p.x) * Ramp(1, -0.6f, p.x);
    return White(across * along);
}

struct Sprite {
    const char* name;
    int width, height;
    Color (*formula)(Vector2);
    bool hasStereoForm = false;
};
constexpr Sprite SPRITES[] = {
    {"StarsPoint", 32, 32, StarPoint, true},
    {"GalaxyPoint", 32, 32, SoftPoint, true},
    {"GalaxyFogPoint", 64, 64, FogPoint, true},
    {"AsteroidPoint", 8, 8, AsteroidPoint, true},
    {"PlanetMarker", 32, 32, PlanetMarker},
    {"SatelliteMarker", 32, 32, SatelliteMarker},
    {"Halo", 4, 256, Halo},
    {"SunHalo", 4, 256, SunHalo},
    {"SunGlow1", 512, 512, Corona},
    {"SunGlow2", 512, 512, Streamers},
    {"Protuberance1", 128, 128, TurningProminence},
    {"Protuberance2", 128, 128, StillProminence},
    {"ProminenceArch", 512, 512, ProminenceArch},
    {"CometComa", 128, 128, CometComa},
    {"CometTail", 64, 64, CometTail},
    {"EarthShadow", 256, 64, EarthShadow},
};

Rgb FlareGlare(Vector2 p) {
    const float r = p.Magnitude();
    return Rgb{1, 0.86f, 0.66f} * (0.55f * std::exp(-7 * r)) + Grey(0.9f * Bell(r, 0.06f));
}

Rgb FlareRays(Vector2 p) {
    return Grey(1.9f * (0.25f + Ramp(-0.4f, 0.9f, Spokes(p, 6, 3.5f))) * std::exp(-3.2f * p.Magnitude()));
}

/// An image of the lens's six-bladed iris.
Rgb FlareIris(Vector2 p) {
    const float r = Mix(std::max(std::abs(p.y), std::abs(p.x) * 0.866f + std::abs(p.y) / 2), p.Magnitude(), 0.35f);
    return Grey(Ramp(0.8f, 0.72f, r) * (0.7f + 0.4f * r));
}

Rgb FlareDisc(Vector2 p) {
    return Grey(Ramp(0.85f, 0.6f, p.Magnitude()));
}

Rgb FlareSpot(Vector2 p) {
    return Grey(Bell(p.Magnitude(), 0.42f));
}

Rgb FlareRing(Vector2 p) {
    return Grey(0.3f * Bell(p.Magnitude() - 0.62f, 0.16f));
}

Rgb FlareRainbow(Vector2 p) {
    const float r = p.Magnitude();
    return Rgb{Bell(r - 0.77f, 0.08f), Bell(r - 0.73f, 0.08f), Bell(r - 0.69f, 0.08f)} * 0.35f + FlareDisc(p) * 0.08f;
}

/// Squares of the atlas, in pixels from its top-left corner.
struct Flare {
    int left, top, side;
    Rgb (*formula)(Vector2);
};
constexpr Flare FLARES[] = {
    {0, 0, 256, FlareRays},    {0, 256, 128, FlareRainbow}, {0, 384, 128, FlareRainbow}, {128, 256, 64, FlareRing},
    {128, 320, 64, FlareIris}, {128, 384, 64, FlareDisc},   {128, 448, 64, FlareGlare},  {192, 256, 64, FlareSpot},
    {192, 320, 64, FlareSpot}, {192, 384, 64, FlareSpot},
};

Engine::Image FlareAtlas() {
    auto atlas = Engine::Image::Filled(256, 512);
    for (const Flare& flare : FLARES) {
        const auto formula = [&](Vector2 p) { return WithAlpha(flare.formula(p) * Vignette(p, 0.82f), 1); };
        const Engine::Image square = Draw(flare.side, flare.side, formula, 2);
        for (int y = 0; y < flare.side; ++y)
            std::copy_n(&square.At(0, y), flare.side, &atlas.At(flare.left, atlas.height - flare.top - flare.side + y));
    }
    return atlas;
}

/// Bright cells with dark lanes between them.
Engine::Image Granulation(float scale) {
    const auto level = [scale](Vector2 uv) {
        return Grey(0.32f + 0.7f * std::abs(Fractal(DirectionOf(uv) * scale, 2, 0.4f)));
    };
    return ToImage(Raster<Rgb>::From(1024, 512, level));
}

Engine::MeshData HaloMesh() {
    Engine::MeshData mesh;
    AddGrid(mesh, 96, 1, [](Vector2 uv) {
        return Vertex{DirectionOf(0, uv.x * 360) * (1 + HALO_REACH * (2 * uv.y - 1)), -Vector3::Up(), {0.5f, uv.y}};
    });
    return mesh;
}

Engine::MeshData GlowMesh() {
    Engine::MeshData mesh;
    AddGrid(mesh, 1, 1, [](Vector2 uv) {
        return Vertex{Vector3{2 * uv.x - 1, 0, 1 - 2 * uv.y} * GLOW_REACH, -Vector3::Up(), uv};
    });
    return mesh;
}

void BakeSprites(const Output& output) {
    for (const Sprite& sprite : SPRITES) {
        const std::string name = std::string("resources/Textures/") + sprite.name;
        output.Write(name + ".png", Draw(sprite.width, sprite.height, sprite.formula, 2).EncodePng());
        if (sprite.hasStereoForm) {
            const auto narrowed = [&](Vector2 p) { return sprite.formula({p.x * 2, p.y}); };
            output.Write(name + "3d.png", Draw(sprite.width, sprite.height, narrowed, 2).EncodePng());
        }
    }
    output.Write("resources/Textures/Flares.png", FlareAtlas().EncodePng());
    output.Write("resources/PlanetTextures/Detail/sun00.jpg", Granulation(34).EncodeJpeg());
    output.Write("resources/PlanetTextures/Detail/sun01.jpg", Granulation(19).EncodeJpeg());
    output.Write("resources/Models/Halo.mesh", HaloMesh().Encode());
    output.Write("resources/Models/Glow.mesh", GlowMesh().Encode());
}

} // namespace

void AddSpriteJobs(JobList& jobs) {
    jobs.Add({.name = "sprites", .run = BakeSprites});
}

} // namespace Bake
