/// The craft and grounds of the 3D scenes, one job for each scene's file under assets/source/craft: meshes with their
/// light baked in, the parts' table, the ground's colour map and drive loop, a picture of each craft in the light of
/// its place, and the scene's icons. docs/spacecraft.md describes the files.
#include "bake/bundles/bundle_writer.h"
#include "bake/craft/backdrop.h"
#include "bake/craft/craft_model.h"
#include "bake/craft/occlusion.h"
#include "bake/craft/scene_motion.h"
#include "bake/craft/terrain.h"
#include "bake/framework/job.h"
#include "bake/imaging/dds.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/pictures/studio.h"
#include "bake/satellites/finishes.h"
#include "engine/base/random.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace Bake {
namespace {

using Engine::MeshData;
using Engine::Quaternion;

constexpr int PICTURE_SIDE = 384, ICON_SIDE = 48, GROUND_MAP_SIDE = 2048, OCCLUSION_RAYS = 96;
/// How far, in metres, what shades a craft in orbit from the light around it may lie.
constexpr float ORBIT_REACH = 5;
/// How far the walking camera looks down at the start, in degrees.
constexpr float START_PITCH = 12;
/// The ground is drawn in this many squares along either side; a ground strewn with more rocks than `ROCKY` a square
/// metre in twice as many, small enough that the camera leaves out most of the rocks beside and behind it and that the
/// squares it sees far off draw theirs in fewer faces. On a barer ground as many squares would only add draws.
constexpr int GROUND_TILES = 8;
constexpr float ROCKY = 0.1f;
/// Round the craft where people walked, the middle of the ground, `NEAR_TILES` of its `GROUND_TILES` squares across,
/// wears a map of its own of `NEAR_MAP_SIDE` texels across: some 2.3 cm a texel on the Moon, where a boot print is some
/// 32 cm long.
constexpr int NEAR_TILES = 2, NEAR_MAP_SIDE = 2048;
/// From how far, in metres, the squares of the ground are drawn with their rocks in fewer faces.
constexpr float ROCKS_SEEN_FROM[] = {6, 16};
/// How far the squares may draw the ground from its whole mesh, which the collider holds, where they draw it with
/// fewer triangles: 3 cm up or down, 3 of a colour's 255 steps, and 4 degrees of its normals, all too little to see.
constexpr float GROUND_STRAY = 0.03f, GROUND_SHADE = 3.0f / 255, GROUND_TURN = 4;
/// How much of the picture's half-width the craft takes.
constexpr float FILL = 0.9f;
/// The light that a craft in deep space scatters onto its own undersides, from below.
constexpr Rgb DEEP_SPACE_FILL{0.2f, 0.2f, 0.21f};
/// At Saturn the dish's back, turned from the Sun and from the planet, is lit by the craft's sunlit parts round it
/// more strongly than far out, as the photographs show it: light grey.
constexpr Rgb SATURN_FILL{0.45f, 0.45f, 0.46f};
/// How much of the Sun's glint the Mars rover's bare wheel metal takes where no dust covers it: a satin sheen, not a
/// mirror's. Its colour, which the Martian Sun's warm light makes a neutral grey, and the share of the metal's light
/// kept at a slant.
constexpr float WHEEL_SHEEN = 0.55f;
constexpr Rgb MARS_WHEEL_SHEEN{0.7f, 0.78f, 0.92f}, MARS_WHEEL_SLANT{0.8f, 0.82f, 0.86f};
/// The bright dusty sky that the metal mirrors softly, balanced as the rover's white paint is: a light cool grey.
constexpr Rgb MARS_WHEEL_SKY{0.55f, 0.58f, 0.62f};
/// Saturn's light on a craft near it, from the side that faces it: its sunlit globe, some 17 degrees across.
constexpr Rgb SATURN_SHINE{0.2f, 0.18f, 0.15f};
/// How far, in radians, Cassini's thick blankets blur what they mirror.
constexpr float BLANKET_BLUR = 0.12f;
/// How many times the longer exposure far from the Sun brightens the darkest tones, less one.
constexpr float FAR_EXPOSURE = 3;
/// The sunlit Moon's ground lights a lander's shaded side from below: dim, but enough to keep its foil amber and
/// silver.
constexpr Rgb MOON_FILL{0.46f, 0.45f, 0.44f};
/// The Earth's light on a lander on the Moon, with the light that the sunlit plain round it scatters from all sides,
/// on a face that looks up towards the Earth.
constexpr Rgb EARTH_ON_MOON{0.1f, 0.105f, 0.115f};
/// How far the Moon's soil brightens looking away from the Sun and darkens looking towards it.
constexpr float MOON_PHASE = 1;
/// How far the station's cells keep their colour seen at a slant: amber-copper face on, a darker brown going violet
/// at a slant, as the photographs show the wings turned from the camera.
constexpr Rgb STATION_CELLS_SLANT{0.58f, 0.45f, 0.52f};
/// The dusty sky of Mars, behind the ground and in the air over it.
constexpr Rgb MARS_SKY{0.78f, 0.6f, 0.42f};

/// The light of a place, as the scene sets it: a sun, an even ambient, and a glow from one side (the Earth below a
/// satellite, the ground under a lander).
struct Light {
    Rgb sun, ambient, glow;
    Vector3 toGlow;
};

Light LightOf(Place place) {
    switch (place) {
    // In orbit the sunlit Earth fills half the sky below: its light shows a craft's belly plainly.
    case Place::Orbit: return {Grey(1.05f), Grey(0.05f), {0.3f, 0.36f, 0.46f}, {0, -1, 0}};
    case Place::DeepSpace: return {Grey(1.0f), Grey(0.04f), Grey(0), {0, -1, 0}};
    case Place::Saturn: return {Grey(1.0f), Grey(0.04f), {0.14f, 0.12f, 0.08f}, {-1, 0, 0}};
    case Place::Moon: return {Grey(1.1f), Grey(0.04f), Grey(0.1f), {0, -1, 0}};
    case Place::Mars: return {{0.92f, 0.82f, 0.7f}, {0.42f, 0.3f, 0.2f}, {0.2f, 0.12f, 0.07f}, {0, -1, 0}};
    }
    return {};
}

std::string PlaceName(Place place) {
    constexpr const char* NAMES[] = {"orbit", "deep", "saturn", "moon", "mars"};
    return NAMES[int(place)];
}

/// Texture times vertex colour (the light that reaches the vertex) times the place's light, as the engine lights a
/// scene. `turn` brings model axes into the view's.
Studio::Shader LitShader(const Raster<Rgb>& texture, const Light& light, Vector3 toSun, Quaternion turn) {
    return [&texture, light, sun = turn * toSun, glow = turn * light.toGlow.Normalized()](const Fragment& f) {
        const float direct = std::max(Vector3::Dot(f.normal, sun), 0.0f);
        const float fill = std::max(Vector3::Dot(f.normal, glow), 0.0f);
        const Rgb lit = light.ambient + light.sun * direct + light.glow * fill;
        return WithAlpha(Vector3::Scale(Vector3::Scale(texture.Sample(f.uv), f.color), lit), 1);
    };
}

MeshData Moved(const MeshData& mesh, Quaternion turn, Vector3 shift) {
    MeshData moved = mesh;
    for (Vector3& vertex : moved.vertices)
        vertex = turn * vertex + shift;
    for (Vector3& normal : moved.normals)
        normal = turn * normal;
    return moved;
}

/// Where a standing craft's model axes lie in the ground's.
std::pair<Quaternion, Vector3> PlaceOnGround(const CraftModel& craft, const Terrain& ground, const Standing& standing) {
    const float height = ground.HeightAt(standing.at) - craft.Ground().value_or(0);
    return {Quaternion::Euler(0, standing.turn, 0), Vector3{standing.at.x, height, standing.at.y}};
}

/// The butterscotch dust that the wind lays on a rover on Mars, as a share of each channel's light kept where it lies
/// thickest: on the faces that look up, the deck's plate and the tops of its boxes, its mast head and its power
/// source's wings, as the self-portraits show them; a film on the sides, all round the wheels, which drive through it,
/// and none underneath.
constexpr Rgb MARS_DUST{1.0f, 0.78f, 0.56f};
constexpr float MARS_DUST_SIDES = 0.15f, MARS_DUST_WHEELS = 0.45f;

/// Lays the dust on a part's vertices, by how far each looks up in the part's axes; on the turning wheels, whose faces
/// look every way in turn, evenly all round.
void LayDust(MeshData& mesh, bool wheel) {
    for (std::size_t v = 0; v < mesh.vertices.size() && v < mesh.colors.size(); ++v) {
        const float up = mesh.normals[v].Normalized().y;
        const float share = wheel        ? MARS_DUST_WHEELS
                            : up < -0.2f ? 0
                                         : MARS_DUST_SIDES + (1 - MARS_DUST_SIDES) * Ramp(0.2f, 0.8f, up);
        const Engine::Color color = mesh.colors[v].ToColor();
        const Rgb kept = Mix(Rgb::One(), MARS_DUST, share);
        mesh.colors[v] = Engine::Color32::From({color.r * kept.x, color.g * kept.y, color.b * kept.z, color.a});
    }
}

void BakeOcclusion(CraftModel& craft) {
    RayScene scene;
    const MeshData whole = craft.Whole();
    scene.Add(whole);
    scene.Build();
    // In orbit the light that fills the shade comes from the whole sunlit Earth below, round anything farther than a
    // few metres; and the station's long white barrels show the least unevenness from one ring of vertices to the
    // next, so their rays are twice as many.
    // Far from any planet's light, the craft's large white dishes face the Sun as smooth bright bowls, on which the
    // least unevenness from one vertex to the next shows, and their craft are small: their rays are four times as many.
    const bool inOrbit = craft.Where() == Place::Orbit;
    const bool farOut = craft.Where() == Place::DeepSpace || craft.Where() == Place::Saturn;
    const float reach = 0.3f * BoundsOf(whole).Radius();
    const OcclusionSettings settings{.rays = inOrbit  ? 2 * OCCLUSION_RAYS
                                             : farOut ? 4 * OCCLUSION_RAYS
                                                      : OCCLUSION_RAYS,
                                     .reach = inOrbit ? std::min(reach, ORBIT_REACH) : reach,
                                     .ground = craft.Ground(),
                                     .groundLight = 0.5f};
    for (CraftPart& part : craft.Parts()) {
        const MeshData placed = Moved(part.mesh, {}, part.pivot);
        ApplyOcclusion(part.mesh, Occlusion(scene, placed, settings));
        if (craft.Where() == Place::Mars)
            LayDust(part.mesh, part.isWheel);
    }
}

/// Gives each part of `craft` that `coarser`, the same craft built for a camera further off, draws with at least a
/// tenth fewer triangles that mesh, in its `level`, lit as the craft's own parts are.
void KeepCoarserParts(CraftModel& craft, CraftModel coarser, std::optional<MeshData> CraftPart::*level) {
    std::vector<CraftPart>& parts = craft.Parts();
    if (coarser.Parts().size() != parts.size())
        throw std::logic_error("the coarser craft has other parts than the near one");
    const auto triangles = [](const MeshData& mesh) {
        std::size_t count = 0;
        for (const auto& sub : mesh.subMeshes)
            count += sub.size() / 3;
        return count;
    };
    const auto saves = [&](std::size_t i) {
        return triangles(coarser.Parts()[i].mesh) <= triangles(parts[i].mesh) * 9 / 10;
    };
    bool any = false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        any = any || saves(i);
    if (!any)
        return;
    BakeOcclusion(coarser);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (saves(i))
            parts[i].*level = std::move(coarser.Parts()[i].mesh);
}

/// The ground's own occlusion, and the contact shadows and the shadows in the sunlight of the craft that stand on it,
/// which the engine does not cast.
/// The craft that stand on the ground and shade it, where they stand.
/// Those that cast their shadows as the scene runs are left out, or only they are put in, by `live`.
void AddStanding(RayScene& scene, const Terrain& ground, const std::vector<CraftModel>& craft,
                 std::optional<bool> live = std::nullopt) {
    for (const Standing& stand : ground.Standings()) {
        const auto found = std::ranges::find(craft, stand.craft, &CraftModel::Name);
        if (stand.shades && found != craft.end() && (!live || CastsLiveShadow(*found, stand) == *live)) {
            const auto [turn, shift] = PlaceOnGround(*found, ground, stand);
            scene.Add(Moved(found->Whole(), turn, shift));
        }
    }
}

/// The ground's own occlusion, and the contact shadows of the craft that stand on it, which the engine does not cast.
/// Rocks are left out of what hides the sky from the ground: a rock smaller than the ground's cells would darken the
/// cells around it, a dark diamond far larger than its shadow. Their shadows in the sunlight are in the ground's map.
/// On the Moon the black sky lights nothing: the ground beside a craft is sunlit or in its sharp shadow, with no
/// soft shade round it, so the craft are left out too.
void BakeOcclusion(Terrain& ground, const std::vector<CraftModel>& craft) {
    const auto gridVertices = std::uint32_t(ground.MeshLines().size() * ground.MeshLines().size());
    MeshData grid = ground.Mesh();
    std::vector<std::uint32_t>& triangles = grid.subMeshes.front();
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (triangles[i] < gridVertices && triangles[i + 1] < gridVertices && triangles[i + 2] < gridVertices)
            kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    triangles = std::move(kept);
    RayScene scene;
    scene.Add(grid);
    if (craft.front().Where() != Place::Moon)
        AddStanding(scene, ground, craft);
    scene.Build();
    const OcclusionSettings settings{.rays = OCCLUSION_RAYS / 2, .reach = 8 / ground.Unit(), .floor = 0.2f};
    ApplyOcclusion(ground.Mesh(), Occlusion(scene, ground.Mesh(), settings));
}

/// The Sun's disc in radians as the shadows on the ground show it: in vacuum the real disc's, sharp; in the dusty air
/// of Mars, wider and soft.
float ShadowSpread(Place place) {
    return place == Place::Mars ? 0.07f : 0.0093f;
}

/// The shadows in the sunlight on the ground, laid into its colour map, whose texels are far finer than its cells:
/// those of its relief, its rocks and the craft that stand on it, in the Sun's direction, as sharp as the Sun's disc
/// makes them. In a shadow only the place's even light is left of what the Sun gave, so a texel keeps that share of
/// its colour; the engine's light at the ground's vertices gives the rest. The craft whose shadows the scene casts as
/// it runs are left out, or with `live` only theirs are laid, without the ground's, on a map that has the rest.
void LaySunShadows(Raster<Rgb>& map, const Terrain& ground, const std::vector<CraftModel>& craft, bool live = false,
                   std::optional<Patch> within = std::nullopt) {
    const Patch patch = within.value_or(ground.Whole());
    RayScene scene;
    if (!live)
        scene.Add(ground.Mesh());
    AddStanding(scene, ground, craft, live);
    scene.Build();
    const Place where = craft.front().Where();
    const Light place = LightOf(where);
    const Vector3 toSun = craft.front().ToSun().Normalized();
    const auto mean = [](Rgb c) { return (c.x + c.y + c.z) / 3; };
    const float sun = mean(place.sun), even = mean(place.ambient) + mean(place.glow) / 2;
    const Vector3 side = Vector3::Cross(toSun, Vector3::Up()).Normalized(), other = Vector3::Cross(toSun, side);
    const float spread = ShadowSpread(where), texel = patch.side / float(map.width);
    const int rays = where == Place::Mars ? 8 : 4;
    // A rock's own faces wear the map where they lie: under a rock the Sun is looked for from above its top.
    std::vector<std::vector<Vector3>> rocksNear(std::size_t(map.width / 32 + 1) * std::size_t(map.height / 32 + 1));
    const auto bucket = [&](Vector2 at) {
        const auto column =
            std::size_t(std::clamp((at.x / ground.Size() + 0.5f) * float(map.width) / 32, 0.0f, float(map.width / 32)));
        const auto row = std::size_t(
            std::clamp((at.y / ground.Size() + 0.5f) * float(map.height) / 32, 0.0f, float(map.height / 32)));
        return row * std::size_t(map.width / 32 + 1) + column;
    };
    for (const Vector3& rock : ground.Rocks())
        for (const float dx : {-1.0f, 1.0f})
            for (const float dz : {-1.0f, 1.0f}) {
                const std::size_t b = bucket({rock.x + dx * 1.5f * rock.z, rock.y + dz * 1.5f * rock.z});
                if (std::ranges::find(rocksNear[b], rock) == rocksNear[b].end())
                    rocksNear[b].push_back(rock);
            }
    const auto rowsOf = [&](int first, int step) {
        for (int y = first; y < map.height; y += step)
            for (int x = 0; x < map.width; ++x) {
                const Vector2 at =
                    patch.low +
                    Vector2{(float(x) + 0.5f) / float(map.width), (float(y) + 0.5f) / float(map.height)} * patch.side;
                const float d = 0.5f;
                const Vector3 normal =
                    Vector3{ground.HeightAt(at - Vector2{d, 0}) - ground.HeightAt(at + Vector2{d, 0}), 2 * d,
                            ground.HeightAt(at - Vector2{0, d}) - ground.HeightAt(at + Vector2{0, d})}
                        .Normalized();
                const float direct = sun * std::max(Vector3::Dot(normal, toSun), 0.0f);
                // Over a rock, the Sun is looked for from the topmost face there, which wears this texel; round it,
                // from the ground, so that the rock's own shadow falls right up to its foot.
                float over = 0, lift = 0.01f;
                for (const Vector3& rock : rocksNear[bucket(at)])
                    if (Vector2::Distance(at, {rock.x, rock.y}) < 1.35f * rock.z) {
                        over = std::max(over, 2.8f * rock.z);
                        lift = std::min(lift, 0.1f * rock.z);
                    }
                int open = 0;
                for (int ray = 0; ray < rays; ++ray) {
                    // Across the texel, and over the Sun's disc on a golden-angle spiral.
                    const Vector2 within{((ray & 1) - 0.5f) * 0.5f * texel, ((ray >> 1 & 1) - 0.5f) * 0.5f * texel};
                    Vector3 origin{at.x + within.x, ground.SurfaceAt(at + within) + 0.01f, at.y + within.y};
                    if (over > 0) {
                        const Vector3 above = origin + Vector3::Up() * over;
                        const float down = scene.Meets(above, -Vector3::Up(), over + 0.02f);
                        if (down < over)
                            origin = above - Vector3::Up() * (down - lift);
                    }
                    const float out = spread / 2 * std::sqrt((float(ray) + 0.5f) / float(rays)),
                                angle = float(ray) * 2.39996323f;
                    const Vector3 direction =
                        (toSun + side * (out * std::cos(angle)) + other * (out * std::sin(angle))).Normalized();
                    open += !scene.Hits(origin, direction, 1e6f);
                }
                float lit = float(open) / float(rays), fine = direct;
                // The bedrock's plates, finer than the mesh: each lip towards the Sun lit, the broken face away from
                // it in its own shade, and the joint beyond in the plate's shadow.
                if (!live && lit > 0) {
                    const float h = ground.SlabRiseAt(at);
                    const float e = texel * 0.75f;
                    const float gx = ground.SlabRiseAt(at + Vector2{e, 0}) - ground.SlabRiseAt(at - Vector2{e, 0}),
                                gz = ground.SlabRiseAt(at + Vector2{0, e}) - ground.SlabRiseAt(at - Vector2{0, e});
                    if (h > 0 || gx != 0 || gz != 0) {
                        const Vector3 tilted = (normal + Vector3{-gx, 0, -gz} * (1 / (2 * e))).Normalized();
                        fine = sun * std::max(Vector3::Dot(tilted, toSun), 0.0f);
                    }
                    const Vector2 flat = Vector2{toSun.x, toSun.z};
                    const float across = flat.Magnitude();
                    if (across > 1e-3f)
                        for (int step = 1; step <= 8; ++step) {
                            const float run = texel * 0.8f * float(step);
                            const float rise = ground.SlabRiseAt(at + flat * (run / across)) - h;
                            if (rise > run * toSun.y / across) {
                                lit *= 0.72f;
                                break;
                            }
                        }
                }
                if ((direct > 0 || fine > 0) && (lit < 1 || fine != direct))
                    map.At(x, y) = map.At(x, y) * ((even + fine * lit) / (even + direct));
            }
    };
    constexpr int THREADS = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back(rowsOf, t, THREADS);
    for (std::thread& thread : threads)
        thread.join();
}

nlohmann::ordered_json Numbers(Vector3 v) {
    return {v.x, v.y, v.z};
}

void WriteCraft(const Output& output, const CraftModel& craft) {
    const std::string base = "resources/Models/Craft/" + craft.Name();
    nlohmann::ordered_json table = {{"unit", craft.Unit()}, {"place", PlaceName(craft.Where())}};
    if (craft.Ground())
        table["ground"] = *craft.Ground();
    for (const CraftPart& part : craft.Parts()) {
        output.Write(base + "/" + part.name + ".mesh", part.mesh.Encode());
        const char* kind = part.isWheel ? "wheel" : part.axis == Vector3{} ? "fixed" : "hinge";
        table["parts"].push_back({{"name", part.name},
                                  {"parent", part.parent},
                                  {"pivot", Numbers(part.pivot)},
                                  {"axis", Numbers(part.axis)},
                                  {"kind", kind},
                                  {"mesh", "Craft/" + craft.Name() + "/" + part.name}});
    }
    output.Write(base + ".mesh", craft.Whole().Encode());
    output.Write(base + ".json", table.dump() + "\n");
}

void WriteGround(const Output& output, const Terrain& ground, const Raster<Rgb>& map) {
    const std::string base = "resources/Models/Craft/" + ground.Name();
    output.Write(base + ".mesh", ground.Mesh().Encode());
    output.Write("resources/Textures/Craft/" + ground.Name() + ".jpg", ToImage(map).EncodeJpeg(88));
    nlohmann::ordered_json table = {{"unit", ground.Unit()}, {"size", ground.Size()}};
    if (!ground.Path().empty()) {
        table["path"] = {{"height", ground.PathHeight()}, {"width", ground.PathWidth()}};
        for (const Vector2 p : ground.Path())
            table["path"]["points"].push_back({p.x, p.y});
    }
    for (const Standing& standing : ground.Standings()) {
        table["standing"].push_back({{"craft", standing.craft},
                                     {"at", {standing.at.x, ground.HeightAt(standing.at), standing.at.y}},
                                     {"turn", standing.turn}});
    }
    output.Write(base + ".json", table.dump() + "\n");
}

/// The craft seen three-quarters on, in the light of its place, and on its ground when it stands on one.
Studio Picture(const CraftModel& craft, const Terrain* ground, const Raster<Rgb>& atlas, const Raster<Rgb>* groundMap) {
    const MeshData whole = craft.Whole();
    const Vector3 centre = craft.Frame() ? craft.Frame()->first : BoundsOf(whole).Centre();
    const Quaternion pose = Quaternion::Inverse(Quaternion::LookRotation(-craft.ViewFrom()));
    float farthest = 0;
    for (const Vector3 vertex : whole.vertices) {
        const Vector3 seen = pose * (vertex - centre);
        farthest = std::max({farthest, std::abs(seen.x), std::abs(seen.y)});
    }
    const float scale = craft.Frame() ? 1 / craft.Frame()->second : FILL / farthest;
    const Light light = LightOf(craft.Where());
    Studio studio;
    const MeshData centred = Moved(whole, {}, -centre);
    for (const std::size_t sub : {MATT, SHINY})
        studio.Draw(centred, sub, pose, scale, LitShader(atlas, light, craft.ToSun(), pose));
    if (ground) {
        const auto found = std::ranges::find(ground->Standings(), craft.Name(), &Standing::craft);
        const auto [turn, shift] = PlaceOnGround(craft, *ground, *found);
        // In the craft's axes, around the same centre.
        const Quaternion back = Quaternion::Inverse(turn);
        MeshData seen = Moved(ground->Mesh(), back, {});
        for (Vector3& vertex : seen.vertices)
            vertex = vertex - back * shift - centre;
        studio.Draw(seen, 0, pose, scale, LitShader(*groundMap, light, craft.ToSun(), pose));
    }
    return studio;
}

/// The Earth's limb across the bottom of the picture: sea and cloud, darker towards the edge, under a thin blue glow.
Rgb EarthBelow(Vector2 p) {
    constexpr Vector2 CENTRE{0.25f, -3.7f};
    constexpr float RADIUS = 3.0f;
    const float out = Vector2::Distance(p, CENTRE) - RADIUS;
    const Rgb glow = Rgb{0.35f, 0.55f, 1.0f} * (0.7f * std::exp(-std::abs(out) / 0.025f));
    if (out > 0)
        return glow;
    const Vector3 place = Vector3::From(p * 3.5f, 0.7f);
    const float cloud = Ramp(0.05f, 0.5f, Fractal(place + Vector3{Noise(place * 0.7f), 0, 0}, 5));
    const Rgb ground = Mix(Rgb{0.03f, 0.1f, 0.25f}, Grey(0.85f), cloud);
    return ground * (0.35f + 0.65f * Ramp(0, 0.35f, -out)) + glow;
}

/// Saturn in the upper left, lit from the right, its rings tilted and passing in front of the lower half.
Rgb SaturnBeyond(Vector2 p) {
    constexpr Vector2 CENTRE{-0.55f, 0.5f};
    constexpr float RADIUS = 0.3f, TILT = 0.28f, TURN = -0.35f;
    const Vector2 q = (p - CENTRE) / RADIUS;
    const Vector2 turned{q.x * std::cos(TURN) - q.y * std::sin(TURN), q.x * std::sin(TURN) + q.y * std::cos(TURN)};
    const float ringRadius = std::hypot(turned.x, turned.y / TILT);
    float ring = Ramp(1.2f, 1.3f, ringRadius) * (1 - Ramp(2.2f, 2.25f, ringRadius));
    ring *= (1 - 0.85f * Bell(ringRadius - 1.96f, 0.03f)) * (0.55f + 0.35f * Noise({ringRadius * 40, 0.5f, 0.5f}));
    const Rgb ringColor = Rgb{0.78f, 0.7f, 0.56f} * ring;
    const float disc = q.SqrMagnitude();
    if (disc >= 1)
        return ringColor * 0.8f;
    const float lit = 0.15f + 0.85f * Ramp(-0.6f, 0.5f, q.x + 0.3f * std::sqrt(1 - disc));
    const float band = 0.5f + 0.5f * std::sin(turned.y * 14 + 2 * Noise({turned.y * 6, 0.3f, 0.1f}));
    const Rgb planet = Mix(Rgb{0.82f, 0.7f, 0.48f}, Rgb{0.68f, 0.55f, 0.36f}, band) * lit;
    return turned.y < 0 && ring > 0 ? Mix(planet, ringColor, 0.85f) : planet;
}

Rgb Backdrop(Place place, Vector2 p) {
    switch (place) {
    case Place::Orbit: return EarthBelow(p);
    case Place::Saturn: return SaturnBeyond(p);
    case Place::Mars: return Mix(Rgb{0.78f, 0.6f, 0.42f}, Rgb{0.55f, 0.42f, 0.32f}, Ramp(-1, 1, p.y));
    case Place::DeepSpace:
    case Place::Moon: return Grey(0);
    }
    return Grey(0);
}

nlohmann::ordered_json Colour(Rgb c, float alpha = 1) {
    return {c.x, c.y, c.z, alpha};
}

/// The scene's own light and air, as the pictures show them: no fog in space, and on Mars a dusty butterscotch sky
/// that swallows the far ground: thin enough that the plain shows for some 80 m and the mountain far off through it.
nlohmann::ordered_json RenderSettings(Place place) {
    const Light light = LightOf(place);
    nlohmann::ordered_json render{{"fog", false}, {"ambientLight", Colour(light.ambient + light.glow * 0.5f)}};
    if (place == Place::Mars) {
        render["fog"] = true;
        render["fogMode"] = "exponentialSquared";
        render["fogColor"] = Colour(MARS_SKY);
        render["fogDensity"] = 0.013f;
    }
    return render;
}

/// A part's mesh without its empty sub-meshes, which a bundle cannot hold, and the materials of the rest.
std::pair<MeshData, nlohmann::ordered_json> Drawn(const MeshData& mesh) {
    MeshData drawn = mesh;
    drawn.subMeshes.clear();
    nlohmann::ordered_json materials = nlohmann::ordered_json::array();
    for (const std::size_t sub : {MATT, SHINY})
        if (sub < mesh.subMeshes.size() && !mesh.subMeshes[sub].empty()) {
            drawn.subMeshes.push_back(mesh.subMeshes[sub]);
            materials.push_back(sub == MATT ? "Matt" : "Shiny");
        }
    return {std::move(drawn), std::move(materials)};
}

/// A child of the craft's object at the point that the camera turns around.
nlohmann::ordered_json Focus(Vector3 at) {
    return {{"name", "Focus"}, {"position", Numbers(at)}};
}

/// The parts under their parents, each at its pivot, so that a scene turns a part about its own hinge or axle.
nlohmann::ordered_json CraftObject(const CraftModel& craft, Vector3 position, float turn, Vector3 focus) {
    std::map<std::string, nlohmann::ordered_json> objects;
    const auto pivotOf = [&](const std::string& name) {
        const auto found = std::ranges::find(craft.Parts(), name, &CraftPart::name);
        return found == craft.Parts().end() ? Vector3{} : found->pivot;
    };
    for (const CraftPart& part : craft.Parts()) {
        nlohmann::ordered_json& object = objects[part.name];
        object = {{"name", part.name}, {"position", Numbers(part.pivot - pivotOf(part.parent))}};
        auto materials = Drawn(part.mesh).second;
        if (part.thin)
            for (auto& material : materials)
                material = material.get<std::string>() + "Thin";
        if (!materials.empty()) {
            nlohmann::ordered_json renderer{
                {"type", "MeshRenderer"}, {"mesh", craft.Name() + "/" + part.name}, {"materials", materials}};
            if (part.middle)
                renderer["far"].push_back(
                    {{"beyond", MIDDLE_FROM / craft.Unit()}, {"mesh", craft.Name() + "/" + part.name + "/Middle"}});
            if (part.far)
                renderer["far"].push_back(
                    {{"beyond", FAR_FROM / craft.Unit()}, {"mesh", craft.Name() + "/" + part.name + "/Far"}});
            object["components"] = {renderer};
        }
    }
    // Children come after their parents in the list of parts; they are put in from the last.
    nlohmann::ordered_json root{{"name", craft.Name()}, {"position", Numbers(position)}, {"rotation", {0, turn, 0}}};
    root["children"].push_back(Focus(focus));
    for (auto part = craft.Parts().rbegin(); part != craft.Parts().rend(); ++part) {
        nlohmann::ordered_json& object = objects.at(part->name);
        if (part->parent.empty())
            root["children"].push_back(object);
        else
            objects.at(part->parent)["children"].push_back(object);
    }
    return root;
}

/// The radius of the body a craft stands on, in metres.
float BodyRadius(Place place) {
    return place == Place::Mars ? 3389500 : 1737400;
}

/// How far out from the square's edge, in metres, the Moon's far ground rises in taller swells, and no further.
constexpr float MOON_FAR_SWELL = 200;

/// How far out from the middle of its square the ground reaches, in units: beyond the horizon of an eye 1.6 m over
/// the body's curve, and at least well beyond the square.
float FarReach(const Terrain& ground) {
    return 2.5f * ground.Size() + 2500 / ground.Unit();
}

/// How much of the massifs' height over the horizon their aprons take at the far ground's end, where the plain rises
/// into them; and how far out, as a share of the far ground's reach, the plain starts to rise.
constexpr float MOON_APRON_SHARE = 0.32f, MOON_APRON_FOOT = 0.4f;

/// The Moon's far ground rising into the massifs' aprons: from `MOON_APRON_FOOT` of the way out to `reach` units it
/// curves up, gently at first, to stand at the far end `MOON_APRON_SHARE` of the skyline's height over the horizon,
/// as the eye at the middle sees it. The horizon's line is then the aprons' top, swelling and dipping round the
/// compass with the massifs behind them and low in the gaps between, never the one level line of a flat floor
/// against a painted backdrop. Round the compass it changes only over tens of degrees, far more than the far
/// ground's columns, so that its top is a smooth line without steps.
std::function<float(Vector2)> MoonAprons(float reach, float radius) {
    return [reach, radius](Vector2 at) {
        const float out = std::clamp((at.Magnitude() / reach - MOON_APRON_FOOT) / (1 - MOON_APRON_FOOT), 0.0f, 1.0f);
        if (out <= 0)
            return 0.0f;
        const float degrees = std::atan2(at.x, at.y) * Engine::Mathf::RAD_TO_DEG;
        // The plain's own low rises, a few tenths of a degree, some ten degrees across, lie before them.
        const float radians = degrees * Engine::Mathf::DEG_TO_RAD, per = 180 / (Engine::Mathf::PI * 10);
        const float own =
            0.2f * std::max(0.0f, 0.3f + Fractal(Vector3{std::cos(radians), std::sin(radians), 0.7f} * per, 2));
        const float rises = (MOON_APRON_SHARE * LunarSkyline(degrees) + own) * Engine::Mathf::DEG_TO_RAD;
        return (rises * reach + reach * reach / (2 * radius)) * out * out;
    };
}

/// A colour map's mean.
Rgb MeanColour(const Raster<Rgb>& map) {
    Rgb sum{};
    for (const Rgb& value : map.values)
        sum = sum + value;
    return sum * (1.0f / float(std::max<std::size_t>(map.values.size(), 1)));
}

/// How much darker the far ground's grain is, on average, than the colour it multiplies, which is drawn that much
/// lighter: a texture's texels stop at 1.
constexpr float GRAIN_MEAN = 0.8f;

/// Adds to the `side` by `side` square `value`, for each of `radii` in turn, white noise summed over boxes of
/// 2 radius + 1 texels across, wrapping round; `amount(sum, radius)` is what a box's sum adds.
void AddBoxedNoise(std::vector<float>& value, int side, Engine::Random& random, std::initializer_list<int> radii,
                   const auto& amount) {
    const auto wrap = [side](int i) { return (i % side + side) % side; };
    for (const int radius : radii) {
        std::vector<float> noise(value.size());
        for (float& n : noise)
            n = random.Value() - 0.5f;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                float sum = 0;
                for (int j = -radius; j <= radius; ++j)
                    for (int i = -radius; i <= radius; ++i)
                        sum += noise[std::size_t(wrap(y + j)) * std::size_t(side) + std::size_t(wrap(x + i))];
                value[std::size_t(y) * std::size_t(side) + std::size_t(x)] += amount(sum, radius);
            }
    }
}

