#include "app/skyloom_app.h"
#include "bake/bundles/bundle_writer.h"
#include "core/localization/localization.h"
#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/effects/skid_marks.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/render_texture.h"
#include "engine/host/screen.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "interface/launcher.h"
#include "interface/skyloom_ui.h"
#include "loading/scene_components/craft_shadow.h"
#include "loading/scene_components/drive_path.h"
#include "loading/scene_components/earth_shadow.h"
#include "loading/scene_components/generate_cubemap.h"
#include "loading/scene_components/static_wheel_tracks.h"
#include "loading/scene_components/wheel.h"
#include "movies/catalogue/shelf.h"
#include "movies/spacecraft/control_camera.h"
#include "movies/spacecraft/landed_camera_control.h"
#include "movies/spacecraft/render_settings.h"
#include "movies/spacecraft/scene_interface.h"
#include "movies/spacecraft/scene_main.h"
#include "movies/spacecraft/scenes_manager.h"
#include "online/packs/store_provider.h"
#include "platform/analytics/analytics.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/external/external_screen_manager.h"
#include "scene/core/solar_system.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/basics/logged_errors.h"
#include "support/basics/memory_folder.h"
#include "support/basics/recorded_usage.h"
#include "support/servers/nginx.h"
#include "ui/text/sprite_text.h"
#include "views/info/info_provider.h"
#include "views/info/info_view.h"
#include "views/search/search_view.h"

#include <array>
#include <cstdio>
#include <fmt/core.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#ifdef __SANITIZE_ADDRESS__
// From the address checker's run-time library: the bytes that the program has allocated and not freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Orvane::Skyloom::Spacecraft;
using namespace Testing;
namespace fs = std::filesystem;

namespace {

constexpr double SLIDE = 0.4;

struct Listed {
    std::string id, words, title;
};
/// Every scene of the shelf, found by typing the name of its craft and picked by its title. The texts are the active
/// language's, so this is called with a run up.
std::vector<Listed> Scenes() {
    std::vector<Listed> scenes;
    for (const SceneRow& row : SCENE_ROWS) {
        const std::string id(row.id);
        scenes.push_back({id, Localization::Localize(id + "_object", "name"), Localization::Localize(id, "store")});
    }
    return scenes;
}

bool InScene(std::string_view id) {
    return Engine::Scene::ActiveName() == id && Testing::LiveSceneMain() && !CameraFade::Current();
}

bool BackHome() {
    return Engine::Scene::ActiveName() == MAIN_SCENE && Testing::LiveSelectedPlanet() && !CameraFade::Current();
}

SearchProvider& Index() {
    return Testing::LiveInterface()->Panels().GetPanel<SearchView>(false)->Provider();
}

/// What the user sees of the solar system's light and air, and where its camera stands.
struct View {
    RenderSettings settings;
    std::string body;
    float distance;

    explicit View(AppDriver& app)
        : settings(RenderSettings::Current()), body(app.Scene().SelectedPlanet()->ObjectTag()),
          distance(app.Rig().Distance) {}
};

void ExpectSameView(AppDriver& app, const View& before, std::string_view id) {
    const View after(app);
    EXPECT_TRUE(after.settings == before.settings) << id << ": the fog, ambient light and sky are the solar system's";
    EXPECT_EQ(after.body, before.body) << id;
    EXPECT_NEAR(after.distance, before.distance, 0.01f * before.distance) << id;
}

/// The mean colour of a part of a picture, given in fractions of its width and height from its bottom left.
Color MeanOf(const Image& image, float left, float bottom, float right, float top) {
    Color sum{0, 0, 0, 0};
    int count = 0;
    for (int y = int(bottom * image.height); y < int(top * image.height); ++y)
        for (int x = int(left * image.width); x < int(right * image.width); ++x, ++count)
            sum = sum + image.At(x, y).ToColor();
    return sum * (1.0f / float(std::max(count, 1)));
}

/// How many pixels of a part of a picture, given as for `MeanOf`, are as `is` asks.
int CountOf(const Image& image, float left, float bottom, float right, float top,
            const std::function<bool(Color32)>& is) {
    int count = 0;
    for (int y = int(bottom * image.height); y < int(top * image.height); ++y)
        for (int x = int(left * image.width); x < int(right * image.width); ++x)
            count += is(image.At(x, y)) ? 1 : 0;
    return count;
}

/// How many pixels of a part of a picture, given as for `MeanOf`, are pits: at most half as bright as the mean of the
/// eight round them, where those are bright, as a black dot amid white cloud.
int PitsIn(const Image& image, float left, float bottom, float right, float top) {
    const auto bright = [&](int x, int y) {
        const Color c = image.At(x, y).ToColor();
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    int count = 0;
    for (int y = std::max(int(bottom * image.height), 1); y < std::min(int(top * image.height), image.height - 1); ++y)
        for (int x = std::max(int(left * image.width), 1); x < std::min(int(right * image.width), image.width - 1);
             ++x) {
            float round = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    round += i || j ? bright(x + i, y + j) / 8 : 0;
            count += round > 0.5f && bright(x, y) < 0.5f * round ? 1 : 0;
        }
    return count;
}

/// What a user sees around the craft at the start: the Earth's lit limb across the bottom under a satellite, with
/// black space above it, and Saturn's warm disc above and right of Cassini, seen a little from the Sun's side, so that
/// the globe's shadow falls across the rings beyond its limb, where the rings are bright further out along the same
/// arc.
void ExpectBackdrop(const std::string& id, const Image& picture) {
    if (id == "Scene00" || id == "Scene01") {
        const Color ground = MeanOf(picture, 0.02f, 0.03f, 0.22f, 0.2f),
                    sky = MeanOf(picture, 0.1f, 0.86f, 0.4f, 0.97f);
        // The open sea is a deep navy, still twice as bright as the black sky.
        EXPECT_GT(ground.r + ground.g + ground.b, 0.4f) << id << ": the Earth fills the bottom of the view";
        EXPECT_LT(sky.r + sky.g + sky.b, 0.2f) << id << ": and space the top";
        float brightest = 0;
        for (int y = int(0.86f * float(picture.height)); y < int(0.97f * float(picture.height)); ++y)
            for (int x = int(0.1f * float(picture.width)); x < int(0.4f * float(picture.width)); ++x)
                brightest = std::max(brightest, picture.At(x, y).ToColor().g);
        EXPECT_LT(brightest, 0.15f) << id << ": black, without stars, as a camera exposed for the sunlit Earth sees it";
    }
    if (id == "Scene02") {
        // Over the sunlit Moon the sky is black, with no stars, as a camera exposed for the ground shows it.
        int brightest = 0;
        // The picture's rows run from the bottom; the top eighth, left of the close button.
        for (int y = picture.height * 7 / 8; y < picture.height; ++y)
            for (int x = 0; x < picture.width * 3 / 4; ++x) {
                const Color32 c = picture.At(x, y);
                brightest = std::max({brightest, int(c.r), int(c.g), int(c.b)});
            }
        EXPECT_LT(brightest, 24) << id << ": a star over the sunlit ground";
    }
    if (id == "Scene05") {
        const Color saturn = MeanOf(picture, 0.62f, 0.64f, 0.7f, 0.8f);
        EXPECT_GT(saturn.r, 0.45f) << id << ": Saturn stands behind the craft";
        EXPECT_GT(saturn.r, saturn.b + 0.1f) << id << ": in its own tawny colours";
        const Color shadowed = MeanOf(picture, 0.828f, 0.717f, 0.841f, 0.726f),
                    rings = MeanOf(picture, 0.859f, 0.694f, 0.883f, 0.706f);
        EXPECT_GT(rings.r, 0.3f) << id << ": the rings' far side shows beyond the globe";
        EXPECT_LT(shadowed.r, 0.3f * rings.r) << id << ": with the globe's shadow across them";
    }
}

int GlObjects(AppDriver& app) {
    app.StepRendered(12);
    Graphics::UnloadUnusedAssets();
    return Graphics::GetStatistics().glObjects;
}

/// The bytes the process still has allocated. Its resident memory would also count how the allocator happens to lay
/// out its free space, which differs from run to run by more than a scene's leftovers would weigh.
double MemoryInUse() {
#ifdef __SANITIZE_ADDRESS__
    return double(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
#endif
}

// The user finds each scene in search by its name, opens it behind the fade, looks at it, and leaves it for the
// solar system as it was: the same body, from the same place, in the same light. Nothing of the scenes stays.
TEST(ScenesJourney, EachSceneIsFoundOpenedAndLeftForTheSolarSystemAsItWas) {
    // A software driver's drawing threads keep the textures of the batches they drew until they next take up the
    // batch's slot, which a quieter run may never do: drawn on this thread, what it holds is only what is in use.
    setenv("LP_NUM_THREADS", "0", 1);
    AppDriver app(ARecentDay());
    const View before(app);
    // Measured in the solar system before the first scene is opened, once the search panel has blurred what is
    // behind it and the solar system has been built anew, as it is on every return: what those keep is its own.
    app.TapControl("SearchButton");
    app.Wait(SLIDE);
    app.StepRendered(2);
    app.PressBack();
    app.Wait(1);
    Engine::Scene::Load(std::string(MAIN_SCENE));
    ASSERT_TRUE(app.StepUntil(BackHome));
    app.Settle();
    const int objects = GlObjects(app);
    const double memory = MemoryInUse();
    for (const Listed& scene : Scenes()) {
        app.TapControl("SearchButton");
        app.Wait(SLIDE);
        app.Type(scene.words);
        app.Step(2);
        std::optional<SearchItem> row;
        for (int i = 0; i < Index().GetItemsCount(SearchProvider::NO_TAB); ++i)
            if (Index().GetSearchItem(SearchProvider::NO_TAB, i).Title == scene.title)
                row = Index().GetSearchItem(SearchProvider::NO_TAB, i);
        ASSERT_TRUE(row) << scene.words;
        ASSERT_NE(row->Icon, nullptr) << scene.id;
        if (scene.id == "Scene00")
            app.Screenshot("scenes_search");
        app.TapText(scene.title);
        app.Wait(0.5);
        ASSERT_NE(CameraFade::Current(), nullptr) << scene.id << ": a fade to the splash";
        EXPECT_NEAR(CameraFade::Current()->Amount(), 0.5, 0.25) << "halfway through its second";

        ASSERT_TRUE(app.StepUntil([&] { return Engine::Scene::ActiveName() == scene.id && Testing::LiveSceneMain(); }));
        app.Wait(ZKL_SceneMain::OPENING_FADE_SECONDS / 2);
        ASSERT_NE(CameraFade::Current(), nullptr) << scene.id << ": the scene fades in from the splash";
        ASSERT_TRUE(app.StepUntil([&] { return InScene(scene.id); }));
        EXPECT_TRUE(RenderSettings::Current() == Testing::LiveSceneMain()->settings) << "its own light";
        const bool sunlit = scene.id == "Scene00" || scene.id == "Scene01" || scene.id == "Scene02";
        EXPECT_EQ(Testing::LiveSceneMain()->DrawStars, scene.id != "Scene03" && !sunlit)
            << "stars everywhere but under the dusty sky of Mars and over the sunlit Earth and Moon";
        app.Wait(0.5);
        ExpectBackdrop(scene.id, app.Screenshot("scenes_" + scene.id));

        if (scene.id == "Scene01")
            app.TapControl("CloseButton");
        else
            app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome)) << scene.id;
        app.Settle();
        ExpectSameView(app, before, scene.id);
        EXPECT_EQ(TheOpenedScene().bundle, nullptr) << scene.id;
        EXPECT_EQ(GlObjects(app), objects) << scene.id << ": no mesh, texture or buffer of a scene is left";
    }
    EXPECT_LT(MemoryInUse(), 1.05 * memory) << "memory comes back after every scene";
}

// The scenes are in the Mission tab after its satellites, picked there as in the satellites' category; in the
// index, and so in the typed results, they come after the movies and before the bookmarks.
TEST(ScenesJourney, TheScenesAreListedInTheMissionTabAfterTheMoviesAndBeforeTheBookmarks) {
    AppDriver app(ARecentDay());
    SearchProvider& index = Index();
    constexpr int MISSION_TAB = int(SearchViewCategory::Satellites);
    std::vector<std::string> listed;
    bool satelliteAfterScene = false;
    for (int row = 0; row < index.GetItemsCount(MISSION_TAB); ++row) {
        const SearchEntry& entry = index.GetSearchEntry(MISSION_TAB, row);
        EXPECT_EQ(entry.tabIndex, SearchViewCategory::Satellites) << entry.original;
        if (entry.original.starts_with("Scene"))
            listed.push_back(entry.original);
        else
            satelliteAfterScene = satelliteAfterScene || !listed.empty();
    }
    std::vector<std::string> rows;
    for (const SceneRow& row : SCENE_ROWS)
        rows.emplace_back(row.id);
    EXPECT_EQ(listed, rows);
    EXPECT_FALSE(satelliteAfterScene);

    index.UpdateSearchResults("mars");
    std::vector<std::pair<SearchViewCategory, std::string>> found;
    for (int row = 0; row < index.GetItemsCount(SearchProvider::NO_TAB); ++row) {
        const SearchEntry& entry = index.GetSearchEntry(SearchProvider::NO_TAB, row);
        found.emplace_back(entry.tabIndex, entry.original);
    }
    const auto first = [&](auto test) { return std::ranges::find_if(found, test) - found.begin(); };
    const auto last = [&](auto test) {
        return found.rend() - std::ranges::find_if(found.rbegin(), found.rend(), test);
    };
    const auto isMovie = [](const auto& entry) { return entry.first == SearchViewCategory::Movies; };
    const auto isScene = [](const auto& entry) { return entry.second.starts_with("Scene"); };
    const auto isBookmark = [](const auto& entry) { return entry.first == SearchViewCategory::Bookmarks; };
    ASSERT_LT(first(isMovie), std::ssize(found));
    ASSERT_LT(first(isScene), std::ssize(found));
    ASSERT_LT(first(isBookmark), std::ssize(found));
    EXPECT_LE(last(isMovie), first(isScene));
    EXPECT_LE(last(isScene), first(isBookmark));
}

// From the pick to the scene's first frames the user always sees the solar system, the splash picture or the scene,
// never a frame without them; the scene then fades in from the splash over 0.8 s.
TEST(ScenesJourney, FromThePickToTheSceneEveryFrameShowsTheSplashOrTheScene) {
    AppDriver app(ARecentDay());
    std::optional<int> ended;
    int frame = 0;
    const Log::Listener log([&](Log::Level, std::string_view message) {
        if (message == "Load scene end")
            ended = frame;
    });
    app.TapControl("SearchButton");
    app.Wait(SLIDE);
    app.Type("Apollo");
    app.Step(2);
    app.TapText("Apollo Lander and Rover · 3D scene");
    std::optional<Color> splash;
    std::optional<int> opened;
    for (; frame < 60 * 30 && !(ended && frame > *ended + 3); ++frame) {
        const Image picture = app.Capture();
        const CameraFade* fade = CameraFade::Current();
        const bool scene = Testing::LiveSceneMain() != nullptr;
        if (scene && !opened)
            opened = frame;
        ASSERT_TRUE(fade || scene || Testing::LiveSolarSystem()) << "frame " << frame << " has nothing to show";
        if (fade && fade->Amount() > 0.999f) {
            const Color mean = MeanOf(picture, 0, 0, 1, 1);
            if (!splash)
                splash = mean;
            ASSERT_NEAR(mean.r + mean.g + mean.b, splash->r + splash->g + splash->b, 0.03f)
                << "frame " << frame << " does not show the splash picture";
        }
    }
    ASSERT_TRUE(splash) << "the splash picture covered the switch";
    EXPECT_GT(splash->r + splash->g + splash->b, 0.05f) << "and it is not a black screen";
    ASSERT_TRUE(opened);
    ASSERT_TRUE(ended) << "\"Load scene end\" is logged when the scene has faded in";
    EXPECT_NEAR((*ended - *opened) * AppDriver::FRAME_SECONDS, ZKL_SceneMain::OPENING_FADE_SECONDS, 0.1);
    EXPECT_TRUE(InScene("Scene02"));
}

// A scene with three baked light maps has them in three slots, map i in slot i, while it is open, and none is left
// once it has closed.
TEST(ScenesJourney, ASceneWithThreeLightMapsHasThemInItsSlotsWhileItIsOpen) {
    const fs::path data = BuildDir() / "lit-scene";
    AppDriver app(ARecentDay({.prepare = [&](ScriptedHost& host) {
        host.services.folders.packaged = data;
        fs::remove_all(data);
        fs::copy(DataDir(), data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        Bake::BundleWriter bundle;
        bundle.AddMesh("Hull", {.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, .subMeshes = {{0, 1, 2}}});
        std::vector<std::string> maps;
        for (int slot = 0; slot < 3; ++slot) {
            maps.push_back(fmt::format("Shade{}", slot));
            // Told apart by their widths.
            bundle.AddTexture(maps.back(), Image::Filled(slot + 1, 1, {100, 100, 100, 255}));
        }
        bundle.SetLightmaps(maps);
        bundle.AddMaterial("Foil", nlohmann::json::parse(R"({"shader": "Lit/Diffuse"})"));
        bundle.AddObject("Scene04", nlohmann::json::parse(R"({"children": [{"name": "Probe", "components": [
            {"type": "MeshRenderer", "mesh": "Hull", "materials": ["Foil"], "lightmap": 2}]}]})"));
        bundle.SetScene(nlohmann::json::parse(R"({"name": "Scene04", "camera": {"target": "Probe"}})"));
        fs::remove(data / "streaming/Packs/Scene04.engine3d");
        ASSERT_FALSE(Files::WriteAtomically(data / "streaming/Packs/Scene04.engine3d", bundle.Encode()));
    }}));
    ASSERT_TRUE(Lightmaps::All().empty());
    Launcher::Show3dScene("Scene04");
    ASSERT_TRUE(app.StepUntil([] { return InScene("Scene04"); }));
    ASSERT_EQ(Lightmaps::All().size(), 3u);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Lightmaps::All()[slot]->Width(), slot + 1) << slot;
    EXPECT_EQ(Engine::Scene::Find("/Scene04/Probe")->GetComponent<MeshRenderer>()->LightmapIndex(), 2);
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));
    EXPECT_TRUE(Lightmaps::All().empty());
}

