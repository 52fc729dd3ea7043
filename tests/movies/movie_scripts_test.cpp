/*
 * Plays two movie scripts on small stages written as JSON and checks what is on screen at chosen
 * seconds. Each test first calls the fixture's opener, which registers and loads a scene under the
 * movie's name and returns the live player. It then seeks with the fixture's other helper, which
 * also runs a frame, and reads texts, cameras and alphas. The order matters: a check made before
 * that frame would see the state of the previous seek. Seeks go backward as well as forward, so
 * the scripts must derive their state from the time and not from the path taken to it.
 */
#include "core/localization/localization.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_scenes.h"
#include "movies/scripts/movie01_helper.h"
#include "movies/scripts/movie04_helper.h"
#include "movies/scripts/movie04_tracks.h"
#include "movies/stage/stage_builder.h"
#include "scene/core/camera/camera_extensions.h"
#include "support/app/scene_parts.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"
#include "ui/templates/toolkit_templates.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom::Movies;

namespace {

// Movie 1's length, with one camera: its script addresses nothing of the stage.
constexpr std::string_view MOVIE01_STAGE = R"({
  "frames": 2500, "frameRate": 24,
  "objects": [ { "path": "movie" }, { "path": "movie/camera", "camera": { "fov": 40 } } ]
})";

// What the script of movie 4 addresses, in the shape of its stage.
constexpr std::string_view MOVIE04_STAGE = R"({
  "frames": 3960, "frameRate": 24,
  "objects": [
    { "path": "Movie" },
    { "path": "Movie/cameras" },
    { "path": "Movie/cameras/ClosingCamera", "position": [0, 2, -10], "camera": { "fov": 30 } },
    { "path": "Movie/dynamic_phases:group" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:CameraX",
      "position": [0, 0, -10] },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:CameraX/MasterCameraDynamic",
      "camera": { "fov": 33 } },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:EarthView" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:EarthView/EarthCamera",
      "camera": { "fov": 10 } },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/Moon", "position": [0, 0, 8],
      "body": { "name": "Moon", "light": "Movie/cameras",
                "camera": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:CameraX/MasterCameraDynamic" } },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase",
      "position": [2, 1, 0] },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase/dynamic_phases:MoonPhaseBg" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase/dynamic_phases:MoonPhaseBg/textMarker",
      "position": [0, 0.5, 0] }
  ]
})";

// Holds the driver that both helpers step. GoogleTest constructs a new fixture for each test, so
// no driver carries over from one movie to the next.
class MovieScriptTest : public ::testing::Test {
protected:
    // Script is the component added to the player, in a callback separate from the one that builds
    // the stage. Call this before any seek, since the seek needs the player returned here.
    template <class Script>
    FormMovie& Open(std::string_view name, std::string_view stage) {
        Testing::Runs::Movies();
        Interface::StartToolkit();
        RegisterMovies();
        // Both views are captured by value, but a view does not own its characters. The text
        // passed in must outlive the registered builder, which holds for the literals and
        // constexpr stages used here.
        Scene::Register(std::string(name), [name, stage] {
            BuildMovieScene(
                name, {.TitlesPath = fmt::format("{}Titles", name), .SubtitlesPath = fmt::format("{}Subtitles", name)},
                [stage](SceneObject& player) { return BuildStage(*ReadStage(stage, "test").stage, player, "test"); },
                [](SceneObject& player) { player.AddComponent<Script>(); });
        });
        Scene::Load(std::string(name));
        // The scene gets two frames before the live movie is looked up and dereferenced.
        driver.Step(2);
        return *Testing::LiveMovie();
    }
    /// Seeks, and lets the frame lay the texts out.
    void At(FormMovie& player, float seconds) {
        // Progress is a share of the clip, so seconds are divided by its length. With movie 4's
        // 3960 frames at 24 a second, the length is 165 s and second 27 becomes about 0.164.
        player.SetProgress(seconds / float(player.ActiveAnimation()->State("Take 001")->clip.Length()));
        driver.Step();
    }

    Testing::UiDriver driver;
};

