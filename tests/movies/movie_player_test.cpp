/*
 * Plays a ten-second movie, built from a JSON stage, on a driven clock and checks what a viewer
 * would see and hear of it: the clip, the voice, the lowered music, the texts, the overlay's
 * controls and the camera's framing. The fixture starts the app's parts, registers the movie as a
 * scene and loads it before the test body runs; the tests then move time on through `driver` and
 * read the live movie through small accessors. A test that needs another stage edits the JSON text
 * and opens the movie again under the same name. Since "box" moves one unit a second, its x
 * doubles as a reading of the clip's time.
 */
#include "core/sound/audio.h"
#include "core/state/player_prefs_ex.h"
#include "engine/effects/camera_fade.h"
#include "engine/scene/scene.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_interface.h"
#include "movies/player/movie_scenes.h"
#include "movies/stage/stage_builder.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/tracks/animate_tracks.h"
#include "render/external/external_screen_manager.h"
#include "render/sun/proto_storage.h"
#include "support/app/scene_parts.h"
#include "support/basics/logged_errors.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"
#include "ui/templates/toolkit_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom::Movies;

namespace {

constexpr std::string_view MOVIE = "TestMovie";
// Must agree with the stage, where 240 frames at 24 a second make 10 s; the voice and the last key
// of the flag's track are cut to it as well.
constexpr float CLIP_SECONDS = 10;

// Ten seconds: "box" moves one unit a second, so that its place tells the clip's time, "flag" is switched on at
// 5 s by the script's track, and the Moon turns a tenth of a turn a second.
constexpr std::string_view STAGE = R"({
  "frames": 240, "frameRate": 24,
  "materials": { "white": { "shader": "Unlit/Transparent", "color": "#ffffffff" } },
  "objects": [
    { "path": "movie" },
    { "path": "movie/camera", "position": [0, 0, -10], "camera": { "fov": 40, "clear": "#b0b8c0" } },
    { "path": "movie/box", "picture": [1, 1], "material": "white" },
    { "path": "movie/flag", "picture": [1, 1], "material": "white" },
    { "path": "movie/moon", "position": [3, 0, 0], "body": { "name": "Moon", "light": "movie/camera",
      "camera": "movie/camera", "rotateSpeed": 36, "atmosphereColor": "#00000000" } }
  ],
  "curves": [
    { "path": "movie/box", "property": "position.x", "keys": [[0, 0, 1, 1], [240, 10, 1, 1]] }
  ]
})";

/// The script of the test movie: a voice as long as the clip, a flag, a caption and two subtitles.
class TestScript final : public MovieScript {
public:
    // The voice may be null: a movie opened without one passes a null pointer here, and SetUp()
    // hands it on as it is.
    explicit TestScript(std::shared_ptr<const AudioClip> voice) : _voice(std::move(voice)) {}

    // The order of the AddText calls matters, because the tests reach the texts by index: 0 is the
    // caption, 1 the spoken words and 2 the text that runs past the end.
    void SetUp(FormMovie& player) override {
        player.SetVoiceClip(_voice);
        Motra::EnvelopeBoolean flag;
        // The last key repeats the value at 10 s, so that the track spans just the clip. A seek to
        // 7 s finds the flag on, one to 2 s finds it off.
        flag.Keys = {{0, false}, {5, true}, {CLIP_SECONDS, true}};
        player.AddObjectActivityCurve("movie/flag", flag);
        player.AddText(player.TitleTemplate, "Caption", 1, 4);
        player.AddText(player.SubtitleTemplate, "Spoken words", 1, 4);
        // Reaches beyond the clip's 10 s on purpose: the tests check that the timeline's length is
        // still 10 with this text in it.
        player.AddText(player.SubtitleTemplate, "Past the end", 9, 30);
    }

private:
    // Shared with the scene's builder in Open(), which keeps its own reference to the clip.
    std::shared_ptr<const AudioClip> _voice;
};

// A new fixture, with its own `driver`, is made for each test, so a test may resize the window or
// restart the app without putting it back. Stored choices matter within one test only.
class MoviePlayerTest : public ::testing::Test {
protected:
    // `driver` is a member, so it exists before this runs. If Open() fails its assertion here,
    // GoogleTest skips the test's body, which would otherwise use a null player.
    void SetUp() override {
        Start();
        Open();
    }

    /// Starts what the app would, once a run.
    static void Start() {
        // A test that calls driver.Restart() calls Start() again before Open(), since the new run
        // has to be started like the first.
        Testing::Runs::Movies();
        Interface::StartToolkit();
        RegisterMovies();
        // The app registers the prominences' sprites with its scenes' templates, before any movie.
        Protuberance::RegisterTemplates();
    }

    /// Opens the movie, on `stage` in place of the test movie's own.
    void Open(bool withVoice = true, std::string stage = std::string(STAGE)) {
        // A scene of one named object is enough for the tests that leave the movie:
        // InSolarSystem() looks for that object and nothing else.
        Scene::Register("Skyloom", [] { SceneObject::Create("SolarSystem"); });
        std::shared_ptr<const AudioClip> voice;
        // Without a voice the pointer stays null and the script gets no clip.
        if (withVoice)
            voice = std::make_shared<AudioClip>(CLIP_SECONDS, driver.Host().audio.Load("voice", {}));
        // The builder is kept with the scene's registration and may run after Open() has returned,
        // so it holds copies of the voice and the stage's text; references to these locals would
        // dangle.
        Scene::Register(std::string(MOVIE), [voice, stage] {
            BuildMovieScene(
                MOVIE, {},
                [stage](SceneObject& player) { return BuildStage(*ReadStage(stage, "test").stage, player, "test"); },
                [voice](SceneObject& player) { player.AddComponent<TestScript>(voice); });
        });
        Scene::Load(std::string(MOVIE));
        // The movie is looked for two frames after the load. At a sixtieth of a second each, they
        // put it at most 0.033 s ahead of the tests' waits, within their tolerance of 0.05 s.
        driver.Step(2);
        ASSERT_TRUE(Player());
    }