/// A scene open, with its overlay shown.
class SceneOverlay : public testing::Test {
protected:
    void Open(const std::string& id) {
        Launcher::Show3dScene(id);
        ASSERT_TRUE(app.StepUntil([&] { return InScene(id); }));
    }
    SceneInterface& Overlay() { return *Testing::LiveSceneOverlay(); }
    bool InfoOpen() {
        const InfoView* view = Overlay().panelManager->GetPanel<InfoView>(false);
        return view && view->IsOpened();
    }
    Camera& MainCamera() { return *Engine::Scene::Find("/CameraManager/MainCamera")->GetComponent<Camera>(); }
    /// A landed scene as a visitor sees it, in a wide, a square and a tall window, kept as the pictures
    /// `scenes_<name>_<width>x<height>_<view>`: the start, turned by a drag across the window, drawn in as near as the
    /// camera goes from the front, the side and above, and far; then `more(keep, control, width, height)` keeps the
    /// scene's own further views.
    void KeepGroundViews(const std::string& id, const std::string& name, const auto& more) {
        for (const auto& [width, height] : windows) {
            app.Host().displays.Resize(width, height);
            app.Step(2);
            Open(id);
            const float w = float(width), h = float(height);
            const auto keep = [&](const std::string& view) {
                app.StepRendered(3);
                app.Screenshot(fmt::format("scenes_{}_{}x{}_{}", name, width, height, view));
            };
            LandedCameraControl& control = *Engine::Scene::FindComponent<LandedCameraControl>();
            app.Wait(0.5);
            keep("start");
            app.Drag({w * 5 / 16, h / 2}, {w * 45 / 64, h / 2 + 20});
            app.Wait(1.5);
            keep("turned");
            control.MoveToStartPosition();
            control.distance = 0;
            control.y = 7;
            app.Wait(3);
            keep("near");
            control.x += nearTurn;
            app.Wait(3);
            keep("near_turned");
            control.y = 60;
            app.Wait(3);
            keep("near_above");
            // Far out from the side that the near view turned by 150 degrees sees, whichever way it turned, and
            // then by `farTurn`.
            control.x += 150 - nearTurn + farTurn;
            control.y = 12;
            control.distance = control.maxDistance;
            app.Wait(8);
            keep("far");
            if (atFar)
                atFar(w, h);
            more(keep, control, w, h);
            app.PressBack();
            ASSERT_TRUE(app.StepUntil(BackHome));
        }
    }

    /// Curiosity's views, kept in `windows`.
    void KeepCuriosityViews() {
        KeepGroundViews("Scene03", "mars", [&](const auto& keep, LandedCameraControl& control, float w, float h) {
            // Looking down over the plain from half as far, where its plates, ripples and gravel lie side by side.
            control.y = 50;
            control.distance = control.maxDistance / 2;
            app.Wait(4);
            keep("far_above");
            // Walked in and down onto the ground, where the bedrock's plates, the cobbles and the gravel at the
            // walker's feet fill the lower third, and turned to look along the plain.
            KeepWalked(keep, control, w, h);
            // From there, looking down over the rover and the bedrock's plates beside it, where their joints and the
            // ruts in the sand lie side by side.
            app.Drag({w / 2, h * 7 / 8}, {w / 2, h / 4});
            app.Drag({w / 2, h * 7 / 8}, {w / 2, h / 4});
            app.Wait(3);
            keep("walked_above");
            // Far out on the other side, looking towards the Sun over the plain's worn craters and its stones.
            control.MoveToStartPosition();
            control.x += 180;
            control.y = 12;
            control.distance = control.maxDistance;
            app.Wait(8);
            keep("far_other_side");
        });
    }

    /// The lunar module's and the rover's views, kept in `windows`.
    void KeepLunarModuleViews() {
        // Turned the other way round, towards the low Sun, where the rover driving past the lander's side is in the
        // frame with it.
        nearTurn = -150;
        // From afar, a little back round towards the start view's side, the rover, out behind the lander by then,
        // stands clear beside it, whole in the frame.
        farTurn = -35;
        atFar = [&](float w, float h) {
            SCOPED_TRACE(fmt::format("far, {}x{}", w, h));
            const auto rover = ScreenBounds(Engine::Scene::FindComponent<DrivePath>()->Object());
            const auto lander = ScreenBounds(*Engine::Scene::Find("/Scene02/LunarModule"));
            ASSERT_TRUE(rover && lander);
            const float captionTop = Overlay()._dynamicLabel->ScreenRect().YMax();
            EXPECT_TRUE((*rover)[0] > 0 && (*rover)[2] < w && (*rover)[1] > captionTop && (*rover)[3] < h)
                << "the rover whole in the frame";
            // How much of the rover's width the lander's outline hides, at the most.
            const float hidden =
                std::max(0.0f, std::min((*rover)[2], (*lander)[2]) - std::max((*rover)[0], (*lander)[0]));
            EXPECT_LT(hidden, 0.25f * ((*rover)[2] - (*rover)[0])) << "the rover behind the lander";
        };
        KeepGroundViews("Scene02", "moon", [&](const auto& keep, LandedCameraControl& control, float w, float h) {
            // Walked in and down onto the ground, where the soil at the walker's feet fills the lower third.
            KeepWalked(keep, control, w, h);
            // From afar, looking towards the low Sun over the lander: its shaded cabin keeps its panels in the light of
            // the Earth and the plain.
            control.MoveToStartPosition();
            control.x = std::atan2(0.756f, 0.594f) * Mathf::RAD_TO_DEG;
            control.y = 12;
            control.distance = control.maxDistance;
            app.Wait(8);
            keep("far_upsun");
        });
    }

    /// The windows that `KeepGroundViews` keeps its views in, wide and then square and tall: a journey through them all
    /// takes long under the address checker, so each scene's is split in two.
    static constexpr std::array WIDE{std::pair{1280, 720}};
    static constexpr std::array SQUARE_AND_TALL{std::pair{800, 600}, std::pair{720, 1280}};
    std::vector<std::pair<int, int>> windows{WIDE.begin(), WIDE.end()};

    /// Degrees that the near view is turned round the craft by for `near_turned`, and the far view beyond the side
    /// that it sees.
    float nearTurn = 150, farTurn = 0;
    /// What the far view must show, looked at as it is kept: given the window's width and height.
    std::function<void(float, float)> atFar;

    /// The screen rectangle (left, bottom, right, top) that `object`'s meshes, shadows left out, cover as the main
    /// camera sees them; none if any of it lies behind the camera.
    std::optional<std::array<float, 4>> ScreenBounds(const SceneObject& object) {
        std::array<float, 4> bounds{Mathf::INFINITE, Mathf::INFINITE, -Mathf::INFINITE, -Mathf::INFINITE};
        for (const MeshRenderer* part : object.GetComponentsInChildren<MeshRenderer>())
            if (part->Object().Name() != "Shadow")
                for (const Vector3 vertex : part->SharedMesh()->Data().vertices) {
                    const Vector3 seen = MainCamera().WorldToScreenPoint(part->Object().TransformPoint(vertex));
                    if (seen.z <= 0)
                        return std::nullopt;
                    bounds = {std::min(bounds[0], seen.x), std::min(bounds[1], seen.y), std::max(bounds[2], seen.x),
                              std::max(bounds[3], seen.y)};
                }
        return bounds;
    }

    /// Walked in from the start and down onto the ground, kept as `walked`, then turned along it, `walked_turned`.
    void KeepWalked(const auto& keep, LandedCameraControl& control, float w, float h) {
        control.MoveToStartPosition();
        app.Wheel({w / 2, h / 2}, 30);
        app.Drag({w / 2, h / 4}, {w / 2, h * 7 / 8});
        app.Wait(3);
        keep("walked");
        app.Drag({w * 45 / 64, h / 2}, {w * 15 / 64, h / 2});
        app.Wait(3);
        keep("walked_turned");
    }

    AppDriver app;
};

TEST_F(SceneOverlay, TargetInfoTapAndBackDoWhatTheySay) {
    Open("Scene00");
    const Vector3 start = MainCamera().Object().Position();
    app.Drag({640, 360}, {900, 420});
    app.Wait(1);
    EXPECT_GT((MainCamera().Object().Position() - start).Magnitude(), 1) << "a drag turns around the telescope";
    EXPECT_TRUE(Overlay()._dynamicLabel->IsButtonHidden(Overlay()._dynamicLabel->LeftButton()))
        << "the label shows only its info button";
    const auto usage = std::make_shared<RecordedUsage>();
    Metrics::Analytics::Instance()->AddAnalytics(usage);
    Overlay().OnTargetClick();
    app.Wait(1);
    EXPECT_LT((MainCamera().Object().Position() - start).Magnitude(), 0.01f) << "back to the start view";

    app.Tap({300, 500});
    app.Wait(1);
    EXPECT_EQ(Overlay().closeButton->alpha, 0) << "a tap on the picture hides the overlay";
    EXPECT_FALSE(Overlay().closeButton->Object().ActiveSelf());
    app.Tap({300, 500});
    app.Wait(1);
    EXPECT_EQ(Overlay().closeButton->alpha, 1) << "and the next brings it back";

    app.Tap(Overlay()._dynamicLabel->RightButton());
    ASSERT_TRUE(app.StepUntil([&] { return InfoOpen(); }));
    app.Wait(0.5);
    EXPECT_EQ(Overlay().closeButton->alpha, 0) << "the overlay makes way for the panel";
    EXPECT_EQ(InfoProvider::Instance().InfoObject()->ObjectTag(), "scene00");
    EXPECT_TRUE(InfoProvider::Instance().generalInfoBody().find("Hubble is a telescope") != std::string::npos)
        << "its own page";
    app.Screenshot("scenes_info");
    // Both buttons are reported with the name of the scene's own object.
    EXPECT_THAT(usage->events, testing::IsSupersetOf({"TargetButton Scene Scene00", "InfoButton Scene Scene00"}));
    // Both buttons ask for the screen to go with their reports, and the panel that the info button opens does too.
    for (std::size_t i = 0; i < usage->events.size(); ++i)
        if (usage->events[i].starts_with("TargetButton") || usage->events[i].starts_with("InfoButton") ||
            usage->events[i].starts_with("Screen Open")) {
            EXPECT_TRUE(usage->withScreen[i]) << usage->events[i];
        }
    Overlay().OnInfoClick();
    app.Step();
    EXPECT_TRUE(InfoOpen()) << "a second info tap does nothing";

    app.PressBack();
    ASSERT_TRUE(app.StepUntil([&] { return !InfoOpen(); }));
    app.Wait(0.5);
    EXPECT_EQ(Engine::Scene::ActiveName(), "Scene00") << "the first back closes the panel";
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));
}

