/// The textures, irregular meshes and high-resolution packs of the natural bodies, from assets/source/surfaces.
#include "bake/bodies/painter.h"
#include "bake/bodies/tile_pack.h"
#include "bake/imaging/dds.h"
#include "bake/meshes/globe_mesh.h"
#include "engine/base/strings.h"

#include <bit>
#include <fmt/core.h>

namespace Bake {
namespace {

/// The recipes "[Earth]", "[Earth/Clouds]" and so on, and the maps they name.
struct Body {
    std::string name;
    /// By texture kind.
    std::map<std::string, Recipe> recipes;
    // Filled by AddBodyJob from the recipes' photo steps, keyed by the step's map name.
    Photos photos;
    /// Replaces the painted colour; may be empty.
    Path extraMap;
};

/// Writes one body's maps in all their forms.
class MapWriter {
public:
    MapWriter(const Output& output, std::string body, const Step& settings)
        : _output(output), _body(std::move(body)), _side(settings.Count("side")) {
        // Zero has no bit set and is refused as well.
        if (!std::has_single_bit(unsigned(_side)))
            settings.Fail("side must be a power of two");
        if (settings.Has("pack"))
            _pack.emplace(settings.Count("pack"));
    }

    // Takes its own copy of the map, because softening the poles changes it before the texture and
    // the pack are made from it.
    void Write(const std::string& kind, Raster<Rgb> map) {
        SoftenPoles(map);
        WriteTexture(kind, map, _side);
        if (_pack)
            _pack->Add(kind == "Gloss" ? "_WatermaskTex" : "_" + kind + "Tex", map);
    }

    // Call it once, after the last Write: a map added later would be missing from the files.
    // Without a pack setting it does nothing.
    void Finish() const {
        if (!_pack)
            return;
        _output.Write("streaming/Packs/" + _body + ".index", _pack->Index());
        _output.Write("streaming/Packs/" + _body + ".data", _pack->Data());
    }

private:
    void WriteTexture(const std::string& kind, const Raster<Rgb>& map, int side) const {
        _output.Write(fmt::format("streaming/DDSTextures/{}/{}00.dds", kind, _body), EncodeDds(map, side));
    }