/// A random stream seeded by `name` hashed from `basis` (FNV-1a), the same on every machine. The grains keep the
/// bases they were first baked with, so that their pictures stay as they are.
Engine::Random NameSeeded(const std::string& name, std::uint64_t basis) {
    for (const char c : name)
        basis = (basis ^ std::uint8_t(c)) * 1099511628211ull;
    return Engine::Random(basis);
}

/// The grain of a ground seen from afar, in one square that repeats every `FAR_GRAIN` units without a seam: speckle
/// of a few sizes and small craters, dark floors in light rims, lighter and darker by some tenths around
/// `GRAIN_MEAN`, so that the far ground carries on the near ground's texture to the horizon rather than as a band of
/// one tone.
Engine::Image GroundGrain(const std::string& name) {
    constexpr int SIDE = 256;
    Engine::Random random = NameSeeded(name, 14695981039346656037ull);
    std::vector<float> value(std::size_t(SIDE) * SIDE, 0);
    const auto wrap = [](int i) { return (i % SIDE + SIDE) % SIDE; };
    // Speckle: white noise box-blurred over 1, 3 and 7 texels, wrapping round, and summed.
    AddBoxedNoise(value, SIDE, random, {0, 1, 3},
                  [](float sum, int radius) { return sum / float(2 * radius + 1) * (0.12f + 0.03f * float(radius)); });
    // Craters from a few texels to a tenth of the square across, measured round the wrap.
    for (int crater = 0; crater < 70; ++crater) {
        const float cx = random.Value() * SIDE, cy = random.Value() * SIDE;
        const float radius = 2 + 14 * random.Value() * random.Value();
        for (int y = int(cy - 2 * radius); y <= int(cy + 2 * radius); ++y)
            for (int x = int(cx - 2 * radius); x <= int(cx + 2 * radius); ++x) {
                const float r = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius;
                const float shade = r < 1 ? -0.22f * (1 - r * r) : 0.14f * Bell(r - 1.15f, 0.2f);
                value[std::size_t(wrap(y)) * SIDE + std::size_t(wrap(x))] += shade;
            }
    }
    Engine::Image image = Engine::Image::Filled(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            image.At(x, y) = ToColor32(
                Grey(std::clamp(GRAIN_MEAN * (1 + value[std::size_t(y) * SIDE + std::size_t(x)]), 0.0f, 1.0f)), 1);
    return image;
}

/// The grain of the near ground at the camera's feet, finer than the ground's colour map can hold, in one square that
/// repeats without a seam: pebbles and granules strewn thickly, each its own shade and its own broken outline, lit on
/// its side towards `lit` (in the square's texels) and shaded on the other, over darker sand speckled texel by texel
/// between them; grey around a half, which the ground's shader takes as no change.
Engine::Image PebbleGrain(const std::string& name, Vector2 lit) {
    lit = lit.Normalized();
    constexpr int SIDE = 512;
    Engine::Random random = NameSeeded(name, 1469598103934665603ull);
    std::vector<float> value(std::size_t(SIDE) * SIDE, 0);
    const auto wrap = [](int i) { return (i % SIDE + SIDE) % SIDE; };
    const auto at = [&](int x, int y) -> float& { return value[std::size_t(wrap(y)) * SIDE + std::size_t(wrap(x))]; };
    // Sand: white noise over one and two texels.
    AddBoxedNoise(value, SIDE, random, {0, 1}, [](float sum, int radius) {
        return sum / float((2 * radius + 1) * (2 * radius + 1)) * (radius == 0 ? 0.16f : 0.3f);
    });
    // Pebbles, measured round the wrap: each a rounded patch of its own shade, its side towards `lit` lit and the
    // other shaded: a great many granules and ever fewer larger, lighter or darker than the sand, never most of them
    // lighter, which reads as even bright spots, and beyond the shaded side its small shadow on the sand.
    // Each pebble's outline is broken, not round: its reach varies round it in a few lobes of its own.
    std::vector<float> covered(value.size(), 0);
    for (int pebble = 0; pebble < 5000; ++pebble) {
        const float cx = random.Value() * SIDE, cy = random.Value() * SIDE;
        const float lobes = float(3 + int(random.Value() * 3)), turn = 6.2831853f * random.Value(),
                    broken = 0.12f + 0.14f * random.Value();
        const float radius = 0.8f + 9 * std::pow(random.Value(), 6.0f);
        const float shade = random.Value() - 0.5f;
        const float tone = 0.3f * shade;
        const float squash = 0.6f + 0.4f * random.Value(), angle = 6.2831853f * random.Value();
        const float c = std::cos(angle), s = std::sin(angle);
        for (int y = int(cy - 1.5f * radius) - 1; y <= int(cy + 1.5f * radius) + 1; ++y)
            for (int x = int(cx - 1.5f * radius) - 1; x <= int(cx + 1.5f * radius) + 1; ++x) {
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                const float u = (dx * c + dy * s) / radius, v = (dy * c - dx * s) / (radius * squash);
                const float r = std::sqrt(u * u + v * v) * (1 + broken * std::cos(lobes * std::atan2(v, u) + turn));
                if (r >= 1.25f)
                    continue;
                const float sunward = (dx * lit.x + dy * lit.y) / radius;
                if (r >= 1) {
                    at(x, y) -= 0.14f * (1.25f - r) * 4 * std::clamp(0.2f - sunward / r, 0.0f, 1.0f);
                    continue;
                }
                const float body = tone + 0.2f * sunward * std::sqrt(1 - r * r) + 0.04f * (1 - r);
                float& texel = at(x, y);
                const float cover = std::clamp((1 - r) * radius * 2, 0.0f, 1.0f);
                texel = texel * (1 - cover) + body * cover;
                covered[std::size_t(wrap(y)) * SIDE + std::size_t(wrap(x))] += cover;
            }
    }
    // The dark sand between the grains.
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] -= 0.06f * (1 - std::min(covered[i], 1.0f));
    float mean = 0;
    for (const float v : value)
        mean += v;
    mean /= float(value.size());
    Engine::Image image = Engine::Image::Filled(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            image.At(x, y) = ToColor32(Grey(std::clamp(0.5f + at(x, y) - mean, 0.0f, 1.0f)), 1);
    return image;
}

/// The Moon's soil at the camera's feet, in one square that repeats without a seam, as the shader
/// lightens and darkens the ground's map by up to `strength` of it: fine grey dust, faintly mottled, pocked with small
/// craters of every size from a centimetre to a few decimetres, the few large ones shallow and soft-rimmed, the many
/// small ones sharp; strewn with clods of the same dust and a scatter of pebbles, few large and many small. All of it a
/// relief in the square's texels, lit by the Sun from `toSun` (in the ground's axes) and shadowed where a rim or a clod
/// stands between a texel and the Sun, as low as it stands at the landings; its light as a share of a level patch's.
Engine::Image MoonSoilGrain(const std::string& name, Vector3 toSun, float strength) {
    constexpr int SIDE = 1024;
    std::uint64_t seed = 1469598103934665603ull;
    for (const char c : name)
        seed = (seed ^ std::uint8_t(c)) * 1099511628211ull;
    Engine::Random random(seed);
    const std::size_t count = std::size_t(SIDE) * SIDE;
    std::vector<float> height(count, 0), tone(count, 0);
    const auto wrap = [](int i) { return (i % SIDE + SIDE) % SIDE; };
    const auto index = [&](int x, int y) { return std::size_t(wrap(y)) * SIDE + std::size_t(wrap(x)); };
    // Heights are in texels.
    // The dust's own tone, texel by texel and in soft patches a few centimetres across; its surface a fine roughness.
    AddBoxedNoise(tone, SIDE, random, {0, 2}, [](float sum, int radius) {
        return sum / float((2 * radius + 1) * (2 * radius + 1)) * (radius == 0 ? 0.06f : 0.3f);
    });
    AddBoxedNoise(height, SIDE, random, {1, 3}, [](float sum, int radius) {
        return sum / float((2 * radius + 1) * (2 * radius + 1)) * (radius == 1 ? 0.6f : 1.6f);
    });
    // A bump or a hollow of `radius` texels round (cx, cy) whose profile over the distance in radii is `shape`.
    const auto press = [&](float cx, float cy, float radius, float reach, const auto& shape) {
        for (int y = int(cy - reach * radius) - 1; y <= int(cy + reach * radius) + 1; ++y)
            for (int x = int(cx - reach * radius) - 1; x <= int(cx + reach * radius) + 1; ++x) {
                const float r = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius;
                if (r < reach)
                    shape(height[index(x, y)], tone[index(x, y)], r);
            }
    };
    // Craters, as many again at each halving of their size: from 2 texels (a centimetre) to 70 (some 30 cm), the
    // small ones deep and sharp, the larger ones worn shallow and soft.
    constexpr float SMALLEST = 2, LARGEST = 70;
    for (int crater = 0; crater < 420; ++crater) {
        const float cx = random.Value() * SIDE, cy = random.Value() * SIDE;
        const float radius = SMALLEST / std::sqrt(1 - random.Value() * (1 - SMALLEST * SMALLEST / (LARGEST * LARGEST)));
        const float worn = Engine::Mathf::InverseLerp(SMALLEST, LARGEST * 0.6f, radius);
        const float depth = radius * Engine::Mathf::Lerp(0.35f, 0.1f, worn), rim = depth * 0.25f;
        press(cx, cy, radius, 1.8f, [&](float& h, float& t, float r) {
            if (r < 1) {
                h += -depth * (1 - r * r) + rim;
                t -= 0.03f * (1 - r);
            } else {
                h += rim * std::exp(-(r - 1) * (r - 1) / 0.08f);
                t += 0.04f * (1 - worn) * std::max(0.0f, 1.8f - r);
            }
        });
    }
    // Clods of dust stuck together, most a few millimetres, some a few centimetres, dust-grey and a little lighter
    // where they stand fresh; and pebbles of rock, fewer, darker or lighter than the dust, many small and a few larger.
    for (int clod = 0; clod < 6500; ++clod) {
        const float cx = random.Value() * SIDE, cy = random.Value() * SIDE;
        const bool pebble = random.Value() < 0.3f;
        const float radius = 0.9f + (pebble ? 9 : 7) * std::pow(random.Value(), pebble ? 4.0f : 5.0f);
        const float rise = radius * (pebble ? 0.7f : 0.45f);
        const float shade = pebble ? 0.25f * (random.Value() - 0.6f) : 0.05f + 0.05f * random.Value();
        press(cx, cy, radius, 1, [&](float& h, float& t, float r) {
            const float top = rise * std::sqrt(std::max(0.0f, 1 - r * r));
            if (top > h) {
                h = top;
                t = Engine::Mathf::Lerp(t, shade, std::clamp((1 - r) * radius, 0.0f, 1.0f));
            }
        });
    }
    // Lit by the low Sun, in the square's texels: x along the ground's X, y along its Z.
    const Vector3 sun = toSun.Normalized();
    const Vector2 flat{sun.x, sun.z};
    const float across = flat.Magnitude(), climb = sun.y / std::max(across, 1e-3f);
    const Vector2 towards = flat * (1 / std::max(across, 1e-3f));
    std::vector<float> light(count);
    float mean = 0;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const float h = height[index(x, y)];
            const float gx = (height[index(x + 1, y)] - height[index(x - 1, y)]) / 2,
                        gy = (height[index(x, y + 1)] - height[index(x, y - 1)]) / 2;
            float lit = std::max(Vector3::Dot(Vector3{-gx, 1, -gy}.Normalized(), sun), 0.0f) / sun.y;
            for (int step = 1; step <= 40; ++step) {
                const float run = 1.5f * float(step);
                const int sx = int(std::floor(float(x) + 0.5f + towards.x * run)),
                          sy = int(std::floor(float(y) + 0.5f + towards.y * run));
                if (height[index(sx, sy)] - h > run * climb) {
                    lit *= 0.2f;
                    break;
                }
            }
            light[index(x, y)] = std::min(lit, 2.5f) * (1 + tone[index(x, y)]);
            mean += light[index(x, y)];
        }
    mean /= float(count);
    Engine::Image image = Engine::Image::Filled(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            image.At(x, y) =
                ToColor32(Grey(std::clamp(0.5f + (light[index(x, y)] / mean - 1) / (2 * strength), 0.0f, 1.0f)), 1);
    return image;
}

/// Where the grain over the near ground has faded away, in metres from the camera: beyond it the colour map holds
/// detail enough, and the repeating square would show in rows.
constexpr float GRAIN_FADE_START = 6, GRAIN_FADE_END = 22;

/// The camera goes around the first craft: in space, near enough that the craft fills most of the view; on the
/// ground, walking around it at eye height.
constexpr float FIELD_OF_VIEW = 50;
/// How far outside a drive loop, in metres, the walking camera starts.
constexpr float LOOP_MARGIN = 4;
/// The walking camera's capsule, in metres.
constexpr float WALKER_RADIUS = 0.3f;

/// How far the camera must be for a craft of `radius` to fill its view.
float FitOf(float radius) {
    return radius / std::sin(FIELD_OF_VIEW / 2 * Engine::Mathf::DEG_TO_RAD);
}

/// From the first craft to the camera at the start, and the picture's up: the world's, square to the view.
std::pair<Vector3, Vector3> StartView(const CraftModel& craft, float turn) {
    const Vector3 toCamera = (Quaternion::Euler(0, turn, 0) * craft.ViewFrom()).Normalized();
    return {toCamera, (Vector3::Up() - toCamera * Vector3::Dot(Vector3::Up(), toCamera)).Normalized()};
}

/// How far a camera in space sees, for a craft of `radius`.
float SpaceFarClip(float radius) {
    return 200 * FitOf(radius);
}

/// How far from a craft that stands still the walking camera must start to see the whole of the drive loop around it
/// across the middle of its view, in front of it: beyond the loop's near side, with every point of the loop within
/// the middle 85 % of a view at least 4:3 wide, so that it keeps clear of the overlay at the sides.
float LoopInView(const Terrain& ground, Vector3 toCamera) {
    const Vector2 back = Vector2{toCamera.x, toCamera.z}.Normalized(), side{-back.y, back.x};
    const float reach = 0.85f * 4 / 3 * std::tan(FIELD_OF_VIEW / 2 * Engine::Mathf::DEG_TO_RAD);
    const auto standing = ground.Standings().empty() ? Vector2{} : ground.Standings().front().at;
    float distance = 0;
    for (const Vector2 point : ground.Path()) {
        const Vector2 from = point - standing;
        const float nearer = Vector2::Dot(from, back), across = std::abs(Vector2::Dot(from, side));
        distance = std::max({distance, nearer + across / reach, nearer + LOOP_MARGIN / ground.Unit()});
    }
    return distance;
}

/// How far from the first craft the walking camera starts.
float StartDistance(const CraftModel& craft, const Terrain& ground, float radius, Vector3 toCamera) {
    const float fit = FitOf(radius);
    // Round a craft that stands still a rover drives its loop, which the start view takes in whole.
    const bool drives = std::ranges::any_of(craft.Parts(), &CraftPart::isWheel);
    return drives ? 1.6f * fit : std::max(1.6f * fit, LoopInView(ground, toCamera));
}

/// Where on the ground (x, z in units) the walking camera stands in the start view.
Vector2 StartEye(const CraftModel& craft, const Terrain& ground, float radius, float turn) {
    const Vector3 toCamera = StartView(craft, turn).first;
    const auto found = std::ranges::find(ground.Standings(), craft.Name(), &Standing::craft);
    const Vector2 at = found != ground.Standings().end() ? found->at : Vector2{};
    return at + Vector2{toCamera.x, toCamera.z}.Normalized() * (StartDistance(craft, ground, radius, toCamera) *
                                                                std::cos(START_PITCH * Engine::Mathf::DEG_TO_RAD));
}

/// Where on the ground (x, z in units) the walking camera stands in the start view of `first`, the scene's first craft,
/// before the scene's bundle is made: the craft seen whole at the turn it stands at.
Vector2 StartEyeOf(const CraftModel& first, const Terrain& ground) {
    const auto found = std::ranges::find(ground.Standings(), first.Name(), &Standing::craft);
    const float radius = first.Frame() ? first.Frame()->second : BoundsOf(first.Whole()).Radius();
    return StartEye(first, ground, radius, found != ground.Standings().end() ? found->turn : 0);
}

/// The craft's outline for the camera that keeps it whole in its view: of its vertices, the farthest out along each of
/// many directions spread evenly round, whose hull is near enough the craft's own; from its focus, in the scene's
/// axes, x, y, z one after another. `beside` are the points of what stands beside it and is framed with it, in its
/// axes.
nlohmann::ordered_json ExtentOf(const CraftModel& craft, float turn, std::span<const Vector3> beside = {}) {
    // Wires and aerials may run out of the window: a craft framed round Voyager's ten-metre antennas would open small.
    MeshData whole;
    for (const CraftPart& part : craft.Parts())
        if (!part.thin)
            AppendMesh(whole, part.mesh, part.pivot);
    if (whole.vertices.empty())
        whole = craft.Whole();
    const Bounds bounds = BoundsOf(whole);
    const Vector3 focus = craft.Frame() ? craft.Frame()->first : bounds.Centre();
    whole.vertices.insert(whole.vertices.end(), beside.begin(), beside.end());
    constexpr int DIRECTIONS = 400;
    std::vector<std::size_t> farthest;
    for (int i = 0; i < DIRECTIONS && !whole.vertices.empty(); ++i) {
        // A Fibonacci lattice on the sphere.
        const float y = 1 - 2 * (float(i) + 0.5f) / DIRECTIONS, ring = std::sqrt(1 - y * y);
        const float around = float(i) * 2.39996323f;
        const Vector3 direction{ring * std::cos(around), y, ring * std::sin(around)};
        std::size_t best = 0;
        for (std::size_t v = 1; v < whole.vertices.size(); ++v)
            if (Vector3::Dot(whole.vertices[v], direction) > Vector3::Dot(whole.vertices[best], direction))
                best = v;
        farthest.push_back(best);
    }
    std::ranges::sort(farthest);
    farthest.erase(std::unique(farthest.begin(), farthest.end()), farthest.end());
    const Quaternion turned = Quaternion::Euler(0, turn, 0);
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const std::size_t v : farthest) {
        const Vector3 point = turned * (whole.vertices[v] - focus);
        for (const float value : {point.x, point.y, point.z})
            points.push_back(std::round(value * 1000) / 1000);
    }
    return points;
}

