#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_scenes.h"
#include "movies/scripts/all_scripts.h"
#include "movies/scripts/table_scripts.h"
#include "movies/stage/stage_builder.h"
#include "movies/stage/stage_check.h"
#include "support/app/scene_parts.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"
#include "ui/templates/toolkit_templates.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom::Movies;

namespace {

/// A stage with every object that the tracks name and the groups above them; the objects with an alpha track are
/// pictures with a material of their own to fade.
std::string StageOf(std::span<const StageTrack> tracks, int frames) {
    // Sorted, so that every group comes before what it holds; true for a picture.
    std::map<std::string, bool> paths;
    // For "movie/clock/pPlane10" this enters "movie" and "movie/clock" as plain groups and then
    // the object itself, so a stage never lacks a parent.
    for (const StageTrack& track : tracks) {
        const std::string path(track.path);
        // try_emplace leaves an entry that is already there alone, so a picture that also holds
        // other objects is not turned back into a plain group.
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            paths.try_emplace(path.substr(0, slash), false);
        // An object may have both an alpha row and an on/off row. Joining with the earlier value
        // keeps it a picture whichever row comes first.
        paths[path] = paths[path] || track.kind == StageTrackKind::Alpha;
    }
    std::string objects;
    for (const auto& [path, picture] : paths)
        objects += picture ? fmt::format(R"({{ "path": "{}", "picture": [1, 1], "material": "plain" }},)", path)
                           : fmt::format(R"({{ "path": "{}" }},)", path);
    // Each object written above ends in a comma, so the camera has to come last to close the list
    // as valid JSON. The doubled braces are fmt's escape for single ones.
    return fmt::format(R"({{ "frames": {}, "frameRate": 24,
      "materials": {{ "plain": {{ "shader": "Unlit/Transparent", "color": "#ffffffff" }} }},
      "objects": [ {} {{ "path": "movie/camera", "camera": {{ "fov": 40 }} }} ] }})",
                       frames, objects);
}

class MovieTableScriptTest : public ::testing::Test {
protected:
    /// Starts what the app would, once for the run.
    MovieTableScriptTest() {
        Testing::Runs::Movies();
        Interface::StartToolkit();
        RegisterMovies();
    }

    // Loads a fresh scene whose player carries the given script, and returns its movie. The
    // builder runs during the load and reads stageText through this, so the text is set first, and
    // the name's characters must outlive the registration, since the builder keeps only a view of
    // them.
    template <class Script>
    FormMovie& Open(std::string_view name, std::span<const StageTrack> tracks, int frames, MovieSettings settings) {
        stageText = StageOf(tracks, frames);
        Scene::Register(std::string(name), [this, name, settings] {
            BuildMovieScene(
                name, settings,
                [this](SceneObject& player) { return BuildStage(*ReadStage(stageText, "test").stage, player, "test"); },
                [](SceneObject& player) { player.AddComponent<Script>(); });
        });
        Scene::Load(std::string(name));
        // The movie is asked for only after these steps, once the new scene has had frames to run
        // in.
        driver.Step(2);
        return *Testing::LiveMovie();
    }
    template <class Script>
    FormMovie& Open(std::string_view name, std::span<const StageTrack> tracks, int frames) {
        // The usual settings name both text files after the movie, as in "Movie02Titles" and
        // "Movie02Subtitles".
        return Open<Script>(name, tracks, frames,
                            {.TitlesPath = fmt::format("{}Titles", name),
                             .SubtitlesPath = fmt::format("{}Subtitles", name),
                             .DrawStars = true});
    }
    /// Seeks to a frame of the 24-a-second grid and lets the frame apply the tracks.
    void At(FormMovie& player, float frame) {
        // SetProgress takes a fraction of the clip, so the frame becomes seconds and is then
        // divided by the clip's length. In a clip of 2800 frames, frame 700 is 29.17 s of 116.67
        // s, a progress of 0.25.
        player.SetProgress(frame / 24 / float(player.ActiveAnimation()->State("Take 001")->clip.Length()));
        driver.Step();
    }
    // Looks below the player, so the path starts at "movie". Objects that are switched off are
    // found too, which lets the tests read their own switch.
    static SceneObject& Object(FormMovie& player, std::string_view path) {
        SceneObject* object = player.Object().Find(path);
        EXPECT_TRUE(object) << path;
        return *object;
    }
    // True only when the object and every group above it are on. Tests that mean the object's own
    // switch ask ActiveSelf instead.
    static bool Shown(FormMovie& player, std::string_view path) { return Object(player, path).ActiveInHierarchy(); }
    // Works only for objects that StageOf wrote as pictures, since the others get no material. The
    // value can be read while the object is off.
    static float Alpha(FormMovie& player, std::string_view path) {
        return Object(player, path).GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a;
    }

