#include "bake/craft/scene_motion.h"

#include "bake/craft/occlusion.h"
#include "bake/imaging/noise.h"
#include "engine/base/quaternion.h"
#include "engine/base/random.h"

#include <algorithm>
#include <cmath>

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;
using Engine::MeshData;

/// How dark the ground gets under a rover, where it sees no sky at all.
constexpr float CONTACT_SHADOW = 0.85f, CONTACT_REACH = 0.4f;
/// A track's colour on the Moon as a share of the ground's, and how much of it covers the ground where it is pressed
/// deepest: the ground keeps 1 - 0.6 x (1 - 0.7), 82 %, of its light under a chevron, some 90 % between them.
constexpr float TRACK_TONE = 0.7f, TRACK_ALPHA = 0.6f;
/// On Mars the imprint multiplies the ground's own light by its texture's share, this much of the way: the floor keeps
/// some 87 % of it, so that the rut reads as one pressed stripe from above, the grousers' grooves some 71 % and their
/// ridges 98 %, printed across it plainly enough to read from a few metres, the pushed-up edges all of it.
constexpr float MARS_RUT_ALPHA = 0.8f;
/// Chevrons along one repeat of a track's texture, four track widths: some 8 cm apart on the lunar rover's wire
/// mesh, and the Mars rover's 24 grousers a turn, whose 1.6 m the repeat nearly is.
constexpr int MOON_TREADS = 12, MARS_TREADS = 24;
/// How far, in grousers, the Mars rover's chevrons trail back from the tread's middle to its edge: a grouser leaning
/// back 22 degrees over the half width of a 40 cm tread trails some 8 cm, a grouser's pitch and a fifth.
constexpr float MARS_CHEVRON_LEAN = 2.4f;
/// On the Moon a track's strip is this many times as wide as the tyre: the rut itself in its middle, sharp-edged with
/// the chevrons' print, and on either side a faint apron of soil that the wire mesh threw aside, fading outwards, so
/// that from a few tens of metres the two ruts read as broad soft bands rather than two drawn lines.
constexpr float MOON_APRON = 2.4f;
/// How far a driver strays to either side of the loop from one lap to the next, in metres: within the levelled way.
constexpr float SWAY = 0.35f;
/// How often the foil's facets repeat across the finish atlas.
constexpr float FACET_TILING = 9;

/// The object of that name below `parent`, depth first; `path` becomes its path from `parent`.
Json* FindObject(Json& parent, const std::string& name, std::string& path, const std::string& prefix = {}) {
    if (!parent.contains("children"))
        return nullptr;
    for (Json& child : parent["children"]) {
        const std::string here = prefix + child.value("name", "");
        if (child.value("name", "") == name) {
            path = here;
            return &child;
        }
        if (Json* found = FindObject(child, name, path, here + "/"))
            return found;
    }
    return nullptr;
}

void AddComponent(Json& object, Json component) {
    object["components"].push_back(std::move(component));
}

Json Numbers(Vector3 v) {
    return {v.x, v.y, v.z};
}

/// How wide a wheel's tread is: its mesh's extent along the axle.
float TreadWidth(const CraftPart& wheel) {
    float low = Engine::Mathf::INFINITE, high = -Engine::Mathf::INFINITE;
    const Vector3 axle = wheel.axis.Normalized();
    for (const Vector3 vertex : wheel.mesh.vertices) {
        low = std::min(low, Vector3::Dot(vertex, axle));
        high = std::max(high, Vector3::Dot(vertex, axle));
    }
    return high > low ? high - low : 0.2f;
}

/// The place along the loop nearest to a point, in units from its first corner.
float DistanceAlong(const std::vector<Vector2>& loop, Vector2 point) {
    float best = Engine::Mathf::INFINITE, along = 0, at = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vector2 from = loop[i], to = loop[(i + 1) % loop.size()];
        const float length = Vector2::Distance(from, to);
        const float t =
            length > 0 ? std::clamp(Vector2::Dot(point - from, to - from) / (length * length), 0.0f, 1.0f) : 0;
        if (const float distance = Vector2::Distance(from + (to - from) * t, point); distance < best) {
            best = distance;
            at = along + t * length;
        }
        along += length;
    }
    return at;
}

/// Cells of a random tilt each, `cells` of them on a square `side` texels wide, with sharp creases between them, as a
/// tilt of the normal in the colour (grey, none), tipped `gain` as far as the cell's draw; `stretch` shortens the
/// distances across, so that the cells run longer across than down. It repeats, and the cells wrap across its edges.
Engine::Image FacetCells(int side, int cells, float gain, float stretch) {
    Engine::Random random{std::uint64_t(cells)};
    std::vector<std::pair<Engine::Vector2, Engine::Color32>> tilts;
    for (int i = 0; i < cells; ++i) {
        const Engine::Vector2 at{random.Value(), random.Value()};
        const float x = random.Value() - 0.5f, y = random.Value() - 0.5f, z = random.Value() - 0.5f;
        const auto byte = [gain](float tilt) {
            return std::uint8_t(std::lround(255 * std::clamp(0.5f + gain * tilt, 0.0f, 1.0f)));
        };
        tilts.push_back({at, {byte(x), byte(y), byte(z), 255}});
    }
    Engine::Image image = Engine::Image::Filled(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Engine::Vector2 p{(float(x) + 0.5f) / float(side), (float(y) + 0.5f) / float(side)};
            float nearest = Engine::Mathf::INFINITE;
            for (const auto& [at, tilt] : tilts) {
                Engine::Vector2 d{std::abs(p.x - at.x), std::abs(p.y - at.y)};
                d = {std::min(d.x, 1 - d.x) * stretch, std::min(d.y, 1 - d.y)};
                if (const float distance = d.SqrMagnitude(); distance < nearest) {
                    nearest = distance;
                    image.At(x, y) = tilt;
                }
            }
        }
    return image;
}

/// Crinkled foil's facets: cells of a random tilt each, with sharp creases between them. It repeats.
Engine::Image FoilFacets() {
    return FacetCells(128, 60, 0.9f, 1);
}

/// The thin blankets of craft in space, crinkled rather than broken into facets: the same cells, each tilt fading
/// into its neighbours' over a soft crease `crease` of the map wide, so that the sheet's glints and what it mirrors run
/// in soft streaks; `scale` scales how far the cells tip.
Engine::Image SoftFoilFacets(float crease = 0.03f, float scale = 1) {
    constexpr int SIDE = 256, CELLS = 60;
    Engine::Random random(CELLS);
    std::vector<std::pair<Engine::Vector2, Engine::Vector3>> cells;
    for (int i = 0; i < CELLS; ++i) {
        const Engine::Vector2 at{random.Value(), random.Value()};
        cells.push_back({at, {random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f}});
    }
    Engine::Image image = Engine::Image::Filled(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const Engine::Vector2 p{(float(x) + 0.5f) / SIDE, (float(y) + 0.5f) / SIDE};
            // Each cell weighs by how much nearer it is than the nearest, over the width of a crease.
            std::vector<float> distances;
            for (const auto& cell : cells) {
                Engine::Vector2 d{std::abs(p.x - cell.first.x), std::abs(p.y - cell.first.y)};
                d = {std::min(d.x, 1 - d.x), std::min(d.y, 1 - d.y)};
                distances.push_back(d.Magnitude());
            }
            const float nearest = *std::ranges::min_element(distances);
            Engine::Vector3 tilt;
            float total = 0;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const float weight = std::exp(-(distances[i] - nearest) / crease);
                tilt += cells[i].second * weight;
                total += weight;
            }
            tilt = tilt / total * scale;
            const auto byte = [](float t) {
                return std::uint8_t(std::lround(255 * std::clamp(0.5f + 0.9f * t, 0.0f, 1.0f)));
            };
            image.At(x, y) = {byte(tilt.x), byte(tilt.y), byte(tilt.z), 255};
        }
    return image;
}