TEST_F(SceneOverlay, OnTheMoonTheCameraWalksOnTheGroundAndZoomsBetweenItsLimits) {
    Open("Scene02");
    LandedCameraControl& control = *Engine::Scene::FindComponent<LandedCameraControl>();
    const SceneObject& target = *control.targetTransform;
    // The eye is at the top of the walker's capsule, a radius under its crown.
    const auto& walker = *Engine::Scene::FindComponent<CharacterController>();
    const float eyeHeight = walker.height - walker.radius;
    ASSERT_GT(eyeHeight, 1);
    float lowest = Mathf::INFINITE;
    const auto watch = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            app.Step();
            const Vector3 eye = MainCamera().Object().Position();
            if (const auto ground = Engine::Physics::RayCast(eye, -Vector3::Up(), 100, true))
                lowest = std::min(lowest, ground->distance);
        }
    };
    // Pulled down onto the ground, then round the lander and out over the bumps and craters, near and far.
    app.Wheel({640, 360}, -100);
    for (int drag = 0; drag < 8; ++drag) {
        app.Drag({640, 200}, {640, 650});
        watch(10);
        app.Drag({200, 400}, {1100, 420});
        watch(20);
        if (drag == 4)
            app.Wheel({640, 360}, 100);
    }
    app.Drag({640, 200}, {640, 650});
    watch(30);
    EXPECT_GE(control.y, 0) << "a pitch under the horizon ends on the ground";
    EXPECT_GT(lowest, eyeHeight - 0.05f) << "the eye never sinks below its height over the ground under it";
    EXPECT_LT(lowest, eyeHeight + 0.3f) << "and it did walk on the ground";
    app.Screenshot("scenes_moon_on_the_ground");

    // At its nearest the camera holds the whole lander in the window.
    app.Wheel({640, 360}, 50);
    app.Wait(2);
    EXPECT_NEAR((MainCamera().Object().Position() - target.Position()).Magnitude(), control.NearestNow(), 0.1f);
    EXPECT_GE(control.NearestNow(), control.minDistance);
    app.Wheel({640, 360}, -200);
    app.Wait(12);
    EXPECT_NEAR((MainCamera().Object().Position() - target.Position()).Magnitude(), control.maxDistance, 0.1f);
}

// A walker standing on the rover's way is pushed aside as it drives by, and is never inside it.
TEST_F(SceneOverlay, OnTheMoonTheRoverPushesTheWalkingCameraAsideAndNeverDrivesThroughIt) {
    Open("Scene02");
    LandedCameraControl& control = *Engine::Scene::FindComponent<LandedCameraControl>();
    const SceneObject& rover = Engine::Scene::FindComponent<DrivePath>()->Object();
    // The whole rover as drawn, dish and mast too, in its own axes: the camera never comes inside it.
    Vector3 low{Mathf::INFINITE, Mathf::INFINITE, Mathf::INFINITE}, high = -low;
    for (const MeshRenderer* part : rover.GetComponentsInChildren<MeshRenderer>())
        for (const Vector3 vertex :
             part->Object().Name() == "Shadow" ? std::vector<Vector3>{} : part->SharedMesh()->Data().vertices) {
            const Vector3 at = rover.InverseTransformPoint(part->Object().TransformPoint(vertex));
            low = Vector3::Min(low, at);
            high = Vector3::Max(high, at);
        }
    const Vector3 half = Vector3::Max(-low, high);
    ASSERT_GT(half.x, 0.5f);

    // On the ground, a few seconds ahead of the rover, looking back at the lander.
    Vector3 ahead = rover.Position() + rover.Right() * 4;
    ahead.y = Engine::Physics::RayCast(ahead + Vector3::Up() * 20, -Vector3::Up())->point.y;
    const Vector3 out = ahead - control.targetTransform->Position();
    control.x = control.xSmooth = std::atan2(-out.x, -out.z) * Mathf::RAD_TO_DEG;
    control.distance = control.zSmooth = Vector3{out.x, 0, out.z}.Magnitude() / std::cos(30 * Mathf::DEG_TO_RAD);
    control.xVelocity = control.zVelocity = 0;
    control.cameraTransform->SetPosition(ahead + Vector3::Up() * 2);
    // Held down on the ground, as by a drag that goes on pulling it down.
    const auto step = [&] {
        control.y = control.ySmooth = -30;
        control.yVelocity = 0;
        app.Step();
    };
    for (int frame = 0; frame < 10; ++frame)
        step();
    const Vector3 standing = MainCamera().Object().Position();
    ASSERT_LT(Vector3::Distance({standing.x, ahead.y, standing.z}, ahead), half.z) << "on the rover's way";

    float nearest = Mathf::INFINITE, shoved = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        step();
        const Vector3 seen = rover.InverseTransformPoint(MainCamera().Object().Position());
        if (seen.y < high.y)
            nearest = std::min(nearest, std::max(std::abs(seen.x) - half.x, std::abs(seen.z) - half.z));
        shoved = std::max(shoved, Vector3::Distance(MainCamera().Object().Position(), standing));
    }
    EXPECT_GT(nearest, 0) << "the rover drove through the camera";
    EXPECT_LT(nearest, 1) << "the rover came by";
    EXPECT_GT(shoved, 0.5f) << "and pushed it aside";
    app.StepRendered(2);
    app.Screenshot("scenes_moon_rover_pushes_camera");

    // Standing on the ground beyond the rover from the lander, which the walker looks at over it (it never looks
    // down once it stands on the ground): from within 6 m of the rover, as the crews photographed it, the
    // whole rover is in the frame and above the title, near enough to read.
    const Vector3 target = control.targetTransform->Position();
    const float captionTop = Overlay()._dynamicLabel->ScreenRect().YMax();
    const float width = float(Screen::Width()), height = float(Screen::Height());
    const auto standBeyond = [&](float away) {
        Vector3 out = rover.Position() - target;
        out.y = 0;
        const Vector3 spot = target + out + out.Normalized() * away;
        const Vector3 fromTarget = spot - target;
        control.x = control.xSmooth = std::atan2(-fromTarget.x, -fromTarget.z) * Mathf::RAD_TO_DEG;
        control.distance = control.zSmooth =
            Vector3{fromTarget.x, 0, fromTarget.z}.Magnitude() / std::cos(30 * Mathf::DEG_TO_RAD);
        control.xVelocity = control.zVelocity = 0;
        control.cameraTransform->SetPosition(spot + Vector3::Up() * 2);
        for (int frame = 0; frame < 8; ++frame)
            step();
    };
    // How much of the picture's width the whole rover takes, or none if any of it is out of the frame or under the
    // title.
    std::vector<Vector3> drawn;
    for (const MeshRenderer* part : rover.GetComponentsInChildren<MeshRenderer>())
        if (part->Object().Name() != "Shadow")
            for (const Vector3 vertex : part->SharedMesh()->Data().vertices)
                drawn.push_back(rover.InverseTransformPoint(part->Object().TransformPoint(vertex)));
    const auto framed = [&] {
        float left = width, right = 0;
        for (const Vector3 at : drawn) {
            const Vector3 seen = MainCamera().WorldToScreenPoint(rover.TransformPoint(at));
            if (seen.z <= 0 || seen.x < 0 || seen.x > width || seen.y < captionTop || seen.y > height)
                return 0.0f;
            left = std::min(left, seen.x);
            right = std::max(right, seen.x);
        }
        return (right - left) / width;
    };
    const float metre = 1 / 1.341f;
    // How far the rover's near face lies from its middle, seen from the lander: its side, its end or a corner,
    // as it happens to be driving then.
    Vector3 toward = rover.Position() - target;
    toward.y = 0;
    toward = toward.Normalized();
    const float face = std::abs(Vector3::Dot(toward, rover.Right())) * half.x +
                       std::abs(Vector3::Dot(toward, rover.Forward())) * half.z;
    float away = face + 2 * metre, share = 0;
    for (; away <= face + 8 * metre; away += 0.25f * metre) {
        standBeyond(away);
        if ((share = framed()) > 0)
            break;
    }
    EXPECT_GT(share, 0.25f) << "the whole rover is seen, near enough to read";
    EXPECT_LT(away - face, 6.25f * metre) << "from within 6 m of its near face";
    const Vector3 seen = rover.InverseTransformPoint(MainCamera().Object().Position());
    EXPECT_FALSE(std::abs(seen.x) < half.x && std::abs(seen.z) < half.z && seen.y < high.y) << "inside the rover";
    app.StepRendered(2);
    app.Screenshot("scenes_moon_rover_nearest");
}

// Curiosity as a visitor sees it in a wide window, a square one and a tall one: from the start, turned, drawn in as
// near as the camera goes beside its wheels and from its other side, looking down on its deck, and far; kept as
// pictures to be set beside its self-portraits and the Mastcam views of Gale crater's floor.
TEST_F(SceneOverlay, CuriosityIsSeenFromItsStartTurnedNearAndFarInAWideWindow) {
    KeepCuriosityViews();
}

TEST_F(SceneOverlay, CuriosityIsSeenFromItsStartTurnedNearAndFarInASquareAndATallWindow) {
    windows.assign(SQUARE_AND_TALL.begin(), SQUARE_AND_TALL.end());
    KeepCuriosityViews();
}

// The lunar module and the rover as a visitor sees them: the start view, turned, near from the front, the side and
// above, far, and walked out onto the ground, in a wide window, a square one and a tall one.
TEST_F(SceneOverlay, TheLunarModuleIsSeenFromItsStartTurnedNearFarAndWalkedInAWideWindow) {
    KeepLunarModuleViews();
}

TEST_F(SceneOverlay, TheLunarModuleIsSeenFromItsStartTurnedNearFarAndWalkedInASquareAndATallWindow) {
    windows.assign(SQUARE_AND_TALL.begin(), SQUARE_AND_TALL.end());
    KeepLunarModuleViews();
}