    // Kept in the fixture because the scene's builder reads it later than the call that writes it.
    std::string stageText;
    Testing::UiDriver driver;
};

// One row of the parameterised test: a movie's tables, its length and the way to open it.
struct MovieCase {
    std::string_view name;
    std::span<const StageTrack> tracks;
    // Compared by address with the registered table, so it must point at the movie's own table and
    // not at a copy.
    const ScriptTracks* table;
    /// The frames of the movie's clip.
    int frames;
    // The script's type is a template argument and cannot be stored as a value, so each row keeps
    // a function already made for its script.
    FormMovie& (*open)(MovieTableScriptTest&, const MovieCase&);
};

// Builds on the plain fixture, so that the parameterised test and the single tests open and seek
// in the same way.
class MovieTableScriptCases : public MovieTableScriptTest, public ::testing::WithParamInterface<MovieCase> {
public:
    // Public, because the table below takes its address from outside the class.
    template <class Script>
    static FormMovie& OpenWith(MovieTableScriptTest& test, const MovieCase& movie) {
        // Open is protected in the base and may be reached here only through this class, hence the
        // cast. It holds because the parameterised test passes itself, and its class derives from
        // this one.
        return static_cast<MovieTableScriptCases&>(test).Open<Script>(movie.name, movie.tracks, movie.frames);
    }
};

// The frame counts are written out here rather than taken from the tables, so that the test can
// compare the two.
const MovieCase MOVIE_CASES[] = {
    {"Movie02", Movie02::STAGE_TRACKS, &Movie02::TRACKS, 2800, &MovieTableScriptCases::OpenWith<Movie02Helper>},
    {"Movie03", Movie03::STAGE_TRACKS, &Movie03::TRACKS, 3400, &MovieTableScriptCases::OpenWith<Movie03Helper>},
    {"Movie05", Movie05::STAGE_TRACKS, &Movie05::TRACKS, 2800, &MovieTableScriptCases::OpenWith<Movie05AuxHelper>},
    {"Movie06", Movie06::STAGE_TRACKS, &Movie06::TRACKS, 3150, &MovieTableScriptCases::OpenWith<Movie06AuxHelper>},
    {"Movie07", Movie07::STAGE_TRACKS, &Movie07::TRACKS, 2300, &MovieTableScriptCases::OpenWith<Movie07AuxHelper>},
};

