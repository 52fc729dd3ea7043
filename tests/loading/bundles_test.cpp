/*
 * Checks bundle loading end to end: a writer packs meshes, pictures, materials, objects and a
 * scene into one file, and the tests read it back through the loader or directly. The fixture
 * writes a sound bundle before the test body runs; a test that needs another one changes the
 * writer or its files and writes to the same path again. Some tests step the engine and look at
 * the objects that come out, others spoil one part at a time. Through the loader a refusal is a
 * logged error and an empty asset, while BundleContents::Read and GltfMesh::Decode throw.
 */
#include "engine/effects/collider.h"
#include "engine/effects/skid_marks.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/texture.h"
#include "engine/physics/mesh_collider.h"
#include "loading/asset_fixture.h"
#include "loading/bundles/asset_bundle.h"
#include "loading/bundles/asset_bundle_loader.h"
#include "loading/bundles/gltf_mesh.h"
#include "loading/scene_components/cam_control.h"
#include "loading/scene_components/drive_path.h"
#include "loading/scene_components/earth_shadow.h"
#include "loading/scene_components/generate_cubemap.h"
#include "loading/scene_components/i_touch.h"
#include "loading/scene_components/rotate_object.h"
#include "loading/scene_components/shader_bug_fix.h"
#include "loading/scene_components/static_wheel_tracks.h"
#include "loading/scene_components/wheel.h"
#include "loading/textures/texture_loader.h"
#include "loading/tiles/obj6.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"

#include <cstring>
#include <fmt/core.h>

using namespace Engine;
using namespace Orvane;
using Json = nlohmann::json;

namespace {

// Keeps the writer beside the file it wrote, so a test can compare against the source data or
// alter it. The base class builds the engine first, which the path in file depends on.
class Bundles : public Testing::AssetTest {
protected:
    // The members below are already initialised when this body runs, so hull starts as a bare
    // triangle and file has its path. Names may be used before they are added: Probe refers to the
    // mesh Ground, which follows it.
    Bundles() {
        hull.normals.assign(3, {0.6f, 0, -0.8f});
        hull.tangents.assign(3, {1, 0, 0, -1});
        hull.uv = hull.uv2 = {{0, 0}, {0, 1}, {1, 0.25f}};
        hull.colors.assign(3, {1, 2, 3, 4});
        // A second submesh with the winding reversed. The mesh then has two parts to draw, and
        // Body lists two materials for it.
        hull.subMeshes.push_back({2, 1, 0});
        probe.AddMesh("Hull", hull);
        probe.AddTexture("Hull", Image::Filled(4, 2, {255, 0, 0, 255}));
        probe.AddMaterial("Foil", Json::parse(R"({"shader": "Lit/Diffuse", "textures": {"_MainTex": "Hull"},
                                                  "values": {"_Color": [1, 0.5, 0, 1]}})"));
        probe.AddObject("Probe", Json::parse(R"({"components": [{"type": "SphereCollider", "radius": 3}], "children": [
            {"name": "Body", "position": [1, 2, 3], "components": [
                {"type": "MeshRenderer", "mesh": "Hull", "materials": ["Foil", "Foil"],
                 "far": [{"beyond": 50, "mesh": "Ground"}]}, {"type": "BoxCollider"}]},
            {"name": "Lamp", "active": false, "components": [{"type": "Light", "point": true}]}]})"));
        probe.AddMesh("Ground", ground);
        probe.AddMaterial("Tracks", Json::parse(R"({"shader": "Lit/Decal"})"));
        probe.SetLightmaps({"Hull"});
        // Paths in here, such as "Body/Hub", start at Rover itself even when a deeper child holds
        // the component. The points of the drive path form a square with sides of 4, driven at
        // speed 2.
        probe.AddObject("Rover",
                        Json::parse(R"({"components": [{"type": "ZKL_ShaderBugFix"}, {"type": "iTouch"}], "children": [
            {"name": "Ground", "components": [
                {"type": "MeshRenderer", "mesh": "Ground", "materials": ["Foil"], "lightmap": 0,
                 "lightmapScaleOffset": [0.5, 0.5, 0, 0.5]},
                {"type": "MeshCollider", "mesh": "Ground"}]},
            {"name": "Body", "position": [0, 0.5, 0], "components": [
                {"type": "DrivePath", "points": [[0, 0.5, 0], [4, 0.5, 0], [4, 0.5, 4], [0, 0.5, 4]], "speed": 2},
                {"type": "ZKL_GenerateCubemap", "cubemapSize": 64, "transformMirrorPoint": "Body/Hub",
                 "cullingMask": 5}], "children": [
                {"name": "Hub", "position": [0, 0, 0.5], "children": [
                    {"name": "Wheel", "components": [{"type": "ZKL_Wheel", "body": "Body", "rotateAround": [0, 0, 1]}]}]},
                {"name": "Array", "components": [{"type": "ZKL_RotateObject", "speed": 30, "axis": [1, 0, 0]}]}]},
            {"name": "Tracks", "components": [{"type": "ZKL_StaticWheelTracks", "targetCollider": "Ground",
                "wheelTransform": "Body/Hub", "maxMarks": 64, "width": 0.25, "material": "Tracks"}]}]})"));
        // Leaves out "verticalSpeed" and "Play", so these come back with their defaults, and gives
        // Venus no component of its own.
        probe.AddObject("Eye", Json::parse(R"({"components": [{"type": "CamControl", "hdsurf": "Venus",
            "horizontalSpeed": 5, "PlayReverse": true, "interior": "Cabin"}], "children": [
            {"name": "Venus"}, {"name": "Cabin"}]})"));
        probe.AddObject("Sun", Json::parse(R"({"components": [{"type": "Light", "color": [1, 0.9, 0.8, 1]},
            {"type": "EarthShadow", "height": 420, "earthLit": ["Tracks"], "air": "Foil", "ground": "Tracks", "nightGlow": 0.2}]})"));
        // Later changes to probe reach the loader through another Encode and Write; the file does
        // not follow them by itself.
        Write(file, probe.Encode());
    }

    // Loads through the engine's frames and returns the asset, or an empty one if the loader gave
    // nothing. The callback must not run inside LoadAsset: result has to be empty right after the
    // call, and stepping the engine brings the answer. A refused load calls back too, with an
    // empty Asset, so has_value tells that an answer came and not that it is good.
    Asset Load(const std::string& name, AssetKind kind) {
        std::optional<Asset> result;
        AssetBundleLoader::LoadAsset(file, name, kind, [&](const Asset& asset) { result = asset; });
        EXPECT_FALSE(result);
        EXPECT_TRUE(app.StepUntil([&] { return result.has_value(); }));
        return result.value_or(Asset());
    }

    MeshData hull = Triangle(2);
    /// Twenty units square, level at y = 0.
    MeshData ground{.vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}, {10, 0, 10}},
                    .subMeshes = {{0, 1, 2, 2, 1, 3}}};
    Bake::BundleWriter probe;
    const Path file = Data() / "Probe.engine3d";
};

