// The packaged movies of the sizes of the bodies and of the Moon's phases, found in the search and watched in the
// whole app. Seeks stand in for watching in real time wherever the check allows; the pictures are kept in the
// screenshots folder, to be looked at.
#include "app/skyloom_app.h"
#include "core/clock/simulation_clock.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "engine/effects/camera_fade.h"
#include "engine/host/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "interface/skyloom_ui.h"
#include "journeys/movie_checks.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_interface.h"
#include "movies/scripts/movie01_helper.h"
#include "movies/scripts/movie02_tracks.h"
#include "movies/scripts/movie04_helper.h"
#include "movies/scripts/movie04_tracks.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/texts/movie_text_file.h"
#include "render/external/external_screen_manager.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/core/camera/camera_extensions.h"
#include "support/app/app_driver.h"
#include "views/search/search_view.h"

#include <algorithm>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;
using Movies::FormMovie;
using Movies::StageTrack;

constexpr double SLIDE = 0.4;

/// The mean brightness, r + g + b, of the darkest row across the middle of the picture, where the Sun's disc fills it
/// when the movie is at the Sun: a dark band there is something drawn over the disc, such as the control bar.
float DarkestRowAcrossTheMiddle(const Image& picture) {
    float darkest = 3 * 255;
    for (int y = picture.height * 3 / 10; y < picture.height * 7 / 10; ++y) {
        int sum = 0, count = 0;
        for (int x = picture.width * 35 / 100; x < picture.width * 65 / 100; ++x, ++count) {
            const Color32 pixel = picture.At(x, y);
            sum += pixel.r + pixel.g + pixel.b;
        }
        darkest = std::min(darkest, float(sum) / float(std::max(count, 1)));
    }
    return darkest;
}

/// The share of pixels that differ clearly between two pictures of one size.
float Changed(const Image& a, const Image& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        changed += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
                       std::abs(a.pixels[i].b - b.pixels[i].b) >
                   60;
    return float(changed) / float(a.pixels.size());
}

/// The Moon has no air: no glow rings its limb, whichever of its bodies the stage shows.
void ExpectNoGlowRingsTheMoon() {
    int moons = 0;
    for (const PlanetFake* body : RunningMovie().Object().GetComponentsInChildren<PlanetFake>(Inactive::Include)) {
        if (body->GetSettings().body != "Moon")
            continue;
        ++moons;
        const SceneObject* halo = body->Object().Find("Atmosphere");
        if (halo && halo->GetComponent<MeshRenderer>()) {
            EXPECT_EQ(halo->GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 0) << body->Object().Path();
        }
    }
    EXPECT_GT(moons, 0);
}

class MoviesJourney : public testing::Test {
protected:
    /// Types `words` in the search, checks the movie's row, picks it, and follows the fade into the playing movie.
    void Open(const std::string& words, const std::string& title, std::string_view scene) {
        ASSERT_NO_FATAL_FAILURE(MovieChecks::ExpectFoundFirst(app, words, title));
        app.Screenshot(fmt::format("movies_search_{}", scene));

        app.TapText(title);
        app.Wait(1);
        ASSERT_NE(CameraFade::Current(), nullptr) << "a fade to the splash";
        EXPECT_NEAR(CameraFade::Current()->Amount(), 0.5, 0.2) << "halfway through its two seconds";
        ASSERT_NO_FATAL_FAILURE(ExpectPlayingWithItsVoice(app, scene));
        if (RunningMovie().VoiceOverActive()) {
            EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::QUIET_VOLUME) << "the music drops to about a third";
        }
        ASSERT_FALSE(app.Host().audio.streams.empty());
        EXPECT_FALSE(app.Host().audio.streams.back().stopped);
        EXPECT_NEAR(app.Host().audio.streams.back().Position(), RunningMovie().Time(), 0.05) << "the voice is heard";
    }

    /// Seeks to `seconds` as the slider does, and lets the texts and bodies take that time.
    void At(double seconds) { SeekTo(app, seconds); }

    /// At `seconds`, once every body in view has its textures and `settle` frames have gone by.
    Image Picture(double seconds, const std::string& name, int settle = 20) {
        return MovieChecks::PictureAt(app, seconds, name, settle);
    }

    /// The bar of the overlay's controls, which the texts stay above.
    Rect Bar() { return app.Get("MovieInterface/Bar").ScreenRect(); }

    /// Each subtitle begins to fade in at its cue's time: still out of sight a tenth of a second before, on its way in
    /// a tenth after, and whole in the middle, low on the screen and above the controls.
    void ExpectSubtitlesAtTheirCues() {
        const auto file = Resources::LoadText("MovieTexts/" + RunningMovie().SubtitlesPath);
        ASSERT_TRUE(file) << RunningMovie().SubtitlesPath;
        const std::vector<Movies::MovieCue> cues = Movies::ReadMovieTexts(*file);
        ASSERT_FALSE(cues.empty());
        const auto& texts = RunningMovie().Texts();
        auto next = texts.begin();
        for (std::size_t i = 0; i < cues.size(); ++i) {
            const std::string words = Localization::Localize(cues[i].key, "movies");
            next = std::find_if(next, texts.end(), [&](const auto& text) { return text && text->Text() == words; });
            ASSERT_NE(next, texts.end()) << cues[i].key << " has no text of its own, in the file's order";
            const Interface::SpriteText& text = **next++;
            At(std::max(0.0, cues[i].start - 0.1));
            EXPECT_EQ(text.FinalAlpha(), 0) << cues[i].key;
            At(cues[i].start + 0.1);
            EXPECT_GT(text.FinalAlpha(), 0) << cues[i].key;
            At((cues[i].start + cues[i].end) / 2);
            EXPECT_EQ(text.FinalAlpha(), 1) << cues[i].key;
            EXPECT_TRUE(IsShown(text)) << cues[i].key;
            const Rect rect = text.ScreenRect();
            EXPECT_LT(rect.y, Screen::Height() / 4.0f) << cues[i].key << " at the bottom";
            EXPECT_GT(rect.y, Bar().y + Bar().height) << cues[i].key << " above the controls";
        }
    }

    AppDriver app;
};