    // Looks the movie up at each call, so it follows a second Open(). It is null when no movie is
    // live, and the accessors that go through it do not check, so they may be called only while
    // one is.
    FormMovie* Player() { return Testing::LiveMovie(); }
    MovieInterface& Overlay() { return *Player()->Overlay(); }
    // Equals the clip's time in seconds: at a progress of 0.7 the box stands at 7.
    float BoxX() { return Player()->Object().Find("movie/box")->LocalPosition().x; }
    bool FlagOn() { return Player()->Object().Find("movie/flag")->ActiveSelf(); }
    /// Where the Moon's globe has turned its zero meridian, about its axis.
    Vector3 MoonMeridian() {
        // The globe is a separate object under the Moon's body, and it is the globe's rotation
        // that is read. Turning a fixed vector by it also avoids comparing quaternions, where two
        // of opposite sign mean the same rotation.
        const auto* moon = Player()->Object().Find("movie/moon")->GetComponent<Skyloom::PlanetFake>();
        return moon->Surface()->Object().LocalRotation() * Vector3::Forward();
    }
    // 36 is the Moon's rotateSpeed in the stage, in degrees a second, so 2.5 s gives a quarter
    // turn of 90 degrees.
    static Vector3 MeridianAt(float seconds) {
        return Quaternion::AngleAxis(36 * seconds, Vector3::Up()) * Vector3::Forward();
    }
    /// The Sun's prominences as they stand: each one's age and place, in the order of their places.
    static std::vector<std::array<float, 4>> Prominences() {
        std::vector<std::array<float, 4>> shown;
        // Empty handles and switched-off objects are passed over, so what is compared is what can
        // be seen.
        for (const Handle<Protuberance>& proto : ProtoStorage::FindOrCreateStorage().All())
            if (proto && proto->Object().ActiveSelf()) {
                const Vector3 at = proto->Object().LocalPosition();
                shown.push_back({at.x, at.y, at.z, proto->life});
            }
        // Sorting by x, then y, z and age makes two readings equal when they hold the same
        // prominences, whatever their order in the storage. The callers compare the floats
        // exactly.
        std::ranges::sort(shown);
        return shown;
    }
    AudioSource& Voice() { return *Player()->VoiceSource(); }
    // True once the scene registered as "Skyloom" has made its object, that is, after the movie
    // has been left.
    bool InSolarSystem() { return Scene::Find("SolarSystem") != nullptr; }

    Testing::UiDriver driver;
};

TEST_F(MoviePlayerTest, PlaysFromTheStartWithTheVoiceAndTheMusicLowered) {
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_TRUE(Voice().IsPlaying());
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::QUIET_VOLUME);
    driver.Wait(2);
    EXPECT_NEAR(Player()->Time(), 2, 0.05);
    EXPECT_NEAR(BoxX(), 2, 0.05);
    // The voice and the picture may be apart by one frame at the most, a tighter bound than the
    // waits above get.
    EXPECT_NEAR(Voice().Position(), Player()->Time(), 1.0 / 60);
    EXPECT_EQ(Player()->Timeline().Length(), CLIP_SECONDS);
}

TEST_F(MoviePlayerTest, ASeekPausesAtThatPointWithItsTracksAndPlayGoesOnFromThere) {
    driver.Wait(1);
    EXPECT_FALSE(FlagOn());
    // Progress is a share of the clip, so 0.7 is 7 s, past the flag's switch at 5 s. No frame is
    // stepped before the checks: SetProgress() itself has to pause, move the box and apply the
    // tracks.
    Player()->SetProgress(0.7f);
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_FALSE(Voice().IsPlaying());
    EXPECT_NEAR(BoxX(), 7, 1e-3) << "the clip is applied at once";
    EXPECT_TRUE(FlagOn()) << "and the tracks";
    driver.Wait(1);
    EXPECT_NEAR(Player()->Progress(), 0.7f, 1e-5) << "it stays there";
    EXPECT_NEAR(BoxX(), 7, 1e-3);

    // 2 s lies before the flag's switch, so the track has to be evaluated for the new time and not
    // just run forward.
    Player()->SetProgress(0.2f);
    EXPECT_FALSE(FlagOn()) << "a seek backward restores the earlier state";
    Player()->Play();
    // Read before a frame has passed: Play() itself moves the voice to the movie's 2 s, so the
    // tolerance can be far below a frame.
    EXPECT_NEAR(Voice().Position(), 2, 1e-6);
    driver.Wait(1);
    EXPECT_NEAR(Player()->Time(), 3, 0.05);
    EXPECT_NEAR(Voice().Position(), 3, 0.05);
}