nlohmann::ordered_json CameraSetup(const CraftModel& craft, const Terrain* ground, float radius, float turn,
                                   std::span<const Vector3> beside = {}) {
    const float fit = FitOf(radius);
    const Vector3 toCamera = StartView(craft, turn).first;
    nlohmann::ordered_json camera{{"target", craft.Name() + "/Focus"},
                                  {"fieldOfView", FIELD_OF_VIEW},
                                  {"background", Colour(craft.Where() == Place::Mars ? MARS_SKY : Grey(0))}};
    if (ground) {
        const float eye = 1.6f / ground->Unit();
        const bool drives = std::ranges::any_of(craft.Parts(), &CraftPart::isWheel);
        const float start = StartDistance(craft, *ground, radius, toCamera);
        // Round a rover the walker meets the closed box of its hull: the nearest orbit keeps a stride outside the
        // box's farthest corner, so that at any pitch the eye stands clear of it, beside its wheels. The camera then
        // stops where the rover's outline, which it is given, fits whole in the window above the title, as in its
        // self-portraits: near in a wide window, farther in a tall one.
        float nearest = std::max(1.15f * radius, 2 * eye);
        if (drives) {
            Bounds hull = BoundsOf(craft.Whole());
            const Vector3 focus = craft.Frame() ? craft.Frame()->first : hull.Centre();
            hull.low.y = craft.Ground().value_or(hull.low.y);
            const float corner = Vector3::Max(hull.high - focus, focus - hull.low).Magnitude();
            nearest = std::max(nearest, corner + WALKER_RADIUS / ground->Unit() + 1 / ground->Unit());
        }
        // The nearest stop holds the craft whole in the window above the title, its feet and its top, so that a
        // window taller than wide stands back as far as the craft's width needs. A rover's outline is in its own
        // axes, which turn with it as it drives.
        camera["extent"] = ExtentOf(craft, 0, beside);
        camera.update({{"ground", ground->Name()},
                       {"eyeHeight", eye},
                       {"radius", WALKER_RADIUS / ground->Unit()},
                       {"startDistance", start},
                       {"minDistance", nearest},
                       {"maxDistance", std::max(2.5f * fit, 1.3f * start)},
                       {"yaw", std::atan2(-toCamera.x, -toCamera.z) * Engine::Mathf::RAD_TO_DEG},
                       {"pitch", START_PITCH},
                       {"nearClipPlane", 0.05f},
                       {"farClipPlane", std::max(4 * ground->Size(), 1.1f * FarReach(*ground))}});
        return camera;
    }
    // The camera keeps the scene's up, and so its horizon: the Earth's below, the plane of the Sun's and Saturn's
    // light elsewhere.
    camera.update({{"startDir", Numbers(toCamera)},
                   {"startUp", Numbers(Vector3::Up())},
                   {"landedObject", true},
                   {"startDistance", 0.9f * fit},
                   {"minDistance", craft.Nearest().value_or(0.6f * radius)},
                   // At Saturn the farthest stop stands back far enough to see the craft small against the planet
                   // and its rings, as Cassini's own portraits at Saturn show it.
                   {"maxDistance", (craft.Where() == Place::Saturn ? 10 : 5) * fit},
                   // A pinch of 60 pixels, or three notches of the wheel, moves the camera by the craft's radius.
                   {"zoomCoeficient", radius / 60},
                   {"nearClipPlane", 0.02f * radius},
                   {"farClipPlane", SpaceFarClip(radius)},
                   {"extent", ExtentOf(craft, turn)}});
    return camera;
}

