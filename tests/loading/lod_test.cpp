/*
 * Drives the loader of meshes, textures, materials and templates with real files, through an app
 * whose frames the tests step by hand. A test writes small assets into the app's folders, asks the
 * loader or a loading component for them, and steps frames until the work reports completion.
 * Results that are already in memory are expected within the call itself, without a step. Weak
 * pointers watch whether an asset is freed once its last holder is gone, which also takes a few
 * frames.
 */
#include "engine/scene/scene.h"
#include "loading/asset_fixture.h"
#include "loading/lod/lod_resource_loader.h"
#include "loading/lod/lod_resource_loader_extensions.h"
#include "loading/lod/lod_resource_loader_object.h"
#include "loading/lod/prefab_resource_loader_object.h"
#include "online/network/lod_downloads.h"
#include "support/basics/logged_errors.h"
#include "support/servers/nginx.h"

#include <fmt/core.h>
#include <thread>

using namespace Engine;
using namespace Orvane;
using enum ResourceSourceType;

namespace {

class Lod : public Testing::AssetTest {
protected:
    /// The online layer's run, for the download queue that the levels of detail come through.
    Lod() : AssetTest(Testing::Runs::Online) { loader.Helper.DefaultTextureFileFormat = "dds"; }

    /// With a mesh, a texture and a template under the name of the file.
    static void WriteBundle(const Path& file, float width = 1) {
        // The assets carry the level number as the file does: "Probe03.engine3d" holds a mesh, a
        // texture and an object named "Probe03".
        const std::string name = file.stem();
        Bake::BundleWriter bundle;
        bundle.AddMesh(name, Triangle(width));
        bundle.AddTexture(name, Image::Filled(256, 1));
        // The position is not zero, so that a test can tell whether the loader resets it when it
        // attaches the object.
        bundle.AddObject(name, {{"position", {1, 2, 3}}});
        Write(file, bundle.Encode());
    }

    static void WriteTextureFile(const Path& file) {
        std::filesystem::create_directories(file.parent_path());
        // The copy throws if the file exists, so a test may write each path once.
        std::filesystem::copy_file(Testing::DataDir() / "streaming/DDSTextures/Main/Phobos00.dds", file);
    }

    /// "Models/Probe" and its "Main" texture, as local sources. The mesh is one wider than its LOD.
    void WriteProbe(std::initializer_list<int> lods) {
        // The width tells which level was loaded: Probe00 is 1 wide and Probe02 is 3 wide.
        for (const int lod : lods)
            WriteBundle(Data() / fmt::format("Models/Mesh/Probe{:02}.engine3d", lod), float(lod + 1));
        // The texture has no level number, so one file serves the material at whatever level is
        // asked for.
        WriteTextureFile(Data() / "Models/Main/Probe.dds");
    }

    static LodResourceLoadParams ProbeMesh(int lod) { return {"Models/Probe", lod, LocalAssetBundle}; }
    static LodMaterialLoadParams ProbeMaterial(int lod) {
        return {"Models/Probe", lod, LocalFile, "Surface/PlanetBump"};
    }
    // A missing mesh counts as 0 wide, so a failed load shows up as a wrong width instead of a
    // crash.
    static float WidthOf(const MeshPtr& mesh) { return mesh ? mesh->GetBounds().Size().x : 0; }

    template <class Result>
    Result Finish(const LoadWork<Result>& work) {
        // A timeout is recorded without ending the test, so the caller goes on with whatever the
        // work holds, which is an empty handle for a failed load.
        EXPECT_TRUE(app.StepUntil([&] { return work->IsCompleted(); }));
        return work->LoadedResource();
    }

    /// A release is handed down a step in each frame.
    void LetReleasesRun() { app.Step(6); }