TEST_F(MoviePlayerTest, APausedMovieIsAStillPictureAndASeekShowsThatMomentsTurn) {
    Player()->SetProgress(0.25f);
    // The Moon's turn is read after a frame, where the box could be read straight after the seek.
    driver.Step();
    EXPECT_LT(Vector3::Distance(MoonMeridian(), MeridianAt(2.5f)), 1e-3f) << "the turn of 2.5 s";
    driver.Wait(1);
    EXPECT_LT(Vector3::Distance(MoonMeridian(), MeridianAt(2.5f)), 1e-3f) << "paused, the Moon stands still";
    Player()->SetProgress(0.1f);
    driver.Step();
    EXPECT_LT(Vector3::Distance(MoonMeridian(), MeridianAt(1)), 1e-3f) << "a seek back turns it back";
    Player()->Play();
    driver.Wait(1);
    // Compared with the player's own time and not with a fixed 2 s, so that the frames' rounding
    // does not count against the 1e-3.
    EXPECT_LT(Vector3::Distance(MoonMeridian(), MeridianAt(float(Player()->Time()))), 1e-3f)
        << "playing, it turns on with the movie";
    // Guards the check above, which a movie still standing at 1 s would pass as well.
    EXPECT_GT(Player()->Time(), 1.5);
}

TEST_F(MoviePlayerTest, TheSunsProminencesFollowTheMoviesClockTooPausedAndSought) {
    // The same stage with the Sun beside the Moon, throwing prominences.
    std::string withTheSun(STAGE);
    const std::string_view objectsEnd = "\n  ],\n  \"curves\"";
    // The text goes in before the end of the objects' list, so it opens with a comma. `objectsEnd`
    // has to match the stage's line breaks and indents exactly: if it is not found, insert()
    // throws std::out_of_range.
    withTheSun.insert(withTheSun.find(objectsEnd),
                      R"(,
    { "path": "movie/sun", "position": [0, 2.5, 4], "scale": [2.5, 2.5, 2.5], "body": { "name": "Sun",
      "shader": "Surface/SunDisc", "light": "movie/sun", "camera": "movie/camera", "rotateSpeed": 0 } })");
    // Takes the place of the movie that SetUp() opened.
    Open(true, withTheSun);
    Player()->SetProgress(0.3f);
    driver.Step(2);
    const auto atThree = Prominences();
    ASSERT_FALSE(atThree.empty()) << "the Sun throws prominences at 3 s";
    driver.Wait(1);
    // Exact equality over a second of frames: a prominence that aged by a single step would
    // already differ.
    EXPECT_EQ(Prominences(), atThree) << "paused, none rises, grows or fades";
    Player()->SetProgress(0.7f);
    driver.Step();
    EXPECT_NE(Prominences(), atThree) << "at 7 s, others";
    Player()->SetProgress(0.3f);
    driver.Step();
    // The prominences have to be a function of the movie's time. If they were built up from frame
    // to frame, the visit to 7 s would leave its mark here.
    EXPECT_EQ(Prominences(), atThree) << "sought back to 3 s, the same ones as they were then";
    Player()->Play();
    driver.Wait(0.5);
    const auto playing = Prominences();
    // An empty list would also differ from the one at 3 s, so the check below means something only
    // when some are shown.
    ASSERT_FALSE(playing.empty());
    EXPECT_NE(playing, atThree) << "playing, they live on with the movie";
}

TEST_F(MoviePlayerTest, TheSunLetsGoOfItsMapsBlotchesOnlyWhereItIsAClosePictureOfItsLimb) {
    // The Sun comes from the far side of the Moon, a globe of the overviews' size, to fill the window and more.
    std::string withTheSun(STAGE);
    const std::string_view objectsEnd = "\n  ],\n  \"curves\"";
    withTheSun.insert(withTheSun.find(objectsEnd),
                      R"(,
    { "path": "movie/sun", "position": [0, 0, 10], "scale": [1, 1, 1], "body": { "name": "Sun",
      "shader": "Surface/SunDisc", "light": "movie/camera", "camera": "movie/camera", "rotateSpeed": 0 } })");
    const std::string_view curvesEnd = "\n  ]\n}";
    // The curves' list closes the stage, so the last match is the right one. With the camera at z
    // -10, the Sun's run from 10 to -8.5 brings it from 20 units away to 1.5.
    withTheSun.insert(withTheSun.rfind(curvesEnd),
                      R"(,
    { "path": "movie/sun", "property": "position.z", "keys": [[0, 10, 0, 0], [240, -8.5, 0, 0]] })");
    Open(true, withTheSun);
    // Fetched after Open(), since it belongs to the newly loaded movie. It stays in use through
    // the seeks below, which do not reload the scene.
    const auto* sun = Player()->Object().Find("movie/sun")->GetComponent<Skyloom::PlanetFake>();
    ASSERT_TRUE(sun && sun->Surface());
    // Seeks, lets two frames pass so that the body can bring its material up to date, and returns
    // the material's value: 0 keeps the map, 1 is the close picture.
    const auto closeUp = [&](float progress) {
        Player()->SetProgress(progress);
        driver.Step(2);
        return sun->Surface()->MainMaterial()->GetFloat("_CloseUp");
    };
    // Used in the failure messages alone, to turn ScreenSize() into pixels. A message is put
    // together after its seek, so it tells the size at that progress.
    const float pixelsPerHalfHeight = float(sun->MainCamera()->PixelHeight()) / 2;
    EXPECT_EQ(closeUp(0), 0) << "at " << sun->ScreenSize() * pixelsPerHalfHeight << " px the disc keeps its map";
    EXPECT_EQ(closeUp(0.5f), 0) << "and at " << sun->ScreenSize() * pixelsPerHalfHeight << " px";
    EXPECT_EQ(closeUp(1), 1) << "at " << sun->ScreenSize() * pixelsPerHalfHeight
                             << " px it is a bright photosphere finely grained";
    float last = 0;
    // Steps of 0.02 are 0.2 s of the clip. With at most 0.3 gained in a step, a rise from 0 to 1
    // has to spread over at least four of them.
    for (float progress = 0.5f; progress <= 1; progress += 0.02f) {
        const float now = closeUp(progress);
        EXPECT_GE(now, last) << "it comes in smoothly as the disc grows, at " << progress;
        EXPECT_LE(now - last, 0.3f) << "never at a jump, at " << progress;
        last = now;
    }
}