/// Foil laid in flat sheets, as on a telescope in orbit: each sheet tips its own small way, so that it mirrors its
/// surroundings a little brighter or darker than the next, with a straight edge between them; a few lie slack, bowed
/// once across.
Engine::Image SheetFacets() {
    constexpr int SIDE = 128, COLUMNS = 3, ROWS = 4;
    Engine::Random random(COLUMNS * ROWS);
    struct Sheet {
        Engine::Vector3 tilt;
        float slack;
    };
    std::vector<Sheet> sheets;
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        const Engine::Vector3 tilt{random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f};
        sheets.push_back({tilt, random.Value() > 0.6f ? 0.15f : 0.0f});
    }
    Engine::Image image = Engine::Image::Filled(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const float v = (float(y) + 0.5f) / SIDE * ROWS, row = std::floor(v);
            // Courses laid like bricks, each offset by half a sheet from the last; the map wraps at its edges.
            const float u = (float(x) + 0.5f) / SIDE * COLUMNS + (int(row) % 2 ? 0.5f : 0.0f);
            const int column = int(std::floor(u)) % COLUMNS;
            const Sheet& sheet = sheets[std::size_t(int(row) * COLUMNS + column)];
            // A slack sheet bows once across its width, its normal tipping smoothly from one edge to the other, so
            // that what it mirrors slides across it in one broad smear rather than in ripples.
            const float ripple = sheet.slack * std::cos((u - std::floor(u)) * Engine::Mathf::PI);
            const Engine::Vector3 tilt = sheet.tilt * 0.8f + Engine::Vector3{0, ripple, 0};
            const auto byte = [](float t) {
                return std::uint8_t(std::lround(255 * std::clamp(0.5f + 0.5f * t, 0.0f, 1.0f)));
            };
            image.At(x, y) = {byte(tilt.x), byte(tilt.y), byte(tilt.z), 255};
        }
    return image;
}

/// How the foil mirrors what lies around it, by place: how strongly, and how far its colours go towards their
/// brightness. Crinkled aluminised film mirrors a blur of its surroundings, their brightness more than their hues:
/// from orbit, the bright Earth below and the black sky above, the Earth's blue-white keeping two thirds of its hue, as
/// the film on the telescope's side towards the Earth shows it in the photographs, not patches of blue sea and air. At
/// Saturn the thick gold blankets mirror the bright planet only softly, so that they stay amber rather than breaking
/// into pale blotches. How much of the silver film's own diffuse light shows in orbit, against its mirror's.
constexpr float ORBIT_FILM_DIFFUSE = 1.0f;

/// The telescope's aluminised film: how much of its own diffuse light shows, how strongly it mirrors what is round it
/// and how far towards grey, and its glint of the Sun, how tight and how bright.
struct Film {
    float diffuse, mirror, grey, shininess, glint;
};
constexpr Film TELESCOPE_FILM{0.75f, 0.85f, 0.12f, 300, 3};

struct Mirror {
    float strength, grey;
};
Mirror MirrorAt(Place place) {
    switch (place) {
    case Place::Orbit: return {0.55f, 0.35f};
    case Place::Saturn: return {0.35f, 0.6f};
    case Place::DeepSpace: return {0.55f, 0.6f};
    // Under a film of dust the Mars rover's metal mirrors the ground and the sky only dimly.
    case Place::Mars: return {0.25f, 0};
    // The lander's crinkled film, seen from the ground, mirrors the sunlit plain below the black sky, softly: its
    // small facets flip between the two, in small glints and grey shards on the silver; the gold blankets, crumpled
    // less, stay an even gold.
    case Place::Moon: return {0.35f, 0.5f};
    default: return {0.55f, 0};
    }
}

/// Cassini's blankets, wrapped round its tanks, crumpled as the lander's gold film is but in larger facets tipped less
/// far, as a thicker blanket crumples: so the bright dish and the light that they mirror break into many small
/// angular glints across them, as the photographs of the craft show its gold, not into one long smooth streak.
Engine::Image BlanketFacets() {
    return FacetCells(256, 90, 0.75f, 0.75f);
}

void AddReflection(BundleWriter& bundle, Json& root, const CraftModel& craft) {
    // The atlas holds four swatches across, each some half a metre to a metre of its finish: facets of a few
    // centimetres.
    const Mirror mirror = MirrorAt(craft.Where());
    // In orbit the Earth's light keeps the foil in the shade silver rather than mirroring black space, and gives the
    // film's side towards the Earth its blue-white cast.
    const Rgb shine = EarthShine(craft.ToSun()) * 0.85f;
    // On the Moon the sunlit ground keeps the lander's shaded foil dimly amber and silver.
    const Json fill = craft.Where() == Place::Orbit  ? Json{shine.x, shine.y, shine.z, 1}
                      : craft.Where() == Place::Moon ? Json{0.46f, 0.45f, 0.44f, 1}
                                                     : Json{0, 0, 0, 1};
    bundle.AddTexture("Facets",
                      craft.Where() == Place::Orbit    ? SheetFacets()
                      : craft.Where() == Place::Saturn ? BlanketFacets()
                      : craft.Where() == Place::Moon   ? CrumpledFacets()
                      : mirror.grey > 0                ? SoftFoilFacets()
                                                       : FoilFacets(),
                      true);
    bundle.AddMaterial("Shiny", {{"shader", "Lit/Reflective"},
                                 {"textures", {{"_MainTex", "Finishes"}, {"_FacetTex", "Facets"}}},
                                 {"values",
                                  {{"_ReflectColor", {mirror.strength, mirror.strength, mirror.strength, 1}},
                                   {"_Shininess", 60},
                                   {"_MirrorGrey", mirror.grey},
                                   {"_FacetTex_Tiling", {FACET_TILING, FACET_TILING, 0, 0}},
                                   {craft.Where() == Place::Orbit ? "_EarthColor" : "_FillColor", fill}}}});
    // In orbit the aluminised film is a mirror more than a white sheet: its own diffuse light is the lesser part, so
    // that each sheet shows as bright or dark as what it mirrors, the Earth below or the black sky, in crisp panes.
    if (craft.Where() == Place::Orbit)
        bundle.SetMaterialValue("Shiny", "_Color", {ORBIT_FILM_DIFFUSE, ORBIT_FILM_DIFFUSE, ORBIT_FILM_DIFFUSE, 1});
    // The telescope's film most of all: its sheets carry the Earth's blue sea and tan land on their side towards it
    // and the dark sky in their upper facets, with the Sun in each in a small hard glint, and its own diffuse light,
    // half of the white sheet's, keeps it a bright silver in the shade.
    if (craft.Foils() == Finish::Foils::Sheets) {
        bundle.SetMaterialValue("Shiny", "_Color",
                                {TELESCOPE_FILM.diffuse, TELESCOPE_FILM.diffuse, TELESCOPE_FILM.diffuse, 1});
        bundle.SetMaterialValue("Shiny", "_ReflectColor",
                                {TELESCOPE_FILM.mirror, TELESCOPE_FILM.mirror, TELESCOPE_FILM.mirror, 1});
        bundle.SetMaterialValue("Shiny", "_MirrorGrey", TELESCOPE_FILM.grey);
        bundle.SetMaterialValue("Shiny", "_Shininess", TELESCOPE_FILM.shininess);
        bundle.SetMaterialValue("Shiny", "_SpecColor",
                                {TELESCOPE_FILM.glint, TELESCOPE_FILM.glint, TELESCOPE_FILM.glint, 1});
    }
    // On Mars its shiny parts are balanced as its matt ones are.
    if (craft.Where() == Place::Mars)
        bundle.AddMaterial("Shiny", {{"shader", "Lit/Reflective"},
                                     {"textures", {{"_MainTex", "Finishes"}, {"_FacetTex", "Facets"}}},
                                     {"values",
                                      {{"_Color", {MARS_BALANCE.x, MARS_BALANCE.y, MARS_BALANCE.z, 1}},
                                       {"_ReflectColor", {mirror.strength, mirror.strength, mirror.strength, 1}},
                                       {"_Shininess", 60},
                                       {"_MirrorGrey", mirror.grey},
                                       {"_FacetTex_Tiling", {FACET_TILING, FACET_TILING, 0, 0}},
                                       {"_FillColor", {0, 0, 0, 1}}}}});
    std::string craftPath, bodyPath, focusPath;
    Json* craftObject = FindObject(root, craft.Name(), craftPath);
    Json* body = craftObject ? FindObject(*craftObject, craft.Parts().front().name, bodyPath) : nullptr;
    if (!body)
        return;
    // In orbit the foil's sheets mirror the Earth's clouds and coasts in soft broad smears, as satin-finished film
    // does, not in the fine detail that a curved mirror would squeeze into streaks and single sparkling pixels: the
    // map it mirrors is coarse there, and filtering blurs it.
    Json cube{{"type", "ZKL_GenerateCubemap"},
              {"cubemapSize", craft.Where() == Place::Orbit ? ORBIT_CUBEMAP_SIZE : CUBEMAP_SIZE}};
    if (FindObject(*craftObject, "Focus", focusPath, craftPath + "/"))
        cube["transformMirrorPoint"] = focusPath;
    AddComponent(*body, cube);
}