// Walked round Curiosity at the nearest the camera goes, at every pitch and from every side, the eye stands clear of
// the rover's hull, a stride off its nearest corner, and sees the whole rover, every part of it in the frame and above
// the title, rather than pressed against its deck: in a wide window close beside its wheels, in a tall one as far off
// as its length needs.
TEST_F(SceneOverlay, AtItsNearestTheWalkerStandsClearOfCuriositysHullAndSeesItWhole) {
    for (const auto& [w, h] : {std::pair{1280, 720}, {720, 1280}}) {
        SCOPED_TRACE(fmt::format("{}x{}", w, h));
        app.Host().displays.Resize(w, h);
        app.Step(2);
        Open("Scene03");
        LandedCameraControl& control = *Engine::Scene::FindComponent<LandedCameraControl>();
        const SceneObject& rover = Engine::Scene::FindComponent<DrivePath>()->Object();
        const SceneObject* hull = rover.FindDescendant("Hull");
        ASSERT_TRUE(hull && hull->GetComponent<MeshCollider>());
        // The hull is the box round the whole rover as drawn, from the ground up.
        Vector3 low{Mathf::INFINITE, 0, Mathf::INFINITE}, high = -low;
        std::vector<Vector3> drawn;
        for (const MeshRenderer* part : rover.GetComponentsInChildren<MeshRenderer>())
            if (part->Object().Name() != "Shadow")
                for (const Vector3 vertex : part->SharedMesh()->Data().vertices) {
                    const Vector3 at = hull->InverseTransformPoint(part->Object().TransformPoint(vertex));
                    low = Vector3::Min(low, at);
                    high = Vector3::Max(high, at);
                    drawn.push_back(rover.InverseTransformPoint(part->Object().TransformPoint(vertex)));
                }
        const float metre = 1 / 0.819672f;
        const float width = float(Screen::Width()), height = float(Screen::Height());
        float closest = Mathf::INFINITE, nearestFocus = Mathf::INFINITE;
        for (const float pitch : {-20.0f, 15.0f, 40.0f, 65.0f, 89.0f})
            for (int side = 0; side < 8; ++side) {
                control.x = control.xSmooth + 45;
                control.y = pitch;
                control.distance = 0;
                app.Wait(1.5);
                const Vector3 eye = hull->InverseTransformPoint(MainCamera().Object().Position());
                const Vector3 outside = Vector3::Max(Vector3::Max(low - eye, eye - high), Vector3{});
                closest = std::min(closest, outside.Magnitude());
                nearestFocus = std::min(
                    nearestFocus, (MainCamera().Object().Position() - control.targetTransform->Position()).Magnitude());
                // The whole rover as drawn is in the frame, in front of the eye and above the title, and not a speck.
                const float captionTop = Overlay()._dynamicLabel->ScreenRect().YMax();
                int out = 0;
                float left = width, right = 0, bottom = height, top = 0;
                for (const Vector3 at : drawn) {
                    const Vector3 seen = MainCamera().WorldToScreenPoint(rover.TransformPoint(at));
                    out += seen.z <= 0 || seen.x < 0 || seen.x > width || seen.y < captionTop || seen.y > height;
                    left = std::min(left, seen.x);
                    right = std::max(right, seen.x);
                    bottom = std::min(bottom, seen.y);
                    top = std::max(top, seen.y);
                }
                EXPECT_EQ(out, 0) << "of " << drawn.size() << " points, at pitch " << pitch << " side " << side;
                EXPECT_GT(std::max((right - left) / width, (top - bottom) / height), 0.35f) << pitch << " " << side;
            }
        EXPECT_GT(closest, 0.7f * metre) << "the eye keeps clear of the rover's hull";
        // Beside the wheels in a wide window, where the mast's head, the grousers and the arm's turret read.
        if (w > h) {
            EXPECT_LT(nearestFocus, 5 * metre);
        }
        // Drawn in from the start view as far as it goes and tipped a little down, the eye stands about as high as
        // the arm's camera that took the rover's self-portraits, 2 m up, off its front quarter.
        control.MoveToStartPosition();
        control.distance = 0;
        control.y = 7;
        app.Wait(2);
        const float eyeHeight = hull->InverseTransformPoint(MainCamera().Object().Position()).y / metre;
        EXPECT_GT(eyeHeight, 1.4f);
        EXPECT_LT(eyeHeight, 2.4f);
        // Turned back there at its nearest, it stands at that side's own nearest stop, not as far out as the widest
        // view on the way pushed it.
        const float away = (MainCamera().Object().Position() - control.targetTransform->Position()).Magnitude();
        EXPECT_LT(away, 1.03f * control.NearestNow());
        app.StepRendered(2);
        app.Screenshot(fmt::format("scenes_mars_rover_nearest_{}x{}", w, h));
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
}

// Looking down at Mars's ground at the camera's feet, the soil is pebbles, granules and sand finer than the ground's
// map: drawn without its grain, the same view is a soft smear, its neighbouring pixels far closer in tone.
TEST_F(SceneOverlay, AtTheCamerasFeetMarssGroundIsGrainedFinerThanItsMap) {
    Open("Scene03");
    LandedCameraControl& control = *Engine::Scene::FindComponent<LandedCameraControl>();
    control.distance = 0;
    control.y = 55;
    app.Wait(3);
    std::vector<Material*> grounds;
    for (const MeshRenderer* tile : Engine::Scene::Find("/Scene03/MarsGround")->GetComponentsInChildren<MeshRenderer>())
        if (tile->SharedMaterial() && std::ranges::find(grounds, tile->SharedMaterial().get()) == grounds.end())
            grounds.push_back(tile->SharedMaterial().get());
    ASSERT_FALSE(grounds.empty());
    // The mean step in brightness from a pixel to its neighbours, over the band below the rover and above the title.
    const auto fineness = [&](const Image& image) {
        double sum = 0;
        int count = 0;
        const auto grey = [&](int x, int y) {
            const Color32 c = image.At(x, y);
            return (float(c.r) + float(c.g) + float(c.b)) / 3;
        };
        for (int y = image.height * 14 / 100; y < image.height * 26 / 100; ++y)
            for (int x = image.width / 20; x < image.width * 19 / 20; ++x, ++count)
                sum += std::abs(grey(x, y) - grey(x + 1, y)) + std::abs(grey(x, y) - grey(x, y + 1));
        return sum / count;
    };
    app.StepRendered(2);
    const double grained = fineness(app.Screenshot("scenes_mars_feet_grained"));
    std::vector<Vector4> kept;
    for (Material* ground : grounds) {
        kept.push_back(ground->GetVector("_Detail"));
        EXPECT_GT(kept.back().x, 0) << "the ground has a grain";
        ground->SetVector("_Detail", {});
    }
    app.StepRendered(1);
    const double smooth = fineness(app.Screenshot("scenes_mars_feet_smooth"));
    for (std::size_t i = 0; i < grounds.size(); ++i)
        grounds[i]->SetVector("_Detail", kept[i]);
    EXPECT_GT(grained, 1.6 * smooth) << "grained " << grained << ", smooth " << smooth;
}

// In the first view of Curiosity the Sun falls across the rover, not along it, so that its shadow on the ground is its
// profile, cast out to one side: the body's beyond the wheels, and under the rover the wheels of the Sun's side each
// casting its own, with lit ground between. Lit along its length, its wheels on each side and its body cast a bar each
// along it, and seen from the start the shadow is three stacked bands.
TEST_F(SceneOverlay, InTheFirstViewCuriositysShadowIsItsProfileCastAside) {
    Open("Scene03");
    app.Wait(0.5);
    const SceneObject& rover = Engine::Scene::FindComponent<DrivePath>()->Object();
    const auto* shadow = Engine::Scene::FindComponent<CraftShadow>();
    const auto* ground = Engine::Scene::Find("/Scene03/MarsGround")->GetComponent<MeshCollider>();
    ASSERT_TRUE(shadow && ground);
    const auto on = [&](Vector3 at) {
        const auto hit = ground->RayCast(at + Vector3{0, 5, 0}, -Vector3::Up(), 20);
        return hit ? hit->point : at;
    };
    const Vector3 toSun = -Engine::Scene::Find("/Scene03/Sun")->Forward();
    // The rover drives along its own x; its left is its z.
    const Vector3 length = rover.Right(), across = rover.Forward();
    const Vector3 level = Vector3{toSun.x, 0, toSun.z}.Normalized();
    EXPECT_LT(std::abs(Vector3::Dot(level, length)), std::cos(40 * Mathf::DEG_TO_RAD))
        << "the Sun shines along the rover";
    const Vector3 aside = Vector3::Dot(level, across) > 0 ? -across : across;
    // From the rover's middle out to the side away from the Sun, the shadow reaches past the wheels' outer faces,
    // 1.32 m out.
    const float metre = 1 / 0.819672f;
    float reach = 0;
    for (float out = 0; out < 6 * metre; out += 0.02f)
        if (shadow->Cover(on(rover.Position() + aside * out)) > 0.5f)
            reach = out;
    EXPECT_GT(reach, 1.6f * metre) << "the shadow lies under the rover, not cast aside";
    // The three wheels of the Sun's side, each hub cast along the Sun's rays onto the ground: each in shadow, and the
    // ground halfway between two of them lit.
    std::vector<Vector3> cast;
    for (const char* name : {"wheel_fl", "wheel_ml", "wheel_rl", "wheel_fr", "wheel_mr", "wheel_rr"}) {
        const SceneObject* wheel = rover.FindDescendant(name);
        ASSERT_TRUE(wheel) << name;
        const Vector3 hub = wheel->Position();
        if (Vector3::Dot(hub - rover.Position(), aside) < 0) {
            const Vector3 below = on(hub);
            cast.push_back(on(hub - toSun * ((hub.y - below.y) / toSun.y)));
        }
    }
    ASSERT_EQ(cast.size(), 3u);
    for (std::size_t i = 0; i < cast.size(); ++i)
        EXPECT_GT(shadow->Cover(cast[i]), 0.9f) << "wheel " << i;
    for (std::size_t i = 1; i < cast.size(); ++i)
        EXPECT_LT(shadow->Cover(on((cast[i] + cast[i - 1]) / 2)), 0.5f) << "between wheels " << i - 1 << " and " << i;
    app.StepRendered(2);
    app.Screenshot("scenes_mars_start_shadow");
}

// In the first view Curiosity's body is dusty white, as its self-portraits show it against the brown ground, even on
// the side that the Sun does not reach: a light grey under a warm film of dust, the dusty beige-grey of the
// self-portraits' sides at the most, not the tan that the reddened light alone would make of it.
TEST_F(SceneOverlay, InTheFirstViewCuriositysBodyIsADustyWhiteNotBeige) {
    Open("Scene03");
    app.Wait(0.5);
    app.StepRendered(2);
    const Image image = app.Screenshot("scenes_mars_body");
    const SceneObject& rover = Engine::Scene::FindComponent<DrivePath>()->Object();
    const float metre = 1 / 0.819672f;
    // The body's side towards the camera: a box 1.9 m long, from 0.62 to 1.12 m up, 0.65 m out from the middle.
    const float out = rover.InverseTransformPoint(MainCamera().Object().Position()).z > 0 ? 0.66f : -0.66f;
    std::vector<float> warmth, grey;
    for (float along = -0.75f; along <= 0.75f; along += 0.05f)
        for (float up = 0.7f; up <= 1.05f; up += 0.05f) {
            const Vector3 seen = MainCamera().WorldToScreenPoint(rover.TransformPoint(Vector3{along, up, out} * metre));
            ASSERT_TRUE(seen.z > 0 && seen.x >= 0 && seen.y >= 0 && seen.x < float(image.width) &&
                        seen.y < float(image.height));
            const Color32 c = image.At(int(seen.x), int(seen.y));
            const float mean = (float(c.r) + float(c.g) + float(c.b)) / 3;
            warmth.push_back((float(c.r) - float(c.b)) / std::max(mean, 1.0f));
            grey.push_back(mean);
        }
    // The middle of each, so that the rocker's bars across the side count for nothing.
    std::ranges::nth_element(warmth, warmth.begin() + warmth.size() / 2);
    std::ranges::nth_element(grey, grey.begin() + grey.size() / 2);
    EXPECT_LT(warmth[warmth.size() / 2], 0.32f) << "the body is beige";
    // The film of dust, as the self-portraits show it, takes a little of the clean paint's light.
    EXPECT_GT(grey[grey.size() / 2], 70) << "the body is dark";
}

// On the floor of Gale crater the plain fades into the dust with distance and the far hills rise out of it: no line
// runs along the horizon between a strip of haze and the hills over it. Within a degree and a half of the horizon,
// down most of the picture's columns, no row is more than a few grey levels lighter or darker than the next.
TEST_F(SceneOverlay, OnMarsTheHorizonFadesIntoTheHazeWithoutALine) {
    Open("Scene03");
    app.Wait(0.5);
    const Image image = app.Screenshot("scenes_mars_horizon");
    const SceneObject& eye = MainCamera().Object();
    const Vector3 level = Vector3{eye.Forward().x, 0, eye.Forward().z}.Normalized();
    const int horizon = int(MainCamera().WorldToScreenPoint(eye.Position() + level * 3000).y);
    const int reach = int(1.5f * float(image.height) / MainCamera().fieldOfView);
    ASSERT_GT(horizon - reach, 0);
    ASSERT_LT(horizon + reach, image.height - 1);
    const auto grey = [&](int x, int y) {
        const Color32 c = image.At(x, y);
        return (int(c.r) + int(c.g) + int(c.b)) / 3;
    };
    std::vector<int> steepest;
    for (int x = 0; x < image.width; x += 8) {
        int most = 0;
        for (int y = horizon - reach; y < horizon + reach; ++y)
            most = std::max(most, std::abs(grey(x, y + 1) - grey(x, y)));
        steepest.push_back(most);
    }
    std::ranges::sort(steepest);
    EXPECT_LT(steepest[steepest.size() * 3 / 4], 8) << "a line along the horizon, at row " << horizon;
}

// Over the Moon the Earth stands high in the black sky, 1.9 degrees across, within the camera's far plane; looked at,
// its side towards the Sun is lit and its far side dark.
TEST_F(SceneOverlay, OverTheMoonTheEarthStandsHighAtItsTrueSizeWithItsDaySideTowardsTheSun) {
    Open("Scene02");
    app.Wait(0.5);
    const SceneObject* earth = Engine::Scene::Find("/Scene02/Earth");
    ASSERT_NE(earth, nullptr);
    const std::vector<Vector3>& vertices = earth->GetComponent<MeshRenderer>()->SharedMesh()->Data().vertices;
    Vector3 low = vertices.front(), high = vertices.front();
    for (const Vector3 v : vertices) {
        low = Vector3::Min(low, earth->TransformPoint(v));
        high = Vector3::Max(high, earth->TransformPoint(v));
    }
    const Vector3 middle = (low + high) * 0.5f;
    SceneObject& camera = MainCamera().Object();
    const Vector3 eye = camera.Position(), toEarth = middle - eye;
    EXPECT_NEAR(2 * std::atan(0.5f * (high.x - low.x) / toEarth.Magnitude()) * Mathf::RAD_TO_DEG, 1.9f, 0.15f)
        << "across";
    EXPECT_GT(std::asin(toEarth.y / toEarth.Magnitude()) * Mathf::RAD_TO_DEG, 38) << "high in the sky";
    EXPECT_LT(toEarth.Magnitude(), 0.95f * MainCamera().farClipPlane) << "within the camera's reach";

    // Drawn near, so that its sides are many pixels across.
    Engine::Scene::FindComponent<LandedCameraControl>()->SetEnabled(false);
    camera.SetPosition(middle - toEarth.Normalized() * (2.5f * (high.x - low.x)));
    camera.LookAt(middle);
    app.StepRendered(3);
    const Image picture = app.Screenshot("scenes_moon_earth");
    const Vector3 toSun = -Engine::Scene::FindComponent<Engine::Light>()->Object().Forward();
    const Vector3 across = (toSun - toEarth.Normalized() * Vector3::Dot(toSun, toEarth.Normalized())).Normalized();
    const float radius = 0.5f * (high.x - low.x);
    const auto seen = [&](float share) {
        const Vector3 point = MainCamera().WorldToScreenPoint(middle + across * (share * radius));
        const Color32 c = picture.At(int(point.x), int(point.y));
        return Color{float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, 1};
    };
    const Color day = seen(0.6f), night = seen(-0.7f);
    EXPECT_GT(day.r + day.g + day.b, 0.2f) << "the side towards the Sun lit";
    EXPECT_LT(night.r + night.g + night.b, 0.05f) << "the far side dark";
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));
}