TEST_F(MoviePlayerTest, TheEndRewindsAndPausesWithTheMusicBackAtFullVolume) {
    // Leaves half a second to play, so the wait of 1 s runs past the end. A movie that looped
    // would then stand near 0.5 s and be playing, not paused at exactly 0.
    Player()->SetProgress(0.95f);
    Player()->Play();
    driver.Wait(1);
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_EQ(Player()->Progress(), 0);
    EXPECT_NEAR(BoxX(), 0, 1e-3);
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME);
    // The check box is on when the movie is paused and off when it plays.
    EXPECT_TRUE(Overlay().playbackCheckBox->GetOn()) << "shows the paused state";
    Player()->Play();
    driver.Wait(1);
    EXPECT_NEAR(Player()->Time(), 1, 0.05) << "and plays again from the start";
    EXPECT_TRUE(Voice().IsPlaying());
}

TEST_F(MoviePlayerTest, ThePictureFollowsTheVoiceThroughAStall) {
    driver.Wait(1);
    // A frame that takes two seconds: the sound device plays on, and the engine's step is capped.
    const double before = Voice().Position();
    // Moves the host's clock on without a step of the engine, so the voice gains these 2 s and
    // then the 1/60 s of the next step. A movie that summed the engine's steps would fall behind;
    // it has to take its time from the voice.
    driver.Host().clock.Sleep(2);
    driver.Step();
    EXPECT_NEAR(Voice().Position(), before + 2 + 1.0 / 60, 1e-6);
    EXPECT_NEAR(Player()->Time(), Voice().Position(), 1e-3);
    EXPECT_NEAR(BoxX(), Voice().Position(), 1e-3);
    driver.Wait(1);
    EXPECT_NEAR(Player()->Time(), Voice().Position(), 1e-3);
}

TEST_F(MoviePlayerTest, TextsFollowTheClockAndNeverLengthenIt) {
    // Exactly 10 s, although the third text was added with a time of 30.
    EXPECT_EQ(Player()->ActiveAnimation()->State("Take 001")->clip.Length(), CLIP_SECONDS);
    const auto& texts = Player()->Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->FinalAlpha(), 0);
    // At 2.5 s the caption and the spoken words are both fully shown; at the start neither had
    // begun, and by 5 s the caption has gone.
    Player()->SetProgress(0.25f);
    driver.Step();
    EXPECT_EQ(texts[0]->FinalAlpha(), 1);
    EXPECT_EQ(texts[1]->FinalAlpha(), 1);
    EXPECT_TRUE(driver.Shows("Caption"));
    EXPECT_TRUE(driver.Shows("Spoken words"));
    const Rect caption = texts[0]->ScreenRect(), subtitle = texts[1]->ScreenRect();
    // Screen rectangles count y upward from their lower edge, so y plus height is the upper one.
    EXPECT_GT(caption.y, subtitle.y + subtitle.height) << "the caption stands clear above the subtitle";
    const Rect bar = driver.Get("MovieInterface/Bar").ScreenRect();
    EXPECT_GT(subtitle.y, bar.y + bar.height) << "and the subtitle above the controls";
    Player()->SetProgress(0.5f);
    driver.Step();
    EXPECT_EQ(texts[0]->FinalAlpha(), 0);
}