/// The jobs whose maps the scene's backdrop wears, by the place of its first craft.
std::vector<std::string> BackdropNeeds(const Path& file) {
    for (const Recipe& recipe : ReadRecipes(file)) {
        const Step& header = recipe.steps.front();
        if (header.Verb() != "model")
            continue;
        const auto place = header.Has("place") ? PlaceNamed(header.Text("place")) : std::nullopt;
        if (place == Place::Orbit)
            return {"bodies/Earth"};
        if (place == Place::Saturn)
            return {"bodies/Saturn", "meshes/rings"};
        // The Earth in the Moon's sky.
        if (place == Place::Moon)
            return {"bodies/Earth"};
        return {};
    }
    return {};
}

/// Where the scene's first craft is.
std::optional<Place> PlaceOfScene(const Path& file) {
    for (const Recipe& recipe : ReadRecipes(file))
        if (const Step& header = recipe.steps.front(); header.Verb() == "model")
            return header.Has("place") ? PlaceNamed(header.Text("place")) : std::nullopt;
    return std::nullopt;
}

/// The ground under the scene's first craft, if it is in orbit.
GroundBelow GroundUnder(const Path& file) {
    for (const Recipe& recipe : ReadRecipes(file))
        if (recipe.steps.front().Verb() == "model")
            return GroundBelowOf(recipe.steps.front());
    return {};
}

