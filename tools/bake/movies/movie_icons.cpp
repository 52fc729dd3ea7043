// The icons of the guided movies, "Textures/Interface/Movies/<movie>" and "@2x": the bodies of each movie's stage,
// drawn by the bake's own renderer in the view that the stage's "icon" entry gives, from the stage's own light. The
// entry may name the objects to draw, where several scenes of the stage share one place.
#include "bake/framework/io.h"
#include "bake/framework/job.h"
#include "bake/imaging/dds.h"
#include "bake/pictures/studio.h"
#include "engine/resources/bounded_json.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Bake {
namespace {

using Engine::MeshData;
using Engine::Quaternion;
using Json = nlohmann::ordered_json;

constexpr int ICON_SIDE = 48, TEXTURE_SIDE = 1024;
/// Bodies nearer or farther than this many half-widths of the view from its centre are left out, since an orthographic
/// view has no eye to stand before them.
constexpr float DEPTH_REACH = 2;
/// The rings' meshes are modelled in Earth radii; a body's globe has radius 1. As the scene's body table has them.
const std::map<std::string, float, std::less<>> RINGED_RADII{{"Saturn", 9.4492f}};

struct Placed {
    Vector3 position;
    Quaternion rotation;
    float scale = 1;
};

Vector3 TripleOf(const Json& object, const char* key, Vector3 fallback) {
    if (!object.contains(key))
        return fallback;
    const Json& value = object[key];
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

/// Every object's place in the stage, through its parents, as authored.
std::map<std::string, Placed> Places(const Json& stage) {
    std::map<std::string, Placed> places;
    for (const Json& object : stage.at("objects")) {
        const std::string path = object.at("path").get<std::string>();
        const Vector3 angles = TripleOf(object, "rotation", {});
        const Placed local{TripleOf(object, "position", {}), Quaternion::Euler(angles.x, angles.y, angles.z),
                           TripleOf(object, "scale", Vector3::One()).x};
        const auto slash = path.rfind('/');
        const auto parent = slash == std::string::npos ? places.end() : places.find(path.substr(0, slash));
        if (parent == places.end()) {
            places[path] = local;
            continue;
        }
        const Placed& above = parent->second;
        places[path] = {above.position + above.rotation * local.position * above.scale, above.rotation * local.rotation,
                        above.scale * local.scale};
    }
    return places;
}

MeshData ReadMesh(const Path& data, const std::string& name) {
    return MeshData::Decode(ReadBytes(data / "resources/Models" / (name + ".mesh"))).value();
}

Raster<Rgb> MainMap(const Path& data, const std::string& body) {
    return DecodeDds(ReadBytes(data / "streaming/DDSTextures/Main" / (body + "00.dds")), TEXTURE_SIDE);
}

std::vector<std::string> BodiesOf(const Json& stage) {
    std::vector<std::string> bodies;
    for (const Json& object : stage.at("objects"))
        if (object.contains("body"))
            bodies.push_back(object["body"].at("name").get<std::string>());
    std::ranges::sort(bodies);
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    return bodies;
}

void BakeIcon(const Output& output, const std::string& movie, const Json& stage) {
    const Json& icon = stage.at("icon");
    const Vector3 centre = TripleOf(icon, "centre", {});
    const Vector3 angles = TripleOf(icon, "rotation", {});
    const Quaternion toView = Quaternion::Inverse(Quaternion::Euler(angles.x, angles.y, angles.z));
    const float halfSize = icon.at("halfSize").get<float>();
    const std::map<std::string, Placed> places = Places(stage);
    // A stage whose scenes take turns in one place names the bodies of the scene that stands for it.
    std::vector<std::string> only;
    if (icon.contains("objects"))
        only = icon["objects"].get<std::vector<std::string>>();

    Studio studio;
    const MeshData sphere = ReadMesh(output.Needed("meshes/spheres"), "Planet4096");
    for (const Json& object : stage.at("objects")) {
        if (!object.contains("body"))
            continue;
        const std::string path = object.at("path").get<std::string>();
        if (!only.empty() && std::ranges::find(only, path) == only.end())
            continue;
        const Placed& body = places.at(path);
        const Vector3 offset = toView * (body.position - centre) / halfSize;
        const float scale = body.scale / halfSize;
        if (std::abs(offset.z) > DEPTH_REACH || std::max(std::abs(offset.x), std::abs(offset.y)) > 1 + scale)
            continue;
        const std::string name = object["body"].at("name").get<std::string>();
        const std::string lightPath = object["body"].at("light").get<std::string>();
        const Vector3 toLight = (toView * (places.at(lightPath).position - body.position)).Normalized();
        const Raster<Rgb> map = MainMap(output.Needed("bodies/" + name), name);
        const Quaternion turn = toView * body.rotation;
        if (name == "Sun") {
            // Self-lit, darkening towards the limb.
            studio.Draw(
                sphere, 0, turn, scale,
                [&](const Fragment& f) {
                    return WithAlpha(Vector3::Scale(map.Sample(f.uv), {1, 0.86f, 0.62f}) * (0.55f - 0.45f * f.normal.z),
                                     1);
                },
                false, offset);
            continue;
        }
        studio.Draw(
            sphere, 0, turn, scale,
            [&](const Fragment& f) {
                const float lit = Vector3::Dot(f.normal, toLight);
                return WithAlpha(
                    map.Sample(f.uv) * (0.03f + std::pow(std::max(lit, 0.0f), 0.62f) * Ramp(-0.05f, 0.25f, lit)), 1);
            },
            false, offset);
        if (const auto ringed = RINGED_RADII.find(name); ringed != RINGED_RADII.end()) {
            const Path& rings = output.Needed("meshes/rings");
            const Engine::Image colours = ReadImage(rings / "resources/RingsTextures" / (name + "Rings1.png"));
            studio.Draw(
                ReadMesh(rings, name + "Rings"), 0, turn, scale / ringed->second,
                [&](const Fragment& f) {
                    const int x = std::clamp(int(f.uv2.x * float(colours.width)), 0, colours.width - 1);
                    return colours.At(x, 0).ToColor() * Color{0.9f, 0.9f, 0.9f, 1};
                },
                true, offset);
        }
    }
    const std::string file = "resources/Textures/Interface/Movies/" + movie;
    output.Write(file + ".png", studio.Picture(ICON_SIDE).EncodePng());
    output.Write(file + "@2x.png", studio.Picture(2 * ICON_SIDE).EncodePng());
}

} // namespace

void AddMovieIconJobs(JobList& jobs) {
    const Path folder = jobs.Source("movies");
    if (!std::filesystem::is_directory(folder))
        return;
    std::vector<Path> stages;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (std::filesystem::exists(entry.path() / "stage.json"))
            stages.push_back(entry.path() / "stage.json");
    std::ranges::sort(stages);
    for (const Path& file : stages) {
        const std::string movie = file.parent_path().filename().string();
        const Json stage = Engine::ParseBoundedJson(ReadText(file));
        if (!stage.is_object() || !stage.contains("icon"))
            continue;
        std::vector<std::string> needs{"meshes/spheres", "meshes/rings"};
        for (const std::string& body : BodiesOf(stage))
            needs.push_back("bodies/" + body);
        jobs.Add(
            {.name = "movies/" + movie + "/icon", .inputs = {file}, .needs = needs, .run = [=](const Output& output) {
                 BakeIcon(output, movie, Engine::ParseBoundedJson(ReadText(file)));
             }});
    }
}

} // namespace Bake