// Every table is registered for the bake's check, keys rising, every path found, and its longest track ends on the
// clip's last frame, so that the timeline's seconds are the movie's; a seek lands on the same state from either side,
// and on the one that playing reaches.
TEST_P(MovieTableScriptCases, BuildsTheWholeTableOnTheMoviesSecondsAndSeeksAlikeFromEitherSide) {
    const MovieCase& movie = GetParam();
    EXPECT_EQ(ScriptTracksOf(movie.name), movie.table);
    EXPECT_EQ(movie.table->lastFrame, movie.frames);
    // Strictly rising: two keys of one track on the same frame fail as well.
    for (const StageTrack& track : movie.tracks)
        for (std::size_t i = 1; i < track.keys.size(); ++i)
            EXPECT_LT(track.keys[i - 1].frame, track.keys[i].frame) << track.path;
    EXPECT_EQ(DisagreeingTracks(movie.tracks), "") << "an alpha and an on/off row of one object disagree";
    // Parsed apart from the scene because the check needs the stage itself. The assertion stops
    // the test before a missing stage is read.
    const auto stage = ReadStage(StageOf(movie.tracks, movie.frames), "test");
    ASSERT_TRUE(stage.stage);
    EXPECT_EQ(CheckScript(*stage.stage, *movie.table), std::vector<std::string>{});

    FormMovie& player = movie.open(*this, movie);
    // Dropping the five letters of "Movie" leaves the number, so "Movie02" expects
    // "Voice/audio02".
    EXPECT_EQ(player.VoicePath, fmt::format("Voice/audio{}", movie.name.substr(5)));
    EXPECT_FLOAT_EQ(player.Timeline().Length(), float(movie.frames) / 24);

    // Takes one entry for each track in table order, so an index into the result also names its
    // track. On/off rows get -1 in place of an alpha, since their objects may have no material.
    const auto state = [&] {
        std::vector<std::pair<bool, float>> seen;
        for (const StageTrack& track : movie.tracks)
            seen.emplace_back(Shown(player, track.path),
                              track.kind == StageTrackKind::Alpha ? Alpha(player, track.path) : -1);
        return seen;
    };
    // The samples lie near both ends and at two places between. For 2800 frames they are 0.5,
    // 933.33, 1708 and 2798.5.
    for (const float frame : {0.5f, float(movie.frames) / 3, float(movie.frames) * 0.61f, movie.frames - 1.5f}) {
        At(player, 0);
        At(player, frame);
        const auto forward = state();
        // Half a frame before the end is later than every sample, so the next seek always runs
        // backward, while the first one ran forward from 0.
        At(player, float(movie.frames) - 0.5f);
        At(player, frame);
        EXPECT_EQ(state(), forward) << frame;
    }

    // Playing over a stretch of the movie ends where a seek to the same time lands.
    At(player, float(movie.frames) / 2 - 72);
    player.Play();
    driver.Wait(6);
    player.Pause();
    const auto played = state();
    const float reached = float(player.Time()) * 24;
    EXPECT_GT(reached, float(movie.frames) / 2);
    // Going back to the start first makes the seek find its state from there and not simply keep
    // what playing left behind.
    At(player, 0);
    At(player, reached);
    const auto sought = state();
    // Both lists are indexed together below, so unequal sizes must stop the test.
    ASSERT_EQ(sought.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(sought[i].first, played[i].first) << movie.tracks[i].path;
        // The time has gone from seconds to frames and back through floats, so the alphas may
        // differ by a hair. The switches must still match exactly.
        EXPECT_NEAR(sought[i].second, played[i].second, 1e-3f) << movie.tracks[i].path;
    }
}

// The movie's name becomes the last part of the test's name in place of a number. GoogleTest needs
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Movies, MovieTableScriptCases, ::testing::ValuesIn(MOVIE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovieTableScriptTest, MovieTwoFadesTheClockFaceOutAndBackAndEndsWithEverythingOff) {
    FormMovie& player = Open<Movie02Helper>("Movie02", Movie02::STAGE_TRACKS, 2800);
    constexpr std::string_view face = "movie/clock/pPlane10";
    At(player, 700);
    EXPECT_TRUE(Shown(player, face));
    EXPECT_EQ(Alpha(player, face), 1);
    At(player, 900); // 37.5 s
    // Asks the face's own switch, because Shown would also be false if only the clock above it
    // were off.
    EXPECT_FALSE(Object(player, face).ActiveSelf()) << "a fully transparent face is switched off";
    EXPECT_EQ(Alpha(player, face), 0);
    At(player, 1010); // 42.08 s
    EXPECT_TRUE(Shown(player, face));
    EXPECT_EQ(Alpha(player, face), 1);

    At(player, 2700);
    // ActiveSelf is asked for the same reason: a row left on below a group that is off would pass
    // unnoticed with Shown.
    for (const StageTrack& track : Movie02::STAGE_TRACKS)
        if (track.kind == StageTrackKind::OnOff) {
            EXPECT_FALSE(Object(player, track.path).ActiveSelf()) << track.path;
        }
    EXPECT_EQ(Alpha(player, face), 1) << "the face keeps its alpha under the clock, which is off";
    EXPECT_FALSE(Shown(player, face));

    At(player, 1562);
    EXPECT_TRUE(Shown(player, "movie/box1/sun_lines"));
    EXPECT_TRUE(Shown(player, "movie/box1/sun_lines3")) << "the two groups of rays switch together";
}