// On the Moon and on Mars the rover drives round its loop on turning wheels, and each wheel leaves its track on the
// ground behind it.
// The Moon's dust is far brighter looking away from the Sun than towards it, and the sunlit ground round the lander
// keeps its shaded side dimly amber and grey rather than a black silhouette.
TEST_F(SceneOverlay, OnTheMoonTheGroundIsBrighterAwayFromTheSunAndTheShadedLanderKeepsItsColours) {
    Open("Scene02");
    LandedCameraControl& control = *Engine::Scene::FindComponent<LandedCameraControl>();
    const Engine::Light* sun = Engine::Scene::FindComponent<Engine::Light>();
    ASSERT_NE(sun, nullptr);
    const Vector3 toSun = -sun->Object().Forward();
    const float sunward = std::atan2(toSun.x, toSun.z) * 180 / std::numbers::pi_v<float>;
    const auto look = [&](float yaw, const std::string& name) {
        control.x = yaw;
        app.Wait(3);
        app.StepRendered(3);
        return app.Screenshot("scenes_moon_" + name);
    };
    const Image towards = look(sunward, "towards_the_sun"), away = look(sunward + 180, "away_from_the_sun");
    const auto ground = [](const Image& picture) {
        const Color left = MeanOf(picture, 0.02f, 0.04f, 0.2f, 0.25f),
                    right = MeanOf(picture, 0.8f, 0.04f, 0.98f, 0.25f);
        return (left.r + left.g + left.b + right.r + right.g + right.b) / 6;
    };
    EXPECT_GT(ground(away), 1.4f * ground(towards)) << "the ground looking away from the Sun against towards it";
    // From its nearest, which holds the whole lander, its shaded side stands in the middle of the view towards the
    // Sun: the cabin over the descent stage, and the stage's gold below.
    control.distance = control.minDistance;
    const Image near = look(sunward + 30, "shaded_lander");
    const Color shaded = MeanOf(near, 0.42f, 0.26f, 0.56f, 0.62f), stage = MeanOf(near, 0.42f, 0.26f, 0.56f, 0.44f);
    EXPECT_GT(shaded.r + shaded.g + shaded.b, 0.24f) << "the shaded lander is dim, not black";
    EXPECT_GT(stage.r, stage.b + 0.02f) << "and its gold still warm";
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));
}

TEST_F(SceneOverlay, TheRoversDriveOnTurningWheelsAndLeaveTheirTracks) {
    for (const std::string id : {"Scene02", "Scene03"}) {
        Open(id);
        const auto drives = Engine::Scene::FindComponents<DrivePath>();
        ASSERT_EQ(drives.size(), 1u) << id;
        const SceneObject& rover = drives.front()->Object();
        const auto wheels = Engine::Scene::FindComponents<ZKL_Wheel>();
        const auto tracks = Engine::Scene::FindComponents<ZKL_StaticWheelTracks>();
        EXPECT_EQ(wheels.size(), id == "Scene02" ? 4u : 6u) << id;
        // The rear wheels leave a track each, on the left and on the right.
        ASSERT_EQ(tracks.size(), 2u) << id;
        const Vector3 from = rover.Position();
        const Quaternion turned = wheels.front()->Object().LocalRotation();
        app.Wait(12);
        EXPECT_GT(Vector3::Distance(rover.Position(), from), 4) << id << ": the rover drives";
        EXPECT_GT(Quaternion::Angle(wheels.front()->Object().LocalRotation(), turned), 1) << id << ": its wheels turn";
        for (const ZKL_StaticWheelTracks* track : tracks) {
            ASSERT_NE(track->Marks(), nullptr) << id;
            EXPECT_GT(track->Marks()->QuadCount(), 20) << id << ": each rear wheel leaves a track";
        }
        app.StepRendered(2);
        app.Screenshot("scenes_" + id + "_driving");
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome)) << id;
    }
}

// Curiosity drives faster than life, so that a visitor sees it move; its figures say by how much, and the figure
// agrees with the drive as it runs: its top speed on flat ground, about 4 cm a second, times the number of times
// faster that the figure gives, is the speed that the rover covers the ground at, within a fifth. The scene's unit
// follows from the wheels: a spun wheel is 0.305 units in radius, and Curiosity's are 25 cm.
TEST_F(SceneOverlay, CuriositysFiguresSayHowMuchFasterThanLifeItDrives) {
    Open("Scene03");
    const SceneObject& rover = Engine::Scene::FindComponent<DrivePath>()->Object();
    constexpr float METRES_PER_UNIT = 0.25f / 0.305f, TOP_SPEED = 0.04f, SECONDS = 10;
    float driven = 0;
    Vector3 last = rover.Position();
    for (int step = 0; step < 20; ++step) {
        app.Wait(SECONDS / 20);
        driven += Vector3::Distance(rover.Position(), last);
        last = rover.Position();
    }
    const float speed = driven * METRES_PER_UNIT / SECONDS;
    const std::string figure = Localization::Localize("TOP_SPEED_TAG_VALUE_scene03", "info");
    EXPECT_NE(figure.find("4 cm a second"), std::string::npos) << figure;
    int times = 0;
    ASSERT_EQ(std::sscanf(figure.c_str() + std::min(figure.find("about "), figure.size()), "about %d times", &times), 1)
        << figure;
    EXPECT_NEAR(speed / (TOP_SPEED * float(times)), 1, 0.2) << speed << " m/s against " << figure;
    EXPECT_NE(Localization::Localize("info_scene03", "info").find("shown about ten times faster"), std::string::npos)
        << "the Overview says so too";
}

/// The height of the ground as its squares draw it, under points across it, its rocks with it: the highest of the
/// squares' triangles over each point, in the world, which a ray down meets first.
class DrawnGround {
public:
    explicit DrawnGround(const SceneObject& ground) {
        for (const SceneObject* tile : ground.Children())
            if (const auto* renderer = tile->GetComponent<MeshRenderer>(); renderer && renderer->SharedMesh()) {
                const MeshData& mesh = renderer->SharedMesh()->Data();
                for (const std::vector<std::uint32_t>& triangles : mesh.subMeshes)
                    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
                        _triangles.push_back({tile->TransformPoint(mesh.vertices[triangles[i]]),
                                              tile->TransformPoint(mesh.vertices[triangles[i + 1]]),
                                              tile->TransformPoint(mesh.vertices[triangles[i + 2]])});
            }
    }

    bool Empty() const { return _triangles.empty(); }

    std::optional<float> HeightAt(float x, float z) const {
        std::optional<float> highest;
        for (const auto& [a, b, c] : _triangles) {
            if (x < std::min({a.x, b.x, c.x}) || x > std::max({a.x, b.x, c.x}) || z < std::min({a.z, b.z, c.z}) ||
                z > std::max({a.z, b.z, c.z}))
                continue;
            const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            if (std::abs(d) < 1e-12f)
                continue;
            const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d,
                        v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
            if (u >= -1e-5f && v >= -1e-5f && u + v <= 1 + 1e-5f)
                highest = std::max(highest.value_or(-Mathf::INFINITE), u * a.y + v * b.y + (1 - u - v) * c.y);
        }
        return highest;
    }

private:
    std::vector<std::array<Vector3, 3>> _triangles;
};

// On the Moon and on Mars the ground that the wheels and the walker meet is the ground as the camera sees it, out to
// where its squares draw it with fewer triangles: a ray down meets it where the drawn squares are, and the ruts that
// the rover leaves, laid over what the ray meets, never sink under the drawn ground to be cut into patches.
TEST_F(SceneOverlay, OnTheMoonAndMarsTheRoversRutsAndTheWalkerLieOnTheGroundAsDrawn) {
    for (const auto& [id, name] : {std::pair{"Scene02", "MoonGround"}, {"Scene03", "MarsGround"}}) {
        SCOPED_TRACE(id);
        Open(id);
        const SceneObject* ground = Engine::Scene::Find(fmt::format("/{}/{}", id, name));
        ASSERT_TRUE(ground);
        const auto* collider = ground->GetComponent<MeshCollider>();
        ASSERT_TRUE(collider);
        const DrawnGround drawn(*ground);
        ASSERT_FALSE(drawn.Empty());
        // Across the rover's way and the walker's, near the lander and far from the start view's camera.
        float worst = 0;
        int met = 0;
        const Vector3 middle = Engine::Scene::FindComponent<DrivePath>()->Object().Position();
        for (float x = -40; x <= 40; x += 2.5f)
            for (float z = -40; z <= 40; z += 2.5f) {
                const Vector3 at = middle + Vector3{x, 0, z};
                const auto height = drawn.HeightAt(at.x, at.z);
                const auto hit = collider->RayCast({at.x, 50, at.z}, -Vector3::Up(), 200);
                if (!height || !hit)
                    continue;
                ++met;
                worst = std::max(worst, std::abs(hit->point.y - *height));
            }
        EXPECT_GT(met, 500);
        EXPECT_LT(worst, 1e-3f) << "the collider strays from the drawn ground";
        // The rover drives and leaves its ruts: their every corner lies on or over the drawn ground.
        app.Wait(15);
        int corners = 0, sunk = 0;
        float deepest = 0;
        for (const ZKL_StaticWheelTracks* track : Engine::Scene::FindComponents<ZKL_StaticWheelTracks>()) {
            ASSERT_NE(track->Marks(), nullptr);
            const SkidMarks& marks = *track->Marks();
            const MeshData& strip = marks.Strip().Data();
            // A quad not yet written is six times the first vertex.
            for (const std::vector<std::uint32_t>& triangles : strip.subMeshes)
                for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
                    if (triangles[t] == triangles[t + 1])
                        continue;
                    const Vector3 corner = marks.Object().TransformPoint(strip.vertices[triangles[t]]);
                    const auto height = drawn.HeightAt(corner.x, corner.z);
                    if (!height)
                        continue;
                    ++corners;
                    deepest = std::max(deepest, *height - corner.y);
                    // Across a bump a wide strip's edge may dip a millimetre or two; the drawn squares that
                    // were cut into them lay up to 6 cm over it.
                    sunk += corner.y < *height - 0.005f;
                }
        }
        EXPECT_GT(corners, 100) << "the rover left its ruts";
        EXPECT_EQ(sunk, 0) << "of " << corners << " corners, down to " << deepest << " under the drawn ground";
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
}

/// The way the cells of a solar wing look, in its own axes: across its largest triangle.
Vector3 FaceOf(const MeshRenderer& wing) {
    const MeshData& mesh = wing.SharedMesh()->Data();
    Vector3 face;
    float largest = 0;
    for (const std::vector<std::uint32_t>& triangles : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3 a = mesh.vertices[triangles[i]], b = mesh.vertices[triangles[i + 1]],
                          c = mesh.vertices[triangles[i + 2]];
            const Vector3 across = Vector3::Cross(b - a, c - a);
            if (across.Magnitude() > largest) {
                largest = across.Magnitude();
                face = across.Normalized();
            }
        }
    return face;
}

/// Degrees between two directions, fine enough for the hundredths of a degree that the telescope turns by.
float DegreesBetween(Vector3 a, Vector3 b) {
    return std::atan2(Vector3::Cross(a, b).Magnitude(), Vector3::Dot(a, b)) * Mathf::RAD_TO_DEG;
}