Raster<Rgb> BodyMap(const Output& output, const std::string& body, const std::string& kind, int side) {
    return DecodeDds(ReadBytes(output.Needed("bodies/" + body) / "streaming/DDSTextures" / kind / (body + "00.dds")),
                     side);
}

/// The Earth below a craft in orbit, Saturn behind one that visits it, within the space camera's reach.
void AddBackdrop(const Output& output, BundleWriter& bundle, nlohmann::ordered_json& root, const CraftModel& first,
                 float radius, float turn, std::span<const NightCity> cities) {
    const float far = SpaceFarClip(radius);
    if (first.Where() == Place::Orbit) {
        // The tiles that the solar system streams for its close-ups of the Earth, as sharp here as there.
        const Path packs = output.Needed("bodies/Earth") / "streaming/Packs";
        const TiledMaps tiles(ReadBytes(packs / "Earth.index"), ReadBytes(packs / "Earth.data"));
        // Under the craft, where the camera sees the ground nearest, the relief from tiles twice as fine.
        const std::vector<Path> fine = FineRelief::Tiles(first.Below());
        const bool hasFine = std::ranges::all_of(fine, [](const Path& tile) { return std::filesystem::exists(tile); });
        const std::optional<FineRelief> relief = hasFine ? std::optional<FineRelief>(fine) : std::nullopt;
        AddEarthBelow(bundle, root, EarthMaps{tiles, relief ? &*relief : nullptr, cities}, first.Below(), 0.45f * far,
                      StartView(first, turn).first, first.ToSun());
    } else if (first.Where() == Place::Saturn) {
        const auto rings = ReadImage(output.Needed("meshes/rings") / "resources/RingsTextures/SaturnRings0.png");
        const auto [toCamera, up] = StartView(first, turn);
        AddSaturnBeyond(bundle, root, BodyMap(output, "Saturn", "Main", 1024), rings, toCamera, up, 0.45f * far,
                        LightOf(first.Where()).sun, first.ToSun());
    }
}