TEST_F(MoviePlayerTest, TheOverlayTakesTapsDragsAndTheBackKey) {
    Overlay().hideInterface = false;
    // Lets the controls finish fading in, since while faded out they do not take touches.
    driver.Wait(0.6);
    driver.TapControl("MovieInterface/Bar/PlayPause");
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_TRUE(Overlay().playbackCheckBox->GetOn());
    driver.TapControl("MovieInterface/Bar/PlayPause");
    EXPECT_TRUE(Player()->IsPlaying());

    driver.TapControl("MovieInterface/Bar/VoiceOver");
    EXPECT_FALSE(Player()->VoiceOverActive());
    EXPECT_TRUE(Voice().IsPlaying()) << "a muted voice runs on";
    // With the voice muted there is nothing to lower the music for, so it returns to full volume
    // although the voice still runs.
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME);
    // The default asked for is true, so a false can come only from a value that the tap stored.
    EXPECT_FALSE(PlayerPrefsEx::GetBool(MovieInterface::VOICE_OVER_KEY, true));
    driver.TapControl("MovieInterface/Bar/VoiceOver");
    EXPECT_TRUE(Player()->VoiceOverActive());
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::QUIET_VOLUME);

    driver.TapControl("MovieInterface/Bar/Subtitles");
    EXPECT_FALSE(Player()->SubtitlesActive());
    // The switch named for the subtitles takes the caption with it: text 0 is the caption. It is
    // hidden in the hierarchy, whatever its own alpha.
    EXPECT_FALSE(Player()->Texts()[0]->Object().ActiveInHierarchy());
    EXPECT_FALSE(PlayerPrefsEx::GetBool(MovieInterface::SUBTITLES_KEY, true));
    driver.TapControl("MovieInterface/Bar/Subtitles");
    EXPECT_TRUE(Player()->Texts()[0]->Object().ActiveInHierarchy());

    const Rect track = driver.Get("MovieInterface/Bar/Slider").ScreenRect();
    const float y = track.y + track.height / 2;
    // Pressed at a tenth of the track and drawn to 0.3, with the finger still down for the checks.
    // The tolerance of 0.05 allows for the finger's place and the slider's value not matching
    // exactly.
    driver.Press({track.x + track.width * 0.1f, y});
    driver.MoveTo({track.x + track.width * 0.3f, y}, 4);
    EXPECT_FALSE(Player()->IsPlaying()) << "a drag pauses";
    EXPECT_NEAR(Player()->Progress(), 0.3f, 0.05);
    EXPECT_NEAR(BoxX(), 10 * Player()->Progress(), 1e-2);
    driver.MoveTo({track.x + track.width * 0.6f, y}, 4);
    driver.Release();
    EXPECT_FALSE(Player()->IsPlaying()) << "and stays paused after the finger lifts";
    EXPECT_NEAR(Player()->Progress(), 0.6f, 0.05);

    // A tap elsewhere hides the controls; they stop taking touches halfway through the fade.
    driver.Tap({640, 360});
    EXPECT_TRUE(Overlay().hideInterface);
    driver.Wait(0.3);
    EXPECT_FALSE(Overlay().closeButton->MouseControl());
    driver.Wait(0.3);
    EXPECT_FALSE(Overlay().closeButton->Object().ActiveSelf());
    driver.Tap({640, 360});
    EXPECT_FALSE(Overlay().hideInterface) << "a tap shows them again, and the same tap does not hide them";
    // The close button is judged after the fade in has had time to end.
    driver.Wait(0.6);
    EXPECT_TRUE(Testing::IsShown(driver.Get("MovieInterface/CloseButton")));

    driver.PressBack();
    driver.Wait(0.5);
    EXPECT_FALSE(InSolarSystem()) << "the fade takes a second";
    // 0.5 s and 0.7 s make 1.2 s, just past the fade of one second; the check between them shows
    // that the scene does not change before it.
    driver.Wait(0.7);
    EXPECT_TRUE(InSolarSystem());
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME);
}

TEST_F(MoviePlayerTest, TheCloseButtonGoesBackToTheSolarSystem) {
    // As in the overlay's test, the controls need this long before they take a tap.
    driver.Wait(0.6);
    driver.TapControl("MovieInterface/CloseButton");
    driver.Wait(1.2);
    EXPECT_TRUE(InSolarSystem());
    EXPECT_FALSE(Testing::LiveMovie());
}

TEST_F(MoviePlayerTest, TheVoiceAndSubtitlesChoicesSurviveARestart) {
    driver.Wait(0.6);
    driver.TapControl("MovieInterface/Bar/VoiceOver");
    driver.TapControl("MovieInterface/Bar/Subtitles");
    // Ends the run, so the next movie can learn the two choices only from what was stored.
    driver.Restart();
    Start();
    Open();
    EXPECT_FALSE(Player()->VoiceOverActive());
    EXPECT_FALSE(Player()->SubtitlesActive());
    EXPECT_FALSE(Player()->Texts()[0]->Object().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME) << "a muted voice does not lower the music";
    // The player's own state is right as soon as the movie is open; the overlay's check boxes are
    // read after one more frame.
    driver.Step();
    EXPECT_FALSE(Overlay().audioCheckBox->GetOn());
    EXPECT_FALSE(Overlay().textCheckBox->GetOn());
}

TEST_F(MoviePlayerTest, AMovieWithoutAVoiceHidesItsSwitchAndLeavesTheMusicAlone) {
    driver.Restart();
    Start();
    // The movie that SetUp() opened had lowered the music. The level is set by hand before the
    // next one opens, so that the checks start from full volume.
    Audio::SetDucking(1);
    Open(false);
    driver.Step();
    EXPECT_FALSE(Player()->VoiceOverAvailible());
    EXPECT_FALSE(Overlay().audioCheckBox->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME);
    Player()->Pause();
    // Starting to play is when a movie with a voice lowers the music, so it is tried again here
    // without one.
    Player()->Play();
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME);
}

TEST_F(MoviePlayerTest, TheStageKeepsItsWholeFrameWhenTheWindowChanges) {
    const Camera& camera = *Player()->MainCameraCurrent;
    // This angle and the one at 960 by 720 both fit 60 degrees divided by the window's width over
    // height: 60 x 9 / 16 = 33.75 and 60 x 3 / 4 = 45. The stage's "fov" of 40 is not the angle in
    // use.
    EXPECT_NEAR(camera.fieldOfView, 33.75f, 1e-3);
    driver.Host().displays.Resize(960, 720);
    driver.Step(2);
    EXPECT_NEAR(camera.fieldOfView, 45, 1e-3);
    driver.Host().displays.Resize(720, 1280);
    driver.Step(2);
    // The 16:9 frame's width still fits across the portrait window.
    const float halfWidth = std::tan(camera.fieldOfView * Mathf::DEG_TO_RAD / 2) * 720 / 1280;
    EXPECT_NEAR(halfWidth, 16.0f / 9 * std::tan(33.75f * Mathf::DEG_TO_RAD / 2), 1e-4);
}