TEST_F(MoviesJourney, MovieOneBringsInEachBodyWithItsCaptionAndEndsOnTheSun) {
    ASSERT_NO_FATAL_FAILURE(Open("sizes", "How big are the planets?", "Movie01"));
    EXPECT_NEAR(ClipLength(), 104, 1);
    for (const auto& caption : Movies::Movie01Helper::CAPTIONS) {
        const std::string words = Localization::Localize(caption.key, "name").append(caption.suffix);
        const double middle = (caption.from + caption.to) / 2.0;
        At(caption.from - 0.1);
        EXPECT_FALSE(app.Shows(words)) << "not before its time";
        const bool sun = caption.key == "name_Sun";
        const Image picture =
            Picture(middle, fmt::format("movies_01_{:03}_{}", int(middle), caption.key.substr(5)), sun ? 180 : 20);
        const Interface::SpriteText* shown = FindText(words);
        ASSERT_TRUE(shown) << words;
        EXPECT_EQ(shown->FinalAlpha(), 1) << words;
        EXPECT_GT(shown->ScreenRect().y, Screen::Height() * 0.75f) << words << " stands at the top";
        // The whole Sun, drawn at its true size, and its glow (fainter than its darkened limb) fill much of the middle
        // of the view.
        EXPECT_GT(LitShare(picture), sun ? 0.28f : 0.02f) << words << ": the body is on screen and lit";
        if (sun) {
            // The disc turns on the movie's clock, and at this moment its darker mottling crosses the middle (a row of
            // about 240); the control bar's dark glass over it would bring a row far below that.
            EXPECT_GT(DarkestRowAcrossTheMiddle(picture), 200) << "nothing of the overlay is drawn over the Sun's disc";
        }
    }
    // Mercury, the Moon and Pluto have no air, so no glow rims them.
    At(25);
    for (const char* body : {"Movie/bodies/Pluto", "Movie/bodies/Moon", "Movie/bodies/Mercury"}) {
        const SceneObject* halo = RunningMovie().Object().Find(body)->Find("Atmosphere");
        if (halo && halo->ActiveInHierarchy()) {
            const Color glow = halo->GetComponent<MeshRenderer>()->SharedMaterial()->GetColor();
            EXPECT_EQ(glow.r + glow.g + glow.b, 0) << body;
        }
    }
    // Neither end is black: it opens on the stars and closes on the Sun's limb.
    RunningMovie().Pause();
    EXPECT_GT(LitShare(Picture(ClipLength() - 0.05, "movies_01_the_last_frame", 60)), 0.5f) << "the Sun at the end";
    EXPECT_GT(LitShare(Picture(0, "movies_01_the_first_frame")), 0.0003f) << "the stars at the start";
    RunningMovie().Play();
    ExpectSubtitlesAtTheirCues();
}