TEST_F(Bundles, WhatTheBakeWritesComesBackAsObjects) {
    // Encoding a second time gives the same bytes, so a test may compare or rewrite the file
    // without finding chance differences.
    EXPECT_EQ(probe.Encode(), Files::ReadBytes(file));
    const SceneObject& object = AssetAs<ObjectTemplate>(Load("Probe", AssetKind::GameObject))->Instantiate(nullptr);
    EXPECT_EQ(object.Name(), "Probe");
    EXPECT_EQ(object.GetComponent<SphereCollider>()->radius, 3);
    EXPECT_FALSE(object.Find("Lamp")->ActiveSelf());
    EXPECT_EQ(object.FindComponent<Light>("Lamp")->type, Light::Type::Point);

    const MeshRenderer& body = *object.FindComponent<MeshRenderer>("Body");
    EXPECT_EQ(body.Object().LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(body.SharedMesh()->Data(), hull);
    EXPECT_EQ(body.SharedMaterial(1)->GetColor().g, 0.5f);
    // Compares pointers: the texture that the material uses and the one loaded by name are the
    // same object, not two decoded copies.
    EXPECT_EQ(body.SharedMaterial()->MainTexture(), AssetAs<Texture>(Load("Hull", AssetKind::Texture)));
    // Farther than 50 from its bounds, the camera sees the coarser mesh in its place.
    ASSERT_EQ(body.FarMeshes().size(), 1u);
    EXPECT_EQ(body.FarMeshes().front().beyond, 50);
    // Body stands at z = 3 and its triangle is flat in z, so the camera at z = 40 is 37 from the
    // bounds and sees the near mesh; at z = 60 it is 57 away, beyond 50.
    EXPECT_EQ(body.MeshSeenFrom({1, 2, 40})->Data(), hull);
    EXPECT_EQ(body.MeshSeenFrom({1, 2, 60})->Data(), ground);

    TexturePtr picture;
    TextureLoader::LoadTextureFromBundle(file, "Hull",
                                         [&](const TexturePtr& texture, const AssetBundlePtr&) { picture = texture; });
    ASSERT_TRUE(app.StepUntil([&] { return picture != nullptr; }));
    EXPECT_EQ(picture->Width(), 4);
}

TEST_F(Bundles, ASceneBuildsItsMovingPartsLinkedToEachOther) {
    // ASSERT macros return without a value and so cannot be used in a lambda that returns one.
    // EXPECT is used here, and the null check after the call ends the test instead.
    const AssetBundlePtr bundle = [&] {
        AssetBundlePtr opened;
        AssetBundle::Open(file.string(), [&](AssetBundlePtr result) { opened = std::move(result); });
        EXPECT_TRUE(app.StepUntil([&] { return opened != nullptr; }));
        return opened;
    }();
    ASSERT_TRUE(bundle);
    const auto lightmaps = bundle->Lightmaps();
    ASSERT_EQ(lightmaps.size(), 1u);
    EXPECT_EQ(lightmaps[0]->Width(), 4);
    const SceneObject& rover =
        AssetAs<ObjectTemplate>(bundle->LoadAsset("Rover", AssetKind::GameObject))->Instantiate(nullptr);
    EXPECT_TRUE(rover.GetComponent<ZKL_ShaderBugFix>());
    EXPECT_TRUE(rover.GetComponent<iTouch>());

    const MeshRenderer& ground = *rover.FindComponent<MeshRenderer>("Ground");
    EXPECT_EQ(ground.LightmapIndex(), 0);
    EXPECT_EQ(ground.LightmapScaleOffset(), (Vector4{0.5f, 0.5f, 0, 0.5f}));
    const SceneObject& body = *rover.Find("Body");
    // The manifest gives links as paths; after Instantiate they must point at objects inside this
    // very copy, hence the comparison of addresses.
    EXPECT_EQ(rover.FindComponent<ZKL_Wheel>("Body/Hub/Wheel")->body.Get(), &body);
    EXPECT_EQ(rover.FindComponent<ZKL_Wheel>("Body/Hub/Wheel")->rotateAround, (Vector3{0, 0, 1}));
    const auto& cube = *body.GetComponent<ZKL_GenerateCubemap>();
    EXPECT_EQ(cube.cubemapSize, 64);
    EXPECT_EQ(cube.cullingMask, 5u);
    EXPECT_EQ(cube.transformMirrorPoint.Get(), rover.Find("Body/Hub"));
    EXPECT_EQ(rover.FindComponent<ZKL_RotateObject>("Body/Array")->speed, 30);
    const auto& tracks = *rover.FindComponent<ZKL_StaticWheelTracks>("Tracks");
    // The path names an object, but the link is to the collider component on it.
    EXPECT_EQ(tracks.targetCollider.Get(), rover.FindComponent<MeshCollider>("Ground"));
    EXPECT_EQ(tracks.wheelTransform.Get(), rover.Find("Body/Hub"));
    EXPECT_EQ(tracks.maxMarks, 64);
    EXPECT_EQ(tracks.material->GetShader()->Name(), "Lit/Decal");

    // It drives, its wheel turns, and its hub leaves tracks on the ground below.
    const Quaternion still = rover.Find("Body/Hub/Wheel")->LocalRotation();
    app.Wait(1);
    // At speed 2 along the first side, from (0, 0.5, 0) to (4, 0.5, 0), one second brings it to x
    // = 2.
    EXPECT_NEAR(body.LocalPosition().x, 2, 0.1f);
    EXPECT_GT(Quaternion::Angle(still, rover.Find("Body/Hub/Wheel")->LocalRotation()), 10);
    ASSERT_TRUE(tracks.Marks());
    EXPECT_GT(tracks.Marks()->QuadCount(), 10);
    // The hub rides at y = 0.5, so a centre near 0 shows that the marks lie on the ground and not
    // at the height of the hub.
    EXPECT_NEAR(tracks.Marks()->LocalBounds()->center.y, 0, 0.05f);
}

TEST_F(Bundles, TheSurfaceCameraMakesItsSurfaceOnTheObjectItNames) {
    const SceneObject& eye = AssetAs<ObjectTemplate>(Load("Eye", AssetKind::GameObject))->Instantiate(nullptr);
    const auto& control = *eye.GetComponent<CamControl>();
    EXPECT_EQ(control.horizontalSpeed, 5);
    // Neither this speed nor Play is in the JSON, so both are the component's defaults.
    EXPECT_EQ(control.verticalSpeed, -10);
    EXPECT_FALSE(control.Play);
    EXPECT_TRUE(control.PlayReverse);
    ASSERT_TRUE(control.hdsurf);
    // Venus has no components in the JSON. The Obj6 found on it was made while the camera's
    // control was set up, and the link points to that one.
    EXPECT_EQ(control.hdsurf.Get(), eye.FindComponent<Obj6>("Venus"));
    EXPECT_EQ(control.interior.Get(), eye.Find("Cabin"));
}

// The Sun of a craft in orbit dims as it sinks behind the Earth below, and with it the air over the limb; the
// materials it dims are put back as they were when it goes, for the next time they are shown.
TEST_F(Bundles, TheEarthsShadowTakesTheSunlightAndTheAirsGlowAtNightAndGivesThemBack) {
    SceneObject& sun = AssetAs<ObjectTemplate>(Load("Sun", AssetKind::GameObject))->Instantiate(nullptr);
    const auto& shadow = *sun.GetComponent<EarthShadow>();
    EXPECT_EQ(shadow.height, 420);
    EXPECT_EQ(shadow.nightGlow, 0.2f);
    ASSERT_EQ(shadow.earthLit.size(), 1u);
    // Copies of the pointers, not references into shadow: they keep both materials alive for the
    // checks made after the Sun, and shadow with it, is destroyed.
    const MaterialPtr foil = shadow.air, earth = shadow.ground;
    ASSERT_TRUE(foil && earth);
    const auto ambient = [&] { return earth->GetFloat("_AmbientShare"); };
    EXPECT_EQ(foil->GetShader()->Name(), "Lit/Diffuse");
    const Light& light = *sun.GetComponent<Light>();
    // A directional light shines along its object's +Z.
    const auto shine = [&](Vector3 toSun) { sun.SetRotation(Quaternion::LookRotation(-toSun.Normalized())); };
    shine({0.3f, 0.8f, 0.2f});
    // The dimming is done as the engine steps, so a new direction shows in the light and the
    // materials after the next Step.
    app.Step();
    EXPECT_EQ(light.color.g, 0.9f) << "the day's sunlight";
    EXPECT_EQ(foil->GetColor().g, 0.5f);
    // The Earth's limb lies 20.3 degrees under the horizontal from 420 km: a degree and more over it the Sun is whole,
    // a little under it, gone.
    EXPECT_EQ(shadow.Sunlight({1, std::tan(-18 * Mathf::DEG_TO_RAD), 0}), 1);
    // The vector (1, tan a, 0) points a degrees above the horizontal and need not have unit
    // length. -18 is 2.3 degrees over the limb, -21 is 0.7 under it, and -19.6 is 0.7 over it,
    // where part of the Sun is hidden.
    EXPECT_EQ(shadow.Sunlight({1, std::tan(-21 * Mathf::DEG_TO_RAD), 0}), 0);
    const float setting = shadow.Sunlight({1, std::tan(-19.6f * Mathf::DEG_TO_RAD), 0});
    EXPECT_GT(setting, 0.05f);
    EXPECT_LT(setting, 0.95f);
    EXPECT_EQ(shadow.EarthLight({0, 1, 0}), 1) << "the Earth below is as lit under a high Sun as at the start";
    EXPECT_EQ(shadow.EarthLight({1, -0.5f, 0}), 0) << "and dark once the Sun is behind it";

    shine({1, -2, 0.2f});
    app.Step();
    EXPECT_EQ(light.color.r + light.color.g + light.color.b, 0) << "night";
    // nightGlow 0.2 times the material's own green of 0.5 gives 0.1.
    EXPECT_NEAR(foil->GetColor().g, 0.2f * 0.5f, 1e-6f) << "the air's night glow";
    EXPECT_NEAR(ambient(), EarthShadow::NIGHT_GROUND, 1e-6f) << "the night side of the Earth is not lit by the fill";
    shine({1, std::tan(-19.6f * Mathf::DEG_TO_RAD), 0});
    app.Step();
    // The light was black a step ago, so the component must work from the colour it started with;
    // scaling the current one would leave it black.
    EXPECT_GT(light.color.r, light.color.b) << "the setting Sun reddens";
    // From here on shadow and light refer to destroyed components; the copied pointers foil and
    // earth are what may still be used.
    sun.DestroyImmediate();
    EXPECT_EQ(foil->GetColor().g, 0.5f) << "put back";
    EXPECT_EQ(ambient(), 1);
}

TEST_F(Bundles, AFileIsOpenedOnceAndClosedWithItsLastAsset) {
    Testing::ExpectError("Exception: careless");
    // The callback runs when Load below steps the engine. The loader logs its exception and
    // carries on, and this load still counts as a use of the mesh.
    AssetBundleLoader::LoadAsset(file, "Hull", AssetKind::Mesh,
                                 [](const Asset&) { throw std::runtime_error("careless"); });
    // Weak pointers, so that the test itself does not keep the assets alive and expired shows when
    // the bundle lets go of them.
    const std::weak_ptr mesh = AssetAs<Mesh>(Load("Hull", AssetKind::Mesh));
    // With the file gone, the loads that follow can be answered only from the bundle already open.
    std::filesystem::remove(file);
    const std::weak_ptr texture = AssetAs<Texture>(Load("Hull", AssetKind::Texture));
    EXPECT_EQ(Load("Absent", AssetKind::Mesh), Asset());

    // A mesh from no bundle is ignored and takes nothing off the count.
    AssetBundleLoader::UnloadAsset(Mesh::Create());
    AssetBundleLoader::UnloadAsset(texture.lock());
    AssetBundleLoader::UnloadAsset(mesh.lock());
    // Three loads succeeded: the mesh twice, counting the one with the throwing callback, and the
    // texture once. Two have been given back, so the bundle is still open and holds both assets,
    // even the texture that has no use left. The unload below is the third and closes it.
    ASSERT_FALSE(mesh.expired() || texture.expired());
    AssetBundleLoader::UnloadAsset(mesh.lock());
    EXPECT_TRUE(mesh.expired() && texture.expired());
    // The bundle is closed, so the loader would have to open the file again; as that is gone, the
    // asset is empty.
    EXPECT_EQ(Load("Hull", AssetKind::Mesh), Asset());
}

TEST_F(Bundles, WhatABundleMustNotHoldIsLoggedAndGivesNothing) {
    const auto repeat = [](std::string_view text, int times) {
        std::string all;
        while (times-- > 0)
            all += text;
        return all;
    };
    // Each case is a piece of manifest text and a part of the message it must cause. The piece
    // follows "version": 1 in an otherwise empty manifest, so a mesh that a case needs is declared
    // again in it, and a second "version" overrides the first. Some values sit close to a rule:
    // 1e300 fits a double but not a float, 500 is no power of two while 2048 is one but too large,
    // and two "far" entries both beyond 5 fail because the distances must grow. The 50,000 nested
    // objects come to 800,000 bytes.
    const std::pair<std::string, std::string> cases[] = {
        {R"("version": 2)", "version is unknown"},
        {R"("objects": {"Probe": {"components": [{"type": "Camera"}]}})", "not a component"},
        {R"("objects": {"Probe": {"components": [{"type": "MeshRenderer", "mesh": "Keel"}]}})", "no \"Keel\""},
        {R"("objects": {"Probe": {"scale": [1e300]}})", "\"scale\" has a number that is too large"},
        {R"("objects": {"Probe": )" + repeat(R"({"children": [)", 50000) + repeat("]}", 50000) + "}",
         "too many objects"},
        {R"("materials": {"Foil": {"shader": "../../secret"}})", "not one of the app's"},
        {R"("textures": {"Hull": {"file": "Hull.glb"}})", "picture is damaged"},
        {R"("meshes": {"Hull": {"file": "../Hull.glb"}})", "has no"},
        {std::string(5 << 20, ' '), "\"manifest.json\" is too large"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_GenerateCubemap", "cubemapSize": 500}]}})",
         "not a power of two"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_GenerateCubemap", "cubemapSize": 2048}]}})",
         "\"cubemapSize\" is out of range"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_GenerateCubemap", "transformMirrorPoint": "X"}]}})",
         "the ZKL_GenerateCubemap of \"R\": \"transformMirrorPoint\" names no object of \"R\": there is no \"X\""},
        {R"("objects": {"R": {"components": [{"type": "ZKL_Wheel", "body": "", "rotateAround": [0, 0, 0]}]}})",
         "\"rotateAround\" is not a direction"},
        {R"("objects": {"R": {"children": [{"name": "Deck", "children": [{"name": "Eye", "components": [
            {"type": "CamControl", "hdsurf": "Deck/Venus"}]}]}]}})",
         "the CamControl of \"Eye\": \"hdsurf\" names no object of \"R\": there is no \"Deck/Venus\""},
        {R"("objects": {"R": {"components": [{"type": "CamControl", "hdsurf": "", "interior": "Cabin"}]}})",
         "the CamControl of \"R\": \"interior\" names no object of \"R\": there is no \"Cabin\""},
        {R"("objects": {"R": {"components": [{"type": "CamControl"}]}})",
         "the CamControl of \"R\": \"hdsurf\" is missing"},
        {R"("objects": {"R": {"components": [{"type": "CamControl", "hdsurf": "", "horizontalSpeed": 400}]}})",
         "the CamControl of \"R\": \"horizontalSpeed\" is out of range: it should be from -360 to 360"},
        {R"("objects": {"R": {"components": [{"type": "CamControl", "hdsurf": "", "Play": 1}]}})",
         "the CamControl of \"R\": \"Play\" is not true or false"},
        {R"("objects": {"R": {"children": [{"name": "A"}], "components": [{"type": "ZKL_StaticWheelTracks",
            "targetCollider": "A", "wheelTransform": ""}]}})",
         "the ZKL_StaticWheelTracks of \"R\": \"targetCollider\" names \"A\", which has no mesh collider"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_StaticWheelTracks", "targetCollider": "",
            "wheelTransform": "", "maxMarks": 0}]}})",
         "\"maxMarks\" is out of range"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_RotateObject", "speed": 1.5e6}]}})",
         "\"speed\" is out of range"},
        {R"("objects": {"R": {"components": [{"type": "DrivePath", "points": [[0, 0, 0]]}]}})", "too few"},
        {R"("lightmaps": ["Absent"])", "no \"Absent\""},
        {R"("meshes": {"Hull": {"file": "Hull.glb"}}, "objects": {"R": {"components": [{"type": "MeshRenderer",
            "mesh": "Hull", "materials": [], "far": [{"beyond": 5, "mesh": "Keel"}]}]}})",
         "no \"Keel\""},
        {R"("meshes": {"Hull": {"file": "Hull.glb"}}, "objects": {"R": {"components": [{"type": "MeshRenderer",
            "mesh": "Hull", "materials": [], "far": [{"beyond": 5, "mesh": "Hull"}, {"beyond": 5, "mesh": "Hull"}]}]}})",
         "\"far\" must run from near to far"},
        {R"("meshes": {"Hull": {"file": "Hull.glb"}}, "objects": {"R": {"components": [{"type": "MeshRenderer",
            "mesh": "Hull", "materials": [], "lightmap": 0}]}})",
         "\"lightmap\" is out of range"},
        // Each names the component, its object, the key and what it should have been.
        {R"("objects": {"R": {"components": [{"type": "ZKL_StaticWheelTracks", "targetCollider": "",
            "wheelTransform": "", "width": 0}]}})",
         "the ZKL_StaticWheelTracks of \"R\": \"width\" is out of range: it should be from 0.001 to 10"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_StaticWheelTracks", "targetCollider": "",
            "wheelTransform": "", "width": "wide"}]}})",
         "the ZKL_StaticWheelTracks of \"R\": \"width\" is not a number"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_StaticWheelTracks", "targetCollider": 1}]}})",
         "the ZKL_StaticWheelTracks of \"R\": \"targetCollider\" is not a text"},
        {R"("objects": {"R": {"components": [{"type": "DrivePath", "speed": "fast", "points": [[0], [1]]}]}})",
         "the DrivePath of \"R\": \"speed\" is not a number"},
        {R"("objects": {"R": {"components": [{"type": "DrivePath", "start": -1, "points": [[0], [1]]}]}})",
         "the DrivePath of \"R\": \"start\" is out of range"},
        {R"("objects": {"R": {"components": [{"type": "DrivePath", "points": [[0, 0, 0], [2e6, 0, 0]]}]}})",
         "the DrivePath of \"R\": \"points\" has a point out of range"},
        {R"("objects": {"R": {"components": [{"type": "DrivePath", "points": [[0, 0, 0], "here"]}]}})",
         "the DrivePath of \"R\": \"points\" is not one to four numbers"},
        {R"("objects": {"R": {"components": [{"type": "DrivePath", "points": {"a": 1}}]}})",
         "the DrivePath of \"R\": \"points\" is not a list"},
        {R"("objects": {"R": {"components": [{"type": "EarthShadow", "height": 50}]}})",
         "the EarthShadow of \"R\": \"height\" is out of range"},
        {R"("objects": {"R": {"components": [{"type": "EarthShadow", "earthLit": ["Paint"]}]}})",
         "the EarthShadow of \"R\": \"earthLit\" names no material of the bundle: there is no \"Paint\""},
        {R"("objects": {"R": {"components": [{"type": "ZKL_GenerateCubemap", "cullingMask": -1}]}})",
         "the ZKL_GenerateCubemap of \"R\": \"cullingMask\" is not a mask of layers"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_GenerateCubemap", "cullingMask": 1.5}]}})",
         "\"cullingMask\" is not a mask of layers"},
        {R"("objects": {"R": {"components": [{"type": "ZKL_GenerateCubemap", "cullingMask": "all"}]}})",
         "\"cullingMask\" is not a number"},
        {R"("objects": {"R": {"components": [{"type": "MeshCollider", "mesh": "Keel"}]}})",
         "the MeshCollider of \"R\": \"mesh\" names no mesh of the bundle: there is no \"Keel\""},
        {R"("objects": {"R": {"components": [{"type": "MeshCollider"}]}})",
         "the MeshCollider of \"R\": \"mesh\" is missing"},
        {R"("objects": {"R": {"components": [{"kind": "Light"}]}})", "a component of \"R\": \"type\" is missing"},
        {R"("objects": {"R": {"position": "here"}})", "the object \"R\": \"position\" is not one to four numbers"},
        {R"("objects": {"R": {"active": "yes"}})", "the object \"R\": \"active\" is not true or false"},
        {R"("textures": {"Hull": {"file": "Hull.png", "repeat": 1}})", "the texture \"Hull\": \"repeat\" is not"},
        {R"("materials": {"Foil": {"shader": "Lit/Diffuse", "values": {"_Color": [1, 2, 3, 4, 5]}}})",
         "the material \"Foil\": \"_Color\" is not one to four numbers"},
        {R"("version": "1")", "\"version\" is not a number"},
        {R"("objects": [])", "\"objects\" is not an object"}};
    for (const auto& [members, complaint] : cases) {
        Testing::ExpectError(complaint);
        auto files = probe.Files();
        const std::string manifest = R"({"version": 1, )" + members + "}";
        // Swaps the manifest alone; the pictures and meshes stay in the archive, so a case can
        // refer to "Hull.glb" and find it.
        files["manifest.json"].assign(manifest.begin(), manifest.end());
        Write(file, Bake::BundleWriter::Archive(files));
        // Many cases describe only "R", so an empty Probe by itself would prove little: it is the
        // expected message that shows the bundle was refused for the right reason.
        EXPECT_EQ(Load("Probe", AssetKind::GameObject), Asset()) << complaint;
    }
}