// Over ten minutes the two wings of the telescope and of the station stay parallel and face the Sun, and turn no
// faster than the real craft's: the station's joints once an orbit, Hubble's wings about a degree a day.
TEST_F(SceneOverlay, TheSolarWingsStayParallelFaceTheSunAndTurnAtTheRealCraftsPace) {
    const struct {
        std::string id, craft;
        float degreesAMinute;
    } scenes[] = {{"Scene00", "Hubble", 1.0f / 24 / 60}, {"Scene01", "Station", 4}};
    for (const auto& [id, craft, pace] : scenes) {
        SCOPED_TRACE(id);
        Open(id);
        const SceneObject* root = Engine::Scene::Find("/" + id);
        ASSERT_TRUE(root);
        const SceneObject* sun = root->Find("Sun");
        const auto wing = [&](const std::string& name) {
            const SceneObject* object = root->Find(craft)->FindDescendant(name);
            return object ? object->GetComponent<MeshRenderer>() : nullptr;
        };
        const MeshRenderer *port = wing("array_port"), *starboard = wing("array_starboard");
        ASSERT_TRUE(sun && port && starboard);
        // The lit side of each wing.
        const auto toSun = [&] { return -sun->Forward(); };
        Vector3 portFace = FaceOf(*port), starboardFace = FaceOf(*starboard);
        if (Vector3::Dot(port->Object().TransformDirection(portFace), toSun()) < 0)
            portFace = -portFace;
        if (Vector3::Dot(starboard->Object().TransformDirection(starboardFace), toSun()) < 0)
            starboardFace = -starboardFace;
        const auto faces = [&] {
            return std::pair{port->Object().TransformDirection(portFace),
                             starboard->Object().TransformDirection(starboardFace)};
        };
        EXPECT_LT(DegreesBetween(faces().first, toSun()), 10) << "the port wing faces the Sun at the start";
        EXPECT_LT(DegreesBetween(faces().second, toSun()), 10) << "and so does the starboard wing";

        // Ten minutes, in frames of a third of a second.
        constexpr double FRAME = 0.3, MINUTES = 10;
        const double started = Time::Now();
        double minuteStart = started;
        std::pair<Vector3, Vector3> minuteFaces = faces();
        float worst = 0, farthest = 0, quickest = 0;
        while (Time::Now() - started < MINUTES * 60) {
            app.Host().clock.Sleep(FRAME);
            app.Step();
            const auto [portNow, starboardNow] = faces();
            worst = std::max(worst, DegreesBetween(portNow, starboardNow));
            farthest = std::max({farthest, DegreesBetween(portNow, toSun()), DegreesBetween(starboardNow, toSun())});
            if (const double minute = Time::Now() - minuteStart; minute >= 60) {
                const float turned = std::max(DegreesBetween(minuteFaces.first, portNow),
                                              DegreesBetween(minuteFaces.second, starboardNow));
                quickest = std::max(quickest, float(turned / (minute / 60)));
                minuteStart = Time::Now();
                minuteFaces = {portNow, starboardNow};
            }
        }
        EXPECT_LT(worst, 5) << "the wings stay parallel";
        EXPECT_LT(farthest, 10) << "and follow the Sun, which goes round the craft as they do";
        EXPECT_LE(quickest, pace) << "degrees a minute at most";
        EXPECT_GT(quickest, 0.5f * pace) << "the wings do follow it";
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
}

// Through an orbit of the station the Sun goes round it, and sinks behind the Earth below for some 35 minutes: the
// sunlight reddens and fades as the Sun passes through the air over the limb, in some tens of seconds rather than at
// once, the Earth's light on the craft goes as the Earth below darkens, and the air over the limb dims to a faint glow;
// after the sunrise all is as it was. At sunset the limb on the Sun's side is a band of red and orange under the
// blue, the far side dark; in the night the cities' lights show on the ground and a thin green glow along the limb;
// after the sunrise the ground towards the Sun is lit first. The station is kept at the start, at minute 20, through
// the sunset, in the night and through the sunrise.
TEST_F(SceneOverlay, TheStationPassesThroughTheEarthsShadowOnceAnOrbit) {
    // The start view in a wide, a square and a tall window, from below in the wide one, where the sunlit belly shows
    // the Sun's light redden as it sets, and turned half round in it, towards the sunrise.
    enum class Seen { Start, Below, Turned };
    const struct {
        int width, height;
        Seen seen;
    } passes[] = {{1280, 720, Seen::Start},
                  {800, 600, Seen::Start},
                  {720, 1280, Seen::Start},
                  {1280, 720, Seen::Below},
                  {1280, 720, Seen::Turned}};
    for (const auto& [width, height, seen] : passes) {
        const std::string view = fmt::format("{}x{}{}", width, height,
                                             seen == Seen::Below    ? "_below"
                                             : seen == Seen::Turned ? "_turned"
                                                                    : "");
        SCOPED_TRACE(view);
        app.Host().displays.Resize(width, height);
        app.Step(2);
        Open("Scene01");
        if (seen == Seen::Below) {
            app.Drag({float(width) / 2, float(height) * 0.1f}, {float(width) / 2, float(height) * 0.9f});
            app.Wait(2);
        } else if (seen == Seen::Turned) {
            app.Drag({float(width) * 0.95f, float(height) / 2}, {float(width) * 0.05f, float(height) / 2});
            app.Wait(2);
        }
        const SceneObject* sun = Engine::Scene::Find("/Scene01/Sun");
        ASSERT_TRUE(sun);
        const Light* light = sun->GetComponent<Light>();
        const EarthShadow* shadow = sun->GetComponent<EarthShadow>();
        ASSERT_TRUE(light && shadow && shadow->air && shadow->ground);
        ASSERT_FALSE(shadow->earthLit.empty());
        const MaterialPtr craft = shadow->earthLit.front();
        const auto sunlight = [&] { return light->color.r + light->color.g + light->color.b; };
        const auto earthLight = [&] {
            const Vector4 earth = craft->GetVector("_EarthColor");
            return earth.x + earth.y + earth.z;
        };
        const auto glow = [&] { return shadow->air->GetColor().b; };
        const auto ground = [&] { return shadow->ground->GetFloat("_AmbientShare"); };
        const float daySun = sunlight(), dayEarth = earthLight(), dayAir = glow(), dayGround = ground();
        ASSERT_GT(daySun, 0.5f);
        ASSERT_GT(dayEarth, 0.05f) << "the sunlit Earth lights the craft from below";

        // An orbit and a few minutes more, in frames of some third of a second, a little less than the clock steps by.
        constexpr double FRAME = 0.3, ORBIT = 92.7 * 60;
        const double started = Time::Now();
        const std::pair<double, std::string> pictures[] = {
            {0, "start"}, {20, "20"},    {36, "36"}, {37, "37"}, {38.3, "sunset"},  {38.6, "sunset_late"},  {39, "39"},
            {40, "40"},   {50, "night"}, {72, "72"}, {73, "73"}, {73.9, "sunrise"}, {74.2, "sunrise_late"}, {75, "75"},
            {76, "76"},   {77, "77"},    {78, "78"}};
        std::map<std::string, Image> kept;
        std::size_t picture = 0;
        double sunset = -1, sunrise = -1, last = started;
        // Which side of the picture the Sun is on at each picture: 1 to the right.
        std::map<std::string, int> sunSide;
        float steepest = 0, darkestEarth = 1, darkestAir = 1, darkestGround = 1, previous = 1, atTwenty = 0,
              earthAtTwenty = 0;
        while (Time::Now() - started < ORBIT + 5 * 60) {
            const double minute = (Time::Now() - started) / 60;
            if (picture < std::size(pictures) && minute >= pictures[picture].first) {
                const std::string& name = pictures[picture++].second;
                kept[name] = app.Screenshot(fmt::format("scenes_station_orbit_{}_{}", view, name));
                sunSide[name] = Vector3::Dot(-sun->Forward(), MainCamera().Object().Right()) > 0 ? 1 : -1;
            }
            app.Host().clock.Sleep(FRAME);
            app.Step();
            const double now = Time::Now();
            const float share = sunlight() / daySun;
            steepest = std::max(steepest, float(std::abs(share - previous) / (now - last)));
            if (share < 0.01f && previous >= 0.01f)
                sunset = (now - started) / 60;
            if (share > 0.99f && previous <= 0.99f && sunset >= 0)
                sunrise = (now - started) / 60;
            if (share < 0.01f) {
                darkestEarth = std::min(darkestEarth, earthLight() / dayEarth);
                darkestAir = std::min(darkestAir, glow() / dayAir);
                darkestGround = std::min(darkestGround, ground() / dayGround);
            }

            if (atTwenty == 0 && now - started >= 20 * 60) {
                atTwenty = share;
                earthAtTwenty = earthLight() / dayEarth;
            }
            previous = share;
            last = now;
        }
        EXPECT_NEAR(atTwenty, 1, 0.01f) << "the craft is sunlit at minute 20 as at the start";
        EXPECT_NEAR(earthAtTwenty, 1, 0.01f) << "and lit by the Earth below as much";
        EXPECT_GT(sunset, 30) << "minutes: the Sun sets behind the Earth";
        EXPECT_LT(sunset, 45);
        EXPECT_GT(sunrise - sunset, 30) << "minutes of night";
        EXPECT_LT(sunrise - sunset, 40);
        EXPECT_NEAR(sunlight() / daySun, 1, 0.01f) << "sunlit again after the sunrise";
        EXPECT_LT(darkestEarth, 0.01f) << "the night Earth gives no light";
        EXPECT_LT(darkestAir, 0.15f) << "the air over the limb dims to a faint glow";
        EXPECT_GT(darkestAir, 0) << "but still glows";
        EXPECT_LT(darkestGround, 0.15f) << "the night side of the Earth below is dark, not lit by the craft's fill";
        EXPECT_NEAR(ground() / dayGround, 1, 0.01f) << "and sunlit again after the sunrise";
        EXPECT_LT(steepest, 0.06f) << "of the sunlight a second at most: the Sun sets through the air";

        // The limb's air out to either side of the station, over the Earth's edge; and the ground in front of it.
        const auto warm = [](Color32 c) { return c.r > 50 && c.r > 2 * c.b && c.r > c.g; };
        const auto green = [](Color32 c) { return c.g > 12 && c.g > 2 * c.r && c.g > c.b + 4; };
        const auto blue = [](Color32 c) { return c.b > 40 && c.b > c.r + 15; };
        const auto lights = [](Color32 c) { return c.r > 25 && c.r > 2 * c.b && c.r >= c.g; };
        // How many pixels are as `is` asks out to the side of the Sun and out to the other side, over the limb.
        const auto sides = [&](const std::string& name, const std::function<bool(Color32)>& is) {
            const Image& picture = kept.at(name);
            const int left = CountOf(picture, 0, 0.45f, 0.3f, 0.75f, is),
                      right = CountOf(picture, 0.7f, 0.45f, 1, 0.75f, is);
            return sunSide.at(name) < 0 ? std::pair{left, right} : std::pair{right, left};
        };
        if (seen == Seen::Start && width == 1280) {
            const auto [sunward, away] = sides("sunset", warm);
            EXPECT_GT(sunward, 300) << "at sunset a red and orange band on the Sun's side of the limb";
            EXPECT_LT(away, 20) << "and none away from it";
            const Image& day = kept.at("start");
            EXPECT_LT(CountOf(day, 0, 0.45f, 0.3f, 0.75f, warm) + CountOf(day, 0.7f, 0.45f, 1, 0.75f, warm), 20)
                << "by day the limb is blue";
            const Image& night = kept.at("night");
            EXPECT_GT(CountOf(night, 0, 0.45f, 0.3f, 0.75f, green) + CountOf(night, 0.7f, 0.45f, 1, 0.75f, green), 200)
                << "in the night a green glow lies along the limb";
            // The ground below and to the right of the station, where Havana lies.
            EXPECT_GT(CountOf(night, 0.6f, 0, 1, 0.4f, lights), 300) << "and the cities' lights show on the ground";
            EXPECT_EQ(CountOf(kept.at("20"), 0.6f, 0, 1, 0.4f, lights), 0) << "which are not lit by day";
        }
        if (seen == Seen::Turned) {
            // Three minutes after the station's sunrise the ground straight below is still in the night, but the
            // dawn has come to the air over the limb on the Sun's side, and only there.
            const auto [sunward, away] = sides("77", blue);
            EXPECT_GT(sunward, 300) << "the dawn lights the limb on the Sun's side";
            EXPECT_LT(away, 20);
        }
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
}

// The camera keeps its horizon whatever the visitor drags: in space sideways it turns about the craft, up and down it
// stops short of the poles; on the Moon and Mars the walker stops short of looking straight down; and no frame
// shows the world tilted or upside down.
TEST_F(SceneOverlay, NoDragTiltsTheHorizonOrTurnsTheCameraOverThePole) {
    const std::pair<Vector2, Vector2> drags[] = {
        {{300, 360}, {1000, 360}}, {{1000, 300}, {200, 420}}, {{640, 150}, {640, 700}}, {{640, 150}, {640, 700}},
        {{640, 150}, {640, 700}},  {{640, 700}, {640, 50}},   {{640, 700}, {640, 50}},  {{640, 700}, {640, 50}},
        {{640, 700}, {640, 50}},   {{200, 600}, {1100, 100}}, {{60, 100}, {60, 650}},   {{1220, 650}, {1220, 80}},
        {{100, 60}, {1180, 60}},   {{640, 360}, {700, 700}},  {{700, 100}, {600, 700}},
    };
    for (const Listed& scene : Scenes()) {
        const std::string& id = scene.id;
        SCOPED_TRACE(id);
        Open(id);
        const SceneObject& eye = MainCamera().Object();
        const ControlCamera* orbit = Engine::Scene::FindComponent<ControlCamera>();
        const LandedCameraControl* walker = Engine::Scene::FindComponent<LandedCameraControl>();
        ASSERT_TRUE(orbit || walker);
        const SceneObject& target = orbit ? *orbit->targetTransform : *walker->targetTransform;
        float lowestUp = 1, mostTilt = 0, highest = 0;
        const auto watch = [&] {
            lowestUp = std::min(lowestUp, eye.Up().y);
            mostTilt = std::max(mostTilt, std::abs(eye.Right().y));
            const Vector3 toCamera = (eye.Position() - target.Position()).Normalized();
            highest = std::max(highest, std::abs(std::asin(std::clamp(toCamera.y, -1.0f, 1.0f))) * Mathf::RAD_TO_DEG);
        };
        for (const auto& [from, to] : drags) {
            app.Press(from);
            for (int frame = 1; frame <= 12; ++frame) {
                app.MoveTo(from + (to - from) * (float(frame) / 12));
                watch();
            }
            app.Release();
            for (int frame = 0; frame < 45; ++frame) {
                app.Step();
                watch();
            }
        }
        EXPECT_GT(lowestUp, 0) << "the camera's up never points below the horizon";
        EXPECT_LT(mostTilt, 0.001f) << "nor does the horizon tilt";
        // The walker looks down on what it walks round from no higher than 89 degrees, as the orbit camera does.
        const float most = orbit ? 90 - ControlCamera::POLE_MARGIN + 0.01f : 89.5f;
        EXPECT_LE(highest, most) << "the camera stops short of the poles";
        EXPECT_GT(highest, orbit ? 85 : 60) << "which the drags did reach";
        app.StepRendered(2);
        app.Screenshot("scenes_" + id + "_after_drags");
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
}

// Each scene as a visitor sees it: its start view, turned, near and far, in space from below and on the Moon and Mars
// walked round the craft, kept as pictures to be set beside photographs of the real craft.
TEST_F(SceneOverlay, EachSceneIsSeenFromItsStartTurnedNearAndFar) {
    for (const Listed& scene : Scenes()) {
        SCOPED_TRACE(scene.id);
        Open(scene.id);
        const bool walked = scene.id == "Scene02" || scene.id == "Scene03";
        // Each drag and turn of the wheel moves the view: the camera stands elsewhere or looks another way; only in
        // space, where a turn may already have taken it out to the nearest stop that sees the whole craft, the wheel
        // may find it there.
        std::optional<std::pair<Vector3, Vector3>> last;
        const ControlCamera* orbit = Engine::Scene::FindComponent<ControlCamera>();
        const auto keep = [&](const std::string& view) {
            app.StepRendered(3);
            app.Screenshot("scenes_view_" + scene.id + "_" + view);
            const Engine::SceneObject& camera = MainCamera().Object();
            const std::pair pose(camera.Position(), camera.Forward());
            const bool atNearest =
                view == "near" && orbit &&
                (pose.first - orbit->targetTransform->Position()).Magnitude() < 1.001f * orbit->minDistance;
            if (last && !atNearest) {
                const float moved = (pose.first - last->first).Magnitude(),
                            turned = Vector3::Angle(pose.second, last->second);
                EXPECT_TRUE(moved > 0.01f || turned > 0.5f) << view << ": moved " << moved << ", turned " << turned;
            }
            last = pose;
        };
        app.Wait(0.5);
        keep("start");
        app.Drag({400, 360}, {900, 380});
        app.Wait(1.5);
        keep("turned");
        app.Wheel({640, 360}, walked ? 60 : 12);
        app.Wait(3);
        keep("near");
        app.Wheel({640, 360}, -200);
        app.Wait(walked ? 12 : 3);
        keep("far");
        if (!walked) {
            // From below, where the station's wings show their backs and Voyager's dish its underside.
            app.Wheel({640, 360}, 29);
            app.Drag({640, 150}, {640, 650});
            app.Wait(3);
            keep("below");
        }
        if (walked) {
            app.Wheel({640, 360}, 30);
            app.Drag({640, 500}, {640, 300});
            app.Drag({900, 360}, {300, 360});
            app.Wait(3);
            keep("walked");
        }
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
}

// Each craft in space is kept, in a wide and a tall window, from its start, turned a little and then far round to
// its side, near, far, below, above and at the nearest stop; wherever the drags have left the camera, the wheel then
// brings it in towards the craft, so that from every side a visitor can come to its bus and look at it close.
TEST_F(SceneOverlay, InSpaceEachCraftIsSeenFromEverySideAndTheWheelBringsTheVisitorIn) {
    for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}}) {
        app.Host().displays.Resize(width, height);
        app.Step(2);
        for (const char* id : {"Scene00", "Scene01", "Scene04", "Scene05"}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", id, width, height));
            Open(id);
            const float w = float(width), h = float(height);
            const ControlCamera& orbit = *Engine::Scene::FindComponent<ControlCamera>();
            const auto distance = [&] {
                return (MainCamera().Object().Position() - orbit.targetTransform->Position()).Magnitude();
            };
            const auto keep = [&](const std::string& view) {
                app.StepRendered(3);
                return app.Screenshot(fmt::format("scenes_space_{}_{}x{}_{}", id, width, height, view));
            };
            // Where the Earth below shows broad cloud over land in a wide window, its edges ragged: the ground shows
            // through the gaps, never as black dots salted over the white (Arabia's cloud deck below Hubble at the
            // start, the land under cloud towards the horizon once the station is turned).
            const auto expectNoPits = [&](const Image& picture, float left, float bottom, float right, float top,
                                          int most) {
                if (width == 1280) {
                    EXPECT_LE(PitsIn(picture, left, bottom, right, top), most) << "dark dots in the cloud";
                }
            };
            app.Wait(0.5);
            const Image start = keep("a_start");
            if (std::string_view(id) == "Scene00")
                expectNoPits(start, 0.64f, 0.11f, 0.95f, 0.42f, 15);
            app.Drag({w * 0.3f, h / 2}, {w * 0.7f, h / 2});
            app.Wait(1.5);
            const Image turned = keep("b_turned");
            if (std::string_view(id) == "Scene01")
                expectNoPits(turned, 0.72f, 0.28f, 1, 0.58f, 150);
            for (int drag = 0; drag < 2; ++drag)
                app.Drag({w * 0.05f, h / 2}, {w * 0.95f, h / 2});
            app.Wait(1.5);
            keep("c_turned_more");
            const float side = distance();
            app.Wheel({w / 2, h / 2}, 40);
            app.Wait(3);
            keep("d_nearest_side");
            EXPECT_LT(distance(), 0.8f * side) << "the wheel brings the camera in from the side";
            EXPECT_NEAR(distance(), orbit.minDistance, 0.01f * orbit.minDistance);
            app.Wheel({w / 2, h / 2}, -200);
            app.Wait(3);
            keep("e_far");
            app.Wheel({w / 2, h / 2}, 29);
            app.Drag({w / 2, h * 0.2f}, {w / 2, h * 0.9f});
            app.Wait(3);
            keep("f_below");
            for (int drag = 0; drag < 3; ++drag)
                app.Drag({w / 2, h * 0.9f}, {w / 2, h * 0.1f});
            app.Wait(3);
            keep("g_above");
            app.Wheel({w / 2, h / 2}, 40);
            app.Wait(3);
            keep("i_nearest");
            EXPECT_NEAR(distance(), orbit.minDistance, 0.01f * orbit.minDistance) << "from above";
            app.PressBack();
            ASSERT_TRUE(app.StepUntil(BackHome));
        }
    }
}

// The start view holds the first craft whole but for its wires and aerials, clear of the title and the close button,
// in a wide window, a square one and one taller than wide.
TEST_F(SceneOverlay, TheStartViewHoldsTheWholeCraftClearOfTheTitleAndTheCloseButton) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {800, 600}, {720, 1280}};
    for (const auto& [width, height] : sizes) {
        app.Host().displays.Resize(width, height);
        app.Step(2);
        for (const Listed& scene : Scenes()) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", scene.id, width, height));
            Open(scene.id);
            const ControlCamera* orbit = Engine::Scene::FindComponent<ControlCamera>();
            const LandedCameraControl* walker = Engine::Scene::FindComponent<LandedCameraControl>();
            ASSERT_TRUE(orbit || walker);
            const SceneObject* craft = (orbit ? orbit->targetTransform : walker->targetTransform)->Parent();
            ASSERT_NE(craft, nullptr);
            const auto check = [&](const std::string& view) {
                app.StepRendered(3);
                app.Screenshot(fmt::format("scenes_frame_{}_{}x{}_{}", scene.id, width, height, view));
                const Rect caption = Overlay()._dynamicLabel->ScreenRect();
                const Rect close = Overlay().closeButton->ScreenRect();
                const float w = float(Screen::Width()), h = float(Screen::Height());
                int points = 0, outside = 0, onTitle = 0, onClose = 0;
                for (const MeshRenderer* part : craft->GetComponentsInChildren<MeshRenderer>()) {
                    // The square of contact shadow under a craft on the ground is the ground's, not the craft's.
                    if (part->Object().Name() == "Shadow")
                        continue;
                    // Wires and aerials may run out of the window.
                    if (part->SharedMaterial() && part->SharedMaterial()->Name().ends_with("Thin"))
                        continue;
                    for (const Vector3 vertex : part->SharedMesh()->Data().vertices) {
                        const Vector3 seen = MainCamera().WorldToScreenPoint(part->Object().TransformPoint(vertex));
                        ++points;
                        const Vector2 at{seen.x, seen.y};
                        outside += seen.z <= 0 || at.x < 0 || at.x > w || at.y < 0 || at.y > h;
                        onTitle += caption.Contains(at);
                        onClose += close.Contains(at);
                    }
                }
                EXPECT_GT(points, 100) << view;
                EXPECT_EQ(outside, 0) << view << ": points of " << points << " outside the window";
                EXPECT_EQ(onTitle, 0) << view << ": points under the title";
                EXPECT_EQ(onClose, 0) << view << ": points under the close button";
            };
            app.Wait(0.5);
            check("start");
            // The title is the craft's whole name where it fits in a third of the window's width, and cut short with
            // "..." where it does not, never wider.
            const Interface::DynamicLabel& label = *Overlay()._dynamicLabel;
            ASSERT_TRUE(app.StepUntil([&] { return !label.IsCaptionAnimating(); }));
            EXPECT_NEAR(label.CaptionLimit, float(Screen::Width()) / Overlay().PixelScale() / 3, 0.5f);
            EXPECT_LE(label.CaptionWidth(), label.CaptionLimit + 0.5f);
            const SceneObject* text = label.Object().Find("caption/text");
            ASSERT_TRUE(text && text->GetComponent<Interface::SpriteText>());
            const std::string& shown = text->GetComponent<Interface::SpriteText>()->DisplayString();
            if (label.GetCaptionWidth(scene.words) < label.CaptionLimit) {
                EXPECT_EQ(shown, scene.words) << "whole where it fits";
            } else {
                ASSERT_TRUE(shown.ends_with("...")) << shown;
                EXPECT_TRUE(scene.words.starts_with(shown.substr(0, shown.size() - 3))) << shown;
            }
            app.PressBack();
            ASSERT_TRUE(app.StepUntil(BackHome));
        }
    }
    app.Host().displays.Resize(1280, 720);
    app.Step(2);
}