TEST_F(MoviesJourney, MovieFourNamesEachPhaseAndSwitchesItsCameras) {
    ASSERT_NO_FATAL_FAILURE(Open("phases", "The phases of the Moon", "Movie04"));
    EXPECT_NEAR(ClipLength(), 165, 1);
    auto& script = *RunningMovie().Object().GetComponent<Movies::Movie04Helper>();
    ASSERT_EQ(script.cameras.size(), 3u);
    const auto camera = [&] {
        for (std::size_t i = 0; i < script.cameras.size(); ++i)
            if (RunningMovie().MainCameraCurrent.Get() == script.cameras[i].Get())
                return int(i);
        return -1;
    };

    // The eight tags ride the marker beside the Moon's picture, each in its turn.
    ASSERT_EQ(script.MoonTags().size(), 8u);
    const Camera& markerCamera = *RunningMovie().Object().FindComponent<Camera>(Movies::Movie04::MARKER_CAMERA);
    for (std::size_t i = 0; i < std::size(Movies::Movie04Helper::TEXTS); ++i) {
        const auto& text = Movies::Movie04Helper::TEXTS[i];
        const Image picture = Picture((text.tagFrom + text.tagTo) / 2, fmt::format("movies_04_tag{}", i + 1));
        const Interface::SpriteText& tag = *script.MoonTags()[i];
        EXPECT_TRUE(IsShown(tag)) << text.key;
        EXPECT_EQ(tag.FinalAlpha(), 1) << text.key;
        const Vector3 marker = CameraExtensions::WorldToScreenCenteredPoint(
            markerCamera, RunningMovie().Object().Find(Movies::Movie04::TEXT_MARKER)->Position());
        const Vector2 centre = tag.ScreenRect().Center() - Vector2(float(Screen::Width()), float(Screen::Height())) / 2;
        EXPECT_NEAR(centre.x, marker.x, 1) << text.key;
        EXPECT_NEAR(centre.y, marker.y, 1) << text.key;
        // Clear of the subtitles and the bar below, and whole on the screen above.
        const Rect rect = tag.ScreenRect();
        EXPECT_GT(rect.y, Screen::Height() * 0.2f) << text.key << " stands above the subtitles";
        EXPECT_LT(rect.y + rect.height, float(Screen::Height())) << text.key << " stands on the screen";
        const Vector3 moon = markerCamera.WorldToScreenPoint(
            RunningMovie()
                .Object()
                .Find("Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/Moon")
                ->Position());
        EXPECT_GT(moon.y, Screen::Height() * 0.2f) << text.key << ": the Moon stands above the subtitles";
        EXPECT_GT(LitShare(picture), 0.002f) << text.key;
    }

    // The headings name the phases at their times, over the view from the Earth.
    for (const auto& text : Movies::Movie04Helper::TEXTS) {
        const std::string heading = Localization::Localize(text.key, "movies");
        At(text.headingFrom - 0.1);
        EXPECT_FALSE(app.Shows(heading)) << text.key << " not before its time";
        const Image picture = Picture((text.headingFrom + text.headingTo) / 2,
                                      fmt::format("movies_04_{:03}_{}", int(text.headingFrom), text.key));
        EXPECT_TRUE(app.Shows(heading)) << text.key;
        EXPECT_EQ(camera(), 1) << text.key;
        if (text.key != "MOVIE04_TITLE2") {
            EXPECT_GT(LitShare(picture), 0.002f) << text.key << ": the Moon is lit";
        }
    }

    // The cameras switch at 27 s and 140 s, and the picture with them.
    const Image above = Picture(26.9, "movies_04_026_above");
    EXPECT_EQ(camera(), 0);
    const Image fromTheEarth = Picture(27.1, "movies_04_027_from_the_earth");
    EXPECT_EQ(camera(), 1);
    EXPECT_GT(Changed(above, fromTheEarth), 0.01f);
    const Image late = Picture(139.9, "movies_04_139_from_the_earth");
    EXPECT_EQ(camera(), 1);
    const Image side = Picture(140.1, "movies_04_140_side");
    EXPECT_EQ(camera(), 2);
    EXPECT_GT(Changed(late, side), 0.01f);
    EXPECT_GT(LitShare(Picture(ClipLength() - 0.05, "movies_04_165_the_end")), 0.002f) << "it ends on the side view";
    // Played through its end, it rewinds to its start and rests there on the lit view from above, not on black.
    RunningMovie().SetProgress(float((ClipLength() - 1.5) / ClipLength()));
    app.Step(2);
    RunningMovie().Play();
    ASSERT_TRUE(app.StepUntil([] { return !RunningMovie().IsPlaying(); })) << "it ends";
    EXPECT_NEAR(RunningMovie().Time(), 0, 0.05) << "back at its start";
    EXPECT_GT(
        LitShare(Testing::PictureWhenMapsAreIn(app, RunningMovie().Object(), "movies_04_rests_after_the_end", 20)),
        0.002f)
        << "it rests on its lit opening picture";

    // From the Earth the Sun looks as wide as the Moon, as it does in the sky.
    At(32.5);
    {
        const std::string pivot = "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot";
        const Vector3 eye = RunningMovie().Object().Find(pivot + "/dynamic_phases:EarthView")->Position();
        const auto angularRadius = [&](const std::string& path) {
            const SceneObject& body = *RunningMovie().Object().Find(path);
            return body.LossyScale().x / Vector3::Distance(body.Position(), eye);
        };
        const float ratio =
            angularRadius("Movie/dynamic_phases:group/dynamic_phases:SunCenter/Sun") / angularRadius(pivot + "/Moon");
        EXPECT_NEAR(ratio, 1, 0.1f);
    }

    ExpectNoGlowRingsTheMoon();

    // Dragged on the slider from 150 s back to 10 s, the first camera is back.
    RunningMovie().Overlay()->hideInterface = false;
    app.Wait(0.6);
    const Rect track = app.Get("MovieInterface/Bar/Slider").ScreenRect();
    const float y = track.y + track.height / 2;
    app.Press({track.x + track.width * float(150 / ClipLength()), y});
    app.MoveTo({track.x + track.width * float(10 / ClipLength()), y}, 8);
    app.Release();
    EXPECT_NEAR(RunningMovie().Time(), 10, 1.5);
    EXPECT_FALSE(RunningMovie().IsPlaying());
    EXPECT_EQ(camera(), 0) << "the first camera is back";
    app.Screenshot("movies_04_dragged_back");

    ExpectSubtitlesAtTheirCues();
}

/// What a moment of the movie shows: every stage object on or off, every material's alpha and every text's.
struct Shown {
    std::vector<std::pair<std::string, bool>> objects;
    std::vector<std::pair<std::string, float>> alphas;
    std::vector<float> texts;
};

Shown WhatIsShown() {
    Shown shown;
    const auto visit = [&](const auto& self, const SceneObject& object) -> void {
        shown.objects.emplace_back(object.Path(), object.ActiveInHierarchy());
        if (const auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial())
            shown.alphas.emplace_back(object.Path(), renderer->SharedMaterial()->GetColor().a);
        // A body's own parts (glows, prominences) live by the clock of their own, not the movie's.
        if (object.GetComponent<PlanetFake>())
            return;
        for (const SceneObject* child : object.Children())
            self(self, *child);
    };
    visit(visit, RunningMovie().Object());
    for (const auto& text : RunningMovie().Texts())
        shown.texts.push_back(text ? text->FinalAlpha() : -1);
    return shown;
}

/// Plays from `from` for `seconds`, then seeks back to the moment reached: both show the same.
void ExpectSeekingShowsWhatPlayingDoes(AppDriver& app, double from, double seconds) {
    RunningMovie().SetProgress(float(from / ClipLength()));
    app.Step(2);
    RunningMovie().Play();
    app.Wait(seconds);
    RunningMovie().Pause();
    app.Step(1);
    const double reached = RunningMovie().Time();
    const Shown played = WhatIsShown();
    RunningMovie().SetProgress(0);
    app.Step(2);
    RunningMovie().SetProgress(float(reached / ClipLength()));
    app.Step(1);
    const Shown sought = WhatIsShown();
    EXPECT_EQ(sought.objects, played.objects) << "at " << reached << " s";
    ASSERT_EQ(sought.alphas.size(), played.alphas.size());
    for (std::size_t i = 0; i < played.alphas.size(); ++i) {
        EXPECT_NEAR(sought.alphas[i].second, played.alphas[i].second, 0.02) << played.alphas[i].first;
    }
    ASSERT_EQ(sought.texts.size(), played.texts.size());
    for (std::size_t i = 0; i < played.texts.size(); ++i) {
        EXPECT_NEAR(sought.texts[i], played.texts[i], 0.02) << "text " << i << " at " << reached << " s";
    }
}