// Light map i of a bundle goes into slot i, and a renderer draws with the map of its slot; a renderer that names a slot
// the bundle has no map for, or a bundle with more maps than there are slots, is refused whole.
TEST_F(Bundles, ThreeLightMapsFillThreeSlotsInTheirOrderAndAFourthIsRefused) {
    // Told apart by their widths.
    std::vector<std::string> names;
    for (int slot = 0; slot < 3; ++slot) {
        names.push_back(fmt::format("Shade{}", slot));
        probe.AddTexture(names.back(), Image::Filled(slot + 1, 1, {100, 100, 100, 255}));
    }
    probe.SetLightmaps(names);
    // A renderer whose light map is the given slot. Doubled braces are fmt's way of writing one
    // brace, and the single pair takes the number.
    const auto lit = [](int slot) {
        return Json::parse(fmt::format(R"({{"type": "MeshRenderer", "mesh": "Hull", "materials": ["Foil"],
                                            "lightmap": {}}})",
                                       slot));
    };
    // In nlohmann's list syntax a list of pairs that start with a text becomes an object and other
    // lists become arrays, so {lit(0)} is an array with one component. Neither renderer uses slot
    // 1, yet its map has to keep its place.
    probe.AddObject(
        "Lit", {{"children", {{{"name", "A"}, {"components", {lit(0)}}}, {{"name", "C"}, {"components", {lit(2)}}}}}});
    Write(file, probe.Encode());
    AssetBundlePtr bundle;
    AssetBundle::Open(file.string(), [&](AssetBundlePtr result) { bundle = std::move(result); });
    ASSERT_TRUE(app.StepUntil([&] { return bundle != nullptr; }));
    const auto maps = bundle->Lightmaps();
    ASSERT_EQ(maps.size(), 3u);
    // Lightmaps holds its slots apart from the bundle, so the test sets them and clears them again
    // itself.
    Lightmaps::Set(maps);
    ASSERT_EQ(Lightmaps::All().size(), 3u);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Lightmaps::All()[slot]->Width(), slot + 1) << slot;
    const SceneObject& object =
        AssetAs<ObjectTemplate>(bundle->LoadAsset("Lit", AssetKind::GameObject))->Instantiate(nullptr);
    EXPECT_EQ(object.FindComponent<MeshRenderer>("A")->LightmapIndex(), 0);
    EXPECT_EQ(object.FindComponent<MeshRenderer>("C")->LightmapIndex(), 2);
    Lightmaps::Clear();
    bundle.reset();

    // With three maps the slots are 0 to 2: 3 is the first past the end, and the others are below
    // zero and far above the count.
    for (const int slot : {3, -2, 1 << 30}) {
        Testing::ExpectError("\"lightmap\" is out of range");
        probe.AddObject("Lit", {{"components", {lit(slot)}}});
        Write(file, probe.Encode());
        // Probe itself is sound. It comes back empty because the fault in Lit refuses the bundle
        // as a whole.
        EXPECT_EQ(Load("Probe", AssetKind::GameObject), Asset()) << slot;
    }
    Testing::ExpectError("too many light maps");
    probe.AddObject("Lit", {{"components", {lit(0)}}});
    // 65 entries that name one and the same texture: the limit is on the length of the list, not
    // on how many pictures there are. Lit uses slot 0 again, so that its renderer is not at fault.
    probe.SetLightmaps(std::vector<std::string>(65, names.front()));
    Write(file, probe.Encode());
    EXPECT_EQ(Load("Probe", AssetKind::GameObject), Asset());
}