    // Held by reference, so the output must outlive the writer.
    const Output& _output;
    std::string _body;
    int _side;
    std::optional<TilePack> _pack;
};

/// An ellipsoid with its longest axis along X, which can be pinched, tapered and bent, under the painted relief.
void WriteShape(const Output& output, const std::string& body, const Step& shape, const Raster<float>& height) {
    const Vector3 axes = shape.Triple("axes");
    const float waist = shape.Number("waist", 0), taper = shape.Number("taper", 0), bend = shape.Number("bend", 0);
    shape.CheckAllRead();
    // An axis of 1 leaves its component alone, while an axis of 2 scales it by about 0.64 before
    // the direction is normalized again.
    const Vector3 crowding{std::pow(axes.x, -0.65f), std::pow(axes.y, -0.65f), std::pow(axes.z, -0.65f)};

    for (const auto& [suffix, columns] : {std::pair{"Lo", 32}, {"Hi", 96}}) {
        // Twice the mesh's resolution each way: 64 by 32 samples for the 32 by 16 mesh, 192 by 96
        // for the 96 by 48 one.
        const Raster<float> relief = height.Resized(columns * 2, columns);
        const auto place = [&](Vector3 direction) {
            // Crowding the vertices where the ellipsoid will spread them keeps craters nearly round.
            const Vector3 crowded = Vector3::Scale(direction, crowding).Normalized();
            // The relief is looked up by the direction before crowding, so a vertex keeps its
            // place on the map although it moves.
            Vector3 point = crowded * (1 + relief.Sample(UvOf(direction)));
            // Works on the unit shape, before the axes stretch it, so waist and taper do not
            // depend on the body's size. Without a waist, a taper of 0.2 gives a girth of 1.2 at x
            // = 1 and 0.8 at x = -1.
            const float girth = (1 - waist * Bell(point.x, 0.42f)) * (1 + taper * point.x);
            point = Vector3::Scale({point.x, point.y * girth, point.z * girth}, axes);
            return point + Vector3::Forward() * (bend * (crowded.x * crowded.x - 0.35f));
        };
        output.Write("resources/Models/" + body + suffix + ".mesh", GlobeMesh(columns, columns / 2, place).Encode());
    }
}

void BakeBody(const Output& output, const Body& body) {
    const Recipe& main = body.recipes.at("Main");
    // Needs no check for null, since AddBodyJob refuses a body whose main recipe lacks an export
    // step.
    const Step& settings = *main.Find("export");
    MapWriter writer(output, body.name, settings);
    for (const auto& [kind, recipe] : body.recipes) {
        Surface surface = PaintSurface(recipe, body.photos);
        if (kind == "Main") {
            if (settings.Has("bump"))
                writer.Write("Bump", surface.NormalMap(settings.Number("bump")));
            if (const Step* shape = main.Find("shape"))
                WriteShape(output, body.name, *shape, surface.height);
            if (!body.extraMap.empty())
                surface.color = ToRaster(ReadImage(body.extraMap));
        }
        // Moves the colour away, so it comes after the relief has been used and after an extra map
        // has replaced the painted colour.
        writer.Write(kind, std::move(surface.color));
    }
    // Has to wait for the loop, which reads "bump"; the writer's constructor has read "side" and
    // "pack".
    settings.CheckAllRead();
    writer.Finish();
}

// Tries the name as given, then in lower case. An empty path, for no folder or no match, leaves
// the painted colour in place.
Path FindExtraMap(const Path& folder, const std::string& body) {
    for (const std::string& name : {body, Engine::Strings::ToLowerAscii(body)}) {
        if (!folder.empty() && std::filesystem::exists(folder / (name + ".jpg")))
            return folder / (name + ".jpg");
    }
    return {};
}

void AddBodyJob(JobList& jobs, Body body) {
    if (!body.recipes.contains("Main") || !body.recipes.at("Main").Find("export"))
        body.recipes.begin()->second.steps.front().Fail("[" + body.name + "] needs an export step");

    Job job{.name = "bodies/" + body.name};
    for (const auto& [kind, recipe] : body.recipes) {
        // The map is sorted by kind, so the order in which recipes arrive does not change the
        // variant.
        job.variant += kind + '\n' + recipe.text;
        for (const Step& step : recipe.steps) {
            // A photo that is not found adds neither an input nor an entry in `photos`.
            if (const auto photo = step.Verb() == "photo" ? FindPhoto(jobs, step) : std::nullopt) {
                body.photos[step.Text("map")] = *photo;
                job.inputs.insert(job.inputs.end(), photo->files.begin(), photo->files.end());
            }
        }
    }
    // The Sun is drawn from its coloured map; the one named "Sun" is grey, and tinted for every star.
    if (body.name != "Sun")
        body.extraMap = FindExtraMap(jobs.GetSettings().extraMaps, body.name == "SunA" ? "Sun" : body.name);
    if (!body.extraMap.empty())
        job.inputs.push_back(body.extraMap);
    // Captures a copy, because the parameter is gone once this function returns.
    job.run = [body](const Output& output) { BakeBody(output, body); };
    jobs.Add(std::move(job));
}

} // namespace

void AddBodyJobs(JobList& jobs) {
    std::vector<Body> bodies;
    for (const Recipe& recipe : ReadRecipes(jobs.Source("surfaces"))) {
        const auto parts = Engine::Strings::Split(recipe.name, '/');
        // Compares with the last body only, so the recipes of one body must follow each other;
        // otherwise it would get two entries and two jobs.
        if (bodies.empty() || bodies.back().name != parts[0])
            bodies.push_back({.name = std::string(parts[0])});
        // "Earth/Clouds" is filed under "Clouds" and plain "Earth" under "Main". If a kind
        // repeats, emplace keeps the first recipe.
        bodies.back().recipes.emplace(parts.size() > 1 ? parts[1] : "Main", recipe);
    }
    for (Body& body : bodies)
        AddBodyJob(jobs, std::move(body));
}

} // namespace Bake
