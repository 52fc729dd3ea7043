#include "bake/craft/scene_motion.h"
#include "bake/imaging/raster.h"
#include "bake/imaging/recipe.h"
#include "bake/satellites/finishes.h"
#include "engine/effects/skid_marks.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics/mesh_collider.h"
#include "loading/bundles/asset_bundle.h"
#include "loading/scene_components/craft_shadow.h"
#include "loading/scene_components/static_wheel_tracks.h"
#include "loading/scene_components/wheel.h"
#include "support/basics/runs.h"
#include "support/basics/test_paths.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <tuple>

using namespace Engine;
using namespace Orvane;
using Json = nlohmann::ordered_json;

namespace {

/// A scene's file baked into a bundle as the scene bake lays its objects out: each craft where it stands, its parts
/// under their parents at their pivots, and the ground; then what moves in it.
class SceneBundle {
public:
    explicit SceneBundle(const std::string& file) {
        for (const Bake::Recipe& recipe : Bake::ReadRecipes(Testing::SourceDir() / "assets/source/craft" / file)) {
            if (recipe.steps.front().Verb() == "terrain")
                ground.emplace(Bake::Terrain::Read(recipe));
            else
                craft.push_back(Bake::CraftModel::Read(recipe));
        }
        writer.AddTexture("Finishes", Bake::ToImage(Bake::Finish::Atlas()));
        writer.AddMaterial("Matt", {{"shader", "Lit/Diffuse"}, {"textures", {{"_MainTex", "Finishes"}}}});
        writer.AddMaterial("Shiny", {{"shader", "Lit/Diffuse"}, {"textures", {{"_MainTex", "Finishes"}}}});
        root = {{"name", "Scene"}};
        for (const Bake::CraftModel& model : craft)
            root["children"].push_back(CraftObject(model));
        if (ground) {
            writer.AddMesh(ground->Name(), ground->Mesh());
            // Drawn whole here, not in squares: the shadows lie on the same triangles.
            writer.AddMesh(Bake::DrawnGroundMesh(*ground), ground->Mesh());
            writer.AddTexture(ground->Name(), Bake::ToImage(ground->ColourMap(256)));
            writer.AddMaterial(ground->Name(),
                               {{"shader", "Lit/Diffuse"}, {"textures", {{"_MainTex", ground->Name()}}}});
            root["children"].push_back(
                {{"name", ground->Name()},
                 {"components",
                  {{{"type", "MeshRenderer"}, {"mesh", ground->Name()}, {"materials", {ground->Name()}}}}}});
        }
        render = {{"fog", false}};
        Bake::AddSceneMotion(writer, root, render, craft, ground ? &*ground : nullptr);
        writer.AddObject("Scene", root);
    }

    Json CraftObject(const Bake::CraftModel& model) {
        std::map<std::string, Json> objects;
        const auto pivotOf = [&](const std::string& name) {
            const auto found = std::ranges::find(model.Parts(), name, &Bake::CraftPart::name);
            return found == model.Parts().end() ? Vector3{} : found->pivot;
        };
        for (const Bake::CraftPart& part : model.Parts()) {
            const Vector3 at = part.pivot - pivotOf(part.parent);
            // As the scene's bake does, without the empty sub-meshes, which a bundle cannot hold.
            Engine::MeshData mesh = part.mesh;
            mesh.subMeshes.clear();
            Json materials = Json::array();
            for (const std::size_t sub : {Bake::MATT, Bake::SHINY})
                if (sub < part.mesh.subMeshes.size() && !part.mesh.subMeshes[sub].empty()) {
                    mesh.subMeshes.push_back(part.mesh.subMeshes[sub]);
                    materials.push_back(sub == Bake::MATT ? "Matt" : "Shiny");
                }
            writer.AddMesh(model.Name() + "/" + part.name, mesh);
            objects[part.name] = {
                {"name", part.name},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "MeshRenderer"}, {"mesh", model.Name() + "/" + part.name}, {"materials", materials}}}}};
        }
        Vector3 position;
        float turn = 0;
        if (ground)
            if (const auto found = std::ranges::find(ground->Standings(), model.Name(), &Bake::Standing::craft);
                found != ground->Standings().end()) {
                position = {found->at.x, ground->HeightAt(found->at) - model.Ground().value_or(0), found->at.y};
                turn = found->turn;
            }
        Json object{
            {"name", model.Name()}, {"position", {position.x, position.y, position.z}}, {"rotation", {0, turn, 0}}};
        object["children"].push_back({{"name", "Focus"}});
        for (auto part = model.Parts().rbegin(); part != model.Parts().rend(); ++part)
            (part->parent.empty() ? object : objects.at(part->parent))["children"].push_back(objects.at(part->name));
        return object;
    }

    /// Written and read back, as the app would open it.
    SceneObject& Open(Testing::EngineDriver& driver, const std::filesystem::path& file) {
        EXPECT_FALSE(Files::WriteAtomically(file, writer.Encode()));
        AssetBundle::Open(file.string(), [&](AssetBundlePtr opened) { bundle = std::move(opened); });
        EXPECT_TRUE(driver.StepUntil([&] { return bundle != nullptr; }));
        return AssetAs<ObjectTemplate>(bundle->LoadAsset("Scene", AssetKind::GameObject))->Instantiate(nullptr);
    }

    std::vector<Bake::CraftModel> craft;
    std::optional<Bake::Terrain> ground;
    Bake::BundleWriter writer;
    Json root, render;
    AssetBundlePtr bundle;
};