// The scene's settings load the texts when it has them; the script loads them itself when not, and never twice.
TEST_F(MovieTableScriptTest, MovieTwoLoadsItsTitlesAndSubtitlesOnce) {
    std::size_t bySettings = 0;
    {
        // Here the settings name the text files. Only the count leaves this block, as the second
        // Open loads another scene with its own player.
        FormMovie& player = Open<Movie02Helper>("Movie02", Movie02::STAGE_TRACKS, 2800);
        bySettings = player.Texts().size();
    }
    // No paths this time, so any texts the player has must have come from the script.
    FormMovie& player = Open<Movie02Helper>("Movie02", Movie02::STAGE_TRACKS, 2800, {.DrawStars = true});
    // Without a lower bound the comparison would also pass if neither way loaded anything. Had the
    // script loaded again on top of the settings, the first count would be the larger one.
    EXPECT_GT(bySettings, 10u);
    EXPECT_EQ(player.Texts().size(), bySettings);
}

// An on/off row that holds an object off while its alpha shows it fights the alpha, which switches it on at every
// change; one that holds it on, unseen, after its alpha has reached 0 does not, nor does a key that both rows give at
// the same frame.
TEST(StageTrackAgreement, FindsAnObjectSwitchedOffWhileItsAlphaShowsIt) {
    // Fades in over frames 1480 to 1530, stays whole until 3000 and is gone at 3080. The switches
    // below differ from it at one end or not at all.
    static constexpr ScriptKey FADE[] = {{1480, 0}, {1530, 1}, {3000, 1}, {3080, 0}};
    // Goes off 100 frames after the fade has ended, when there is nothing left to see.
    static constexpr ScriptKey OFF_LATE[] = {{0, 0}, {1480, 1}, {3180, 0}};
    // Comes on 20 frames after the fade-in has begun.
    static constexpr ScriptKey ON_LATE[] = {{0, 0}, {1500, 1}, {3080, 0}};
    // Goes off 30 frames before the fade-out is over.
    static constexpr ScriptKey OFF_EARLY[] = {{0, 0}, {1480, 1}, {3050, 0}};
    static constexpr ScriptKey TOGETHER[] = {{0, 0}, {1480, 1}, {3080, 0}};
    static constexpr ScriptKey SHOWN[] = {{0, 1}};
    static constexpr StageTrack offLate[] = {{"orbit", StageTrackKind::Alpha, FADE},
                                             {"orbit", StageTrackKind::OnOff, OFF_LATE}};
    // The switch comes before the alpha here and after it in offEarly, so the disagreement has to
    // be found in either order of rows.
    static constexpr StageTrack onLate[] = {{"orbit", StageTrackKind::OnOff, ON_LATE},
                                            {"orbit", StageTrackKind::Alpha, FADE}};
    static constexpr StageTrack offEarly[] = {{"orbit", StageTrackKind::Alpha, FADE},
                                              {"orbit", StageTrackKind::OnOff, OFF_EARLY}};
    // The second object has a switch and no alpha, so there is nothing for it to disagree with.
    static constexpr StageTrack together[] = {{"orbit", StageTrackKind::Alpha, FADE},
                                              {"orbit", StageTrackKind::OnOff, TOGETHER},
                                              {"other", StageTrackKind::OnOff, SHOWN}};
    EXPECT_EQ(DisagreeingTracks(onLate), "orbit") << "off while it fades in";
    EXPECT_EQ(DisagreeingTracks(offEarly), "orbit") << "off while it fades out";
    EXPECT_EQ(DisagreeingTracks(offLate), "") << "on, unseen, once it has faded out";
    EXPECT_EQ(DisagreeingTracks(together), "");
}