/// Far from the Sun the craft's shade has little light but a planet's: Saturn's, by the side facing it, a warm glow
/// from where it stands in the sky. Starlight and the zodiacal light are too faint to show; so that the shaded sides
/// still show their shapes, as a museum's pictures of the craft do, the camera is exposed longer, which lifts the
/// dark tones several times and leaves the sunlit ones as they are.
void AddFarLight(BundleWriter& bundle, const CraftModel& first, float turn) {
    const Place place = first.Where();
    if (place != Place::DeepSpace && place != Place::Saturn)
        return;
    for (const char* material : {"Matt", "Shiny"}) {
        bundle.SetMaterialValue(material, "_Exposure", FAR_EXPOSURE);
        if (place == Place::Saturn) {
            const auto [toCamera, up] = StartView(first, turn);
            const Vector3 toSaturn = SaturnDirection(toCamera, up);
            bundle.SetMaterialValue(material, "_GlowColor", Colour(SATURN_SHINE));
            bundle.SetMaterialValue(material, "_GlowDirection", {toSaturn.x, toSaturn.y, toSaturn.z, 0});
        }
    }
    // What the thick blankets round Cassini's tanks mirror, the bright dish and the craft's parts now lit in the
    // shade, blurs over their crinkles into soft smears.
    if (place == Place::Saturn)
        bundle.SetMaterialValue("Shiny", "_MirrorBlur", BLANKET_BLUR);
}

/// The landing site that the Moon's scene stands at, Taurus-Littrow (degrees north and east), and the Julian date of
/// the landing there, 11 December 1972, 19:54:57: the scene is set on the first morning, when the Sun has risen as
/// high as the scene's.
/// The Earth's map over the Moon, texels across: it is some 40 pixels across in the sky.
constexpr int EARTH_ABOVE_SIDE = 512;
constexpr double MOON_SITE_LATITUDE = 20.1908, MOON_SITE_LONGITUDE = 30.7717, MOON_LANDED = 2441663.3298;

/// On the Moon the Earth stands high in the black sky, and lights the lander's shaded cabin a little from above, where
/// the sunlit ground's light from below does not reach: so that from afar and up-Sun its shaded faces keep their
/// panels rather than make a dark cube.
void AddEarthLight(BundleWriter& bundle, const CraftModel& first, const EarthAbove& earth) {
    if (first.Where() != Place::Moon)
        return;
    const Vector3 toEarth = earth.direction;
    for (const char* material : {"Matt", "Shiny"}) {
        bundle.SetMaterialValue(material, "_GlowColor", Colour(EARTH_ON_MOON));
        bundle.SetMaterialValue(material, "_GlowDirection", {toEarth.x, toEarth.y, toEarth.z, 0});
    }
}

/// The finish atlas as the scenes' matt material reads it: its alpha, 0 on the station's coppery solar cells, tells
/// the material where the colour turns with the angle that the cells are seen at and the Sun glints. On Mars the
/// rover's wheels, bare machined aluminium, take a little of that glint where the metal shows through their dust:
/// a faint satin sheen along each drum, none on the dust caked over it.
Engine::Image SceneAtlas(const Raster<Rgb>& atlas, Place place) {
    Engine::Image image = ToImage(atlas);
    // Each texel of a swatch and the margin painted round it.
    const auto overSwatch = [&](std::string_view name, const auto& visit) {
        const Finish finish = *Finish::Named(name);
        const Vector2 low = finish.Uv(Vector2::One() * -0.06f), high = finish.Uv(Vector2::One() * 1.06f);
        for (int y = int(low.y * float(image.height)); y < int(std::ceil(high.y * float(image.height))); ++y)
            for (int x = int(low.x * float(image.width)); x < int(std::ceil(high.x * float(image.width))); ++x)
                visit(image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1)));
    };
    overSwatch("amber", [](Engine::Color32& texel) { texel.a = 0; });
    if (place == Place::Mars)
        overSwatch("bare", [](Engine::Color32& texel) {
            // The dust is warm and the metal grey: how much redder than blue a texel is tells how much dust covers it.
            // The thinnest film over the metal is a little warm too.
            const float dust = std::clamp((float(int(texel.r) - int(texel.b)) / 255.0f - 0.05f) / 0.1f, 0.0f, 1.0f);
            texel.a = std::uint8_t(std::lround(255 * (1 - WHEEL_SHEEN * (1 - dust))));
        });
    return image;
}