// Seen from below, as the pictures above keep it, Cassini's engines end above the title, not under it: every point of
// the craft drawn over the title's columns lies above it, and the craft's far end, the dish, stays in the frame.
TEST_F(SceneOverlay, CassinisEnginesClearTheTitleFromBelow) {
    Open("Scene05");
    app.Wait(0.5);
    app.Wheel({640, 360}, -200);
    app.Wait(3);
    app.Wheel({640, 360}, 29);
    app.Drag({640, 150}, {640, 650});
    app.Wait(3);
    app.StepRendered(3);
    const SceneObject* craft = Engine::Scene::Find("/Scene05/Cassini");
    ASSERT_NE(craft, nullptr);
    const Rect caption = Overlay()._dynamicLabel->ScreenRect();
    const float height = float(Screen::Height());
    int over = 0, under = 0, above = 0;
    for (const MeshRenderer* part : craft->GetComponentsInChildren<MeshRenderer>())
        for (const Vector3 vertex : part->SharedMesh()->Data().vertices) {
            const Vector3 seen = MainCamera().WorldToScreenPoint(part->Object().TransformPoint(vertex));
            above += seen.y > height;
            if (seen.z <= 0 || seen.x < caption.x || seen.x > caption.XMax())
                continue;
            ++over;
            under += seen.y < caption.YMax();
        }
    EXPECT_GT(over, 100) << "the craft stands over the title's columns";
    EXPECT_EQ(under, 0) << "of " << over << " points over the title's columns";
    EXPECT_EQ(above, 0) << "points above the frame";
}

// Far from the Sun, where only the Sun lights the craft, every view still shows the craft's shapes: after half a turn,
// near and from below, where the camera looks at the shaded side, the middle brightness of the craft's points on the
// screen (the pixels under its vertices) is well above black, where it was once a dark silhouette.
TEST_F(SceneOverlay, FarFromTheSunTheShadedSideOfEachCraftStillShowsItsShapes) {
    for (const auto& [id, craftPath] :
         {std::pair{"Scene04", "/Scene04/Voyager"}, std::pair{"Scene05", "/Scene05/Cassini"}}) {
        SCOPED_TRACE(id);
        Open(id);
        const auto middle = [&](const std::string& view) {
            app.StepRendered(3);
            const Image image = app.Screenshot("scenes_far_shade_" + std::string(id) + "_" + view);
            const SceneObject* craft = Engine::Scene::Find(craftPath);
            std::vector<float> grey;
            if (!craft)
                return 0.0f;
            for (const MeshRenderer* part : craft->GetComponentsInChildren<MeshRenderer>())
                for (const Vector3 vertex : part->SharedMesh()->Data().vertices) {
                    const Vector3 seen = MainCamera().WorldToScreenPoint(part->Object().TransformPoint(vertex));
                    if (seen.z <= 0 || seen.x < 0 || seen.y < 0 || seen.x >= float(image.width) ||
                        seen.y >= float(image.height))
                        continue;
                    const Color32 c = image.At(int(seen.x), int(seen.y));
                    grey.push_back(0.3f * float(c.r) + 0.59f * float(c.g) + 0.11f * float(c.b));
                }
            if (grey.empty())
                return 0.0f;
            std::ranges::nth_element(grey, grey.begin() + grey.size() / 2);
            return grey[grey.size() / 2];
        };
        app.Wait(0.5);
        app.Drag({64, 360}, {1216, 360});
        app.Drag({64, 360}, {1216, 360});
        app.Wait(1.5);
        const float turned = middle("turned");
        app.Wheel({640, 360}, 12);
        app.Wait(3);
        const float near = middle("near");
        app.Wheel({640, 360}, -200);
        app.Wait(3);
        app.Wheel({640, 360}, 29);
        app.Drag({640, 150}, {640, 650});
        app.Wait(3);
        const float below = middle("below");
        EXPECT_GT(turned, 25) << "half turned";
        EXPECT_GT(near, 25) << "near";
        EXPECT_GT(below, 12) << "from below";
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
}

// Saturn stays where it stands in Cassini's sky as the camera goes round the craft, and is drawn wherever the view
// takes it in: through a whole turn in eighths, and from above and below, each time its middle lies in the picture, a
// bright point of its disc shows there (the craft may hide some of it, never all five).
TEST_F(SceneOverlay, SaturnIsDrawnFromEverySideOfCassiniThatLooksTowardsIt) {
    Open("Scene05");
    app.Wait(0.5);
    const SceneObject* saturn = Engine::Scene::Find("/Scene05/Saturn");
    ASSERT_NE(saturn, nullptr);
    const MeshRenderer* globe = saturn->GetComponent<MeshRenderer>();
    ASSERT_NE(globe, nullptr);
    const Bounds bounds = *globe->LocalBounds();
    const Vector3 centre = saturn->TransformPoint(bounds.center);
    const float radius = 0.45f * bounds.extents.y;
    int seen = 0;
    const auto look = [&](const std::string& where) {
        app.Wait(1.5);
        app.StepRendered(3);
        const Image image = app.Screenshot("scenes_saturn_" + where);
        const Camera& camera = MainCamera();
        const Vector3 middle = camera.WorldToScreenPoint(centre);
        if (middle.z <= 0 || middle.x < 0 || middle.y < 0 || middle.x >= float(image.width) ||
            middle.y >= float(image.height))
            return;
        ++seen;
        const Vector3 right = camera.Object().Right(), up = camera.Object().Up();
        float brightest = 0;
        for (const Vector3 offset : {Vector3{}, right * radius, right * -radius, up * radius, up * -radius}) {
            const Vector3 at = camera.WorldToScreenPoint(centre + offset);
            if (at.x < 0 || at.y < 0 || at.x >= float(image.width) || at.y >= float(image.height))
                continue;
            const Color32 c = image.At(int(at.x), int(at.y));
            brightest = std::max(brightest, 0.3f * float(c.r) + 0.59f * float(c.g) + 0.11f * float(c.b));
        }
        EXPECT_GT(brightest, 60) << where << ": Saturn's middle is in the picture, but its disc is not drawn";
    };
    look("start");
    for (int eighth = 1; eighth <= 8; ++eighth) {
        app.Drag({340, 360}, {940, 360});
        look("turned_" + std::to_string(eighth));
    }
    app.Wheel({640, 360}, -200);
    for (int step = 1; step <= 8; ++step) {
        app.Drag({340, 360}, {940, 360});
        look("far_" + std::to_string(step));
    }
    app.Drag({640, 150}, {640, 650});
    look("far_below");
    app.Drag({640, 650}, {640, 150});
    app.Drag({640, 650}, {640, 150});
    look("far_above");
    EXPECT_GE(seen, 3) << "Saturn is in the picture from the start side, near and far";
}

// Cassini opens with Saturn's globe whole in the window, beside the craft in a wide or square one and above it in one
// taller than wide, where beside it there is no room; and gibbous in each, well over half of the face it turns to the
// camera lit on the screen, where swung above the craft under the craft's own Sun it once stood half lit.
TEST_F(SceneOverlay, SaturnsGlobeIsWholeInCassinisStartViewInAnyWindow) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {800, 600}, {720, 1280}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        app.Host().displays.Resize(width, height);
        app.Step(2);
        Open("Scene05");
        app.Wait(0.5);
        app.StepRendered(3);
        const Image image = app.Screenshot(fmt::format("scenes_saturn_whole_{}x{}", width, height));
        const SceneObject* saturn = Engine::Scene::Find("/Scene05/Saturn");
        ASSERT_NE(saturn, nullptr);
        const MeshRenderer* globe = saturn->GetComponent<MeshRenderer>();
        ASSERT_NE(globe, nullptr);
        const float w = float(Screen::Width()), h = float(Screen::Height());
        const Vector3 middle = saturn->TransformPoint(globe->LocalBounds()->center);
        const Vector3 eye = MainCamera().Object().Position();
        int outside = 0, facing = 0, lit = 0;
        const std::vector<Vector3>& vertices = globe->SharedMesh()->Data().vertices;
        for (const Vector3 vertex : vertices) {
            const Vector3 at = saturn->TransformPoint(vertex);
            const Vector3 seen = MainCamera().WorldToScreenPoint(at);
            const bool out = seen.z <= 0 || seen.x < 0 || seen.x >= w || seen.y < 0 || seen.y >= h;
            outside += out;
            // The half of the globe turned to the camera, short of its rim; what of it is lit shows as the phase.
            if (out || Vector3::Dot((at - middle).Normalized(), (eye - at).Normalized()) < 0.3f)
                continue;
            ++facing;
            const Color32 c = image.At(int(seen.x), int(seen.y));
            lit += 0.3f * float(c.r) + 0.59f * float(c.g) + 0.11f * float(c.b) > 90;
        }
        EXPECT_EQ(outside, 0) << "of " << vertices.size() << " points of the globe, outside the window";
        ASSERT_GT(facing, 100);
        EXPECT_GT(float(lit), 0.45f * float(facing)) << "Saturn is gibbous, as in a wide window, not half lit";
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome));
    }
    app.Host().displays.Resize(1280, 720);
    app.Step(2);
}