SceneObject& LightTheScene(Vector3 toSun, Color ambient) {
    auto& sun = SceneObject::Create("Sun").AddComponent<Light>();
    sun.Object().SetRotation(Quaternion::LookRotation(-toSun.Normalized()));
    Light::SetAmbient(ambient);
    return sun.Object();
}

class SceneMotion : public testing::Test {
protected:
    SceneMotion() { Testing::Runs::Loading(); }
    ~SceneMotion() override { RenderSettings::Apply({}); }

    Testing::EngineDriver driver{{.width = 480, .height = 320}};
};

TEST_F(SceneMotion, TheLunarRoverDrivesItsLoopOnTurningWheelsAndLeavesTracks) {
    SceneBundle scene("scene02.txt");
    SceneObject& root = scene.Open(driver, driver.Host().home / "Scene02.engine3d");
    SceneObject& rover = *root.Find("LunarRover");
    const Vector3 start = rover.Position();
    const SceneObject* hub = rover.FindDescendant("hub_fl");
    ASSERT_TRUE(hub && hub->Find("wheel_fl"));
    ASSERT_TRUE(root.FindComponent<MeshCollider>("LunarModule/" + scene.craft.front().Parts().front().name))

        << "the lander stands in the walker's way";
    auto& wheel = *hub->FindComponent<ZKL_Wheel>("wheel_fl");
    driver.Wait(6);
    EXPECT_GT(Vector3::Distance(rover.Position(), start), 5);
    // The wheel rolls forwards: in a frame, what was its front goes down.
    const Quaternion before = wheel.Object().Rotation();
    const Vector3 ahead = rover.Right();
    driver.Step();
    const Vector3 turned = wheel.Object().Rotation() * (Quaternion::Inverse(before) * ahead);
    EXPECT_LT(Vector3::Dot(turned, rover.Up()), -0.01f);
    // Two tracks, of the rear wheels: the front ones roll in the same ruts.
    EXPECT_FALSE(root.FindComponent<ZKL_StaticWheelTracks>("Tracks_fl"));
    ASSERT_TRUE(root.FindComponent<ZKL_StaticWheelTracks>("Tracks_rr"));
    const auto* tracks = root.FindComponent<ZKL_StaticWheelTracks>("Tracks_rl")->Marks();
    ASSERT_TRUE(tracks);
    EXPECT_GT(tracks->QuadCount(), 100);
    // Each rut lies in a strip of thrown soil well over twice the tyre's 23 cm, so that from a few tens of metres the
    // two ruts read as a broad soft band, not a drawn line.
    const MeshData& strip = tracks->Strip().Data();
    std::vector<float> widths;
    for (std::size_t quad = 0; quad * 6 < strip.subMeshes.front().size(); ++quad)
        if (strip.subMeshes.front()[quad * 6] != strip.subMeshes.front()[quad * 6 + 1])
            widths.push_back(Vector3::Distance(strip.vertices[quad * 4], strip.vertices[quad * 4 + 1]));
    ASSERT_FALSE(widths.empty());
    std::ranges::sort(widths);
    EXPECT_GT(widths[widths.size() / 2] * scene.ground->Unit(), 2.2f * 0.23f);

    LightTheScene({0.5f, 0.35f, -0.6f}, {0.06f, 0.06f, 0.06f, 1});
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>(CameraSettings{.fieldOfView = 50});
    camera.Object().SetPosition(rover.Position() + Vector3{-6, 7, -8});
    camera.Object().LookAt(rover.Position() - rover.Right() * 3);
    driver.Screenshot("lunar_rover_tracks");
}