// The Earth's orbit fades out by frame 3080 and its switch holds it on to frame 3180: it is not seen after its fade,
// and it is not switched off and on in every frame.
TEST_F(MovieTableScriptTest, MovieThreesOrbitIsNotSeenOnceItHasFadedOutNorFlickers) {
    FormMovie& player = Open<Movie03Helper>("Movie03", Movie03::STAGE_TRACKS, 3400);
    constexpr std::string_view orbit = "movie/orb_earth";
    At(player, 3040);
    EXPECT_TRUE(Shown(player, orbit));
    EXPECT_GT(Alpha(player, orbit), 0);
    At(player, 3081);
    // Either state is accepted one frame after the fade. What matters is that it stays the same in
    // the frames that follow.
    const bool switched = Object(player, orbit).ActiveSelf();
    player.Play();
    // The steps have to end before frame 3180, where the switch itself goes off and could change
    // the recorded state.
    for (int frame = 0; frame < 60; ++frame) {
        driver.Step();
        // Unseen means switched off, or on with an alpha of exactly 0.
        EXPECT_TRUE(!Shown(player, orbit) || Alpha(player, orbit) == 0) << player.Time();
        EXPECT_EQ(Object(player, orbit).ActiveSelf(), switched) << player.Time();
    }
    player.Pause();
    At(player, 3200);
    EXPECT_FALSE(Shown(player, orbit)) << "off from frame 3180";
}

TEST_F(MovieTableScriptTest, MovieThreeShowsTheShadowsPartsInTurnOverABackgroundTurningBlueGrey) {
    FormMovie& player = Open<Movie03Helper>("Movie03", Movie03::STAGE_TRACKS, 3400);
    // Each shadow is a group with its surface below it, and both have to be on for the surface to
    // be seen.
    constexpr std::string_view parts[] = {"movie/shad_umbra", "movie/shad_umbra/umbra", "movie/shad_penumbra",
                                          "movie/shad_penumbra/penumbra"};
    constexpr std::string_view marks[] = {"movie/shad_umbra/name_um",
                                          "movie/shad_umbra/line03",
                                          "movie/shad_umbra/line04",
                                          "movie/shad_penumbra/line01",
                                          "movie/shad_penumbra/line02",
                                          "movie/shad_penumbra/name_pen",
                                          "movie/sun_lines"};
    At(player, 500); // 20.83 s
    for (const std::string_view path : parts)
        EXPECT_TRUE(Shown(player, path)) << path;
    for (const std::string_view path : marks)
        EXPECT_TRUE(Shown(player, path)) << path;
    // The marks have gone by now while the shadows they belong to stay on.
    At(player, 700); // 29.17 s
    for (const std::string_view path : parts)
        EXPECT_TRUE(Shown(player, path)) << path;
    for (const std::string_view path : marks)
        EXPECT_FALSE(Shown(player, path)) << path;

    // The umbra's surface fades in under its group, which is still off: the group decides, and the surface appears
    // whole when the group comes on.
    At(player, 330);
    EXPECT_GT(Alpha(player, "movie/shad_umbra/umbra"), 0);
    EXPECT_FALSE(Shown(player, "movie/shad_umbra/umbra"));
    // At passes the frame on as a float fraction of the clip, which may round to just before a
    // key. A quarter of a frame more puts the seek clearly past a key on a whole frame.
    At(player, 350.25f);
    EXPECT_TRUE(Shown(player, "movie/shad_umbra/umbra"));
    EXPECT_EQ(Alpha(player, "movie/shad_umbra/umbra"), 1);

    constexpr std::string_view earth = "movie/Potate_round360/pot_360/earth";
    At(player, 1219);
    EXPECT_TRUE(Shown(player, earth));
    // The earth is away only for a while: on at 1219, off here, and on again by 1300.25.
    At(player, 1260);
    EXPECT_FALSE(Shown(player, earth));
    At(player, 1300.25f);
    EXPECT_TRUE(Shown(player, earth));

    // The star camera's background: black, then dark grey at 6.25 s, dark blue-grey from 10.42 s.
    const Camera& stars = *Scene::Find(Movie03::STARS_CAMERA)->GetComponent<Camera>();
    At(player, 0);
    EXPECT_EQ(stars.backgroundColor.r, 0);
    EXPECT_EQ(stars.backgroundColor.b, 0);
    At(player, 150);
    EXPECT_NEAR(stars.backgroundColor.g, 16 / 255.f, 1e-4f);
    // Between the keys at 150 and 250 the blue must lie strictly between 16 and 50, which shows
    // that the colour blends and does not jump.
    At(player, 200);
    EXPECT_GT(stars.backgroundColor.b, 16 / 255.f);
    EXPECT_LT(stars.backgroundColor.b, 50 / 255.f);
    // The second frame is far beyond the last change and shows that the colour is held.
    for (const float frame : {250.f, 1500.f}) {
        At(player, frame);
        EXPECT_NEAR(stars.backgroundColor.r, 32 / 255.f, 1e-4f);
        EXPECT_NEAR(stars.backgroundColor.g, 40 / 255.f, 1e-4f);
        EXPECT_NEAR(stars.backgroundColor.b, 50 / 255.f, 1e-4f);
    }
}