TEST_F(MoviePlayerTest, ACameraThatKeepsPartOfTheWidthFillsMoreOfAnUprightWindowAndNoLandscapeOne) {
    // The box's width on the screen, in pixels, and the picture, at 5 s on a window of that size.
    const auto show = [&](int width, int height) {
        driver.Host().displays.Resize(width, height);
        Player()->SetProgress(0.5f);
        driver.Step(60); // past the fade in from the splash
        driver.StepRendered(2);
        const Camera& camera = *Player()->MainCameraCurrent;
        const SceneObject& box = *Player()->Object().Find("movie/box");
        const float across = camera.WorldToScreenPoint(box.TransformPoint({0.5f, 0, 0})).x -
                             camera.WorldToScreenPoint(box.TransformPoint({-0.5f, 0, 0})).x;
        return std::pair{across, driver.Capture()};
    };
    const std::pair<int, int> sizes[] = {{1280, 720}, {800, 600}, {720, 1280}};
    std::vector<std::pair<float, Image>> plain;
    // Taken from the unchanged stage before another is opened, as the measure for the checks
    // below.
    for (const auto& [width, height] : sizes)
        plain.push_back(show(width, height));

    // The same stage, its camera keeping the middle half of the 16:9 width in a tall window.
    std::string keeping(STAGE);
    const std::string_view camera = R"("fov": 40,)";
    keeping.replace(keeping.find(camera), camera.size(), R"("fov": 40, "upright": 0.5,)");
    Open(true, keeping);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto& [width, height] = sizes[i];
        const auto [across, picture] = show(width, height);
        if (width > height) {
            EXPECT_FLOAT_EQ(across, plain[i].first) << width << "x" << height;
            EXPECT_TRUE(picture.pixels == plain[i].second.pixels) << width << "x" << height << ": byte for byte";
        } else {
            // Half the world's width over the same pixels makes the box twice as wide on the
            // screen.
            EXPECT_NEAR(across / plain[i].first, 2, 1e-3) << "half the width kept fills the window twice as large";
            EXPECT_TRUE(picture.pixels != plain[i].second.pixels);
        }
    }
    // The words in the picture, drawn larger with it, grow that much less.
    EXPECT_FLOAT_EQ(StageLabel::Growth(720, 1280), 1.5f);
    EXPECT_FLOAT_EQ(StageLabel::Growth(720, 1280, 0.75f), 1280.0f / 720 * 0.75f);
    EXPECT_FLOAT_EQ(StageLabel::Growth(720, 1280, 0.5f), 1);
    EXPECT_FLOAT_EQ(StageLabel::Growth(1280, 720, 0.5f), 1);
    // Between a square window and a 9:16 one the share eases in, so that no resize jumps.
    EXPECT_FLOAT_EQ(StageLens::KeptWidth(1, 0.5f), 1);
    EXPECT_FLOAT_EQ(StageLens::KeptWidth(9.0f / 16, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(StageLens::KeptWidth(1 / 0.5f, 0.5f), 1) << "a landscape window keeps the whole width";
    float previous = 1;
    // Runs on below 9:16, where the share must not rise again. From a square window to 9:16 it
    // falls by 0.5, on average about 0.011 for 0.01 of aspect, so the bound of 0.02 leaves room
    // for easing but none for a jump.
    for (float aspect = 0.99f; aspect > 0.3f; aspect -= 0.01f) {
        const float kept = StageLens::KeptWidth(aspect, 0.5f);
        EXPECT_LE(kept, previous) << aspect;
        EXPECT_GT(kept, previous - 0.02f) << aspect;
        previous = kept;
    }

    // A clip can change the share from shot to shot: half the width kept from 5 s, all of it before.
    std::string animated(STAGE);
    const std::string_view curves = R"("curves": [)";
    // Frame 120 is 5 s, and step tangents hold the value until the next key, so 2.5 s sees a share
    // of 1 and 7.5 s one of 0.5.
    animated.replace(animated.find(curves), curves.size(),
                     R"("curves": [ { "path": "movie/camera", "property": "upright", "tangents": "step",
                         "keys": [[0, 1], [120, 0.5]] },)");
    Open(true, animated);
    driver.Host().displays.Resize(720, 1280);
    Player()->SetProgress(0.25f);
    driver.Step(2);
    // Kept as a number, because the seek below changes the camera's own value.
    const float before = Player()->MainCameraCurrent->fieldOfView;
    EXPECT_NEAR(before, StageVerticalFov(Player()->BaseCameraHorizintalFov, 720, 1280), 1e-3);
    Player()->SetProgress(0.75f);
    driver.Step(2);
    EXPECT_NEAR(Player()->MainCameraCurrent->fieldOfView,
                StageVerticalFov(Player()->BaseCameraHorizintalFov, 720, 1280, 0.5f), 1e-3);
    // A smaller angle shows less of the stage. Without this, both checks above could agree while
    // the share had no effect.
    EXPECT_LT(Player()->MainCameraCurrent->fieldOfView, before);
}