/// The finer map of the ground round the craft where people walked, and the patch that it covers.
struct NearGround {
    Patch patch;
    Raster<Rgb> map;
};

/// Whether a square of the ground lies within `patch`, by the middle of its extent; `uv` spans the ground's `size`.
bool WithinPatch(const MeshData& tile, const Patch& patch, float size) {
    Vector2 low = Vector2::One() * 2, high = Vector2::One() * -1;
    for (const Vector2 uv : tile.uv) {
        low = {std::min(low.x, uv.x), std::min(low.y, uv.y)};
        high = {std::max(high.x, uv.x), std::max(high.y, uv.y)};
    }
    const Vector2 middle = ((low + high) * 0.5f - Vector2::One() * 0.5f) * size;
    return middle.x > patch.low.x && middle.x < patch.low.x + patch.side && middle.y > patch.low.y &&
           middle.y < patch.low.y + patch.side;
}

/// The scene's bundle: every craft at its place, on its ground, under the Sun, with the scene's block.
void WriteBundle(const Output& output, const std::string& scene, const std::vector<CraftModel>& craft,
                 const Terrain* ground, const Raster<Rgb>& atlas, const Raster<Rgb>* groundMap,
                 const NearGround* nearGround, std::span<const NightCity> cities) {
    Bake::BundleWriter bundle;
    bundle.AddTexture("Finishes", SceneAtlas(atlas, craft.front().Where()));
    nlohmann::ordered_json matt{{"shader", "Lit/Craft"}, {"textures", {{"_MainTex", "Finishes"}}}};
    // In deep space, and at Saturn, nothing but the craft itself and the planet light what the Sun does not: its
    // sunlit bus and booms scatter a little of the light onto the back of its dish, enough to keep the dish's shape
    // seen from below, and its white paint a light grey rather than the planet's khaki.
    if (craft.front().Where() == Place::DeepSpace)
        matt["values"] = {{"_FillColor", Colour(DEEP_SPACE_FILL)}};
    if (craft.front().Where() == Place::Saturn)
        matt["values"] = {{"_FillColor", Colour(SATURN_FILL)}};
    // In orbit the sunlit Earth below lights the craft's underside and sides: its white modules and radiators stay
    // white in the shade.
    if (craft.front().Where() == Place::Orbit)
        matt["values"] = {{"_EarthColor", Colour(EarthShine(craft.front().ToSun()))}};
    // The station's copper-gold cells darken to a violet brown at a slant, as the photographs show its wings turned
    // from the camera, and take a little of the Earth's light that their glass mirrors there.
    if (craft.front().Foils() == Finish::Foils::Panelled)
        matt["values"]["_SlantColor"] = Colour(STATION_CELLS_SLANT);
    // On Mars the wheels' glint is balanced as the rest of the rover is, a neutral grey sheen rather than an orange
    // one, and their metal hardly darker seen at a slant.
    if (craft.front().Where() == Place::Mars)
        matt["values"] = {{"_Color", Colour(MARS_BALANCE)},
                          {"_FillColor", Colour(MARS_FILL)},
                          {"_SheenColor", Colour(MARS_WHEEL_SHEEN)},
                          {"_SlantColor", Colour(MARS_WHEEL_SLANT)},
                          {"_SkyColor", Colour(MARS_WHEEL_SKY)}};
    if (craft.front().Where() == Place::Moon)
        matt["values"] = {{"_FillColor", Colour(MOON_FILL)}};
    bundle.AddMaterial("Matt", matt);
    bundle.AddMaterial("Shiny", {{"shader", "Lit/Diffuse"}, {"textures", {{"_MainTex", "Finishes"}}}});
    const CraftModel& first = craft.front();
    const Light light = LightOf(first.Where());
    const Vector3 toSun = first.ToSun().Normalized();
    // A directional light shines along its object's +Z.
    nlohmann::ordered_json root{{"name", scene}};
    root["children"].push_back({{"name", "Sun"},
                                {"rotation", Numbers(Quaternion::LookRotation(-toSun).EulerAngles())},
                                {"components", {{{"type", "Light"}, {"color", Colour(light.sun)}, {"intensity", 1}}}}});

    float radius = 0, firstTurn = 0;
    for (const CraftModel& model : craft) {
        for (const CraftPart& part : model.Parts())
            if (auto [mesh, materials] = Drawn(part.mesh); !materials.empty()) {
                bundle.AddMesh(model.Name() + "/" + part.name, mesh);
                if (part.middle)
                    bundle.AddMesh(model.Name() + "/" + part.name + "/Middle", Drawn(*part.middle).first);
                if (part.far)
                    bundle.AddMesh(model.Name() + "/" + part.name + "/Far", Drawn(*part.far).first);
            }
        const MeshData whole = model.Whole();
        const Bounds bounds = BoundsOf(whole);
        Vector3 focus = model.Frame() ? model.Frame()->first : bounds.Centre();
        if (&model == &first)
            radius = model.Frame() ? model.Frame()->second : bounds.Radius();
        Vector3 position;
        float turn = 0;
        if (ground) {
            const auto found = std::ranges::find(ground->Standings(), model.Name(), &Standing::craft);
            if (found != ground->Standings().end()) {
                const auto [rotation, shift] = PlaceOnGround(model, *ground, *found);
                position = shift;
                turn = found->turn;
            }
        }
        if (&model == &first)
            firstTurn = turn;
        root["children"].push_back(CraftObject(model, position, turn, focus));
    }
    if (ground) {
        // The whole mesh is what the collider holds (on Mars, the squares' own triangles); the same ground is drawn
        // in squares, so that the camera leaves out those that it does not see, each with fewer triangles where they
        // draw it as well.
        if (GroundColliderMesh(*ground, first.Where()) == ground->Name())
            bundle.AddMesh(ground->Name(), ground->Mesh());
        bundle.AddPhoto(ground->Name(), ToImage(*groundMap));
        // The Moon's dust is far brighter looking away from the Sun than towards it.
        const float phase = first.Where() == Place::Moon ? MOON_PHASE : 0;
        nlohmann::ordered_json material{
            {"shader", "Lit/Ground"}, {"textures", {{"_MainTex", ground->Name()}}}, {"values", {{"_Phase", phase}}}};
        const float unit = ground->Unit();
        const bool moon = first.Where() == Place::Moon;
        if (ground->GrainRepeat() > 0) {
            // The grain's square repeats that many times across the ground's uv, which spans the square once.
            const std::string grain = ground->Name() + "/Grain";
            const float repeats = ground->Size() / ground->GrainRepeat();
            // The pebbles lit on the side that faces the Sun, along the ground's axes.
            const Vector3 sun = first.ToSun();
            bundle.AddTexture(grain,
                              moon ? MoonSoilGrain(ground->Name(), sun, ground->GrainStrength())
                                   : PebbleGrain(ground->Name(), Vector2{-1, -1}),
                              true);
            material["textures"]["_DetailTex"] = grain;
            material["values"]["_DetailTex_Tiling"] = {repeats, repeats, 0, 0};
            material["values"]["_Detail"] = {ground->GrainStrength(), GRAIN_FADE_START / unit, GRAIN_FADE_END / unit,
                                             0};
        }
        bundle.AddMaterial(ground->Name(), material);
        // Round the craft, where people walked, the squares wear a map of their own, finer than the whole ground's,
        // in which each boot print shows its shape; its uv spans that patch, and the grain repeats as often over it.
        const std::string nearName = ground->Name() + "/Near";
        if (nearGround) {
            bundle.AddPhoto(nearName, ToImage(nearGround->map));
            nlohmann::ordered_json near = material;
            near["textures"]["_MainTex"] = nearName;
            if (ground->GrainRepeat() > 0) {
                const float repeats = nearGround->patch.side / ground->GrainRepeat();
                near["values"]["_DetailTex_Tiling"] = {repeats, repeats, 0, 0};
            }
            bundle.AddMaterial(nearName, near);
        }
        nlohmann::ordered_json object{{"name", ground->Name()}};
        const Leeway leeway{.height = GROUND_STRAY / ground->Unit(), .shade = GROUND_SHADE, .turn = GROUND_TURN};
        const float groundMetres = ground->Size() * ground->Unit();
        const int across =
            float(ground->Rocks().size()) > ROCKY * groundMetres * groundMetres ? 2 * GROUND_TILES : GROUND_TILES;
        const std::vector<MeshData> tiles = ground->Tiles(across, leeway, StartEyeOf(first, *ground));
        // Each square again with its rocks in fewer faces, for a camera at least that far from it.
        std::vector<std::pair<float, std::vector<MeshData>>> farTiles;
        for (const float metres : ROCKS_SEEN_FROM) {
            farTiles.emplace_back(metres, ground->Tiles(across, leeway, StartEyeOf(first, *ground), metres));
            if (farTiles.back().second.size() != tiles.size())
                throw std::logic_error("the squares with fewer faces are not the same squares");
        }
        const auto placed = [&](MeshData tile, bool near) {
            if (near)
                for (Vector2& uv : tile.uv)
                    uv = (uv * ground->Size() - Vector2::One() * (ground->Size() / 2) - nearGround->patch.low) *
                         (1 / nearGround->patch.side);
            return tile;
        };
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const std::string tile = fmt::format("Tile{:02}", i);
            const bool near = nearGround && WithinPatch(tiles[i], nearGround->patch, ground->Size());
            bundle.AddMesh(ground->Name() + "/" + tile, placed(tiles[i], near));
            nlohmann::ordered_json renderer{{"type", "MeshRenderer"},
                                            {"mesh", ground->Name() + "/" + tile},
                                            {"materials", {near ? nearName : ground->Name()}}};
            // Only where it leaves out a good share of the triangles drawn nearer.
            std::size_t drawn = tiles[i].subMeshes.front().size();
            for (const auto& [metres, fewer] : farTiles) {
                const std::size_t left = fewer[i].subMeshes.front().size();
                if (left > drawn * 9 / 10)
                    continue;
                drawn = left;
                const std::string name = fmt::format("{}/{}/From{:g}", ground->Name(), tile, metres);
                bundle.AddMesh(name, placed(fewer[i], near));
                renderer["far"].push_back({{"beyond", metres / ground->Unit()}, {"mesh", name}});
            }
            object["children"].push_back({{"name", tile}, {"components", {renderer}}});
        }
        root["children"].push_back(std::move(object));
        // The squares' triangles in one mesh, which a rover's shadow is laid on: on the full grid it would lie a
        // little under the drawn ground wherever the squares draw it with fewer triangles, and there, seen at a
        // slant, the depth test would cut it into bands.
        MeshData drawn;
        for (const MeshData& tile : tiles)
            AppendMesh(drawn, tile);
        bundle.AddMesh(DrawnGroundMesh(*ground), drawn);
        // The ground goes on beyond the square, out past the horizon.
        const std::string far = ground->Name() + "/Far";
        // On the Moon's plains the far ground's own swells stay a metre or so, where rolling hills growing taller out
        // to the horizon broke it into steps against the massifs' feet; far out it rises smoothly into their aprons.
        const float bodyRadius = BodyRadius(first.Where()) / ground->Unit();
        bundle.AddMesh(far, FarGround(*ground, bodyRadius, FarReach(*ground), MeanColour(*groundMap) * (1 / GRAIN_MEAN),
                                      moon ? MOON_FAR_SWELL / ground->Unit() : Engine::Mathf::INFINITE,
                                      moon ? MoonAprons(FarReach(*ground), bodyRadius) : nullptr));
        bundle.AddTexture(far, GroundGrain(ground->Name()), true);
        bundle.AddMaterial(
            far, {{"shader", "Lit/Ground"}, {"textures", {{"_MainTex", far}}}, {"values", {{"_Phase", phase}}}});
        root["children"].push_back({{"name", ground->Name() + "Far"},
                                    {"components", {{{"type", "MeshRenderer"}, {"mesh", far}, {"materials", {far}}}}}});
    }
    AddBackdrop(output, bundle, root, first, radius, firstTurn, cities);
    if (first.Where() == Place::Moon) {
        // The Earth, as the crews saw it over the site, out beyond the far ground and within the camera's reach.
        const EarthAbove earth = EarthOverMoon(MOON_SITE_LATITUDE, MOON_SITE_LONGITUDE, MOON_LANDED, first.ToSun());
        AddEarthAbove(bundle, root, BodyMap(output, "Earth", "Main", EARTH_ABOVE_SIDE),
                      BodyMap(output, "Earth", "Clouds", EARTH_ABOVE_SIDE), earth,
                      ground ? FarReach(*ground) : SpaceFarClip(radius) / 2, first.ToSun());
        AddEarthLight(bundle, first, earth);
    }
    nlohmann::ordered_json render = RenderSettings(first.Where());
    AddSceneMotion(bundle, root, render, craft, ground);
    AddFarLight(bundle, first, firstTurn);
    // Wires and thin aerials keep at least a pixel's width from afar.
    const auto thin = [](const CraftModel& model) { return std::ranges::any_of(model.Parts(), &CraftPart::thin); };
    if (std::ranges::any_of(craft, thin))
        for (const char* material : {"Matt", "Shiny"}) {
            bundle.CopyMaterial(material, std::string(material) + "Thin");
            bundle.SetMaterialValue(std::string(material) + "Thin", "_MinWidth", 1);
        }
    bundle.AddObject(scene, root);
    // On the ground, what stands still beside the first craft, as the flag by the lander, is framed with it at the
    // nearest stop: a window taller than wide stands back far enough to hold it too. A vehicle that drives away is not.
    std::vector<Vector3> beside;
    if (ground) {
        const auto at = [&](const CraftModel& model) {
            const auto found = std::ranges::find(ground->Standings(), model.Name(), &Standing::craft);
            return found == ground->Standings().end()
                       ? std::nullopt
                       : std::optional(std::pair{PlaceOnGround(model, *ground, *found), found->turn});
        };
        const auto firstAt = at(first);
        for (const CraftModel& model : craft) {
            const auto placed = at(model);
            if (&model == &first || !firstAt || !placed || std::ranges::any_of(model.Parts(), &CraftPart::isWheel))
                continue;
            const Quaternion toFirst = Quaternion::Inverse(firstAt->first.first);
            for (const CraftPart& part : model.Parts())
                if (!part.thin)
                    for (const Vector3 vertex : part.mesh.vertices)
                        // Not what is driven into the ground, as the flag's staff.
                        if (vertex.y + part.pivot.y >= model.Ground().value_or(-Engine::Mathf::INFINITE))
                            beside.push_back(toFirst * (placed->first.first * (vertex + part.pivot) +
                                                        placed->first.second - firstAt->first.second));
        }
    }
    // A camera exposed for a sunlit ground or craft shows no stars: a black sky on the Moon and in orbit over the
    // sunlit Earth, as in the photographs taken there, and the dusty butterscotch one on Mars.
    const bool stars = first.Where() != Place::Mars && first.Where() != Place::Moon && first.Where() != Place::Orbit;
    bundle.SetScene({{"name", scene},
                     {"render", render},
                     {"drawStars", stars},
                     {"info", {{"sceneName", scene}, {"objectName", first.Name()}}},
                     {"camera", CameraSetup(first, ground, radius, firstTurn, beside)}});
    output.Write("streaming/Packs/" + scene + ".engine3d", bundle.Encode());
}