TEST_F(MovieTableScriptTest, MovieFiveBringsArrowsOneToFourOneByOneAndTakesThemTogether) {
    FormMovie& player = Open<Movie05AuxHelper>("Movie05", Movie05::STAGE_TRACKS, 2800);
    constexpr std::string_view arrows[] = {"movie/all_arrows/arrow1", "movie/all_arrows/arrow2",
                                           "movie/all_arrows/arrow3", "movie/all_arrows/arrow4"};
    // One flag for each arrow in order, so a single comparison also shows that the later arrows
    // are still off.
    const auto shown = [&] {
        std::vector<bool> on;
        for (const std::string_view arrow : arrows)
            on.push_back(Shown(player, arrow));
        return on;
    };
    At(player, 499);
    // The parentheses around the vector keep the commas in its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    At(player, 500.25f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    At(player, 540.25f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
    At(player, 640.25f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
    // Half a frame before the arrows go and a quarter after, so all four must leave within the
    // same frame.
    At(player, 759.5f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    At(player, 760.25f); // 31.67 s
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    At(player, 800);
    EXPECT_TRUE(Shown(player, "movie/all_arrows/arrow5"));
    EXPECT_TRUE(Shown(player, "movie/all_arrows/arrow6"));
    At(player, 940.25f);
    EXPECT_FALSE(Shown(player, "movie/all_arrows/arrow5"));

    // The Moon from the start until 66.67 s; the pictures from 80 s to 97.5 s, with "not" and "ye" coming on in them.
    At(player, 1);
    EXPECT_TRUE(Shown(player, "movie/pot_all/moon"));
    EXPECT_FALSE(Shown(player, "movie/all_pictures"));
    At(player, 1600.25f);
    EXPECT_FALSE(Shown(player, "movie/pot_all/moon"));
    At(player, 2000);
    EXPECT_TRUE(Shown(player, "movie/all_pictures"));
    EXPECT_FALSE(Shown(player, "movie/all_pictures/not"));
    At(player, 2300);
    EXPECT_TRUE(Shown(player, "movie/all_pictures/not"));
    EXPECT_TRUE(Shown(player, "movie/all_pictures/ye"));
    At(player, 2340.25f);
    EXPECT_FALSE(Shown(player, "movie/all_pictures"));
    At(player, 2790);
    EXPECT_TRUE(Shown(player, "movie/pot_all/all_earth/potate"));
}

TEST_F(MovieTableScriptTest, MovieSixShowsTheCircleLabelsTogetherAndEachSeasonsRaysInTwoSteps) {
    FormMovie& player = Open<Movie06AuxHelper>("Movie06", Movie06::STAGE_TRACKS, 3150);
    constexpr std::string_view circles[] = {"movie/names/arc_circle", "movie/names/trop_cancer",
                                            "movie/names/equator",    "movie/names/trop_capricorn",
                                            "movie/names/ant_circle", "movie/box1/all_earth/lines"};
    // Checked shortly before the fade, so that labels which were on from the start would fail.
    At(player, 319);
    for (const std::string_view path : circles)
        EXPECT_FALSE(Shown(player, path)) << path;
    At(player, 330);
    // The equator's alpha is the measure for the rest. Exact equality is asked, so the labels have
    // to share one fade and not merely overlap.
    const float fading = Alpha(player, "movie/names/equator");
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    for (const std::string_view path : circles) {
        EXPECT_TRUE(Shown(player, path)) << path;
        EXPECT_EQ(Alpha(player, path), fading) << path;
    }
    At(player, 450);
    for (const std::string_view path : circles)
        EXPECT_EQ(Alpha(player, path), 1) << path;
    At(player, 569.25f); // 23.71 s
    for (const std::string_view path : circles)
        EXPECT_FALSE(Shown(player, path)) << path;

    // The first ray and its name are on alone here. The second step has joined them by frame 1400,
    // and all are gone together just after 1600.
    At(player, 1200);
    EXPECT_TRUE(Shown(player, "movie/sun_lines/w_line01"));
    EXPECT_TRUE(Shown(player, "movie/sun_lines/w_name01"));
    EXPECT_FALSE(Shown(player, "movie/sun_lines/w_line02"));
    At(player, 1400);
    for (const std::string_view path :
         {"movie/sun_lines/w_line02", "movie/sun_lines/w_name02", "movie/sun_lines/w_name03"})
        EXPECT_TRUE(Shown(player, path)) << path;
    At(player, 1600.25f);
    for (const std::string_view path :
         {"movie/sun_lines/w_line01", "movie/sun_lines/w_name01", "movie/sun_lines/w_line02",
          "movie/sun_lines/w_name02", "movie/sun_lines/w_name03"})
        EXPECT_FALSE(Shown(player, path)) << path;
    At(player, 3100);
    EXPECT_TRUE(Shown(player, "movie/box1/all_earth/earth"));
    EXPECT_TRUE(Shown(player, "movie/camera1_aim"));
}

TEST_F(MovieTableScriptTest, MovieSevenShowsTheTwelveZodiacPicturesOneAtATime) {
    FormMovie& player = Open<Movie07AuxHelper>("Movie07", Movie07::STAGE_TRACKS, 2300);
    // Collects every picture that is on, so comparing with a list of one path proves both that it
    // shows and that the others do not.
    const auto picturesShown = [&] {
        std::vector<std::string_view> shown;
        for (const StageTrack& picture : Movie07::PICTURES)
            if (Shown(player, picture.path))
                shown.push_back(picture.path);
        return shown;
    };
    At(player, 1179); // 49.13 s
    EXPECT_TRUE(picturesShown().empty());
    for (const StageTrack& picture : Movie07::PICTURES) {
        // Each one's hold, between its fade-in and fade-out.
        At(player, float(picture.keys[1].frame + picture.keys[2].frame) / 2);
        EXPECT_EQ(picturesShown(), std::vector<std::string_view>{picture.path});
        EXPECT_EQ(Alpha(player, picture.path), 1) << picture.path;
    }
    At(player, 1939.25f); // 80.8 s
    EXPECT_TRUE(picturesShown().empty());

    // Late in the movie the earth is the one tracked object still seen. Every other row must be
    // hidden, by its own switch or by a group.
    At(player, 2060);
    for (const StageTrack& track : Movie07::STAGE_TRACKS)
        EXPECT_EQ(Shown(player, track.path), track.path == "movie/box1/all_earth/earth") << track.path;
}

} // namespace