    // Bound after the base class is constructed and before the constructor's body, which already
    // uses it.
    LodResourceLoader& loader = LodResourceLoader::MainLoader();
};

// The letters A to G stand for the values 0 to 6 of ResourceSourceType, so the files must be laid
// out in the order of that enum. Bundles and the engine resource have the level in their names,
// "C01", while the plain texture files do not.
TEST_F(Lod, EachOfTheSevenSourcesLoadsAndItsLastReleaseFreesTheAsset) {
    const Testing::TemporaryFolder tree;
    Write(Resources() / "Maps/A01.png", Image::Filled(256, 1).EncodePng());
    WriteTextureFile(Streaming() / "Maps/B.dds");
    WriteBundle(Streaming() / "Maps/C01.engine3d");
    WriteTextureFile(tree / "Maps/D.dds");
    WriteBundle(tree / "AssetBundles/Maps/E01");
    WriteTextureFile(Data() / "Maps/F.dds");
    WriteBundle(Data() / "Maps/G01.engine3d");
    const Testing::Nginx server(tree.Path());
    server.Configure(app.Host().services.settings);
    ConnectLodDownloads(loader);

    // Two rounds of seven: source 9 asks for "Maps/C" with source type 2 again, after the first
    // round's asset has been freed.
    for (int source = 0; source < 14; ++source) {
        const LodResourceLoadParams request{fmt::format("Maps/{:c}", 'A' + source % 7), 1,
                                            ResourceSourceType(source % 7)};
        SCOPED_TRACE(request.name);
        LodTexture texture;
        // The returned work is dropped at once, so the load has to go on without its caller
        // holding it. The callback's copy of the handle is what keeps the texture afterwards.
        EXPECT_FALSE(
            loader.LoadTextureAsync(request, [&](const LodTexture& loaded) { texture = loaded; })->IsCompleted());
        ASSERT_TRUE(app.StepUntil([&] { return bool(texture); }));
        EXPECT_EQ(texture.Asset()->Width(), 256);

        const std::weak_ptr asset = texture.Asset();
        // The loader's own references must be gone first; otherwise the check after Dispose would
        // pass because of them and not because of the thread.
        LetReleasesRun();
        // Joined before the check, so the handle is certainly disposed while no frame has run on
        // the main thread.
        std::jthread([&] { texture.Dispose(); }).join();
        EXPECT_FALSE(asset.expired()) << "only the main thread may free it";
        LetReleasesRun();
        EXPECT_TRUE(asset.expired());
    }
    // Counted before the absent file is requested, so that request cannot disturb the number: one
    // each for D and E.
    EXPECT_EQ(server.Requests().size(), 2u) << "the second round finds the files";
    EXPECT_FALSE(Finish(loader.LoadTextureAsync({"Maps/Absent", 0, DownloadableFile})));
}

TEST_F(Lod, RequestsThatCannotSucceedAreCompletedAtOnce) {
    WriteTextureFile(Data() / "Map.dds");
    WriteTextureFile(Data() / "../Outside.dds");
    // No frame is stepped here, so a refusal has to be complete when the call returns.
    const auto isRefused = [](const auto& work) { return work->IsCompleted() && !work->LoadedResource(); };
    // Map.dds does exist, so it is the empty level that is refused.
    EXPECT_TRUE(isRefused(loader.LoadTextureAsync({"Map", {}, LocalFile})));
    // This file exists too, but outside the data folder, so the refusal is about the path and not
    // about a missing file.
    EXPECT_TRUE(isRefused(loader.LoadTextureAsync({"../Outside", 0, LocalFile})));
    EXPECT_TRUE(isRefused(loader.LoadMeshAsync({"Map", 0, LocalFile})));
    EXPECT_TRUE(isRefused(loader.LoadMeshAsync({"Map", 0, DownloadableAssetBundle}))) << "there is no server";
    EXPECT_TRUE(isRefused(loader.LoadGameObjectAsync({"Map", 0})));
    EXPECT_TRUE(isRefused(loader.EnqueueLoadMaterialAsync({"Map", 0, LocalFile, "No/Shader"})));
}

TEST_F(Lod, AMissingLevelFallsBackThroughAllSourcesAndIsRemembered) {
    Testing::ExpectError("Engine resource is not loaded for Models/Probe03");
    Testing::AllowErrors("Engine resource is not loaded");
    WriteBundle(Streaming() / "Models/Mesh/Probe01.engine3d", 2);
    Write(Resources() / "Models/Probe.mesh", Triangle(9).Encode());
    // With no source named, the loader goes down from level 3 to Probe01, which is 2 wide. The
    // unnumbered Probe.mesh, 9 wide, would also do but must not win over a numbered level.
    LodMesh found = Finish(loader.LoadMeshAsync({"Models/Probe", 3}));
    EXPECT_EQ(found.Lod(), 1);
    EXPECT_EQ(WidthOf(found.Asset()), 2);
    for (const int lod : {3, 1}) {
        // Both the level asked for and the level found are now cached. The result is read from the
        // returned work, and the callback must not run. The handle reports the level of the
        // request, so the same asset is seen as 3 and as 1.
        const LodMesh cached =
            loader.EnqueueLoadMeshAsync({"Models/Probe", lod}, [](const LodMesh&) { FAIL(); })->LoadedResource();
        ASSERT_EQ(cached.Asset(), found.Asset());
        EXPECT_EQ(cached.Lod(), lod);
    }
    EXPECT_EQ(WidthOf(Finish(loader.LoadMeshAsync({"Models/Probe", 0})).Asset()), 9) << "the bare name comes last";

    // The cached handles ended with the loop, so this one is the last, although the asset was
    // remembered under two levels.
    const std::weak_ptr asset = found.Asset();
    found.Dispose();
    LetReleasesRun();
    EXPECT_TRUE(asset.expired());

    WriteBundle(Data() / "Other/Craft03.engine3d", 5);
    // The level is put into the given path and the extension is replaced: "Other/Craft.x" at level
    // 3 finds Craft03.engine3d.
    EXPECT_EQ(WidthOf(Finish(loader.LoadMeshAsync({"Craft", 3, LocalAssetBundle, Data() / "Other/Craft.x"})).Asset()),
              5);
    EXPECT_FALSE(Finish(loader.LoadMeshAsync({"Craft", 4, LocalAssetBundle, Data() / "Other/Craft.x"})));
}

TEST_F(Lod, LoadsOfOneAssetShareItUntilTheLastHandleOrItsPersistenceGoes) {
    Write(Resources() / "Probe00.mesh", Triangle(1).Encode());
    const LodResourceLoadParams request{"Probe", 0, EngineResource};
    // Both are requested before either has finished, so the second has to join the load under way.
    auto first = loader.LoadMeshAsync(request), second = loader.LoadMeshAsync(request);
    const std::weak_ptr asset = Finish(first).Asset();
    EXPECT_EQ(Finish(second).Asset(), asset.lock());
    // The works themselves hold the asset, so dropping the first leaves it to the second.
    first.reset();
    LetReleasesRun();
    EXPECT_TRUE(LodResourceLoaderExtensions::LoadAndMakePersistent(loader.LoadMeshAsync(request))->IsCompleted());
    // From here on, persistence alone keeps the asset alive.
    second.reset();
    LetReleasesRun();
    EXPECT_FALSE(asset.expired());
    EXPECT_TRUE(LodResourceCache::RemovePersistentResource({"Probe", 0, AssetKind::Mesh}));
    LetReleasesRun();
    EXPECT_TRUE(asset.expired());
}

TEST_F(Lod, TheQueueGetsPastCanceledLoadsAndThrowingCallbacks) {
    Testing::ExpectError("callback crash: careless");
    WriteProbe({0, 1, 2, 3});
    std::vector<int> delivered;
    std::vector<LoadWork<LodMesh>> works;
    for (int lod = 0; lod < 4; ++lod) {
        works.push_back(loader.EnqueueLoadMeshAsync(ProbeMesh(lod), [&](const LodMesh& mesh) {
            // Recorded before the throw, so that a delivery counts even though its callback fails.
            delivered.push_back(*mesh.Lod());
            throw std::runtime_error("careless");
        }));
    }
    // One canceled work heads the queue and the other waits between two live ones. Reaching
    // works[3] proves that the queue got past both, and past the throwing callback of works[1].
    works[0]->Cancel();
    works[2]->Cancel();
    Finish(works[3]);
    LetReleasesRun();
    EXPECT_EQ(delivered, std::vector({1, 3}));
    EXPECT_FALSE(LodResourceCache::HasResource({"Models/Probe", 0, AssetKind::Mesh}));
    EXPECT_FALSE(loader.IsProcessingEnqueuedLoads());

    // Quitting with loads under way must leak nothing.
    loader.EnqueueLoadMeshAndMaterialAsync(ProbeMesh(0), ProbeMaterial(0));
    loader.EnqueueLoadMeshAsync(ProbeMesh(2));
}

TEST_F(Lod, AMaterialGetsTheSlotsThatExistAndHoldsTheirTextures) {
    WriteProbe({0});
    LodMaterialLoadParams request = ProbeMaterial(0);
    // The slot is called "Main" in the request and "_MainTex" on the material.
    request.materialTextureNameToParams["Main"].textureScale = {2, 3};
    LodMaterial material = Finish(loader.LoadMaterialAsync(request));
    const std::weak_ptr texture = material.Asset()->MainTexture();
    EXPECT_EQ(texture.lock()->Width(), 128);
    EXPECT_EQ(material.Asset()->GetTextureScale("_MainTex"), (Vector2{2, 3}));
    // PlanetBump has this slot, but no Bump file exists yet; the material loads all the same and
    // the slot stays empty.
    EXPECT_FALSE(material.Asset()->GetTexture("_BumpTex"));

    LetReleasesRun();
    request.materialToFill = Material::Create("Surface/Planet");
    // The given material is filled and handed back, not replaced by a new one, and the cached
    // texture lets that happen within the call.
    EXPECT_EQ(loader.EnqueueLoadMaterialAsync(request)->LoadedResource().Asset(), request.materialToFill);
    // Taking the material out of the request matters for the end of the test, where a reference
    // left here would keep the texture alive.
    EXPECT_EQ(std::exchange(request.materialToFill, nullptr)->MainTexture(), texture.lock());
    // Level -1 has no mesh, so the material is withheld although it could be loaded.
    EXPECT_FALSE(Finish(loader.LoadMeshAndMaterialAsync(ProbeMesh(-1), request)).material) << "half a pair is nothing";

    // Now a Bump texture has to be read while Main is still in memory, so the next load is caught
    // holding one texture and waiting for the other.
    WriteTextureFile(Data() / "Models/Bump/Probe.dds");
    const auto halfDone = loader.LoadMaterialAsync(request, [](const LodMaterial&) { FAIL(); });
    material.Dispose();
    halfDone->Cancel();
    EXPECT_TRUE(app.StepUntil([&] { return texture.expired(); }));
}

TEST_F(Lod, AnObjectFollowsTheNeededLevelAndKeepsTheBetterMesh) {
    WriteProbe({0, 2});
    // The same expectations hold whether mesh and material are switched together or separately.
    for (const bool separately : {false, true}) {
        SceneObject& object = SceneObject::Create("Probe");
        auto& component = object.AddComponent<LodResourceLoaderObject>();
        const MeshRenderer& renderer = *(component.meshRenderer = &MeshRenderer::On(object));
        int needed = 0, completed = -1;
        component.isAutoLoad = true;
        component.meshAndMaterialAreNotSynced = separately;
        // Level 1 has an empty shader name and takes shaders[0]; level 3 is past the end and takes
        // the last one.
        component.shaders = {"Surface/Planet", "", "Surface/PlanetBump"};
        component.meshPath = component.texturesPath = "Models/Probe";
        component.meshType = LocalAssetBundle;
        component.texturesType = LocalFile;
        component.NeededLOD = [&] { return needed; };
        component.LoadingComplete = [&](int lod) { completed = lod; };
        component.SetCacheZeroLodIsEnabled(true);
        // The component loads by itself as frames pass, so changing the needed level is enough.
        // Completion is reported for the level needed, even if another one stood in.
        const auto show = [&](int lod) {
            needed = lod;
            EXPECT_TRUE(app.StepUntil([&] { return completed == lod; }));
            return std::pair(WidthOf(renderer.SharedMesh()), renderer.SharedMaterial()->GetShader()->Name());
        };
        EXPECT_EQ(show(0), std::pair(1.0f, component.shaders[0]));
        // There is no Probe03, so Probe02 is shown, 3 wide.
        EXPECT_EQ(show(3), std::pair(3.0f, component.shaders[2]));
        EXPECT_EQ(show(1), std::pair(3.0f, component.shaders[0])) << "LOD 0 stood in, and is no better";

        component.UnloadResources();
        EXPECT_FALSE(renderer.SharedMesh() || component.IsReady());
        needed = 0;
        // No frame is stepped, so the mesh must be back within this call.
        component.LoadResources();
        EXPECT_EQ(WidthOf(renderer.SharedMesh()), 1) << "from its own cache";
        needed = 2;
        component.LoadResources();
        // The component's callbacks refer to this iteration's locals, so the object has to go
        // before they do.
        object.DestroyImmediate();
        LetReleasesRun();
    }
}

TEST_F(Lod, ATemplateBecomesTheOnlyChildUnlessItWasUnloadedMeanwhile) {
    WriteBundle(Data() / "Scenes/Prefab/Probe00.engine3d");
    Scene::RegisterTemplate("Scenes/Probe01", [](SceneObject&) {});
    SceneObject& object = SceneObject::Create("Holder");
    auto& component = object.AddComponent<PrefabResourceLoaderObject>();
    component.sourcePath = "Scenes/Probe";
    const auto load = [&](int lod, ResourceSourceType source, bool unload) {
        component.NeededLOD = [lod] { return lod; };
        component.sourceType = source;
        component.LoadResources();
        // An unload during a load abandons that load but leaves the earlier child, so "Probe00" is
        // expected again. Without a load under way, as at the end of the test, it removes the
        // child.
        if (unload)
            component.UnloadResources();
        EXPECT_TRUE(app.StepUntil([&] { return !component.IsLoading(); }));
        // One more frame, so that a replaced child is gone before the children are counted.
        app.Step();
        EXPECT_EQ(object.Children().size(), 1u);
        return object.Children().at(0)->Name();
    };
    EXPECT_EQ(load(0, LocalAssetBundle, false), "Probe00");
    // The bundle stores the position 1, 2, 3; the child is placed at its holder's origin instead.
    EXPECT_EQ(object.Children()[0]->LocalPosition(), Vector3());
    EXPECT_EQ(load(1, EngineResource, true), "Probe00");
    EXPECT_EQ(load(1, EngineResource, false), "Probe01");
    component.UnloadResources();
    app.Step();
    EXPECT_TRUE(object.Children().empty());
}

} // namespace