TEST_F(Bundles, ASceneBlockComesBackAsWrittenAndOneOutOfRangeIsRefusedWhole) {
    // Gives the fog colour three numbers, the direction a length of 4 and no "startUp". The checks
    // below pick this up: alpha becomes 1, the direction is scaled to unit length, and the up
    // vector takes its default.
    probe.SetScene(Json::parse(R"({"name": "Rover", "drawStars": true,
        "render": {"fog": true, "fogMode": "linear", "fogColor": [0.8, 0.6, 0.4], "fogStartDistance": 5,
                   "fogEndDistance": 90, "ambientLight": [0.4, 0.3, 0.2, 1]},
        "info": {"sceneName": "Scene03", "objectName": "MarsRover"},
        "camera": {"target": "Body", "ground": "Ground", "startDir": [0, 0, 4], "minDistance": 2, "maxDistance": 9,
                   "startDistance": 4, "fieldOfView": 45}})"));
    Write(file, probe.Encode());
    // Reads the file directly, without the loader or stepping. The scene is moved out of the
    // temporary contents, so it stays valid after them.
    const std::optional<SceneBlock> scene = BundleContents::Read(file).scene;
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->drawStars);
    EXPECT_EQ(scene->render.fogMode, SceneBlock::FogMode::Linear);
    EXPECT_EQ(scene->render.fogColor.a, 1);
    EXPECT_EQ(scene->render.fogEndDistance, 90);
    EXPECT_EQ(scene->infoObjectName, "MarsRover");
    EXPECT_EQ(scene->camera.ground, "Ground");
    EXPECT_EQ(scene->camera.startDir, (Vector3{0, 0, 1})) << "a direction of any length";
    EXPECT_EQ(scene->camera.maxDistance, 9);
    EXPECT_EQ(scene->camera.startUp, (Vector3{1, 0, 0}));

    // Rover is named where the camera needs "Ground", since Probe has no such child. Limits can
    // depend on other values: with a near plane of 1 the far plane must be at least 2, so 1.5
    // fails, and with a radius of 0.5 an eye height of 0.2 is too low. 1e39 is more than a float
    // holds, which is about 3.4e38. "Lamp" exists but has no mesh collider, while "Lamp/Bulb" does
    // not exist at all.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": "Keel", "camera": {"target": ""}})", "names no object"},
        {R"({"name": "Probe", "camera": {"target": "Body/Mast"}})", "\"target\" is not an object"},
        {R"({"name": "Probe"})", "camera"},
        {R"({"name": "../Probe", "camera": {"target": ""}})", "not a plain name"},
        {R"({"name": "Probe", "info": {"sceneName": "Scene03 2"}, "camera": {"target": ""}})", "not a plain name"},
        {R"({"name": "Probe", "render": {"fogDensity": 2}, "camera": {"target": ""}})", "\"fogDensity\" is not"},
        {R"({"name": "Probe", "render": {"fogStartDistance": 50, "fogEndDistance": 10}, "camera": {"target": ""}})",
         "beyond the fog's start"},
        {R"({"name": "Probe", "render": {"fogMode": "thick"}, "camera": {"target": ""}})", "\"fogMode\""},
        {R"({"name": "Probe", "render": {"ambientLight": [0.1, -1, 0]}, "camera": {"target": ""}})", "colour"},
        {R"({"name": "Probe", "render": {"skybox": "Sky"}, "camera": {"target": ""}})", "\"skybox\""},
        {R"({"name": "Probe", "camera": {"target": "", "startDir": [0, 0, 0]}})", "not a direction"},
        {R"({"name": "Probe", "camera": {"target": "", "minDistance": 5, "maxDistance": 2}})", "\"maxDistance\""},
        {R"({"name": "Probe", "camera": {"target": "", "fieldOfView": 180}})", "\"fieldOfView\""},
        {R"({"name": "Probe", "camera": {"target": "", "pitch": 1e39}})", "\"pitch\""},
        {R"({"name": "Probe", "camera": {"target": "", "ground": "Lamp/Bulb"}})", "\"ground\""},
        // The ground that the camera walks on must be something it can stand on.
        {R"({"name": "Probe", "camera": {"target": "", "ground": "Lamp"}})",
         "camera \"ground\" is not an object with a mesh collider"},
        {R"({"name": "Probe", "render": {"fogDensity": "thick"}, "camera": {"target": ""}})",
         "the scene's render \"fogDensity\" is not a number"},
        {R"({"name": "Probe", "render": {"haloStrength": 2}, "camera": {"target": ""}})",
         "render \"haloStrength\" is not between 0 and 1"},
        {R"({"name": "Probe", "render": {"flareStrength": [1]}, "camera": {"target": ""}})",
         "render \"flareStrength\" is not a number"},
        {R"({"name": "Probe", "render": {"fog": 1}, "camera": {"target": ""}})", "render \"fog\" is not true or false"},
        {R"({"name": "Probe", "render": [], "camera": {"target": ""}})", "\"render\" is not an object"},
        {R"({"name": "Rover", "camera": {"target": "", "ground": "Ground", "radius": 0.5, "eyeHeight": 0.2}})",
         "camera \"eyeHeight\" is not between 0.5 and 100"},
        {R"({"name": "Rover", "camera": {"target": "", "ground": "Ground", "radius": 0}})",
         "camera \"radius\" is not between"},
        {R"({"name": "Probe", "camera": {"target": "", "yaw": 400}})", "camera \"yaw\" is not between -360 and 360"},
        {R"({"name": "Probe", "camera": {"target": "", "nearClipPlane": 0}})", "camera \"nearClipPlane\" is not"},
        {R"({"name": "Probe", "camera": {"target": "", "nearClipPlane": 1, "farClipPlane": 1.5}})",
         "camera \"farClipPlane\" is not between 2 and"},
        {R"({"name": "Probe", "camera": {"target": "", "zoomCoeficient": -1}})", "camera \"zoomCoeficient\" is not"},
        {R"({"name": "Probe", "camera": {"target": "", "startDistance": "far"}})",
         "camera \"startDistance\" is not a number"},
        {R"({"name": "Probe", "camera": {"target": "", "background": [0, 0]}})",
         "camera \"background\" is not a colour"},
        {R"({"name": "Probe", "camera": {"target": "", "background": "black"}})",
         "camera \"background\" is not a colour"},
        {R"({"name": "Probe", "camera": {"target": 3}})", "camera \"target\" is not a text"},
        {R"({"name": "Probe", "camera": []})", "the scene's \"camera\" is not an object"}};
    for (const auto& [block, complaint] : cases) {
        Testing::ExpectError(complaint);
        // Replaces the scene set before. The writer takes the faulty block as it is, and the
        // checks are the reader's; the rest of the bundle is sound, so the block alone is what
        // refuses it.
        probe.SetScene(Json::parse(block));
        Write(file, probe.Encode());
        EXPECT_EQ(Load("Probe", AssetKind::GameObject), Asset()) << complaint;
    }
}