void BakeScene(const Output& output, const std::string& scene, const Path& file, const Path& cities) {
    std::vector<CraftModel> craft, middle, far;
    std::vector<Terrain> grounds;
    for (const Recipe& recipe : ReadRecipes(file)) {
        if (recipe.steps.front().Verb() == "terrain")
            grounds.push_back(Terrain::Read(recipe));
        else {
            craft.push_back(CraftModel::Read(recipe));
            middle.push_back(CraftModel::Read(recipe, Sight::Middle));
            far.push_back(CraftModel::Read(recipe, Sight::Far));
        }
    }
    if (craft.empty() || grounds.size() > 1)
        throw SourceError(file, 1, "a scene has at least one craft, and at most one ground");
    const Terrain* ground = grounds.empty() ? nullptr : &grounds.front();
    if (ground) {
        for (const Standing& standing : ground->Standings()) {
            const auto found = std::ranges::find(craft, standing.craft, &CraftModel::Name);
            if (found == craft.end() || !found->Ground() || std::abs(found->Unit() / ground->Unit() - 1) > 1e-4f)
                throw SourceError(
                    file, 1, standing.craft + " must be a craft of this file, with a ground and the ground's unit");
        }
    }

    for (CraftModel& model : craft)
        BakeOcclusion(model);
    for (std::size_t i = 0; i < craft.size(); ++i) {
        KeepCoarserParts(craft[i], std::move(middle[i]), &CraftPart::middle);
        KeepCoarserParts(craft[i], std::move(far[i]), &CraftPart::far);
    }
    std::optional<Raster<Rgb>> groundMap, pictureMap;
    std::optional<NearGround> nearGround;
    if (ground) {
        // The rocks' shadows are cast by the rocks as finely cut as they come, far off too: the map's texels are
        // finer than the faces that draw the rocks there.
        const Terrain casting = *ground;
        grounds.front().ThinRocks(StartEyeOf(craft.front(), *ground));
        BakeOcclusion(grounds.front(), craft);
        const Vector3 toSun = craft.front().ToSun();
        groundMap = ground->ColourMap(GROUND_MAP_SIDE, toSun);
        LaySunShadows(*groundMap, casting, craft);
        // Where people walked, or where the recipe asks for it, as round a rover's loop over broken bedrock.
        const int nearTiles = ground->HasPrints() ? std::max(NEAR_TILES, ground->NearSquares()) : ground->NearSquares();
        if (nearTiles > 0) {
            // The squares round the ground's middle, where the craft stand.
            const float side = ground->Size() * float(std::min(nearTiles, GROUND_TILES)) / float(GROUND_TILES);
            const Patch patch{Vector2::One() * (-side / 2), side};
            nearGround = NearGround{patch, ground->ColourMap(NEAR_MAP_SIDE, patch, toSun)};
            LaySunShadows(nearGround->map, casting, craft, false, patch);
        }
        WriteGround(output, *ground, *groundMap);
        // The craft's pictures show the shadows that the scene casts as it runs as well.
        pictureMap = *groundMap;
        const auto live = [&](const Standing& stand) {
            const auto found = std::ranges::find(craft, stand.craft, &CraftModel::Name);
            return found != craft.end() && CastsLiveShadow(*found, stand);
        };
        if (std::ranges::any_of(ground->Standings(), live))
            LaySunShadows(*pictureMap, casting, craft, true);
    }

    const Raster<Rgb> atlas = Finish::Atlas(craft.front().Foils(), Finish::ACROSS, craft.front().Weathered());
    for (const CraftModel& model : craft) {
        WriteCraft(output, model);
        const bool stands = ground && std::ranges::any_of(ground->Standings(), [&](const Standing& standing) {
                                return standing.craft == model.Name();
                            });
        const Studio studio = Picture(model, stands ? ground : nullptr, atlas, pictureMap ? &*pictureMap : nullptr);
        const Place place = model.Where();
        output.Write(
            "resources/Textures/Craft/" + model.Name() + ".png",
            studio.Picture(PICTURE_SIDE, [place](Vector2 p) { return WithAlpha(Backdrop(place, p), 1); }).EncodePng());
        if (&model != &craft.front())
            continue;
        // The icon shows the first craft alone, as the search list's other icons show their subjects.
        const Studio alone = Picture(model, nullptr, atlas, nullptr);
        const std::string icon = "resources/Textures/Interface/Scenes/" + scene;
        output.Write(icon + ".png", alone.Picture(ICON_SIDE).EncodePng());
        output.Write(icon + "@2x.png", alone.Picture(2 * ICON_SIDE).EncodePng());
    }
    WriteBundle(output, scene, craft, ground, atlas, groundMap ? &*groundMap : nullptr,
                nearGround ? &*nearGround : nullptr,
                craft.front().Where() == Place::Orbit ? ReadNightCities(cities) : std::vector<NightCity>{});
}

} // namespace

void AddCraftJobs(JobList& jobs) {
    const Path folder = jobs.Source("craft");
    // The cities whose lights the Earth below shows at night.
    const Path cities = jobs.Source("night_cities.txt");
    jobs.Add({.name = "craft/finishes", .run = [](const Output& output) {
                  output.Write("resources/Textures/Craft/Finishes.png", ToImage(Finish::Atlas()).EncodePng());
              }});
    for (const Path& name : FilesUnder(folder)) {
        // "scene02.txt" holds the craft of "Scene02".
        const std::string stem = name.stem().string();
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (stem.size() != 7 || !stem.starts_with("scene") || !isDigit(stem[5]) || !isDigit(stem[6]))
            throw SourceError(folder / name, 1, "a scene's file is named scene<nn>.txt");
        const std::string scene = "Scene" + stem.substr(5);
        std::vector<Path> inputs{folder / name};
        if (PlaceOfScene(folder / name) == Place::Orbit) {
            inputs.push_back(cities);
            for (const Path& tile : FineRelief::Tiles(GroundUnder(folder / name)))
                if (std::filesystem::exists(tile))
                    inputs.push_back(tile);
        }
        jobs.Add({.name = "craft/" + scene,
                  .inputs = inputs,
                  .needs = BackdropNeeds(folder / name),
                  .run = [scene, file = folder / name, cities](const Output& output) {
                      BakeScene(output, scene, file, cities);
                  }});
    }
}

} // namespace Bake