// The scene that cannot be opened tells the user so, and gives them the solar system back.
TEST(ScenesJourney, ASceneThatCannotBeOpenedSaysSoAndTheSolarSystemComesBack) {
    ExpectError("cannot be opened as a zip archive");
    const fs::path data = BuildDir() / "damaged-scenes";
    AppDriver app(ARecentDay({.prepare = [&](ScriptedHost& host) {
        host.services.folders.packaged = data;
        fs::remove_all(data);
        fs::copy(DataDir(), data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        Bytes bytes = *Files::ReadBytes(data / "streaming/Packs/Scene01.engine3d");
        bytes.resize(bytes.size() * 2 / 3);
        ASSERT_FALSE(Files::WriteAtomically(data / "streaming/Packs/Scene01.engine3d", bytes));
    }}));
    const View before(app);
    // Not a scene of the catalogue; damaged; removed between the pick and the load.
    for (const char* id : {"SceneUnknown", "Scene01", "Scene03"}) {
        if (std::string_view(id) == "Scene03")
            fs::remove(data / "streaming/Packs/Scene03.engine3d");
        Launcher::Show3dScene(id);
        ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == LOADER_SCENE; })) << id;
        ASSERT_TRUE(app.StepUntil(BackHome)) << id;
        app.Settle();
        ASSERT_TRUE(app.StepUntil([&] { return app.Shows("The scene cannot be shown"); })) << id;
        if (std::string_view(id) == "Scene01")
            app.Screenshot("scenes_failed");
        ExpectSameView(app, before, id);
        app.TapText("OK");
        app.Wait(1);
    }
    // A scene whose build fails, here for want of its opened bundle, comes back the same way.
    ExpectError("the scene's bundle is not open");
    Engine::Scene::Load("Scene02");
    ASSERT_TRUE(app.StepUntil(BackHome));
    app.Settle();
    ASSERT_TRUE(app.StepUntil([&] { return app.Shows("The scene cannot be shown"); }));
    ExpectSameView(app, before, "Scene02");
}

TEST(ScenesJourney, BackPauseAndQuitDuringTheLoadAreSafe) {
    AppDriver app;
    Launcher::Show3dScene("Scene03");
    ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == LOADER_SCENE; }));
    app.PressBack();
    app.Send(AppEvent::Paused);
    app.Send(AppEvent::Resumed);
    ASSERT_TRUE(app.StepUntil([] { return InScene("Scene03"); })) << "the load goes on";
    app.PressBack();
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));

    Launcher::Show3dScene("Scene02");
    ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == LOADER_SCENE; }));
    app.Quit();
}

// With a second display, and at a low quality, the scene's cameras draw on that display from its first frame.
TEST(ScenesJourney, WithASecondDisplayTheSceneIsDrawnThereFromItsFirstFrame) {
    AppDriver app({.prepare = [](ScriptedHost& host) {
        host.displays.Plug(1920, 1080);
        host.services.settings.Set("quality", 2.0);
    }});
    States::SetIsMirroring(false);
    app.Step(2);
    ASSERT_TRUE(ExternalScreenManager::HasExternalTexture());
    Launcher::Show3dScene("Scene05");
    ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == "Scene05" && Testing::LiveSceneMain(); }));
    const auto onSecondDisplay = [](std::string_view path) {
        const Camera* camera = Engine::Scene::Find(path)->GetComponent<Camera>();
        return camera->target.texture && camera->target.texture == ExternalScreenManager::ExternalTexture();
    };
    EXPECT_TRUE(onSecondDisplay("/CameraManager/MainCamera"));
    EXPECT_TRUE(onSecondDisplay("/CameraManager/StarsCamera"));
    ASSERT_NE(CamerasEffectsManager::Instance(), nullptr) << "the scene renders through its own effects manager";
    EXPECT_EQ(CamerasEffectsManager::Instance()->ContentOutputRenderTexture, ExternalScreenManager::ExternalTexture());
    ASSERT_TRUE(app.StepUntil([] { return InScene("Scene05"); }));
    const auto* mirror = Engine::Scene::FindComponent<ZKL_GenerateCubemap>();
    ASSERT_TRUE(mirror && mirror->Cube());
    EXPECT_EQ(mirror->Cube()->Size(), mirror->cubemapSize / 4) << "a smaller mirror at a low quality";
    app.Screenshot("scenes_second_display", 1);
    // The device's presenter outlives the scene, and lets go of any texture that the scene gave it.
    Camera* device = ExternalScreenManager::DeviceCamera();
    ASSERT_TRUE(device);
    device->target = RenderTarget(RenderTexture::Create(64, 64, DepthBuffer::None));
    Testing::LiveSceneMain()->CloseForm();
    ASSERT_TRUE(app.StepUntil(BackHome));
    ASSERT_EQ(ExternalScreenManager::DeviceCamera(), device);
    EXPECT_EQ(device->target.texture, nullptr);
    EXPECT_EQ(device->target.display, 0);
}

// With the app's data folder read-only, the scenes open from the app's own packs, and the walk and the drive on the
// ground are as ever; only the view that the app saves on the way cannot be kept.
TEST(ScenesJourney, WithTheDataFolderReadOnlyTheScenesOpenAndClose) {
    std::optional<MemoryFolder> data;
    AppDriver app({.prepare = [&](ScriptedHost& host) { data.emplace(host.services.folders.data, 4 << 20); }});
    if (!data->Mounted())
        GTEST_SKIP() << "mounting a file system needs root";
    app.Quit();
    data->SetReadOnly(true);
    app.Restart();
    const View before(app);
    for (const char* id : {"Scene02", "Scene05"}) {
        Launcher::Show3dScene(id);
        ASSERT_TRUE(app.StepUntil([&] { return InScene(id); })) << id;
        app.Wait(1);
        EXPECT_EQ(RenderSettings::Current(), Testing::LiveSceneMain()->settings) << id;
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome)) << id;
        app.Settle();
        ExpectSameView(app, before, id);
    }
    app.Quit();
    data->SetReadOnly(false);
}

/// The app with the packs that it ships, but for one that the user has not got.
struct WithoutPack {
    explicit WithoutPack(const std::string& id, const std::function<void(Settings&)>& servers) {
        app.emplace(ARecentDay({.prepare = [&](ScriptedHost& host) {
            host.services.folders.packaged = data;
            fs::remove_all(data);
            fs::copy(DataDir(), data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
            fs::remove(data / "streaming/Packs" / (id + ".engine3d"));
            servers(host.services.settings);
        }}));
    }

    /// Picks the scene in the search panel's Mission tab, as a user would.
    void PickInMissionTab(std::string_view title) {
        app->TapControl("SearchButton");
        app->Wait(SLIDE);
        app->TapText("Satellites");
        app->Wait(SLIDE);
        app->ScrollToText(app->Get("CommonList"), title);
        app->TapText(title);
    }

    /// One for each test, since they may run side by side.
    const fs::path data = BuildDir() / ("scene-not-installed-" +
                                        std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::optional<AppDriver> app;
};

// A scene whose pack is not on the device is downloaded from the pack server when the user picks it, says so while
// it is on its way, and opens when it has arrived.
TEST(ScenesJourney, ASceneNotInstalledIsDownloadedWhenPickedAndThenOpens) {
    Nginx server;
    WithoutPack world("Scene04", [&](Settings& settings) { server.Configure(settings); });
    AppDriver& app = *world.app;
    Service::StoreProvider& store = Service::StoreProvider::Instance();
    ASSERT_FALSE(store.ItemInstalled("Scene04"));
    world.PickInMissionTab("Voyager · 3D scene");
    ASSERT_TRUE(app.StepUntil([&] { return app.Shows("Downloading the scene"); })) << "the user is told";
    app.Screenshot("scenes_downloading");
    ASSERT_TRUE(app.StepUntil([] { return InScene("Scene04"); })) << "and it opens when it has arrived";
    EXPECT_TRUE(store.ItemInstalled("Scene04"));
    EXPECT_TRUE(fs::exists(Service::StoreEntry::StorageDir() / "Scene04.engine3d")) << "into the pack storage";
    EXPECT_EQ(Engine::Scene::FindComponent<ControlCamera>()->targetTransform->Parent()->Name(), "Voyager");
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));
}

// The user picks a scene that is still to be downloaded, watches a movie while it comes, and is back in the solar
// system when it arrives: the scene opens there, from the interface made on the way back.
TEST(ScenesJourney, ASceneThatArrivesAfterAMovieOpensFromTheInterfaceMadeOnTheWayBack) {
    // About 16 s for the Voyager scene's pack: long enough to go to a movie and back.
    Nginx server(DataDir() / "server", "limit_rate 30k;");
    WithoutPack world("Scene04", [&](Settings& settings) { server.Configure(settings); });
    AppDriver& app = *world.app;
    world.PickInMissionTab("Voyager · 3D scene");
    ASSERT_TRUE(app.StepUntil([&] { return app.Shows("Downloading the scene"); }));
    app.TapText("OK");
    app.Wait(1);
    Launcher::ShowMovie(app.Interface(), "Movie01");
    ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == "Movie01" && Testing::LiveMovie(); }));
    app.Wait(1);
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));
    ASSERT_FALSE(Service::StoreProvider::Instance().ItemInstalled("Scene04")) << "back before the pack arrived";
    ASSERT_TRUE(app.StepUntil([] { return InScene("Scene04"); })) << "it opens when it has arrived";
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(BackHome));
}

// Without a pack server, or when the download fails, the user is told so and stays in the solar system.
TEST(ScenesJourney, ASceneThatCannotBeDownloadedSaysSoAndTheSolarSystemStays) {
    const std::pair<std::string, std::function<void(Settings&)>> cases[] = {
        {"there is no server set to download it from", [](Settings&) {}},
        // A port that nothing listens on.
        {"could not be downloaded", [](Settings& settings) { settings.Set("servers.packs", "http://127.0.0.1:9"); }}};
    for (const auto& [message, servers] : cases) {
        WithoutPack world("Scene04", servers);
        AppDriver& app = *world.app;
        const View before(app);
        world.PickInMissionTab("Voyager · 3D scene");
        ASSERT_TRUE(app.StepUntil([&] {
            return std::ranges::any_of(
                VisibleTexts(), [&](const std::string& text) { return text.find(message) != std::string::npos; });
        })) << message;
        app.Screenshot(message.starts_with("there") ? "scenes_no_pack_server" : "scenes_download_failed");
        EXPECT_NE(Testing::LiveSolarSystem(), nullptr) << message;
        ExpectSameView(app, before, message);
        app.TapText("OK");
        app.Wait(1);
        EXPECT_FALSE(Service::StoreProvider::Instance().ItemInstalled("Scene04"));
    }
}

} // namespace