/// A mesh's description as a scene's bundle may bring it: a megabyte of empty objects in one array, which a parse
/// with a callback took most of a minute over, is read as it goes; one nested too deeply is still refused.
TEST_F(Bundles, AMeshsDescriptionIsReadInTimeInProportionToItsLength) {
    // A GLB file is a 12-byte header (magic, version, total length) and then chunks, each with its
    // length, its type and its data. The first chunk is the JSON: length at byte 12, type at 16,
    // text from 20.
    const Bytes mesh = probe.Files()["Hull.glb"];
    std::uint32_t length = 0;
    std::memcpy(&length, &mesh[12], sizeof length);
    const Json description = Json::parse(mesh.begin() + 20, mesh.begin() + 20 + length);
    // The file with another description and the same binary chunk.
    const auto with = [&](std::string text) {
        // Chunks must end on a multiple of four bytes, and JSON is padded with spaces: 5 bytes
        // become (5 + 3) / 4 * 4 = 8, while 8 stay 8.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        const auto word = [](Bytes& bytes, std::size_t value) {
            const auto value32 = std::uint32_t(value);
            bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&value32),
                         reinterpret_cast<const std::uint8_t*>(&value32) + 4);
        };
        // Start of the binary chunk, its own header included, so that it is carried over whole.
        const std::size_t binary = 20 + length;
        Bytes remade(mesh.begin(), mesh.begin() + 8);
        // Total length: 12 bytes of file header and 8 of chunk header make 20, then the new text,
        // then what followed the old text. Both lengths count the padding, so the resize has to
        // come first.
        word(remade, 20 + text.size() + (mesh.size() - binary));
        word(remade, text.size());
        remade.insert(remade.end(), mesh.begin() + 16, mesh.begin() + 20);
        remade.insert(remade.end(), text.begin(), text.end());
        remade.insert(remade.end(), mesh.begin() + std::ptrdiff_t(binary), mesh.end());
        return remade;
    };
    EXPECT_TRUE(GltfMesh::Decode(with(description.dump())).IsValid()) << "the file is remade as it was";

    constexpr std::size_t OBJECTS = 340'000;
    std::string many = "[{}";
    for (std::size_t i = 1; i < OBJECTS; ++i)
        many += ",{}";
    Json padded = description;
    // glTF leaves "extras" free for an application's own data, so the mesh stays valid with the
    // array in it.
    padded["extras"] = Json::parse(many + "]");
    const std::string text = padded.dump();
    // The array takes 1,020,001 bytes: 340,000 times "{}", 339,999 commas and two brackets. That
    // is long enough for a slow parse to show, and it leaves some 28,000 bytes for the rest of the
    // description below the upper bound.
    ASSERT_GT(text.size(), std::size_t{1'000'000});
    ASSERT_LT(text.size(), std::size_t{1} << 20);
    EXPECT_TRUE(GltfMesh::Decode(with(text)).IsValid());

    // Sixteen arrays and objects, the description itself among them, hold a value; seventeen are too many.
    for (const auto& [depth, readable] : {std::pair(16, true), {17, false}}) {
        Json nested = description;
        // The description is level 1 and this array level 2, which is why the loop starts at 3: it
        // adds 14 arrays for a depth of 16 and 15 for 17.
        Json* level = &(nested["extras"] = Json::array());
        // level follows the innermost array. Writing to index 0 of an empty array creates the
        // element, and its address stays good because the arrays around it are not changed again.
        for (int i = 3; i <= depth; ++i)
            level = &((*level)[0] = Json::array());
        level->push_back(1);
        if (readable) {
            EXPECT_TRUE(GltfMesh::Decode(with(nested.dump())).IsValid()) << depth;
        } else {
            // Caught by hand and not with EXPECT_THROW, as the message is checked too.
            try {
                (void)GltfMesh::Decode(with(nested.dump()));
                ADD_FAILURE() << depth << " levels were read";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string_view(error.what()).find("nested too deeply"), std::string_view::npos)
                    << error.what();
            }
        }
    }
}