TEST_F(MoviePlayerTest, AnObjectTakesItsTallPoseInATallWindowOnly) {
    // The box and the camera of the test movie, at 5 s on a window of that size: the box's place, its scale, and the
    // picture.
    const auto show = [&](int width, int height, float progress = 0.5f) {
        driver.Host().displays.Resize(width, height);
        Player()->SetProgress(progress);
        driver.Step(60); // past the fade in from the splash
        driver.StepRendered(2);
        const SceneObject& box = *Player()->Object().Find("movie/box");
        return std::tuple{box.LocalPosition(), box.LocalScale(), driver.Capture()};
    };
    const std::pair<int, int> landscape[] = {{1280, 720}, {800, 600}};
    std::vector<Image> plain;
    for (const auto& [width, height] : landscape)
        plain.push_back(std::get<2>(show(width, height)));

    // The box drops 2 units and doubles in a tall window, and its clip raises it by 1 more at 7.5 s; the camera
    // draws back by 5 and looks down 4 degrees, 7 from 7.5 s.
    std::string tall(STAGE);
    const std::string_view box = R"("path": "movie/box",)";
    tall.replace(tall.find(box), box.size(), R"("path": "movie/box", "tall": { "offset": [0, -2, 0], "scale": 2 },)");
    const std::string_view camera = R"("position": [0, 0, -10],)";
    tall.replace(tall.find(camera), camera.size(),
                 R"("position": [0, 0, -10], "tall": { "offset": [0, 0, -5], "rotation": [4, 0, 0] },)");
    const std::string_view curves = R"("curves": [)";
    // Frame 180 is 7.5 s. The curves give the tall pose's own values, not additions to it: at 8 s
    // the box is 1 down, not 3.
    tall.replace(tall.find(curves), curves.size(),
                 R"("curves": [ { "path": "movie/box", "property": "tallY", "tangents": "step",
                     "keys": [[0, -2], [180, -1]] },
                     { "path": "movie/camera", "property": "tallPitch", "tangents": "step",
                     "keys": [[0, 4], [180, 7]] },
                     { "path": "movie/late", "property": "active", "keys": [[0, 0], [120, 1]] },)");
    // An object switched off in the stage, and on by its clip at 5 s, takes its pose once.
    const std::string_view root = R"({ "path": "movie" },)";
    tall.replace(tall.find(root), root.size(),
                 R"({ "path": "movie" }, { "path": "movie/late", "active": false, "tall": { "offset": [0, 3, 0] } },)");
    Open(true, tall);
    for (std::size_t i = 0; i < std::size(landscape); ++i) {
        const auto& [width, height] = landscape[i];
        const auto [at, scale, picture] = show(width, height);
        // The clip's 5 s still show in x, while the tall pose leaves y, the scale and the pixels
        // as they were on the unchanged stage.
        EXPECT_NEAR(at.x, 5, 1e-4) << width << "x" << height;
        EXPECT_EQ(at.y, 0) << width << "x" << height;
        EXPECT_EQ(scale, Vector3::One()) << width << "x" << height;
        EXPECT_TRUE(picture.pixels == plain[i].pixels) << width << "x" << height << ": byte for byte";
    }
    // Fetched after Open() and used to the end of the test, since the resizes and seeks below keep
    // the same scene.
    const SceneObject& eye = Player()->MainCameraCurrent->Object();
    // In full from 9:16 on, half-way between a square window and that one, over the track's value each time.
    const auto [upright, grown, picture] = show(720, 1280);
    EXPECT_NEAR(upright.x, 5, 1e-4);
    // The offset is added to what the clip gives: x stays 5, y is 0 - 2, and the camera's z is -10
    // - 5 = -15.
    EXPECT_NEAR(upright.y, -2, 1e-6);
    EXPECT_EQ(grown, (Vector3{2, 2, 2}));
    EXPECT_NEAR(eye.LocalPosition().z, -15, 1e-6) << "a camera takes its tall pose too";
    EXPECT_EQ(Player()->Object().Find("movie/late")->LocalPosition(), (Vector3{0, 3, 0}));
    EXPECT_NEAR(Quaternion::Angle(eye.LocalRotation(), Quaternion::Euler(4, 0, 0)), 0, 1e-3) << "and looks down";
    // Half-way from 1 to 16:9 is 1.389, a window 1000 pixels high at a width of 720. Half the pose
    // is then due: y -1, scale 1.5, the camera at -12.5 and turned by 2 degrees.
    const float half = 1 + (StageLens::REFERENCE_ASPECT - 1) / 2; // height over width
    EXPECT_FLOAT_EQ(StageLens::TallShare(1 / half), 0.5f);
    const auto [between, halfGrown, halfPicture] = show(720, int(std::lround(720 * half)));
    EXPECT_NEAR(between.y, -1, 2e-3);
    EXPECT_NEAR(halfGrown.x, 1.5f, 1e-3);
    EXPECT_NEAR(eye.LocalPosition().z, -12.5f, 1e-2);
    EXPECT_NEAR(Quaternion::Angle(eye.LocalRotation(), Quaternion::Euler(2, 0, 0)), 0, 1e-2);
    // The clip changes the tall pose: stepped up by 1 from 7.5 s, and the camera's turn with it.
    EXPECT_NEAR(std::get<0>(show(720, 1280, 0.8f)).y, -1, 1e-6);
    EXPECT_NEAR(Quaternion::Angle(eye.LocalRotation(), Quaternion::Euler(7, 0, 0)), 0, 1e-3) << "and looks down more";

    // Playing through many frames, in a tall window and back: the pose never gathers on itself.
    driver.Host().displays.Resize(720, 1280);
    Player()->SetProgress(0.1f);
    Player()->Play();
    // 240 frames are 4 s, so the movie goes from 1 s to about 5 s and stays short of the change at
    // 7.5 s; the pose expected afterwards is still the first one. An offset added anew in each
    // frame would have sunk the box by hundreds of units.
    for (int frame = 0; frame < 240; ++frame) {
        driver.Step();
        if (frame == 120)
            driver.Host().displays.Resize(720, 960);
        if (frame == 180)
            driver.Host().displays.Resize(720, 1280);
    }
    const SceneObject& moved = *Player()->Object().Find("movie/box");
    EXPECT_NEAR(moved.LocalPosition().y, -2, 1e-6);
    EXPECT_EQ(moved.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(eye.LocalPosition().z, -15, 1e-6);
    EXPECT_NEAR(Quaternion::Angle(eye.LocalRotation(), Quaternion::Euler(4, 0, 0)), 0, 1e-3);
    // The way back has to restore the untouched pose exactly, the camera's included, and not just
    // come near it.
    for (std::size_t i = 0; i < std::size(landscape); ++i) {
        const auto& [width, height] = landscape[i];
        const auto [at, scale, back] = show(width, height);
        EXPECT_NEAR(at.x, 5, 1e-4) << width << "x" << height << " after the tall window";
        EXPECT_EQ(at.y, 0) << width << "x" << height << " after the tall window";
        EXPECT_EQ(scale, Vector3::One());
        EXPECT_EQ(eye.LocalPosition(), (Vector3{0, 0, -10}));
        EXPECT_NEAR(Quaternion::Angle(eye.LocalRotation(), Quaternion::Identity()), 0, 1e-4);
        EXPECT_TRUE(back.pixels == plain[i].pixels) << width << "x" << height << ": byte for byte, after";
    }
}