/// Played on from a little before its end, the movie stops at its start.
void ExpectItPlaysToItsEnd(AppDriver& app) {
    RunningMovie().SetProgress(float((ClipLength() - 1.5) / ClipLength()));
    app.Step(2);
    RunningMovie().Play();
    ASSERT_TRUE(app.StepUntil([] { return !RunningMovie().IsPlaying(); })) << "it ends";
    EXPECT_NEAR(RunningMovie().Time(), 0, 0.05) << "back at its start";
}

bool Showing(std::string_view path) {
    const SceneObject* object = RunningMovie().Object().Find(path);
    EXPECT_TRUE(object) << path;
    return object && object->ActiveInHierarchy();
}

/// How many pixels of the square of `halfSide` about `centre` are bright.
int BrightPixels(const Image& picture, Vector2 centre, float halfSide) {
    int bright = 0;
    for (int y = std::max(0, int(centre.y - halfSide)); y < std::min(picture.height, int(centre.y + halfSide)); ++y)
        for (int x = std::max(0, int(centre.x - halfSide)); x < std::min(picture.width, int(centre.x + halfSide));
             ++x) {
            const Color32 pixel = picture.At(x, y);
            bright += pixel.r + pixel.g + pixel.b > 360;
        }
    return bright;
}

TEST_F(MoviesJourney, MovieTwoKeepsTheTimeOnItsClockAndGoesThroughTheSeasons) {
    ASSERT_NO_FATAL_FAILURE(Open("solstice", "Day, night and the seasons", "Movie02"));
    EXPECT_NEAR(ClipLength(), 2800 / 24.0, 0.05);
    // While it is named, the meridian faces the camera on the lit side.
    Picture(21.6, "movies_02_021_meridian");
    {
        const SceneObject& spin = *RunningMovie().Object().Find("movie/merid1/spin");
        const Vector3 facing = spin.TransformDirection(Vector3::Right());
        const Vector3 eye = RunningMovie().MainCameraCurrent->Object().Position();
        const Vector3 sun = RunningMovie().Object().Find("movie/sun")->Position();
        EXPECT_GT(Vector3::Dot(facing, (eye - spin.Position()).Normalized()), 0.3f) << "towards the camera";
        EXPECT_GT(Vector3::Dot(facing, (sun - spin.Position()).Normalized()), 0.1f) << "on the day side";
    }
    Picture(30, "movies_02_030_clock");

    // The face fades out and back in while the hand goes on turning with the meridian.
    const Image noFace = Picture(37.5, "movies_02_037_no_face");
    EXPECT_FALSE(Showing("movie/clock/pPlane10")) << "fully transparent, so switched off";
    EXPECT_TRUE(Showing("movie/clock/hand"));
    const Camera& camera = *RunningMovie().MainCameraCurrent;
    const Vector3 dial = camera.WorldToScreenPoint(RunningMovie().Object().Find("movie/clock")->Position());
    const Vector3 rim =
        camera.WorldToScreenPoint(RunningMovie().Object().Find("movie/clock")->Position() + Vector3{0.95f, 0, 0});
    const float radius = rim.x - dial.x;
    ASSERT_GT(radius, 40) << "the clock is large on the screen";
    const Vector2 centre{dial.x, float(Screen::Height()) - dial.y};
    const Image face = Picture(2800 / 24.0 * 1010 / 2800, "movies_02_042_whole_face");
    EXPECT_TRUE(Showing("movie/clock/pPlane10"));
    const auto* faceRenderer = RunningMovie().Object().Find("movie/clock/pPlane10")->GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(faceRenderer->SharedMaterial()->GetColor().a, 1);
    EXPECT_GT(BrightPixels(face, centre, radius), BrightPixels(noFace, centre, radius) + radius * 4)
        << "the dial's rim, marks and hours are drawn";

    Picture(52, "movies_02_052_axis_angle");
    EXPECT_TRUE(Showing("movie/name_ax_angle"));
    Picture(61, "movies_02_061_the_year");
    for (const auto& [seconds, name] :
         {std::pair{70.0, "winter"}, {80.0, "spring"}, {90.0, "summer"}, {100.0, "autumn"}}) {
        const Image picture = Picture(seconds, fmt::format("movies_02_{:03}_{}", int(seconds), name));
        EXPECT_GT(LitShare(picture), 0.01f) << name;
    }
    EXPECT_TRUE(Showing("movie/blue_win"));
    // The ghost Earths of the overview are gone once the Earth is followed round, so none crosses it.
    for (const char* ghost : {"movie/seasons/win/ghost", "movie/seasons/aut/ghost", "movie/seasons/orbit"}) {
        const auto* renderer = RunningMovie().Object().Find(ghost)->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->SharedMaterial()->GetColor().a, 0) << ghost << " at 100 s";
    }
    for (const char* copy : {"movie/seasons/spr/earth", "movie/seasons/sum/earth", "movie/seasons/aut/earth"})
        EXPECT_FALSE(RunningMovie().Object().Find(copy)->ActiveSelf()) << copy << " at 100 s";
    Picture(112.5, "movies_02_112_the_end");
    for (const StageTrack& track : Movies::Movie02::STAGE_TRACKS)
        if (track.kind == Movies::StageTrackKind::OnOff) {
            EXPECT_FALSE(Showing(track.path)) << track.path << " at 112.5 s";
        }
    // It closes drawn back over the whole orbit, the Sun, the Earth and the place where they are nearest in January
    // all on the screen above the subtitles, with that place named.
    Picture(115, "movies_02_115_nearest_in_january");
    EXPECT_TRUE(Showing("movie/year/name_nearest"));
    for (const char* body : {"movie/sun", "movie/box1", "movie/year/nearest", "movie/year/farthest"}) {
        const Vector3 seen =
            RunningMovie().MainCameraCurrent->WorldToViewportPoint(RunningMovie().Object().Find(body)->Position());
        EXPECT_GT(seen.x, 0.02f) << body;
        EXPECT_LT(seen.x, 0.98f) << body;
        EXPECT_GT(seen.y, 0.25f) << body << " above the subtitles";
        EXPECT_LT(seen.y, 0.95f) << body;
    }

    ExpectSeekingShowsWhatPlayingDoes(app, 32, 4);
    ExpectSeekingShowsWhatPlayingDoes(app, 64, 3);
    ExpectSubtitlesAtTheirCues();
    ExpectItPlaysToItsEnd(app);
}