/// The files are decoded side by side, yet the bundle comes back whole and the same each time, and a fault is named as
/// a reader taking them one by one in the manifest's order would name it: textures first, then meshes.
TEST_F(Bundles, ManyFilesReadSideBySideComeBackWholeAndTheFirstFaultIsTheOneNamed) {
    Bake::BundleWriter many;
    constexpr int MESHES = 48, TEXTURES = 12;
    // The triangles are 1 to 48 wide, so two meshes swapped while decoding side by side would be
    // noticed. The padded numbers make the order by name the same as the order by number.
    for (int i = 0; i < MESHES; ++i)
        many.AddMesh(fmt::format("M{:02}", i), Triangle(float(i + 1)));
    for (int i = 0; i < TEXTURES; ++i)
        many.AddTexture(fmt::format("T{:02}", i), Image::Filled(i + 1, 2, {std::uint8_t(i), 0, 0, 255}));
    // One collider on the object itself and one on a child, so the search for collision meshes has
    // to go down the tree.
    many.AddObject("Ground", Json::parse(R"({"children": [{"name": "Rock", "components": [
        {"type": "MeshCollider", "mesh": "M30"}]}], "components": [{"type": "MeshCollider", "mesh": "M05"}]})"));
    Write(file, many.Encode());
    // Repeated because the order in which the files finish can differ from one read to the next.
    for (int round = 0; round < 4; ++round) {
        const BundleContents contents = BundleContents::Read(file);
        ASSERT_EQ(contents.meshes.size(), std::size_t(MESHES));
        ASSERT_EQ(contents.textures.size(), std::size_t(TEXTURES));
        for (int i = 0; i < MESHES; ++i)
            EXPECT_EQ(contents.meshes.at(fmt::format("M{:02}", i)), Triangle(float(i + 1))) << i;
        for (int i = 0; i < TEXTURES; ++i)
            EXPECT_EQ(contents.textures.at(fmt::format("T{:02}", i)).data.width, i + 1) << i;
        // The colliders' meshes come sorted for them, and only those.
        ASSERT_EQ(contents.collisionMeshes.size(), 2u);
        EXPECT_EQ(contents.collisionMeshes.at("M05")->TriangleCount(), 1);
        EXPECT_EQ(contents.collisionMeshes.at("M30")->TriangleCount(), 1);
    }

    // Packs the bundle with the named files spoilt and returns the message of the refusal, or
    // "read" if there was none.
    const auto refusal = [&](const std::vector<std::string>& damaged) {
        auto files = many.Files();
        // at throws on an unknown name, where [] would quietly add a file that the manifest does
        // not list.
        for (const std::string& name : damaged)
            files.at(name) = Bytes{'n', 'o', 'n', 'e'};
        Write(file, Bake::BundleWriter::Archive(files));
        try {
            BundleContents::Read(file);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    for (int round = 0; round < 4; ++round) {
        // find gives 0 when the message starts with the text. M07 is the first of the damaged
        // meshes by name, though M41 comes first in the list.
        EXPECT_EQ(refusal({"M41.glb", "M07.glb", "M30.glb"}).find("the mesh \"M07\""), 0u);
        EXPECT_EQ(refusal({"M02.glb", "T09.png"}).find("the texture \"T09\": a picture is damaged"), 0u);
    }
}

TEST_F(Bundles, TheReaderSurvivesTruncatedAndMutatedFiles) {
    // With a scene in the bundle, the damage can fall on the scene block as well.
    probe.SetScene(Json::parse(R"({"name": "Rover", "render": {"fog": true, "fogDensity": 0.02},
        "camera": {"target": "Body", "ground": "Ground", "minDistance": 2, "maxDistance": 9}})"));
    Testing::Mutator mutate(12);
    int refused = 0;
    const int rounds = Testing::MutationRounds(1200);
    for (int round = 0; round < rounds; ++round) {
        auto files = probe.Files();
        try {
            // Three rounds in four go straight to the mesh decoder. Of the others, those divisible
            // by 8 damage the manifest and the rest damage the finished archive: of 1200 rounds
            // that is 900, 150 and 150.
            if (round % 4 != 0) {
                EXPECT_TRUE(GltfMesh::Decode(mutate(files["Hull.glb"])).IsValid());
                continue;
            }
            // The manifest is damaged before packing, so the ZIP's checksums match the damaged
            // text and it gets through to the manifest's reader. Damage to the finished archive
            // can be stopped sooner, while unpacking.
            if (round % 8 == 0)
                files["manifest.json"] = mutate(files["manifest.json"]);
            const Bytes archive = Bake::BundleWriter::Archive(files);
            Write(file, round % 8 == 0 ? archive : mutate(archive));
            BundleContents::Read(file);
        } catch (const std::exception& error) {
            ++refused;
            // One message in the bundle's own terms, never the words of the parser underneath.
            const std::string message = error.what();
            EXPECT_FALSE(message.empty());
            // nlohmann's own messages begin with "[json.exception.", and "type must be" is the
            // wording of its type errors; either would mean that the parser's exception came
            // through untranslated.
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
            EXPECT_EQ(message.find("type must be"), std::string::npos) << message;
        }
    }
    // The test would mean little if the damage were mostly harmless, so more than a third of the
    // rounds has to end in a refusal: over 400 of 1200.
    EXPECT_GT(refused, rounds / 3);
}

} // namespace
