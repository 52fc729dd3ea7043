/*
 * Turns each step of a portrait recipe into pictures of a globe, a spacecraft or a cut-open body.
 * DrawPortrait picks the drawing by the step's verb; each drawing reads a mesh and maps from the
 * output of earlier jobs, poses and scales the mesh, and hands it to a Studio with a shader that
 * colours one fragment at a time. BakePortraits then takes pictures of several sizes from that one
 * Studio. Whatever job folders the drawing code asks for must also be listed by PortraitNeeds.
 */
#include "bake/pictures/portraits.h"

#include "bake/imaging/dds.h"
#include "bake/imaging/globe.h"

#include <fmt/format.h>

namespace Bake {
namespace {

using Engine::MeshData;
using Engine::Quaternion;

constexpr int PORTRAIT_SIDE = 256, ICON_SIDE = 48, TEXTURE_SIDE = 1024;
// A unit vector in the viewer's frame, where -z points at the viewer, so the light comes from the
// upper left and in front.
constexpr Vector3 TO_LIGHT{-0.6f, 0.33f, -0.729f};
/// How much of the picture's half-width the subject takes.
constexpr float FILL = 0.96f;

MeshData ReadMesh(const Path& data, const std::string& name) {
    return MeshData::Decode(ReadBytes(data / "resources/Models" / (name + ".mesh"))).value();
}

// A missing file gives nullopt, which lets Bump and Clouds be optional; callers that cannot do
// without a map call value() and so throw.
std::optional<Raster<Rgb>> FindMap(const Path& data, const std::string& kind, const std::string& body) {
    const Path file = data / "streaming/DDSTextures" / kind / (body + "00.dds");
    return std::filesystem::exists(file) ? std::optional(DecodeDds(ReadBytes(file), TEXTURE_SIDE)) : std::nullopt;
}

/// Brings the place `from` to face the viewer with north up, then rolls the picture.
Quaternion Pose(const Step& step) {
    // LookRotation points +z along the inward direction at the place, so its inverse brings the
    // place itself to -z, towards the viewer. The roll stands on the left to be applied last, in
    // the plane of the picture.
    const Vector2 place = step.Pair("from");
    return Quaternion::Euler(0, 0, step.Number("roll", 0)) *
           Quaternion::Inverse(Quaternion::LookRotation(-DirectionOf(place.x, place.y)));
}

// Measures the mesh as posed, ignoring depth: if the farthest vertex lies 2 units off the centre
// on either axis, the scale is 0.96 / 2 = 0.48. The mesh needs at least one vertex off the line of
// sight.
float ScaleToFit(const MeshData& mesh, Quaternion pose) {
    float farthest = 0;
    for (const Vector3 vertex : mesh.vertices) {
        const Vector3 seen = pose * vertex;
        farthest = std::max({farthest, std::abs(seen.x), std::abs(seen.y)});
    }
    return FILL / farthest;
}

// A step's `map` lets a body wear the textures of another while its mesh still goes by `body`.
std::string TextureBase(const Step& step) {
    return step.Text(step.Has("map") ? "map" : "body");
}

// The shaders hold their maps and settings by value, since they are used after this function has
// returned.
Studio::Shader SurfaceShader(const Path& data, const Step& step) {
    const std::string body = TextureBase(step);
    const auto main = FindMap(data, "Main", body).value();
    if (step.Has("glow")) {
        // Self-lit bodies ignore TO_LIGHT and darken towards the limb: the factor is 1.2 at the
        // centre, where normal.z is -1, and 0.85 at the edge. `disc` is a circle (x, y, radius)
        // that is painted black yet opaque; by default its radius is 0 and it covers nothing.
        return [main, glow = step.Color("glow"), disc = step.Triple("disc", Vector3{})](const Fragment& f) {
            const bool covered = Vector2::Distance(f.normal.XY(), disc.XY()) < disc.z;
            return WithAlpha(Vector3::Scale(main.Sample(f.uv), glow) * (covered ? 0 : 0.85f - 0.35f * f.normal.z), 1);
        };
    }
    return [main, bump = FindMap(data, "Bump", body), clouds = FindMap(data, "Clouds", body),
            cloudColor = step.Color("clouds", Rgb{}), air = step.Color("air", Rgb{})](const Fragment& f) {
        Vector3 normal = f.normal;
        // The bump map stores a tangent-space normal as 0..1, so 0.5 means no tilt along that
        // axis.
        if (bump) {
            const Vector3 tilt = bump->Sample(f.uv) * 2 - Vector3::One();
            normal = f.tangent * tilt.x + Vector3::Cross(f.tangent, f.normal) * tilt.y + f.normal * tilt.z;
        }
        Rgb color = main.Sample(f.uv);
        // Clouds close part of the gap to white, so they cannot push a colour past 1: 0.4 under a
        // cloud colour of 0.8 and a cover of 0.5 becomes 0.4 + 0.6 * 0.8 * 0.5 = 0.64. Without a
        // `clouds` setting the colour is black and the map changes nothing.
        if (clouds)
            color += Vector3::Scale(Vector3::One() - color, cloudColor) * clouds->Sample(f.uv).x;
        // Haze grows from 0 at the centre to full strength at the limb. It uses the smooth normal,
        // so relief does not show in it, and is added before the lighting, so it darkens on the
        // night side too.
        color += air * std::pow(std::max(1 + f.normal.z, 0.0f), 2.0f);
        const float lit = Vector3::Dot(normal, TO_LIGHT);
        // The night side keeps 0.07 of its colour. The clamp to 0 matters because a fractional
        // power of a negative number is NaN.
        return WithAlpha(color * (0.07f + 1.02f * std::pow(std::max(lit, 0.0f), 0.62f) * Ramp(0, 0.2f, lit)), 1);
    };
}

Studio::Shader UnlitShader(Raster<Rgb> map) {
    return
        [map = std::move(map)](const Fragment& f) { return WithAlpha(Vector3::Scale(map.Sample(f.uv), f.color), 1); };
}

/// The rings are turned and shadowed the way the scene does it.
void DrawRings(Studio& studio, const Path& data, const std::string& body, Quaternion pose, float scale) {
    // The light is brought into the mesh's own axes, where y is the axis of the rings.
    const Vector3 sun = Quaternion::Inverse(pose) * TO_LIGHT;
    // The tangent of the light's height above the ring plane, times 1.5: a tangent of 0.5 gives
    // 0.75. A higher light squeezes the shadow picture along v, so the shadow ends nearer.
    const float stretch = 1.5f * std::abs(sun.y) / std::hypot(sun.x, sun.z);
    const Engine::Image rings = ReadImage(data / "resources/RingsTextures" / (body + "Rings1.png"));
    const Raster<Rgb> shadow = ToRaster(ReadImage(data / "resources/RingsTextures/Shadow0.png"));
    const auto shader = [&](const Fragment& f) {
        // One row of the picture holds the colours across the rings. A uv2.x of exactly 1 would
        // land one column past the end, hence the clamp.
        const Color color = rings.At(std::clamp(int(f.uv2.x * rings.width), 0, rings.width - 1), 0).ToColor();
        const Rgb light = shadow.Sample({std::max(f.uv.x, 0.01f), std::min(f.uv.y * stretch, 1.0f)});
        return color * WithAlpha(light, 1);
    };
    // Turns the rings about their own axis to the light's bearing plus half a turn, which lays the
    // shadow on the side away from the light. It stands right of `pose` so that it happens before
    // the tilt.
    const Quaternion turn = Quaternion::Euler(0, std::atan2(sun.x, sun.z) / DEG_TO_RAD + 180, 0);
    studio.Draw(ReadMesh(data, body + "Rings"), 0, pose * turn, scale, shader, true);
}

void DrawGlobe(Studio& studio, const Output& output, const Step& step) {
    const std::string& body = step.Text("body");
    const Path& data = output.Needed("bodies/" + TextureBase(step));
    // A body with no "Hi" mesh of its own is drawn on the shared sphere.
    const bool isRound = !std::filesystem::exists(data / "resources/Models" / (body + "Hi.mesh"));
    const MeshData mesh =
        isRound ? ReadMesh(output.Needed("meshes/spheres"), "Planet4096") : ReadMesh(data, body + "Hi");
    const Quaternion pose = Pose(step);
    if (!step.Has("radius")) {
        studio.Draw(mesh, 0, pose, ScaleToFit(mesh, pose), SurfaceShader(data, step));
        return;
    }
    const Path& rings = output.Needed("meshes/rings");
    // With a `radius` the rings decide the fit, and the globe is sized against them: a ring scale
    // of 0.4 and a radius of 0.5 draw the globe at 0.2.
    const float scale = ScaleToFit(ReadMesh(rings, body + "Rings"), pose);
    studio.Draw(mesh, 0, pose, scale * step.Number("radius"), SurfaceShader(data, step));
    DrawRings(studio, rings, body, pose, scale);
}

void DrawSpacecraft(Studio& studio, const Output& output, const Step& step) {
    const Path& data = output.Needed("meshes/spacecraft");
    const std::string name = "sat" + step.Text("body");
    const MeshData mesh = ReadMesh(data, name + "Hi");
    studio.Draw(mesh, 0, Pose(step), ScaleToFit(mesh, Pose(step)), UnlitShader(FindMap(data, "Main", name).value()));
}

void DrawSection(Studio& studio, const Output& output, const Step& step) {
    const Path& data = output.Needed("meshes/sections");
    const std::string& body = step.Text("body");
    const MeshData mesh = ReadMesh(data, "Sections/" + body);
    // FILL is used as the scale directly, so section meshes must have a radius of 1. Part 0 is lit
    // as a globe is; part 1, the cut, shows its picture unlit.
    studio.Draw(mesh, 0, Pose(step), FILL, SurfaceShader(output.Needed("bodies/" + TextureBase(step)), step));
    studio.Draw(mesh, 1, Pose(step), FILL,
                UnlitShader(ToRaster(ReadImage(data / "resources/Textures/Sections" / (body + ".jpg")))));
}

void WriteIcons(const Output& output, const Studio& studio, const std::string& name, const std::string& sharpSuffix) {
    const std::string icon = "resources/Textures/Interface/Search/" + name;
    output.Write(icon + ".png", studio.Picture(ICON_SIDE).EncodePng());
    output.Write(icon + sharpSuffix + ".png", studio.Picture(2 * ICON_SIDE).EncodePng());
}

/// A recipe is named after its folder of icons; the step's `name`, or else its body, names the pictures.
void BakePortraits(const Output& output, const Recipe& recipe) {
    for (const Step& step : recipe.steps) {
        const Studio studio = DrawPortrait(output, step);
        const std::string& name = step.Text(step.Has("name") ? "name" : "body");
        // Must follow the drawing and the name lookup, as those are what read the step's settings.
        step.CheckAllRead();
        if (recipe.name == "Bookmarks") {
            WriteIcons(output, studio, "Bookmarks/" + name, "@2");
            continue;
        }
        // The suffix keeps a section from overwriting the portrait of the same body's globe.
        const std::string suffix = step.Verb() == "section" ? "Inside" : "";
        output.Write(fmt::format("resources/Textures/Portraits/{}{}.png", name, suffix),
                     studio.Picture(PORTRAIT_SIDE).EncodePng());
        if (step.Verb() == "section")
            continue;
        const bool isSmall = recipe.name != "Satellites" && recipe.name != "Stars";
        WriteIcons(output, studio, recipe.name + "/" + name + (isSmall ? "small" : ""), "@2x");
    }
}

} // namespace

std::vector<std::string> PortraitNeeds(const Recipe& recipe) {
    std::vector<std::string> needs{"meshes/spheres", "meshes/rings", "meshes/spacecraft", "meshes/sections"};
    for (const Step& step : recipe.steps) {
        // Spacecraft take their maps from meshes/spacecraft, so they need no job under bodies/.
        if (step.Verb() != "spacecraft")
            needs.push_back("bodies/" + TextureBase(step));
    }
    return needs;
}

Studio DrawPortrait(const Output& output, const Step& step) {
    Studio studio;
    if (step.Verb() == "globe")
        DrawGlobe(studio, output, step);
    else if (step.Verb() == "spacecraft")
        DrawSpacecraft(studio, output, step);
    else if (step.Verb() == "section")
        DrawSection(studio, output, step);
    else
        step.Fail("expected globe, spacecraft or section");
    return studio;
}

Raster<Rgb> MainMap(const Output& output, const Step& step) {
    return FindMap(output.Needed("bodies/" + TextureBase(step)), "Main", TextureBase(step)).value();
}

void AddPortraitJobs(JobList& jobs) {
    for (const Recipe& recipe : ReadRecipes(jobs.Source("portraits.txt"))) {
        // Each job holds a copy of its recipe, because the list read here is gone by the time the
        // job runs.
        jobs.Add({.name = "portraits/" + recipe.name,
                  .needs = PortraitNeeds(recipe),
                  .variant = recipe.text,
                  .run = [recipe](const Output& output) { BakePortraits(output, recipe); }});
    }
}

} // namespace Bake