TEST_F(MoviesJourney, MovieThreeDrawsTheShadowsAndTheEclipseSeasons) {
    ASSERT_NO_FATAL_FAILURE(Open("umbra", "Shadows and eclipses", "Movie03"));
    EXPECT_NEAR(ClipLength(), 3400 / 24.0, 0.05);

    // The background turns from black to a dark blue-grey over the first 10.4 s.
    const Camera& stars = *Engine::Scene::Find("StarsCamera")->GetComponent<Camera>();
    const Color32 black{0, 0, 0, 255}, blueGrey{32, 40, 50, 255};
    double previous = -1;
    for (const double seconds : {0.0, 3.0, 6.25, 8.0, 10.42}) {
        const Image picture = Picture(seconds, fmt::format("movies_03_{:04.1f}_background", seconds));
        const Color shown = stars.backgroundColor;
        const double sum = shown.r + shown.g + shown.b;
        EXPECT_GT(sum, previous) << seconds << " s: it only brightens";
        previous = sum;
        const Color32 corner = picture.At(picture.width - 6, picture.height / 2);
        const Color32 expected = seconds == 0 ? black : seconds > 10.4 ? blueGrey : corner;
        EXPECT_NEAR(corner.r, expected.r, 3) << seconds;
        EXPECT_NEAR(corner.g, expected.g, 3) << seconds;
        EXPECT_NEAR(corner.b, expected.b, 3) << seconds;
    }

    Picture(500 / 24.0, "movies_03_020_umbra_and_penumbra");
    for (const char* path : {"movie/shad_umbra/umbra", "movie/shad_penumbra/penumbra", "movie/shad_umbra/line03",
                             "movie/shad_umbra/line04", "movie/shad_penumbra/line01", "movie/shad_penumbra/line02",
                             "movie/shad_umbra/name_um", "movie/shad_penumbra/name_pen", "movie/sun_lines"}) {
        EXPECT_TRUE(Showing(path)) << path << " at 20.83 s";
    }
    // An upright window shows across the part of the frame that the close view uses, the camera's `upright` share
    // of it, with more above and below.
    app.Host().displays.Resize(600, 900);
    Picture(500 / 24.0, "movies_03_020_upright_window");
    float kept = 1;
    {
        const Camera& stage = *RunningMovie().MainCameraCurrent;
        const auto* lens = stage.Object().GetComponent<Movies::StageLens>();
        ASSERT_TRUE(lens);
        EXPECT_LT(lens->upright, 0.9f) << "the Earth and its shadows drawn larger than the whole width leaves them";
        kept = Movies::StageLens::KeptWidth(600.0f / 900, lens->upright);
        EXPECT_NEAR(std::tan(stage.fieldOfView * Mathf::DEG_TO_RAD / 2) * 600 / 900,
                    kept * 16.0f / 9 * std::tan(lens->designFov * Mathf::DEG_TO_RAD / 2), 1e-3);
    }
    // The frame drawn smaller across, its labels are written larger, by as much as the window is taller than wide,
    // less the share of the width that it does not keep.
    const auto labelGrowth = [&](const char* path) {
        const SceneObject* object = RunningMovie().Object().Find(path);
        const auto* text = object ? object->GetComponent<TextMesh>() : nullptr;
        const auto* label = object ? object->GetComponent<Movies::StageLabel>() : nullptr;
        return text && label && label->authoredSize > 0 ? text->CharacterSize() / label->authoredSize : 0.0f;
    };
    EXPECT_FLOAT_EQ(labelGrowth("movie/shad_umbra/name_um"), kept * 1.5f) << "in the upright window";
    // Grown, none is cut by the window's sides.
    {
        const Camera& stage = *RunningMovie().MainCameraCurrent;
        int seen = 0;
        for (const auto* label : RunningMovie().Object().GetComponentsInChildren<Movies::StageLabel>()) {
            const auto* text = label->Object().GetComponent<TextMesh>();
            const std::optional<Bounds> box = text ? text->LocalBounds() : std::nullopt;
            if (!box)
                continue;
            for (const float side : {-1.0f, 1.0f}) {
                const Vector3 end = stage.WorldToScreenPoint(
                    label->Object().TransformPoint(box->center + Vector3{side * box->extents.x, 0, 0}));
                if (end.z <= 0)
                    continue;
                ++seen;
                EXPECT_GE(end.x, 0) << label->Object().Name();
                EXPECT_LE(end.x, 600) << label->Object().Name();
            }
        }
        EXPECT_GT(seen, 0) << "the shadows' names are on the stage";
    }
    app.Host().displays.Resize(1280, 720);
    app.Step(3);
    EXPECT_FLOAT_EQ(labelGrowth("movie/shad_umbra/name_um"), 1) << "as authored in a wide window";
    Picture(700 / 24.0, "movies_03_029_only_the_shadows");
    EXPECT_TRUE(Showing("movie/shad_umbra/umbra"));
    EXPECT_TRUE(Showing("movie/shad_penumbra/penumbra"));
    for (const char* path : {"movie/shad_umbra/line03", "movie/shad_umbra/line04", "movie/shad_penumbra/line01",
                             "movie/shad_penumbra/line02", "movie/shad_umbra/name_um", "movie/shad_penumbra/name_pen",
                             "movie/sun_lines"}) {
        EXPECT_FALSE(Showing(path)) << path << " at 29.17 s";
    }
    // Deep in the umbra, the Moon turns copper red while the narration says so, also when a seek is the first to show
    // it.
    const Image eclipse = Picture(43, "movies_03_043_lunar_eclipse");
    EXPECT_TRUE(app.Shows(Localization::Localize("MOVIE03_LINE09", "movies")));
    const auto* copper = RunningMovie().Object().Find("movie/moon_in_shadow/copper")->GetComponent<MeshRenderer>();
    EXPECT_NEAR(copper->SharedMaterial()->GetColor().a, 0.88, 0.01);
    const Color32 moon = eclipse.At(eclipse.width / 2, eclipse.height / 2);
    EXPECT_GT(moon.r, moon.b + 30) << "copper red";
    EXPECT_TRUE(Showing("movie/shad_earth"));
    At(52);
    EXPECT_FALSE(Showing("movie/Potate_round360/pot_360/earth")) << "hidden while it is redrawn";

    // The solar eclipse is told over the Moon between the Sun and the Earth, its shadow cones reaching the Earth and
    // its shadow cast on the day side of the Earth that stands in for the hidden one.
    const Image solar = Picture(52.5, "movies_03_052_solar_eclipse");
    EXPECT_TRUE(app.Shows(Localization::Localize("MOVIE03_SCALE_NOTE", "movies")))
        << "the Moon stands much nearer the Earth than it does, and the words on screen say so";
    constexpr std::string_view ECLIPSE = "movie/Potate_round360/pot_360/eclipse";
    for (const char* part : {"/earth", "/moon", "/umbra", "/penumbra"}) {
        EXPECT_TRUE(Showing(fmt::format("{}{}", ECLIPSE, part))) << part;
    }
    const SceneObject& sun = *RunningMovie().Object().Find("movie/sun");
    const SceneObject& moonBetween = *RunningMovie().Object().Find(fmt::format("{}/moon", ECLIPSE));
    const auto* standIn = RunningMovie().Object().Find(fmt::format("{}/earth", ECLIPSE))->GetComponent<PlanetFake>();
    const Vector3 toSun = (sun.Position() - standIn->Object().Position()).Normalized();
    EXPECT_GT(Vector3::Dot((moonBetween.Position() - standIn->Object().Position()).Normalized(), toSun), 0.9f)
        << "the Moon stands between the Earth and the Sun";
    const Material& ground = *standIn->Surface()->MainMaterial();
    EXPECT_TRUE(ground.IsKeywordEnabled("ECLIPSE"));
    EXPECT_NEAR(ground.GetVector("_Occluder0").w, 0.27f, 0.01f) << "the Moon's shadow falls on the Earth";
    EXPECT_GT(LitShare(solar), 0.05f);
    // Where the umbra meets the ground, a dark spot lies on the surface, under the Sun.
    // Seen from three quarters round, not from the Sun's side, the Moon stands clear of the Earth's disc with its
    // night side partly towards the view, so that two full discs are not seen one over the other.
    const SceneObject& eye = *RunningMovie().Object().Find("movie/Potate_round360/pot_360/camera");
    const Vector3 toEarth = standIn->Object().Position() - eye.Position(),
                  toMoon = moonBetween.Position() - eye.Position();
    const float apart = std::acos(std::clamp(Vector3::Dot(toEarth.Normalized(), toMoon.Normalized()), -1.0f, 1.0f));
    EXPECT_GT(apart, std::asin(1 / toEarth.Magnitude()) + std::asin(0.27f / toMoon.Magnitude()))
        << "the Moon stands clear of the Earth's disc";
    EXPECT_LT(Vector3::Dot(toSun, -toMoon.Normalized()), 0.5f) << "the Moon's night side is partly in view";
    // Seen from above the orbit's plane, where the shadow falls on the day side well inside the Earth's disc: the spot
    // lies down-sun of the Moon, on the ground, turned towards the view.
    for (const auto& [spot, alpha] : {std::pair{"/ground_umbra", 0.91f}, {"/ground_penumbra", 0.8f}}) {
        const SceneObject& shown = *RunningMovie().Object().Find(fmt::format("{}{}", ECLIPSE, spot));
        EXPECT_TRUE(shown.ActiveInHierarchy()) << spot;
        EXPECT_NEAR(shown.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, alpha, 0.01f) << spot;
        EXPECT_GT(Vector3::Dot((shown.Position() - moonBetween.Position()).Normalized(), -toSun), 0.999f)
            << spot << " lies in the Moon's shadow";
        const Vector3 up = (shown.Position() - standIn->Object().Position()).Normalized();
        EXPECT_GT(Vector3::Dot(up, toSun), 0.3f) << spot << " lies on the day side";
        EXPECT_GT(Vector3::Dot(up, -toEarth.Normalized()), 0.7f) << spot << " stands well inside the Earth's disc";
    }

    // The nodes are marked where the Moon's orbit crosses the plane of the Earth's, on either side of the Earth.
    At(73);
    const Vector3 earthAt = RunningMovie().Object().Find("movie/Potate_round360/pot_360")->Position();
    for (const char* node : {"node1", "node2"}) {
        const std::string path = fmt::format("movie/Potate_round360/pot_360/potate_global10/{}", node);
        EXPECT_TRUE(Showing(path)) << node;
        const Vector3 at = RunningMovie().Object().Find(path)->Position();
        EXPECT_NEAR(at.y, 0, 0.01f) << node << " lies in the plane of the Earth's orbit";
        EXPECT_NEAR(Vector3::Distance(at, earthAt), 14, 0.01f) << node << " lies on the Moon's orbit";
    }
    EXPECT_TRUE(Showing("movie/Potate_round360/pot_360/potate_global10/line_of_nodes"));
    for (const auto& [seconds, name] : {std::pair{66.0, "orbits"},
                                        {77.4, "eclipse"},
                                        {88.3, "miss"},
                                        {104.9, "eclipse_again"},
                                        {122.0, "the_year"}}) {
        const Image picture = Picture(seconds, fmt::format("movies_03_{:03}_{}", int(seconds), name));
        EXPECT_GT(LitShare(picture), 0.003f) << name;
    }

    ExpectNoGlowRingsTheMoon();
    // The warning not to look at the Sun is told over the partly covered Sun alone: the orbit diagram has gone.
    At(130.3);
    EXPECT_FALSE(Showing("movie/Potate_round360/pot_360/potate_global10")) << "the Moon's orbit, nodes and shadow";
    for (const char* faded :
         {"movie/Potate_round360/pot_360/node1_name", "movie/Potate_round360/pot_360/node2_name", "movie/blue_sum",
          "movie/punk_sum", "movie/punk_win", "movie/Potate_round360/pot_360/nodes_before/line"}) {
        const SceneObject& object = *RunningMovie().Object().Find(faded);
        const auto* text = object.GetComponent<TextMesh>();
        const auto* renderer = object.GetComponent<MeshRenderer>();
        const float alpha = text ? text->GetColor().a : renderer ? renderer->SharedMaterial()->GetColor().a : 1;
        EXPECT_TRUE(!object.ActiveInHierarchy() || alpha == 0) << faded;
    }
    EXPECT_LT(RunningMovie().Object().Find("movie/Potate_round360/pot_360/earth")->LossyScale().x, 0.01f);
    // The safe way to watch is drawn while it is said: a pinhole in one card, the Sun's image on a second.
    At(137);
    for (const char* part : {"card1_top", "card2", "ray_upper", "image"}) {
        EXPECT_TRUE(Showing(fmt::format("movie/Potate_round360/pot_360/camera/pinhole/{}", part))) << part;
    }
    // It ends on the Sun and the Earth, not on a black frame.
    EXPECT_GT(LitShare(Picture(ClipLength() - 0.05, "movies_03_141_the_end")), 0.003f);

    ExpectSeekingShowsWhatPlayingDoes(app, 12, 4);
    ExpectSeekingShowsWhatPlayingDoes(app, 49.5, 5);
    ExpectSubtitlesAtTheirCues();
    ExpectItPlaysToItsEnd(app);
}