TEST_F(MoviePlayerTest, TheStageGoesToASecondDisplayAndComesBack) {
    Camera& camera = *Player()->MainCameraCurrent;
    driver.Host().displays.Plug(1920, 1080);
    driver.Step(3);
    ASSERT_TRUE(ExternalScreenManager::HasExternalTexture());
    // Plugged in, the display takes the stage's camera by way of a texture. After unplugging the
    // target is null again, so the camera draws to the window.
    EXPECT_EQ(camera.target.texture, ExternalScreenManager::ExternalTexture());
    EXPECT_NEAR(camera.fieldOfView, 33.75f, 1e-3) << "for the second display's shape";
    driver.Host().displays.Unplug();
    driver.Step(3);
    EXPECT_EQ(camera.target.texture, nullptr);
}

/// The share of a picture's pixels inside `area` (in window pixels) that differ clearly from `background`, and the
/// share that are near white.
std::pair<float, float> InkIn(const Image& picture, Rect area, Color32 background) {
    int differ = 0, white = 0, count = 0;
    // The area is cut to the picture, so a control that reaches over its edge is measured by the
    // part inside.
    const int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    const int x1 = std::min(picture.width, int(area.x + area.width)),
              y1 = std::min(picture.height, int(area.y + area.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++count) {
            const Color32 p = picture.At(x, y);
            // The three channels' differences are added up, as ints, so they may be negative
            // before abs(). White against the stage's background gives 79 + 71 + 63 = 213, so
            // white letters count as differing too.
            differ += std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 60;
            white += p.r > 235 && p.g > 235 && p.b > 235;
        }
    // An area with no pixels gives 0 and 0 instead of a division by zero.
    return {float(differ) / float(std::max(count, 1)), float(white) / float(std::max(count, 1))};
}

TEST_F(MoviePlayerTest, TheOverlayLooksFinished) {
    Overlay().hideInterface = false;
    // Pauses at 2.5 s, where the caption and the subtitle are both shown; the second that follows
    // ends the fades without moving the movie.
    Player()->SetProgress(0.25f);
    driver.Wait(1);
    const Image picture = driver.Screenshot("movie_overlay");
    // The clear colour of the stage's camera, #b0b8c0, and it has to change along with it.
    constexpr Color32 CLEAR = {0xb0, 0xb8, 0xc0, 255};
    // The stage shows through in the middle, round the box.
    EXPECT_LT(InkIn(picture, {0, float(picture.height) * 0.45f, float(picture.width) * 0.1f, 40}, CLEAR).first, 0.05f);
    // The bar's controls, the caption and the subtitle are drawn, and the texts are white.
    EXPECT_GT(InkIn(picture, driver.Get("MovieInterface/Bar").ScreenRect(), CLEAR).first, 0.3f);
    for (const auto& text : {Player()->Texts()[0], Player()->Texts()[1]}) {
        const auto [differ, white] = InkIn(picture, text->ScreenRect(), CLEAR);
        EXPECT_GT(differ, 0.03f);
        EXPECT_GT(white, 0.003f) << "white letters";
    }
    const auto [closeInk, closeWhite] = InkIn(picture, driver.Get("MovieInterface/CloseButton").ScreenRect(), CLEAR);
    EXPECT_GT(closeInk, 0.05f) << "the close button";
}

// Does without the fixture, whose SetUp() would open a working movie first, and so starts the
// parts it needs itself.
TEST(MovieScene, AStageThatCannotBeBuiltFailsTheSceneLoad) {
    Testing::UiDriver driver;
    Testing::Runs::Movies();
    Interface::StartToolkit();
    RegisterMovies();
    // Announced before the load, because the error is logged while the scene is being built.
    Testing::ExpectError("Broken: the movie's stage cannot be built");
    std::vector<std::string> failed;
    const Connection connection = Scene::LoadFailed().Connect([&](const std::string& name) { failed.push_back(name); });
    // A null stage is how the stage's function reports failure. The script's function is left
    // empty, as no script is needed to show it.
    Scene::Register("Broken", [] { BuildMovieScene("Broken", {}, [](SceneObject&) { return nullptr; }, {}); });
    Scene::Load("Broken");
    driver.Step(3);
    EXPECT_EQ(failed, std::vector<std::string>{"Broken"}) << "the app hears of it, and takes the user back";
    EXPECT_FALSE(Testing::LiveMovie());
}

} // namespace