TEST_F(MovieScriptTest, MovieOneCaptionsEachBodyAboveTheSubtitlesAndNoneBetweenJupiterAndTheSun) {
    FormMovie& player = Open<Movie01Helper>("Movie01", MOVIE01_STAGE);
    EXPECT_EQ(player.VoicePath, "Voice/audio01");
    EXPECT_EQ(player.Timeline().Length(), 0) << "the clip moves everything";
    At(player, 7);
    const std::string pluto = Localization::Localize("name_Pluto", "name") + " - R 1,188 km";
    EXPECT_TRUE(driver.Shows(pluto)) << Testing::VisibleTexts().size();
    // Steps back from 7 s to just before the caption's window, so the caption has to vanish on a
    // backward seek too.
    At(player, 4.99f);
    EXPECT_FALSE(driver.Shows(pluto));
    At(player, 93);
    EXPECT_TRUE(driver.Shows(Localization::Localize("name_Sun", "name") + " - R 695,700 km"));
    At(player, 86.5f);
    for (const Movie01Helper::Caption& caption : Movie01Helper::CAPTIONS)
        EXPECT_FALSE(driver.Shows(Localization::Localize(caption.key, "name").append(caption.suffix)));

    // Wherever a caption and a subtitle show together, the caption stands above.
    int together = 0;
    // The middle of each window is sampled, which keeps the check clear of the edges where a
    // caption comes or goes.
    for (const Movie01Helper::Caption& caption : Movie01Helper::CAPTIONS) {
        At(player, (caption.from + caption.to) / 2);
        const std::string words = Localization::Localize(caption.key, "name").append(caption.suffix);
        const Interface::SpriteText* shown = Testing::FindText(words);
        ASSERT_TRUE(shown) << words;
        // Screen y grows upward here: a text with the smaller y lies below the caption, and y plus
        // height is its top edge. A subtitle at y 40 with height 30 therefore needs the caption to
        // start above 70. Null entries, the caption itself and fully transparent texts are passed
        // over.
        for (const auto& text : player.Texts())
            if (text && text.Get() != shown && Testing::IsShown(*text) && text->FinalAlpha() > 0 &&
                text->ScreenRect().y < shown->ScreenRect().y) {
                ++together;
                EXPECT_GT(shown->ScreenRect().y, text->ScreenRect().y + text->ScreenRect().height) << words;
            }
    }
    // Without this count the loop would also pass if no text ever ran below a caption.
    EXPECT_GT(together, 0) << "the narration runs under the captions";
}

TEST_F(MovieScriptTest, MovieFourSwitchesItsCamerasByTheChannelAndPinsThePhaseTagsToTheMarker) {
    FormMovie& player = Open<Movie04Helper>("Movie04", MOVIE04_STAGE);
    EXPECT_EQ(player.VoicePath, "Voice/audio04");
    EXPECT_FLOAT_EQ(player.Timeline().Length(), 165);
    auto& script = *player.Object().GetComponent<Movie04Helper>();
    ASSERT_EQ(script.cameras.size(), 3u);
    // True when the camera at the index is the single active one and is also the player's main
    // camera. Both are needed, because activating an object and naming it the current camera are
    // separate pieces of state.
    const auto only = [&](std::size_t index) {
        for (std::size_t i = 0; i < script.cameras.size(); ++i)
            if (script.cameras[i]->Object().ActiveSelf() != (i == index))
                return false;
        return player.MainCameraCurrent.Get() == script.cameras[index].Get();
    };
    // 26.99 s and 27 s straddle the first switch, so a cut that came a frame late would fail the
    // second check.
    At(player, 26.99f);
    EXPECT_TRUE(only(0));
    At(player, 27);
    EXPECT_TRUE(only(1));
    // The stage gives the Moon a fixed camera path, yet the body must report whichever camera the
    // script has switched to.
    EXPECT_EQ(player.Object().GetComponentInChildren<Orvane::Skyloom::PlanetFake>()->MainCamera(),
              script.cameras[1].Get())
        << "the bodies shape themselves for the camera in use";
    At(player, 140);
    EXPECT_TRUE(only(2));
    // Going from 150 s to 10 s jumps back over both switches in one seek, without visiting the
    // second camera's stretch.
    At(player, 150);
    At(player, 10);
    EXPECT_TRUE(only(0)) << "a seek backward switches back";
    const std::string newMoon = Localization::Localize("MOVIE04_TITLE2", "movies");
    // Asserted, not merely expected, because front() on an empty vector is undefined.
    ASSERT_EQ(script.MoonTags().size(), 8u);
    const Interface::SpriteText& tag = *script.MoonTags().front();
    EXPECT_TRUE(Testing::IsShown(tag));
    EXPECT_EQ(tag.Text(), newMoon);
    EXPECT_EQ(tag.FinalAlpha(), 1);
    const Camera& markerCamera = *player.Object().FindComponent<Camera>(Movie04::MARKER_CAMERA);
    const Vector3 marker = Skyloom::CameraExtensions::WorldToScreenCenteredPoint(
        markerCamera, player.Object().Find(Movie04::TEXT_MARKER)->Position());
    // The marker's projection is measured from the screen's centre, so half the screen is taken
    // off the tag's centre. On a 1920 by 1080 screen a tag centred at (1000, 600) gives (40, 60).
    // One unit of difference is tolerated on each axis.
    const Vector2 centre = tag.ScreenRect().Center() - Vector2(float(Screen::Width()), float(Screen::Height())) / 2;
    EXPECT_NEAR(centre.x, marker.x, 1);
    EXPECT_NEAR(centre.y, marker.y, 1);
    for (std::size_t i = 1; i < script.MoonTags().size(); ++i)
        EXPECT_EQ(script.MoonTags()[i]->FinalAlpha(), 0) << "the envelopes decide which tag shows";
    EXPECT_EQ(script.Uptitles().size(), 8u);
}

} // namespace