/// The height that the Earth below an orbiting craft is drawn from, in kilometres, so that the Sun sets at its drawn
/// limb; the slowest turn of the Sun round a craft, in degrees a minute, that takes it behind the Earth within a day;
/// and how bright the air over the limb stays through the night, of its daylight glow: the faint airglow.
constexpr float EARTH_BELOW_HEIGHT = 500, SUN_SETS_RATE = 0.25f, AIR_NIGHT_GLOW = 0.08f;

/// Parts that follow the Sun turn at their craft's pace, and the Sun goes round the first craft as it does seen from
/// it: the station keeps its belly to the Earth, so the Sun circles it once an orbit about its truss, the axis of
/// its joints; the telescope keeps still among the stars, and the Sun barely moves.
void AddArrays(Json& root, const std::vector<CraftModel>& craft) {
    const CraftPart* pace = nullptr;
    for (const CraftModel& model : craft)
        for (const CraftPart& part : model.Parts()) {
            std::string path;
            Json* object = part.rate != 0 ? FindObject(root, part.name, path) : nullptr;
            if (!object)
                continue;
            AddComponent(*object,
                         {{"type", "ZKL_RotateObject"}, {"speed", part.rate / 60}, {"axis", Numbers(part.axis)}});
            if (&model == &craft.front() && !pace)
                pace = &part;
        }
    std::string path;
    Json* sun = pace ? FindObject(root, "Sun", path) : nullptr;
    if (!sun || !sun->contains("rotation"))
        return;
    const Json& euler = (*sun)["rotation"];
    const Engine::Quaternion rotation =
        Engine::Quaternion::Euler(euler[0].get<float>(), euler[1].get<float>(), euler[2].get<float>());
    AddComponent(*sun, {{"type", "ZKL_RotateObject"},
                        {"speed", pace->rate / 60},
                        {"axis", Numbers(Engine::Quaternion::Inverse(rotation) * pace->axis)}});
    // Once an orbit the Sun that circles the station sinks behind the Earth below, and the craft passes through its
    // night; the telescope's Sun, a degree a day, never does in a visit.
    if (craft.front().Where() == Place::Orbit && pace->rate >= SUN_SETS_RATE)
        AddComponent(*sun, {{"type", "EarthShadow"},
                            {"height", EARTH_BELOW_HEIGHT},
                            {"earthLit", {"Matt", "Shiny"}},
                            {"air", "EarthAir"},
                            {"ground", "EarthBelow"},
                            {"nightGlow", AIR_NIGHT_GLOW}});
}