TEST_F(MoviesJourney, TheOverlayControlsTheMovieAndCloseReturnsToTheSameView) {
    app.LookFrom({0.3f, 0.4f, -1}, 6);
    const MovieChecks::SolarView before = MovieChecks::SolarView::Now(app);
    EXPECT_FALSE(app.Host().displays.keptAwake) << "the solar system lets the screen sleep";
    ASSERT_NO_FATAL_FAILURE(Open("sizes", "How big are the planets?", "Movie01"));
    EXPECT_TRUE(app.Host().displays.keptAwake) << "no screen sleep while a movie plays";
    RunningMovie().Overlay()->hideInterface = false;
    app.Wait(0.6);
    const auto voice = [&] { return app.Host().audio.streams.back().Position(); };

    app.TapControl("MovieInterface/Bar/PlayPause");
    EXPECT_FALSE(RunningMovie().IsPlaying());
    const double paused = RunningMovie().Time();
    app.Wait(0.5);
    EXPECT_EQ(RunningMovie().Time(), paused);
    app.TapControl("MovieInterface/Bar/PlayPause");
    EXPECT_TRUE(RunningMovie().IsPlaying());

    app.TapControl("MovieInterface/Bar/VoiceOver");
    EXPECT_FALSE(RunningMovie().VoiceOverActive());
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME);
    app.TapControl("MovieInterface/Bar/Subtitles");
    EXPECT_FALSE(RunningMovie().SubtitlesActive());

    // Restarted, the app keeps both choices; they are set back by the same switches.
    app.Restart();
    app.LookFrom({0.3f, 0.4f, -1}, 6);
    ASSERT_NO_FATAL_FAILURE(Open("sizes", "How big are the planets?", "Movie01"));
    EXPECT_FALSE(RunningMovie().VoiceOverActive());
    EXPECT_FALSE(RunningMovie().SubtitlesActive());
    RunningMovie().Overlay()->hideInterface = false;
    app.Wait(0.6);
    app.TapControl("MovieInterface/Bar/VoiceOver");
    app.TapControl("MovieInterface/Bar/Subtitles");
    EXPECT_TRUE(RunningMovie().VoiceOverActive());
    EXPECT_TRUE(RunningMovie().SubtitlesActive());
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::QUIET_VOLUME);

    // A drag on the slider leaves the movie paused there, with that moment's caption; play goes on with the voice.
    const Rect track = app.Get("MovieInterface/Bar/Slider").ScreenRect();
    const float y = track.y + track.height / 2;
    app.Press({track.x + track.width * 0.2f, y});
    app.MoveTo({track.x + track.width * 0.62f, y}, 8);
    app.Release();
    EXPECT_FALSE(RunningMovie().IsPlaying());
    const double there = RunningMovie().Time();
    EXPECT_NEAR(there, 0.62 * ClipLength(), 2);
    app.Wait(0.5);
    EXPECT_EQ(RunningMovie().Time(), there);
    EXPECT_TRUE(app.Shows(Localization::Localize("name_Uranus", "name") + " - R 25,559 km"));
    const auto bodies = RunningMovie().Object().GetComponentsInChildren<PlanetFake>();
    EXPECT_FALSE(bodies.empty());
    for (const PlanetFake* body : bodies)
        EXPECT_TRUE(body->Surface()->MainMaterial()->MainTexture()) << body->GetSettings().body << " is drawn grey";
    app.Screenshot("movies_overlay_dragged");
    app.TapControl("MovieInterface/Bar/PlayPause");
    app.Wait(1);
    EXPECT_NEAR(RunningMovie().Time(), there + 1, 0.1);
    EXPECT_NEAR(voice(), RunningMovie().Time(), 1.0 / 60) << "the voice in step";

    // A tap on the picture hides the controls, another shows them.
    app.Tap(app.ScreenCentre());
    app.Wait(0.6);
    EXPECT_FALSE(IsShown(*RunningMovie().Overlay()->closeButton));
    app.Tap(app.ScreenCentre());
    app.Wait(0.6);
    EXPECT_TRUE(IsShown(*RunningMovie().Overlay()->closeButton));

    // A narrower window keeps the subtitles low and the whole stage; a second display takes the picture only.
    app.Host().displays.Resize(960, 720);
    // At 42 s, with the Earth in the row: its globe and clouds turn on the movie's clock, so that the two pictures
    // taken paused below differ only in what is switched.
    Picture(42, "movies_overlay_narrow");
    const Interface::SpriteText* subtitle = nullptr;
    for (const auto& text : RunningMovie().Texts())
        if (text && IsShown(*text) && text->FinalAlpha() > 0 && text->ScreenRect().y < 720 / 4.0f)
            subtitle = text.Get();
    ASSERT_TRUE(subtitle) << "a subtitle low on the narrow window";
    EXPECT_GT(subtitle->ScreenRect().y, Bar().y + Bar().height);
    const Camera& stage = *RunningMovie().MainCameraCurrent;
    const auto* lens = stage.Object().GetComponent<Movies::StageLens>();
    ASSERT_TRUE(lens) << "movie 1's clip frames its camera";
    EXPECT_NEAR(std::tan(stage.fieldOfView * Mathf::DEG_TO_RAD / 2) * 960 / 720,
                16.0f / 9 * std::tan(lens->designFov * Mathf::DEG_TO_RAD / 2), 1e-3)
        << "the authored 16:9 frame fits across";
    app.Host().displays.Plug(1920, 1080);
    // Paused, so that what changes between two pictures is only what is switched.
    RunningMovie().Pause();
    app.Step(3);
    ASSERT_TRUE(ExternalScreenManager::HasExternalTexture());
    EXPECT_EQ(RunningMovie().MainCameraCurrent->target.texture, ExternalScreenManager::ExternalTexture());
    EXPECT_EQ(RunningMovie().HudCamera()->target.texture, ExternalScreenManager::ExternalTexture())
        << "the captions go with the picture";
    const Image second = app.Screenshot("movies_second_display", 1);
    EXPECT_GT(LitShare(second), 0.02f) << "the stage is on the second display";
    // The subtitle is laid out low on the second display's picture, and drawn there: without it that band changes.
    const float half = float(second.height) / 2;
    EXPECT_LT(subtitle->GetPosition().y, -half / 2) << "low on the second display";
    EXPECT_GT(subtitle->GetPosition().y - subtitle->GetSize().y / 2, -half) << "and whole on it";
    RunningMovie().SetSubtitlesActive(false);
    app.Step();
    const Image withoutTexts = app.Capture(1);
    RunningMovie().SetSubtitlesActive(true);
    app.Step();
    // The subtitle's rows, counted from the bottom as the picture is.
    const int lowest = std::max(0, int(half + subtitle->GetPosition().y - subtitle->GetSize().y / 2));
    const int highest = std::min(second.height, int(half + subtitle->GetPosition().y + subtitle->GetSize().y / 2) + 1);
    int changedLow = 0;
    for (int y = lowest; y < highest; ++y)
        for (int x = 0; x < second.width; ++x) {
            const Color32 a = second.At(x, y), b = withoutTexts.At(x, y);
            changedLow += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    EXPECT_GT(changedLow, 200) << "the subtitle's words are on the second display";
    EXPECT_TRUE(IsShown(*RunningMovie().Overlay()->closeButton)) << "the controls stay on the window";
    const Image window = app.Screenshot("movies_window_with_second_display");
    RunningMovie().SetSubtitlesActive(false);
    app.Step();
    EXPECT_LT(Changed(window, app.Capture()), 0.001f) << "the words are not on the window under its controls";
    RunningMovie().SetSubtitlesActive(true);
    RunningMovie().Play();
    app.Step();
    app.Host().displays.Unplug();
    app.Host().displays.Resize(1280, 720);
    app.Step(3);

    // Escape fades out, back to the body and camera as they were, the clock at the present moment.
    ASSERT_NO_FATAL_FAILURE(MovieChecks::ExpectBackAt(app, before));
    EXPECT_FLOAT_EQ(Audio::Ducking(), FormMovie::NORMAL_VOLUME);
    EXPECT_FALSE(app.Host().displays.keptAwake) << "the screen sleeps as the system says again";
}

} // namespace
} // namespace Orvane::Skyloom