/// The two loose ends of a rear wheel's ruts, where the strip of its marks begins and where it ends; none if the
/// marks close into a ring. A quad runs from its previous mark's edge to its own; an end is an edge that only one
/// quad has.
std::vector<Vector3> LooseEnds(const SkidMarks& marks) {
    const MeshData& strip = marks.Strip().Data();
    std::map<std::tuple<long, long, long>, std::pair<int, Vector3>> edges;
    const auto key = [](Vector3 p) {
        return std::tuple{std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
    };
    const auto& triangles = strip.subMeshes.front();
    for (std::size_t quad = 0; quad * 6 < triangles.size(); ++quad) {
        if (triangles[quad * 6] == triangles[quad * 6 + 1])
            continue;
        const std::size_t first = quad * 4;
        for (const std::size_t edge : {first, first + 2}) {
            const Vector3 middle = (strip.vertices[edge] + strip.vertices[edge + 1]) / 2;
            auto& [count, at] = edges[key(middle)];
            ++count;
            at = middle;
        }
    }
    std::vector<Vector3> ends;
    for (const auto& [unused, edge] : edges)
        if (edge.first == 1)
            ends.push_back(edge.second);
    return ends;
}

// Driven for laps on end, the lunar rover's ruts never close into a loop: the way heads off across the plain and
// comes back by another, longer than the marks that a wheel leaves, so the ruts' two ends stay well apart.
TEST_F(SceneMotion, TheLunarRoversRutsNeverCloseIntoALoop) {
    SceneBundle scene("scene02.txt");
    SceneObject& root = scene.Open(driver, driver.Host().home / "Scene02.engine3d");
    driver.Step();
    const auto* tracks = root.FindComponent<ZKL_StaticWheelTracks>("Tracks_rl");
    ASSERT_TRUE(tracks && tracks->Marks());
    const float metres = 1 / scene.ground->Unit();
    float nearest = Mathf::INFINITE;
    int full = 0;
    for (int look = 0; look < 24; ++look) {
        driver.Wait(10);
        const auto ends = LooseEnds(*tracks->Marks());
        ASSERT_EQ(ends.size(), 2u) << "one strip with two ends, after " << (look + 1) * 10 << " s";
        full += tracks->Marks()->QuadCount() >= tracks->Marks()->Capacity() - 1;
        nearest = std::min(nearest, Vector3::Distance(ends[0], ends[1]));
    }
    EXPECT_GT(full, 10) << "the marks were all in use, and the oldest gave way to the newest";
    EXPECT_GT(nearest, 10 * metres) << "the ruts' two ends never met";
}

// The rover casts its shadow in the Sun's direction as it drives, as the lander's is baked into the ground: the
// ground beyond it from the Sun goes dark down to the even light, the ground on the Sun's side of it stays lit.
TEST_F(SceneMotion, ADrivingRoverCastsItsShadowAwayFromTheSun) {
    const Vector3 toSun = Vector3{0.7f, 0.45f, 0.55f}.Normalized();
    LightTheScene(toSun, {0.05f, 0.05f, 0.05f, 1});
    SceneBundle scene("scene02.txt");
    SceneObject& root = scene.Open(driver, driver.Host().home / "Scene02.engine3d");
    SceneObject& rover = *root.Find("LunarRover");
    const auto* shadow = root.FindComponent<CraftShadow>("LunarRoverSunShadow");
    ASSERT_TRUE(shadow);
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>(CameraSettings{.fieldOfView = 40});
    const auto ground = [&](Vector3 at) {
        const auto hit =
            root.FindComponent<MeshCollider>("MoonGround")->RayCast(at + Vector3{0, 5, 0}, -Vector3::Up(), 20);
        return hit ? hit->point : at;
    };
    for (int leg = 0; leg < 2; ++leg) {
        driver.Wait(4);
        const Vector3 at = rover.Position();
        camera.Object().SetPosition(at + Vector3{0, 14, 0.01f});
        camera.Object().LookAt(at);
        driver.StepRendered(1);
        const Image image = driver.Screenshot(leg == 0 ? "lunar_rover_shadow" : "lunar_rover_shadow_later");
        // Away from the Sun the rover's shadow reaches out beyond the rover seen from above (the farthest shaded
        // ground along that way); towards the Sun there is none.
        const Vector3 away = Vector3{-toSun.x, 0, -toSun.z}.Normalized();
        std::optional<Vector3> shaded;
        for (float out = 0.9f; out < 4; out += 0.05f)
            if (const Vector3 p = ground(at + away * out); shadow->Cover(p) > 0.95f)
                shaded = ground(at + away * (out - 0.1f));
        ASSERT_TRUE(shaded) << "leg " << leg;
        const Vector3 dark = *shaded, lit = ground(at - away * 2);
        EXPECT_EQ(shadow->Cover(lit), 0);
        const auto brightness = [&](Vector3 world) {
            const Vector3 pixel = camera.WorldToScreenPoint(world);
            const Color32 c = image.At(int(pixel.x), int(pixel.y));
            return (int(c.r) + int(c.g) + int(c.b)) / 3;
        };
        EXPECT_LT(brightness(dark) * 3, brightness(lit)) << "leg " << leg;
    }
}

/// How far the cover of a rover's shadow takes to fall from 0.9 to 0.1 across the edge that the top of the rover
/// casts, walking out along the ground from the rover's middle, away from the Sun: from the last point that is black to
/// the first beyond it that is lit, so that the lacy shadow of the lunar rover's mesh dish, out beyond the edge, is not
/// taken for a blur.
float FarEdge(const CraftShadow& shadow, const SceneObject& rover, Vector3 toSun) {
    const Vector3 away = Vector3{-toSun.x, 0, -toSun.z}.Normalized();
    float inside = 0;
    for (float out = 0; out < 12; out += 0.004f)
        inside = shadow.Cover(rover.Position() + away * out) > 0.9f ? out : inside;
    float outside = inside;
    while (outside < 12 && shadow.Cover(rover.Position() + away * outside) >= 0.1f)
        outside += 0.004f;
    return outside - inside;
}

// Under the Moon's black sky a rover's shadow is sharp even at the end that its top casts; under the dusty sky of
// Mars the edge shades off the more, the higher what casts it, as the photographs' shadows of the mast do.
TEST_F(SceneMotion, ARoversShadowIsSharpOnTheMoonAndSoftensWithHeightOnMars) {
    SceneObject& sun = LightTheScene(Vector3::Up(), {0.05f, 0.05f, 0.05f, 1});
    std::map<std::string, float> edges;
    for (const auto& [file, rover] : {std::pair{"scene02.txt", "LunarRover"}, std::pair{"scene03.txt", "MarsRover"}}) {
        SceneBundle scene(file);
        SceneObject& root = scene.Open(driver, driver.Host().home / (std::string(rover) + ".engine3d"));
        // The Sun low ahead of the rover and a little to its right, wherever on its loop it starts, so that its top
        // casts the shadow's far end.
        const SceneObject& body = *root.Find(rover);
        const Vector3 toSun = (body.Right() * 0.9f + Vector3::Up() * 0.42f - body.Forward() * 0.14f).Normalized();
        sun.SetRotation(Quaternion::LookRotation(-toSun));
        driver.Wait(1);
        const auto* shadow = root.FindComponent<CraftShadow>(std::string(rover) + "SunShadow");
        ASSERT_TRUE(shadow) << rover;
        edges[rover] = FarEdge(*shadow, *root.Find(rover), toSun);
        root.DestroyImmediate();
    }
    // In units, along the ground under the low Sun: the Moon's within a few texels of the mask; Mars's some 0.38,
    // the mask's texels stretched over the ground and the mast's top's height times the Sun's width and the dust's
    // glow round it, where an even blur of a few texels gave about 0.2 and the dust spread four times as wide, 0.49.
    EXPECT_LT(edges["LunarRover"], 0.08f) << "the lunar rover's shadow blurs at its far end";
    EXPECT_GT(edges["MarsRover"], 0.3f) << "the Mars rover's shadow is as sharp at the mast's end as at its wheels";
    EXPECT_LT(edges["MarsRover"], 0.44f) << "the Mars rover's mast and arm cast blurred balloons";
    EXPECT_GT(edges["MarsRover"], 5 * edges["LunarRover"]);
}

// On the Moon the lander's shadow is cast as the scene runs, finer than the ground's map could hold it: knife-edged
// but for the real penumbra of the half-degree Sun, so that the shadows of its legs are drawn black lines, not grey
// blurred bands as the map's texels, some 7 cm, would make them. Walking across the shadow of its aft leg's strut,
// the ground goes from lit to black and back within a texel of the map on each side.
TEST_F(SceneMotion, TheLandersShadowOnTheMoonIsKnifeEdged) {
    SceneBundle scene("scene02.txt");
    const Bake::CraftModel& lander = scene.craft.front();
    const Vector3 toSun = lander.ToSun().Normalized();
    LightTheScene(toSun, {0.05f, 0.05f, 0.05f, 1});
    SceneObject& root = scene.Open(driver, driver.Host().home / "Scene02.engine3d");
    driver.Wait(1);
    const auto* shadow = root.FindComponent<CraftShadow>("LunarModuleSunShadow");
    ASSERT_TRUE(shadow);
    const auto* ground = root.FindComponent<MeshCollider>("MoonGround");
    const auto on = [&](Vector3 at) {
        const auto hit = ground->RayCast(at + Vector3{0, 5, 0}, -Vector3::Up(), 20);
        return hit ? hit->point : at;
    };
    // The strut 0.9 m over the ground, and where its shadow falls, in units; across the shadow, square to it.
    const SceneObject& craft = *root.Find("LunarModule");
    const auto cast = [&](Vector3 metres) {
        const Vector3 p = craft.TransformPoint(metres / lander.Unit());
        return p - toSun * (p.y / toSun.y);
    };
    const Vector3 low = cast({0, 0.9f, -3.85f}), high = cast({0, 2.5f, -2.05f});
    const Vector3 along = Vector3{high.x - low.x, 0, high.z - low.z}.Normalized();
    const Vector3 across{along.z, 0, -along.x};
    // Where the ground first goes darker than a tenth of the way to black, and black, coming from either side.
    const auto edge = [&](float from, float to) {
        std::optional<float> entered, black;
        for (float step = from; (to - step) * (to - from) > 0 && !black; step += (to - from) / 600) {
            const float cover = shadow->Cover(on(low + across * step));
            if (!entered && cover > 0.1f)
                entered = step;
            if (entered && cover > 0.9f)
                black = step;
        }
        return std::pair{entered, black};
    };
    const auto [in, black] = edge(-0.45f, 0.45f);
    const auto [out, blackOut] = edge(0.45f, -0.45f);
    ASSERT_TRUE(black && blackOut) << "the strut's shadow, black in its middle";
    EXPECT_LT(std::abs(*in + *out) / 2, 0.25f) << "where the strut casts it";
    EXPECT_LT(*out - *in, 0.4f / lander.Unit()) << "a band not much wider than the strut, seen slanting";
    // The ground's map is 2048 texels across.
    const float mapTexel = scene.ground->Size() / 2048;
    EXPECT_LT(*black - *in, mapTexel) << "from lit to black";
    EXPECT_LT(*out - *blackOut, mapTexel) << "from black to lit";
}

TEST_F(SceneMotion, TheMarsRoverStandsInDustUnderAButterscotchSky) {
    SceneBundle scene("scene03.txt");
    ASSERT_EQ(scene.render["skybox"], "Sky");
    SceneObject& root = scene.Open(driver, driver.Host().home / "Scene03.engine3d");
    const MaterialPtr sky = AssetAs<Material>(scene.bundle->LoadAsset("Sky", AssetKind::Material));
    ASSERT_TRUE(sky);
    RenderSettings settings;
    settings.fog = true;
    settings.fogColor = {0.78f, 0.6f, 0.42f, 1};
    settings.fogDensity = 0.018f;
    settings.skybox = sky;
    settings.ambientLight = {0.45f, 0.33f, 0.22f, 1};
    RenderSettings::Apply(settings);
    LightTheScene({0.55f, 0.6f, 0.6f}, settings.ambientLight);
    driver.Wait(5);

    SceneObject& rover = *root.Find("MarsRover");
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>(
        CameraSettings{.clearMode = ClearMode::Skybox, .fieldOfView = 50, .nearClipPlane = 0.05f, .farClipPlane = 400});
    camera.Object().SetPosition(rover.Position() + rover.Right() * 4 + Vector3{2.5f, 1.6f, 3});
    camera.Object().LookAt(rover.Position() + Vector3{0, 0.8f, 0});
    driver.StepRendered(4);
    const Image image = driver.Screenshot("mars_rover_dust");
    // Above the horizon the sky is butterscotch: red over green over blue.
    const Color32 sky_ = image.At(image.width / 2, image.height - 4);
    EXPECT_TRUE(sky_.r > sky_.g && sky_.g > sky_.b && sky_.b > 40)
        << int(sky_.r) << " " << int(sky_.g) << " " << int(sky_.b);

    // From behind and above: its two tracks in the sand.
    camera.Object().SetPosition(rover.Position() - rover.Right() * 5 + Vector3{0, 4, 0});
    camera.Object().LookAt(rover.Position() - rover.Right() * 2);
    driver.StepRendered(2);
    driver.Screenshot("mars_rover_tracks");
}

} // namespace