/// The darkness right under a craft on the ground, finer than the ground's own baked light can hold, and which goes
/// where a rover goes: a square of shadow under it, darkest under its wheels, feet and belly.
void AddContactShadow(BundleWriter& bundle, Json& object, const CraftModel& rover) {
    const MeshData whole = rover.Whole();
    const auto [low, high] = BoundsOf(whole);
    RayScene scene;
    scene.Add(whole);
    scene.Build();
    const float base = rover.Ground().value_or(low.y), height = high.y - base;
    const Vector3 centre{(low.x + high.x) / 2, base + 0.002f * height, (low.z + high.z) / 2};
    const Engine::Vector2 size{(high.x - low.x) * 1.3f, (high.z - low.z) * 1.3f};
    const std::string name = rover.Name() + "/Shadow";
    // One square with the darkness in its texture, rather than a grid of triangles with it in their vertices.
    // Only what lies close over a place hides its sky: reaching as far as the rover is tall, the mast and the deck
    // darkened the ground a long way out past the wheels, a blurred fringe round the whole rover seen from above.
    const Engine::Image shadow = ContactShadow(scene, centre, size, CONTACT_REACH * height, CONTACT_SHADOW);
    bundle.AddMesh(name, ContactShadowSquare(centre, size, shadow.width));
    bundle.AddTexture(name, shadow);
    bundle.AddMaterial(
        name, {{"shader", "Lit/Decal"}, {"textures", {{"_MainTex", name}}}, {"values", {{"_Color", {1, 1, 1, 1}}}}});
    object["children"].push_back(
        {{"name", "Shadow"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", name}, {"materials", {name}}}}}});
}

/// How fast the penumbra of a rover's shadow widens with the height of what casts it, on each side: on the Moon by the
/// Sun's half-width in radians; on Mars, where the Sun is 0.35 degrees wide and the dust spreads a little of its light
/// just round its disc, by less than a centimetre for each two metres of height, so that the mast's head casts the
/// square-cornered box that it is and the arm's turret its tools, as the photographs show them. Near the ground the
/// mask blurs its edge over half a texel on Mars as well, so that it never steps.
constexpr float SUN_FROM_THE_MOON = 0.0047f, MARS_PENUMBRA = 0.004f, MARS_EDGE_BLUR = 0.5f;

/// The mask's side, in texels, of the shadow of a craft that stands still on the Moon, drawn once: some 3 cm a texel
/// over the lander's 30 m of shadow in the low Sun, so that its legs' and struts' shadows keep the real penumbra, a few
/// centimetres, where the ground's map would blur them over its texels.
constexpr int STILL_SHADOW_SIDE = 1024, MOVING_SHADOW_SIDE = 256;

/// The shadow that a rover casts in the sunlight as it drives, which the ground's map cannot hold: its triangles go
/// in the bundle, and a renderer of the scene's own lays their silhouette on the ground round it, frame by frame.
/// Sharp on the Moon, where the Sun's disc is the real one; soft on Mars, through the dust. A craft that stands still
/// on the Moon casts its own the same way, in a finer mask.
void AddSunShadow(BundleWriter& bundle, Json& root, const CraftModel& rover, const Terrain& ground,
                  const std::string& roverPath, int side = MOVING_SHADOW_SIDE) {
    MeshData caster;
    const MeshData whole = rover.Whole();
    caster.vertices = whole.vertices;
    std::vector<std::uint32_t> triangles;
    for (const auto& subMesh : whole.subMeshes)
        triangles.insert(triangles.end(), subMesh.begin(), subMesh.end());
    caster.subMeshes = {std::move(triangles)};
    const std::string name = rover.Name() + "/SunShadow";
    bundle.AddMesh(name, caster);
    bundle.AddMaterial(name, {{"shader", "Lit/Shadow"}});
    const bool mars = rover.Where() == Place::Mars;
    root["children"].push_back({{"name", rover.Name() + "SunShadow"},
                                {"components",
                                 {{{"type", "CraftShadow"},
                                   {"craft", roverPath},
                                   {"ground", ground.Name()},
                                   {"sun", "Sun"},
                                   {"caster", name},
                                   {"groundMesh", DrawnGroundMesh(ground)},
                                   {"material", name},
                                   {"base", rover.Ground().value_or(0)},
                                   {"blur", mars ? MARS_EDGE_BLUR : 0},
                                   {"spread", mars ? MARS_PENUMBRA : SUN_FROM_THE_MOON},
                                   {"side", side}}}}});
}

/// A closed box round a craft, from its ground up, as its collider: the walker goes round it, never into it.
void AddHull(BundleWriter& bundle, Json& object, const CraftModel& craft) {
    const MeshData whole = craft.Whole();
    auto [low, high] = BoundsOf(whole);
    low.y = craft.Ground().value_or(low.y);
    MeshData box;
    for (int corner = 0; corner < 8; ++corner)
        box.vertices.push_back({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
    box.subMeshes = {
        {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5}};
    const std::string name = craft.Name() + "/Hull";
    bundle.AddMesh(name, box);
    object["children"].push_back({{"name", "Hull"}, {"components", {{{"type", "MeshCollider"}, {"mesh", name}}}}});
}

/// The ground's even colour: its colour map's mean.
Rgb MeanColour(const Terrain& ground) {
    const Raster<Rgb> map = ground.ColourMap(64);
    Rgb sum{};
    for (const Rgb& value : map.values)
        sum = sum + value;
    return sum * (1.0f / float(map.values.size()));
}

/// 0 up to `low`, 1 from `high`, smooth between.
float Edge(float low, float high, float x) {
    const float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// A wheel's imprint, across (u, 0 to 1) and along (v) the track, in its alpha: soft at both edges, where the
/// pressed-down middle shades off into the loose soil, and pressed deeper under each of the tread's chevrons, which
/// point the way the wheel rolls. `treads` of them lie along one repeat of the texture, which is about one turn of the
/// wheel. With `morse`, the holes cut in the Mars rover's tread, which spell "JPL" in Morse code once a turn, leave
/// their row of raised dots and dashes, unpressed, beside the middle.
Engine::Image TrackImprint(int treads, bool morse) {
    constexpr int WIDE = 32, LONG = 256;
    // Dots and dashes of J, P and L in units of a dot, a dot's gap between them and three between the letters.
    constexpr std::string_view JPL = ".--- .--. .-..";
    std::vector<std::pair<int, int>> holes;
    for (int at = 0; const char sign : JPL) {
        if (sign == ' ') {
            at += 2;
            continue;
        }
        const int length = sign == '.' ? 1 : 3;
        holes.emplace_back(at, at + length);
        at += length + 1;
    }
    constexpr float UNIT = 2.5f / LONG, FROM = 0.3f;
    Engine::Image image = Engine::Image::Filled(WIDE, LONG);
    for (int y = 0; y < LONG; ++y)
        for (int x = 0; x < WIDE; ++x) {
            const float u = (float(x) + 0.5f) / WIDE, v = (float(y) + 0.5f) / LONG;
            // The lunar rover's chevrons lean well back, and so do the Mars rover's grousers.
            if (!morse) {
                // The lunar rover's wire tyre presses a flat rut as wide as itself in the strip's middle, sharp at
                // its edges, the chevrons pressed deeper; the soil it threw aside lies faintly to either side.
                const float w = (u - 0.5f) * MOON_APRON + 0.5f;
                const float phase = v * float(treads) + 0.6f * std::abs(w - 0.5f);
                const float t = phase - std::floor(phase);
                const float cleat = Edge(0, 0.12f, t) * Edge(0, 0.12f, 0.45f - t);
                const float rut = Edge(0, 0.06f, w) * Edge(0, 0.06f, 1 - w) * (0.45f + 0.55f * cleat);
                const float apron = 0.26f * Edge(0, 0.5f - 0.5f / MOON_APRON, std::min(u, 1 - u));
                image.At(x, y) = {255, 255, 255, std::uint8_t(std::lround(255 * std::max(rut, apron)))};
                continue;
            }
            // Each grouser a chevron leaning back some 22 degrees from the middle line, as on the wheel.
            const float phase = v * float(treads) + MARS_CHEVRON_LEAN * std::abs(u - 0.5f);
            const float t = phase - std::floor(phase);
            // In the dust of Mars the ruts are pressed in relief: the share of the ground's own light that each place
            // keeps. The soil pushed up along both edges is as lit as the dust beside it, the floor between a shade
            // darker all across, and each chevron of the tread leaves a low ridge, lit, and a groove in shade behind
            // it, plain from a few metres; the two even out, so that from afar the rut is a stripe rather than a
            // ladder of grooves. The Morse holes leave their dots and dashes standing, lit, in a row beside the middle.
            const float berm = Bell(u - 0.04f, 0.07f) + Bell(u - 0.96f, 0.07f);
            float light = 0.84f + 0.14f * Edge(0, 0.08f, t) * Edge(0, 0.08f, 0.3f - t) -
                          0.2f * Edge(0.3f, 0.36f, t) * Edge(0, 0.06f, 0.55f - t);
            if (u > 0.6f && u < 0.72f)
                for (const auto& [first, last] : holes)
                    if (v >= FROM + float(first) * UNIT && v < FROM + float(last) * UNIT)
                        light = 0.95f;
            light = Mix(light, 1.0f, std::min(berm, 1.0f));
            const float strength = Edge(0, 0.2f, u) * Edge(0, 0.2f, 1 - u);
            const auto byte = [](float value) {
                return std::uint8_t(std::lround(255 * std::clamp(value, 0.0f, 1.0f)));
            };
            image.At(x, y) = {byte(light), byte(light), byte(light), byte(strength)};
        }
    return image;
}

/// A rover: driven round the loop from where it stands, each wheel turning under a hub. The rear wheels leave the
/// tracks: those in front roll in the same ruts, and marks laid twice over would be twice as dark.
void AddDrive(BundleWriter& bundle, Json& root, const CraftModel& rover, const Terrain& ground, float speed) {
    std::string roverPath;
    Json* object = FindObject(root, rover.Name(), roverPath);
    const auto standing = std::ranges::find(ground.Standings(), rover.Name(), &Standing::craft);
    if (!object || standing == ground.Standings().end())
        return;
    const float height = ground.PathHeight() - rover.Ground().value_or(0);
    Json points = Json::array();
    for (const Vector2 p : ground.Path())
        points.push_back({p.x, height, p.y});
    AddComponent(*object, {{"type", "DrivePath"},
                           {"points", points},
                           {"speed", speed},
                           {"start", DistanceAlong(ground.Path(), standing->at)},
                           {"sway", SWAY / ground.Unit()}});

    // Pressed soil is the ground's own, a little darker: some 30 % less light where a chevron pressed in.
    const bool mars = rover.Where() == Place::Mars;
    const Rgb tone = MeanColour(ground) * TRACK_TONE;
    bundle.AddTexture("Tracks", TrackImprint(mars ? MARS_TREADS : MOON_TREADS, mars), true);
    // On Mars the ruts multiply the ground's own colour, so that they keep its grain under them, pressed in; on the
    // Moon they are laid over it in the ground's tone.
    if (mars)
        bundle.AddMaterial("Tracks", {{"shader", "Lit/Imprint"},
                                      {"textures", {{"_MainTex", "Tracks"}}},
                                      {"values", {{"_Color", {1, 1, 1, MARS_RUT_ALPHA}}}}});
    else
        bundle.AddMaterial("Tracks", {{"shader", "Lit/Decal"},
                                      {"textures", {{"_MainTex", "Tracks"}}},
                                      {"values", {{"_Color", {tone.x, tone.y, tone.z, TRACK_ALPHA}}}}});
    std::vector<Json> tracks;
    for (const CraftPart& part : rover.Parts()) {
        std::string wheelPath;
        Json* wheel = part.isWheel ? FindObject(*object, part.name, wheelPath, roverPath + "/") : nullptr;
        if (!wheel)
            continue;
        // The hub takes the wheel's place; the wheel turns inside it, about the axle, forwards as the rover
        // drives along its +X (so about the axle's end on its right, -Z).
        const std::string hubName = "hub" + part.name.substr(part.name.find('_'));
        Json hub{{"name", hubName}, {"position", (*wheel)["position"]}};
        Json turning = *wheel;
        turning["position"] = {0, 0, 0};
        const Vector3 axle = Vector3::Dot(part.axis, {0, 0, -1}) >= 0 ? part.axis : -part.axis;
        AddComponent(turning, {{"type", "ZKL_Wheel"}, {"body", roverPath}, {"rotateAround", Numbers(axle)}});
        hub["children"].push_back(std::move(turning));
        *wheel = std::move(hub);
        const std::string hubPath = wheelPath.substr(0, wheelPath.rfind('/') + 1) + hubName;
        if (!part.name.ends_with("_rl") && !part.name.ends_with("_rr"))
            continue;
        tracks.push_back({{"name", "Tracks" + part.name.substr(part.name.find('_'))},
                          {"components",
                           {{{"type", "ZKL_StaticWheelTracks"},
                             {"targetCollider", ground.Name()},
                             {"wheelTransform", hubPath},
                             {"maxMarks", TRACK_MARKS},
                             {"width", TreadWidth(part) * (mars ? 1 : MOON_APRON)},
                             {"material", "Tracks"}}}}});
    }
    // Only now: a new child of the root may move the rover's object, and the wheels found in it.
    for (Json& marks : tracks)
        root["children"].push_back(std::move(marks));
    AddSunShadow(bundle, root, rover, ground, roverPath);
}

/// Degrees above the horizon that the far hills of Gale crater reach up to in the sky's texture.
constexpr float HILLS_BAND = 8.5f;

/// The far side of Gale crater all round the horizon, seen through the dust, as a strip of the compass (from +Z
/// through +X) by the degrees from one under the horizon up to `HILLS_BAND`: Mount Sharp centred on `towards` degrees,
/// a broad rounded mound some 6 degrees high and 90 wide, as it stands 5 km over the crater's floor from 30 to 50 km
/// off, pale with the distance and paler towards its top, which is further; its lower slopes in layered beds, light and
/// darker in turn and dipping gently, with buttes and mesas of uneven size on its skirts, flat-topped or tilted, over
/// slopes of scree, and the dark band of the dunes along its foot, less veiled, nearer. Elsewhere the crater's rim,
/// some 2 degrees high, an even paler wall further off. Everything rises out of the haze: at the horizon it is the
/// haze's own colour, as the far plain is, so that no line parts the plain from the hills. Their outlines are shaded
/// off over a texel, so that they never step.
Engine::Image GaleHorizon(Rgb haze, float towards) {
    constexpr int WIDE = 4096, HIGH = 256;
    Engine::Image image = Engine::Image::Filled(WIDE, HIGH);
    const Rgb rock{0.5f, 0.38f, 0.3f}, light{0.62f, 0.5f, 0.4f}, dunes{0.3f, 0.24f, 0.21f};
    // A butte or mesa `high` degrees tall and `wide` across at `at` degrees from the mound's middle: a cap that tilts
    // by `tilt` of its height from one end to the other, notched here and there and rounded off at its shoulders into
    // walls that steepen downwards, over a concave skirt of scree half as high and twice as wide.
    struct Butte {
        float at, wide, high, tilt;
    };
    // None stands on the mound's right-hand skirt, which sinks into the rim behind it.
    constexpr Butte BUTTES[] = {{-38, 3, 1.1f, 0.2f},    {-33.5f, 6.5f, 1.8f, -0.1f}, {-22, 1.6f, 0.9f, 0.3f},
                                {-13, 9, 1.45f, 0.08f},  {-4.5f, 1.4f, 0.8f, 0},      {7, 4, 2.1f, -0.25f},
                                {18, 2.2f, 1.1f, 0.15f}, {26.5f, 7.5f, 1.6f, 0.12f}};
    const auto buttesAt = [&](float off, float degrees) {
        float top = 0;
        for (const Butte& b : BUTTES) {
            const float x = (off - b.at) / (b.wide / 2);
            if (std::abs(x) >= 2)
                continue;
            const float notch = 0.12f * Noise(Vector3{degrees * 1.3f, b.at, 0.8f});
            const float shoulder = Ramp(1.1f, 0.6f, std::abs(x));
            const float wall = b.high * (1 + b.tilt * x * 0.5f + notch) * std::sqrt(shoulder);
            const float scree = 0.6f * b.high * std::pow(Ramp(2.2f, 0.6f, std::abs(x)), 1.2f);
            top = std::max({top, wall, scree});
        }
        return top;
    };
    const auto heightAt = [&](float degrees) {
        const float off = std::remainder(degrees - towards, 360.0f);
        // A broad dome, its top rounded, a little right of the middle, with a long low shoulder on its left.
        const float x = (off - 4) / 44;
        float mound = std::abs(x) < 1 ? 6 * std::pow(1 - x * x, 1.6f) : 0;
        mound += 1.2f * Bell(off + 24, 10);
        mound *= 1 + 0.05f * Fractal(Vector3{degrees / 7, 0.5f, 0.2f}, 3);
        // The rim beyond the plain, where the mound is not.
        const float rim = 1.7f + 0.7f * Fractal(Vector3{degrees / 25, 1.5f, 0.7f}, 4) +
                          0.25f * Noise(Vector3{degrees / 3, 2.5f, 0.1f});
        return std::tuple{mound, buttesAt(off, degrees), rim};
    };
    const float texel = (HILLS_BAND + 1) / HIGH;
    for (int x = 0; x < WIDE; ++x) {
        // The texture's u runs from -Z through -X, +Z and +X back to -Z, as atan(x, z) does.
        const float degrees = (float(x) + 0.5f) / WIDE * 360 - 180;
        const float off = std::remainder(degrees - towards, 360.0f);
        const auto [mound, buttes, rim] = heightAt(degrees);
        // The flanks that face the right catch more light: the slope over a few degrees, not its every bump.
        const float slope = (std::get<0>(heightAt(degrees + 3)) - std::get<0>(heightAt(degrees - 3))) / 6;
        const float lit = 0.97f + 0.18f * std::clamp(-slope * 1.2f, -0.5f, 0.7f);
        // A butte's face that looks to the right is lit, the other in shade.
        const float face = std::clamp((buttesAt(off + 0.3f, degrees) - buttesAt(off - 0.3f, degrees)) * 2, -1.0f, 1.0f);
        // The dunes lie along the mound's foot, where it is more than a low swell.
        const float dune = Ramp(0.4f, 2.0f, mound) * (0.75f + 0.25f * Noise(Vector3{degrees / 4, 4.5f, 0.2f}));
        // Where the mound's skirts sink below the rim behind them, they fade into the rim's paler wall with the
        // distance rather than ending against it in a cut; so do the low buttes on them, while a mesa that stands as
        // high as the rim keeps its walls.
        const float standsOut = Ramp(rim - 0.5f, rim + 1.0f, mound), butteStandsOut = Ramp(rim - 1.0f, rim, buttes);
        for (int y = 0; y < HIGH; ++y) {
            const float up = (float(y) + 0.5f) / HIGH * (HILLS_BAND + 1) - 1;
            // How much of the texel each outline covers.
            const auto under = [&](float top) { return std::clamp((top - up) / texel + 0.5f, 0.0f, 1.0f); };
            // The rim, some 60 km off: barely darker than the haze.
            Rgb colour = Mix(haze, rock, 0.15f);
            float alpha = under(rim);
            // The beds of the lower slopes: uneven, dipping gently, lighter and darker in turn, fading out upwards
            // where the mound is smoother; the whole of it paler towards the top, which is further off.
            const float bed = up * 1.7f + 0.02f * off + 0.6f * Fractal(Vector3{degrees / 9, up * 0.4f, 0.3f}, 3);
            // Some beds stand out, others barely: the strength of each runs along it.
            const float strength = Ramp(-0.3f, 0.5f, Noise(Vector3{std::floor(bed) * 1.7f, degrees / 12, 0.9f}));
            const float beds =
                Ramp(-0.3f, 0.3f, std::sin(bed * 2 * Engine::Mathf::PI)) * strength * (1 - Ramp(2.5f, 5, up));
            const float near = 0.36f - 0.026f * std::max(up, 0.0f);
            const Rgb mountain = Mix(haze, Mix(rock * 0.9f, light * 1.06f, 0.85f * beds) * lit, near);
            const float onMound = under(mound);
            colour = Mix(colour, mountain, onMound * standsOut);
            alpha = std::max(alpha, onMound);
            // The buttes, nearer than the mound behind them, a little darker, their faces lit or in shade, in the
            // same layered beds as the mound's slopes.
            const float onButte = under(buttes);
            const Rgb butte = Mix(rock * 0.92f, light, 0.7f * beds) * (0.95f + 0.15f * face);
            colour = Mix(colour, Mix(haze, butte, near + 0.1f), onButte * butteStandsOut);
            alpha = std::max(alpha, onButte);
            // Their feet sink into the haze, as the plain before them does: at the horizon they are the haze.
            alpha *= Ramp(-0.3f, 2.4f, up);
            // The dark dunes along the mound's foot, some 10 km nearer than its slopes and less veiled: a soft dark
            // band low over the horizon, laid over what is behind it.
            const float sand = 0.4f * dune * standsOut * Ramp(-0.3f, 1.3f, up) * (1 - Ramp(1.1f, 2.2f, up));
            if (sand > 0) {
                const float covered = 1 - (1 - alpha) * (1 - sand);
                colour = (colour * (alpha * (1 - sand)) + Mix(haze, dunes, 0.55f) * sand) * (1 / covered);
                alpha = covered;
            }
            image.At(x, y) = ToColor32(colour, alpha);
        }
    }
    return image;
}

/// The dusty sky: butterscotch at the horizon, as the fog is, browner overhead, paler around the Sun, with Gale
/// crater's far side on the horizon and Mount Sharp `towards` degrees round from +Z.
void AddMarsSky(BundleWriter& bundle, Json& render, float towards) {
    const Json horizon = render.contains("fogColor") ? render["fogColor"] : Json{0.78, 0.6, 0.42, 1};
    const Rgb haze{horizon[0].get<float>(), horizon[1].get<float>(), horizon[2].get<float>()};
    bundle.AddTexture("Sky/Hills", GaleHorizon(haze, towards), true);
    bundle.AddMaterial("Sky", {{"shader", "Sky/Gradient"},
                               {"textures", {{"_HorizonTex", "Sky/Hills"}}},
                               {"values",
                                {{"_HorizonColor", horizon},
                                 {"_SkyColor", {0.6, 0.44, 0.3, 1}},
                                 {"_GroundColor", horizon},
                                 {"_Falloff", 1.6},
                                 {"_GlowColor", {0.95, 0.88, 0.75, 0.35}},
                                 {"_GlowPower", 10},
                                 {"_HorizonBand", HILLS_BAND}}}});
    render["skybox"] = "Sky";
}

/// Degrees above the horizon that the far massifs round the landing site reach up to in the sky's texture.
constexpr float MASSIFS_BAND = 7;

/// The massifs round a lunar landing site, as the crews' photographs show them beyond the plain: broad rounded domes
/// of soft grey under their dust, with faint, uneven lineations across their slopes (no evenly combed gullies),
/// lighter and darker swaths and streaks down them, benches where the slope eases for a while, boulders strewn over
/// the benches and thickest in the talus at their feet, each lit on its Sun side, with rounded skylines that swell and
/// dip, some 2 to 5.5 degrees high and tens of degrees across, with gaps between them where the plain's own edge meets
/// the sky, and far low hills between. There is no air to veil them: each is lit as the ground is, by the low Sun
/// towards `toSun`, its slopes that face the Sun bright, those turned away a dark grey, its rounded top between. The
/// strip is the compass from +Z through +X by the degrees from one under the horizon up to `MASSIFS_BAND`; the outlines
/// are shaded off over a texel, so that they never step, and below the horizon the far ground hides their feet.
Engine::Image LunarMassifs(Vector3 toSun) {
    constexpr int WIDE = 4096, HIGH = 256;
    Engine::Image image = Engine::Image::Filled(WIDE, HIGH);
    const Vector3 sun = toSun.Normalized();
    // Noise round the compass, `per` degrees to its unit, which meets itself where the strip wraps.
    const auto circling = [](float degrees, float per, float other) {
        const float radians = degrees * Engine::Mathf::DEG_TO_RAD, r = 180 / (Engine::Mathf::PI * per);
        return Vector3{std::cos(radians) * r, std::sin(radians) * r, other};
    };
    const auto heightAt = LunarSkyline;
    const float texel = (MASSIFS_BAND + 1) / HIGH;
    const Rgb dust{0.66f, 0.65f, 0.63f};
    // Boulders, one at most to each cell of a fifth of a degree, at a place and of a size drawn from its hash: how much
    // of one lies at (degrees, up), lit (+1) or shaded (-1) by which side of it faces the Sun, `side` of the way
    // across; and how much of the shadow it casts away from the Sun. `share` of the cells hold one.
    const auto hash = [](int i, int j, std::uint32_t salt) {
        std::uint32_t h = std::uint32_t(i) * 73856093u ^ std::uint32_t(j) * 19349663u ^ salt * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return float(h & 0xffffffu) / float(0x1000000);
    };
    struct Boulder {
        float body = 0, lit = 0, shadow = 0;
    };
    const auto boulderAt = [&](float degrees, float up, float side, float share) {
        constexpr float CELL = 0.2f;
        const Vector2 q{degrees / CELL, up / CELL};
        const int ci = int(std::floor(q.x)), cj = int(std::floor(q.y));
        Boulder found;
        for (int j = cj - 1; j <= cj + 1; ++j)
            for (int i = ci - 1; i <= ci + 1; ++i) {
                if (hash(i, j, 3) >= share)
                    continue;
                const Vector2 centre{float(i) + 0.2f + 0.6f * hash(i, j, 5), float(j) + 0.2f + 0.6f * hash(i, j, 7)};
                const float radius = 0.12f + 0.22f * hash(i, j, 11) * hash(i, j, 13);
                const Vector2 d = (q - centre) / radius;
                const float r = d.Magnitude();
                if (r < 1) {
                    found.body = std::max(found.body, Ramp(1.0f, 0.75f, r));
                    found.lit = d.x * side + 0.5f * d.y;
                }
                // Its shadow trails on the slope beside it, away from the Sun, and a little down.
                const Vector2 behind = d + Vector2{side, 0.3f} * 1.2f;
                if (behind.Magnitude() < 1)
                    found.shadow = std::max(found.shadow, Ramp(1.0f, 0.6f, behind.Magnitude()));
            }
        return found;
    };
    for (int x = 0; x < WIDE; ++x) {
        // The texture's u runs from -Z through -X, +Z and +X back to -Z, as atan(x, z) does.
        const float degrees = (float(x) + 0.5f) / WIDE * 360 - 180;
        const float radians = degrees * Engine::Mathf::DEG_TO_RAD;
        const Vector3 look{std::sin(radians), 0, std::cos(radians)}, across{std::cos(radians), 0, -std::sin(radians)};
        const float top = heightAt(degrees);
        // The outline's slope over a degree or so, in height for width, which the slopes below it share.
        const float slope = (heightAt(degrees + 1.5f) - heightAt(degrees - 1.5f)) / 3;
        for (int y = 0; y < HIGH; ++y) {
            const float up = (float(y) + 0.5f) / HIGH * (MASSIFS_BAND + 1) - 1;
            // Nothing under the horizon's degree below, where the far ground hides it anyway, so that the texture's
            // bottom row does not blend into its top.
            const float alpha = std::clamp((top - up) / texel + 0.5f, 0.0f, 1.0f) * Ramp(-0.95f, -0.7f, up);
            if (alpha <= 0) {
                image.At(x, y) = ToColor32(Grey(0), 0);
                continue;
            }
            // The face towards the camera rises away from it, steeper low down and rounding over near the top, and
            // leans to the side as the outline does above it.
            const float down = std::clamp(1 - up / std::max(top, 0.1f), 0.0f, 1.0f);
            // Benches, where the slope eases for a while along its side before it steepens again: two at about a
            // third and three fifths of the way up, wandering in height, found on some stretches of a slope only.
            float bench = 0;
            for (const float at : {0.35f, 0.62f}) {
                const float wander = 0.06f * Fractal(circling(degrees, 6, at * 10), 2);
                const float length = Ramp(-0.15f, 0.2f, Fractal(circling(degrees, 10, at * 7 + 2), 2));
                const float off = (1 - down - at - wander) / 0.05f;
                bench = std::max(bench, length * std::exp(-off * off));
            }
            const float rise = 0.55f * (0.45f + 0.55f * std::sqrt(down)) * (1 - 0.75f * bench);
            // Faint lineations run slantwise across the slopes, uneven in their spacing and fading out along their
            // length, softest near the rounded tops; and broad swells and hollows of the slope between them.
            const float gully = (0.07f * Fractal(circling(degrees + 3 * up, 2.5f, up / 1.5f), 3) +
                                 0.55f * Fractal(circling(degrees, 8, up / 2 + 5), 2)) *
                                Ramp(0, 0.5f, down);
            const Vector3 normal =
                (Vector3::Up() - look * rise - across * (slope * (1 - 0.5f * down) + gully)).Normalized();
            const float light = std::max(Vector3::Dot(normal, sun), 0.0f);
            // Broad lighter and darker swaths of the slopes, where fresher or older dust lies, a fine mottle over
            // them, and at the foot a paler apron of the talus that slid down.
            // Streaks of lighter and darker dust run down the slopes where loose rock slid.
            const float mottle =
                1 + 0.05f * Fractal(circling(degrees, 2, up / 1.5f), 3) +
                0.3f * Fractal(circling(degrees + 2 * up, 9, up / 3 + 11), 2) +
                0.12f * Fractal(circling(degrees + 0.4f * up, 0.9f, up / 8 + 17), 2) * Ramp(0, 0.3f, down) +
                0.07f * Ramp(0.8f, 1, down);
            // Looking towards the Sun, the dust sends back little of its light the way it came from: the slopes
            // seen up-Sun are dim whatever their tilt, their benches and lineations no brighter bands across them,
            // only the rounded top, which the grazing light still catches, a faint lit rim along the skyline.
            const float against = Ramp(0.1f, 0.8f, Vector3::Dot(look, Vector3{sun.x, 0, sun.z}.Normalized()));
            const float rim = against * Ramp(4 * texel, texel, top - up);
            const float shown = light * (1 - 0.8f * against) + 0.25f * rim;
            float shade = (0.16f + 0.8f * shown) * mottle;
            // Loose rock: boulders few over the open slopes, many on the benches and thickest at the foot. Each is lit
            // on its Sun side only where the slope round it is lit: on a face in shade, or seen up-Sun, it is no
            // brighter than the face, and its shaded side a little darker.
            const float side = Vector3::Dot(sun, across) >= 0 ? 1.0f : -1.0f;
            const Boulder boulder = boulderAt(degrees, up, side, 0.03f + 0.3f * bench + 0.22f * Ramp(0.75f, 1, down));
            shade *= 1 - 0.3f * boulder.shadow * (1 - boulder.body);
            const float sunlit = Ramp(0.15f, 0.45f, light) * (1 - against);
            const float bright = Mix(shade * 0.95f, (0.16f + 0.8f * std::max(light, 0.6f)) * 1.1f, sunlit);
            shade = Mix(shade, boulder.lit > 0 ? bright : shade * 0.55f, 0.8f * boulder.body);
            const Rgb colour = dust * shade;
            image.At(x, y) = ToColor32(colour, alpha);
        }
    }
    return image;
}

/// The black sky of the Moon, a camera exposed for the sunlit ground showing no stars, with the far massifs lit by
/// the Sun towards `toSun` on its horizon.
void AddMoonSky(BundleWriter& bundle, Json& render, Vector3 toSun) {
    bundle.AddTexture("Sky/Massifs", LunarMassifs(toSun), true);
    bundle.AddMaterial("Sky", {{"shader", "Sky/Gradient"},
                               {"textures", {{"_HorizonTex", "Sky/Massifs"}}},
                               {"values",
                                {{"_HorizonColor", {0, 0, 0, 1}},
                                 {"_SkyColor", {0, 0, 0, 1}},
                                 {"_GroundColor", {0, 0, 0, 1}},
                                 {"_GlowColor", {0, 0, 0, 0}},
                                 {"_HorizonBand", MASSIFS_BAND}}}});
    render["skybox"] = "Sky";
}

} // namespace

/// Aluminised film crumpled as it lies on a lander: many small flat facets, each a little longer one way than the
/// other and tipped its own way, meeting at sharp creases, so that in the low Sun the film breaks into small angular
/// glints and dark shards, not soft round blobs. It repeats, and the facets wrap across its edges.
Engine::Image CrumpledFacets() {
    // Film crumples along its folds: the facets run longer across than down.
    return FacetCells(256, 320, 1.1f, 0.75f);
}

void AddSceneMotion(BundleWriter& bundle, Json& root, Json& render, const std::vector<CraftModel>& craft,
                    const Terrain* ground) {
    if (craft.empty())
        return;
    AddReflection(bundle, root, craft.front());
    AddArrays(root, craft);
    if (!ground)
        return;
    std::string groundPath;
    if (Json* object = FindObject(root, ground->Name(), groundPath))
        AddComponent(*object, {{"type", "MeshCollider"}, {"mesh", GroundColliderMesh(*ground, craft.front().Where())}});
    // The walking camera goes round what stands on the ground, not through it, and a rover that drives into it pushes
    // it aside.
    std::vector<std::pair<const CraftModel*, std::string>> still;
    for (const Standing& standing : ground->Standings()) {
        const auto model = std::ranges::find(craft, standing.craft, &CraftModel::Name);
        std::string path;
        Json* object = model != craft.end() ? FindObject(root, model->Name(), path) : nullptr;
        if (!object)
            continue;
        // In vacuum the ground right beside a wheel or a foot is sunlit or in the craft's sharp shadow: there is no
        // sky to hide from it, so no soft shade under the craft.
        if (model->Where() != Place::Moon)
            AddContactShadow(bundle, *object, *model);
        if (CastsLiveShadow(*model, standing) && std::ranges::none_of(model->Parts(), &CraftPart::isWheel))
            still.emplace_back(&*model, path);
        // A rover is an open frame, which the walker's capsule could step into, under its dish or between its
        // seats: it meets a closed box round the whole rover instead, as it would the real one.
        if (std::ranges::any_of(model->Parts(), &CraftPart::isWheel)) {
            AddHull(bundle, *object, *model);
            continue;
        }
        for (const CraftPart& part : model->Parts()) {
            std::string partPath;
            if (Json* held = FindObject(*object, part.name, partPath); held && held->contains("components"))
                AddComponent(*held, {{"type", "MeshCollider"}, {"mesh", model->Name() + "/" + part.name}});
        }
    }
    // Only now: a new child of the root may move the craft's objects.
    for (const auto& [model, path] : still)
        AddSunShadow(bundle, root, *model, *ground, path, STILL_SHADOW_SIDE);
    for (const CraftModel& model : craft) {
        const bool drives = std::ranges::any_of(model.Parts(), [](const CraftPart& part) { return part.isWheel; });
        if (drives)
            AddDrive(bundle, root, model, *ground, model.Where() == Place::Mars ? MARS_DRIVE_SPEED : MOON_DRIVE_SPEED);
    }
    if (craft.front().Where() == Place::Mars) {
        // Mount Sharp stands behind the rover as the start view looks at it.
        const auto standing = std::ranges::find(ground->Standings(), craft.front().Name(), &Standing::craft);
        const float turn = standing == ground->Standings().end() ? 0 : standing->turn;
        const Vector3 look = -(Engine::Quaternion::Euler(0, turn, 0) * craft.front().ViewFrom());
        AddMarsSky(bundle, render, std::atan2(look.x, look.z) * Engine::Mathf::RAD_TO_DEG);
    }
    if (craft.front().Where() == Place::Moon)
        AddMoonSky(bundle, render, craft.front().ToSun());
}

float LunarSkyline(float degrees) {
    // A massif centred `at` degrees round, `wide` degrees across at its foot and `high` at its top, leaning by `lean`.
    struct Massif {
        float at, wide, high, lean;
    };
    constexpr Massif MASSIFS[] = {{-168, 62, 5.4f, 0.15f}, {-126, 30, 3.3f, -0.2f}, {-62, 50, 4.3f, 0.1f},
                                  {8, 28, 2.1f, 0},        {62, 66, 5.0f, -0.1f},   {118, 38, 3.1f, 0.2f},
                                  {150, 20, 1.6f, 0}};
    // Where one massif's outline meets another's, the higher is taken smoothly, so that the slopes under them shade
    // without a crease straight down the face.
    constexpr float SMOOTH = 0.35f;
    // Noise round the compass, `per` degrees to its unit, which meets itself where the strip wraps.
    const auto circling = [](float at, float per, float other) {
        const float radians = at * Engine::Mathf::DEG_TO_RAD, r = 180 / (Engine::Mathf::PI * per);
        return Vector3{std::cos(radians) * r, std::sin(radians) * r, other};
    };
    const float hills = 0.4f + 0.3f * Fractal(circling(degrees, 14, 2.3f), 3);
    float sum = std::exp(hills / SMOOTH);
    for (const Massif& m : MASSIFS) {
        const float x = std::remainder(degrees - m.at, 360.0f) / (m.wide / 2);
        if (std::abs(x) >= 1)
            continue;
        // Skewed a little to one side, its shoulders rounded, its top a broad dome with a gentle swell or two.
        const float skewed = x + m.lean * (1 - x * x);
        const float dome = std::pow(std::max(1 - skewed * skewed, 0.0f), 1.1f);
        sum += std::exp(m.high * dome * (1 + 0.12f * Fractal(circling(degrees, 5, m.at), 3)) / SMOOTH);
    }
    return SMOOTH * std::log(sum);
}

} // namespace Bake
