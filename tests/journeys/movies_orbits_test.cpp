// The packaged movies of the Earth and the Moon about their barycentre and of the tropics and polar circles, found in
// the search under their keywords and watched in the whole app. Seeks stand in for watching in real time wherever the
// check allows; the pictures are kept in the screenshots folder, to be looked at.
#include "core/localization/localization.h"
#include "engine/effects/animation.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/host/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "interface/skyloom_ui.h"
#include "journeys/movie_checks.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/scripts/movie05_tracks.h"
#include "movies/scripts/movie06_tracks.h"
#include "movies/texts/movie_text_file.h"
#include "scene/bodies/parts/body_surface.h"
#include "support/app/app_driver.h"
#include "views/search/search_view.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;

constexpr double SLIDE = 0.4;

SceneObject& Staged(std::string_view path) {
    SceneObject* object = RunningMovie().Object().Find(path);
    if (!object)
        throw std::runtime_error(fmt::format("the stage has no \"{}\"", path));
    return *object;
}

bool On(std::string_view path) {
    return Staged(path).ActiveInHierarchy();
}

/// The alpha that a track gives an object: its label's, or its renderer's material's.
float Alpha(std::string_view path) {
    const SceneObject& object = Staged(path);
    if (const auto* text = object.GetComponent<TextMesh>())
        return text->GetColor().a;
    const auto* renderer = object.GetComponent<MeshRenderer>();
    return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor().a : 1;
}

/// What a seek or a playing movie shows at a moment: every stage object's state, its alpha, and the texts' alphas.
struct Shown {
    std::vector<std::pair<std::string, bool>> objects;
    std::vector<float> alphas, texts;
};

class OrbitsJourney : public testing::Test {
protected:
    /// Types `words` in the search, checks the movie's row, picks it, and follows the fade into the playing movie with
    /// its voice.
    void Open(const std::string& words, const std::string& title, std::string_view scene) {
        ASSERT_NO_FATAL_FAILURE(MovieChecks::ExpectFoundFirst(app, words, title));
        app.Screenshot(fmt::format("orbits_search_{}", scene));
        app.TapText(title);
        ASSERT_NO_FATAL_FAILURE(ExpectPlayingWithItsVoice(app, scene));
        ASSERT_FALSE(app.Host().audio.streams.empty());
        EXPECT_NEAR(app.Host().audio.streams.back().Position(), RunningMovie().Time(), 0.05) << "the voice is heard";
    }

    /// Seeks to `seconds` as the slider does, and lets the texts and bodies take that time.
    void At(double seconds) { SeekTo(app, seconds); }

    /// At `seconds`, once every body has its textures and a few frames have gone by.
    Image Picture(double seconds, const std::string& name) { return MovieChecks::PictureAt(app, seconds, name); }

    Shown Now(std::span<const Movies::StageTrack> tracks) {
        Shown shown;
        for (const Movies::StageTrack& track : tracks) {
            shown.objects.emplace_back(track.path, On(track.path));
            if (track.kind == Movies::StageTrackKind::Alpha)
                shown.alphas.push_back(Alpha(track.path));
        }
        for (const auto& text : RunningMovie().Texts())
            shown.texts.push_back(text ? text->FinalAlpha() : -1);
        return shown;
    }

    /// Plays from a little before `seconds` up to it, then seeks away and back: both show the same.
    void ExpectSeekingShowsWhatPlayingShows(std::span<const Movies::StageTrack> tracks, double seconds) {
        At(seconds - 1.5);
        RunningMovie().Play();
        ASSERT_TRUE(app.StepUntil([&] { return RunningMovie().Time() >= seconds; }));
        RunningMovie().Pause();
        app.Step();
        const double reached = RunningMovie().Time();
        const Shown played = Now(tracks);
        At(reached > 5 ? 1 : reached + 10);
        At(reached);
        const Shown sought = Now(tracks);
        EXPECT_EQ(sought.objects, played.objects) << reached << " s";
        ASSERT_EQ(sought.alphas.size(), played.alphas.size());
        for (std::size_t i = 0; i < sought.alphas.size(); ++i) {
            EXPECT_NEAR(sought.alphas[i], played.alphas[i], 0.02f) << reached << " s, alpha " << i;
        }
        ASSERT_EQ(sought.texts.size(), played.texts.size());
        for (std::size_t i = 0; i < sought.texts.size(); ++i) {
            EXPECT_NEAR(sought.texts[i], played.texts[i], 0.02f) << reached << " s, text " << i;
        }
    }

    AppDriver app;
};

TEST_F(OrbitsJourney, MovieFiveShowsThePullsOneByOneAndTheBarycentreInsideTheEarth) {
    ASSERT_NO_FATAL_FAILURE(Open("barycentre", "The Earth and the Moon", "Movie05"));
    EXPECT_NEAR(ClipLength(), 2800 / 24.0, 0.05);
    Picture(9, "orbits_05_009_the_pair");

    // The arrows of the pulls and the motions come one by one and leave together at 31.67 s.
    const char* arrows[] = {"movie/all_arrows/arrow1", "movie/all_arrows/arrow2", "movie/all_arrows/arrow3",
                            "movie/all_arrows/arrow4"};
    const double comes[] = {500 / 24.0, 540 / 24.0, 640 / 24.0, 680 / 24.0};
    for (int i = 0; i < 4; ++i) {
        const Image picture = Picture(comes[i] + 0.6, fmt::format("orbits_05_arrows_{}", i + 1));
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(On(arrows[j]), j <= i) << "at arrow " << i + 1 << ", arrow " << j + 1;
        }
        EXPECT_GT(LitShare(picture), 0.01f);
    }
    At(31.6);
    EXPECT_TRUE(std::ranges::all_of(arrows, On)) << "all four just before they leave";
    const Image gone = Picture(31.75, "orbits_05_arrows_gone");
    EXPECT_TRUE(std::ranges::none_of(arrows, On)) << "gone together at 31.67 s";
    EXPECT_GT(LitShare(gone), 0.01f) << "the Earth and the Moon stay";

    // The Moon's pulls on the near and the far side, towards the Moon, then the stretch their difference makes,
    // pointing outwards on both sides, as the words say that it makes two bulges.
    Picture(35, "orbits_05_035_the_moons_pull");
    EXPECT_TRUE(On("movie/all_arrows/arrow5") && On("movie/all_arrows/arrow6"));
    EXPECT_TRUE(On("movie/pull_to_moon"));
    EXPECT_FALSE(On("movie/stretch"));
    Picture(38, "orbits_05_038_the_stretch");
    EXPECT_TRUE(On("movie/stretch") && On("movie/pull_to_moon"));
    // The pulls keep their own times (off at frame 940), standing above the stretch until then.
    At(39.5);
    EXPECT_FALSE(On("movie/all_arrows/arrow5") || On("movie/all_arrows/arrow6"));
    At(38);
    const Vector3 earthAt38 = Staged("movie/pot_all/all_earth/potate").Position();
    EXPECT_GT(Staged("movie/stretch/near").Position().x, earthAt38.x + 1) << "beyond the near side";
    EXPECT_LT(Staged("movie/stretch/far").Position().x, earthAt38.x - 1) << "beyond the far side";
    EXPECT_TRUE(On("movie/pot_all/blue"));

    // The barycentre's cross lies inside the Earth, and the Earth's centre circles it.
    for (const double seconds : {46.0, 52.0, 58.0}) {
        Picture(seconds, fmt::format("orbits_05_{:03}_barycentre", int(seconds)));
        // The pair turns about the barycentre; the cross floats above the globe where it covers that point (the
        // stage's geometry test holds it there).
        const Vector3 centre = Staged("movie/pot_all").Position();
        const Vector3 earth = Staged("movie/pot_all/all_earth/potate").Position();
        const Vector3 apart{earth.x - centre.x, 0, earth.z - centre.z};
        // Seen from high above the Earth is drawn larger about the point: the depth is measured in its radii.
        const float radius = Staged("movie/pot_all/all_earth/potate").LossyScale().x;
        EXPECT_NEAR(apart.Magnitude() / radius * 6371, 4671, 5) << seconds << " s: km from the Earth's centre";
        const Camera& camera = *RunningMovie().MainCameraCurrent;
        const Vector3 seenCross = camera.WorldToScreenPoint(Staged("movie/all_arrows/baricentre").Position());
        const Vector3 seenCentre = camera.WorldToScreenPoint(centre);
        EXPECT_LT(std::hypot(seenCross.x - seenCentre.x, seenCross.y - seenCentre.y), 3) << seconds << " s: pixels";
        EXPECT_TRUE(On("movie/all_arrows/baricentre")) << seconds;
    }
    // Close about the barycentre, the Earth is large on the screen.
    {
        const Camera& camera = *RunningMovie().MainCameraCurrent;
        const Vector3 earth = Staged("movie/pot_all/all_earth/potate").Position();
        const float radius = camera.WorldToScreenPoint(earth + Vector3{1, 0, 0}).x - camera.WorldToScreenPoint(earth).x;
        EXPECT_GT(radius, 100) << "pixels across the Earth's radius at 58 s";
    }
    At(67);
    EXPECT_FALSE(On("movie/pot_all/moon")) << "the Moon has left the stage";
    Picture(76, "orbits_05_076_the_earth_under_the_bulges");
    Picture(87.5, "orbits_05_087_not_a_wave");
    EXPECT_TRUE(On("movie/all_pictures/not"));
    EXPECT_FALSE(On("movie/all_pictures/sea01"));
    Picture(89, "orbits_05_089_the_sea_rises");
    EXPECT_TRUE(On("movie/all_pictures/sea01")) << "the whole sea rising and falling, in place of the wave";
    EXPECT_FALSE(On("movie/all_pictures/ye"));
    Picture(95, "orbits_05_095_the_ground_rises");
    EXPECT_TRUE(On("movie/all_pictures/ye") && On("movie/all_pictures/rock_arr"));
    At(98);
    EXPECT_FALSE(On("movie/all_pictures"));
    Picture(112, "orbits_05_112_drawn_back");
    // It closes on both worlds, the Moon back on its orbit, whole on the screen and above the subtitles.
    RunningMovie().Pause();
    Picture(116.5, "orbits_05_116_both_worlds");
    RunningMovie().Play();
    EXPECT_TRUE(On("movie/pot_all/moon_end"));
    EXPECT_TRUE(On("movie/baricentre_end")) << "the point they circle, marked again";
    for (const char* body : {"movie/pot_all/all_earth/potate", "movie/pot_all/moon_end", "movie/baricentre_end"}) {
        const Vector3 seen = RunningMovie().MainCameraCurrent->WorldToViewportPoint(Staged(body).Position());
        EXPECT_GT(seen.x, 0.02f) << body;
        EXPECT_LT(seen.x, 0.98f) << body;
        EXPECT_GT(seen.y, 0.25f) << body << " above the subtitles";
        EXPECT_LT(seen.y, 0.98f) << body;
    }
    // The shared point alone is marked on the Earth, in front of its globe and beside its centre on the screen,
    // not crowded by the loop that the earlier close view drew.
    const Camera& last = *RunningMovie().MainCameraCurrent;
    const Vector3 cross = last.WorldToViewportPoint(Staged("movie/baricentre_end").Position());
    const Vector3 centre = last.WorldToViewportPoint(Staged("movie/pot_all/all_earth/potate").Position());
    EXPECT_LT(std::hypot(cross.x - centre.x, cross.y - centre.y), 0.06f) << "the cross stands on the Earth";
    EXPECT_LT(cross.z, centre.z) << "the cross stands in front of the globe";
    EXPECT_FALSE(On("movie/all_arrows/loop")) << "one mark at a time on the small Earth";

    // On a portrait window the whole line from the Earth to the Moon stays in the picture.
    app.Host().displays.Resize(720, 1280);
    Picture(25, "orbits_05_portrait");
    const Camera& stage = *RunningMovie().MainCameraCurrent;
    for (const char* body : {"movie/pot_all/all_earth/potate", "movie/pot_all/moon"}) {
        const Vector3 seen = stage.WorldToViewportPoint(Staged(body).Position());
        EXPECT_GT(seen.x, 0.02f) << body;
        EXPECT_LT(seen.x, 0.98f) << body;
    }
    app.Host().displays.Resize(1280, 720);
    app.Step(3);

    ExpectSeekingShowsWhatPlayingShows(Movies::Movie05::STAGE_TRACKS, 31.8);
    ExpectSeekingShowsWhatPlayingShows(Movies::Movie05::STAGE_TRACKS, 42.5);
    MovieChecks::ExpectEverySubtitle(app);
    MovieChecks::ExpectItPlaysToItsEnd(app);
}

TEST_F(OrbitsJourney, MovieSixNamesTheCirclesTogetherAndShowsEachSeasonsRays) {
    ASSERT_NO_FATAL_FAILURE(Open("polar circles", "Tropics and polar circles", "Movie06"));
    EXPECT_NEAR(ClipLength(), 3150 / 24.0, 0.05);
    Picture(6, "orbits_06_006_the_earth");

    // The five labels of the circles, tropics and equator show together from 13.33 s to 23.71 s.
    const char* labels[] = {"movie/names/arc_circle", "movie/names/trop_cancer", "movie/names/equator",
                            "movie/names/trop_capricorn", "movie/names/ant_circle"};
    At(13.2);
    EXPECT_TRUE(std::ranges::none_of(labels, On)) << "not before 13.33 s";
    At(13.6);
    for (const char* label : labels) {
        EXPECT_TRUE(On(label)) << label;
        EXPECT_GT(Alpha(label), 0) << label;
        EXPECT_LT(Alpha(label), 1) << label << " fading in";
    }
    const Image circles = Picture(18.5, "orbits_06_018_circles");
    for (const char* label : labels) {
        EXPECT_EQ(Alpha(label), 1) << label;
        EXPECT_FALSE(Staged(label).GetComponent<TextMesh>()->Text().starts_with("MOVIE06"))
            << label << " has its words";
    }
    EXPECT_TRUE(On("movie/box1/all_earth/lines"));
    EXPECT_GT(LitShare(circles), 0.05f) << "the Earth fills the view";
    At(23.6);
    EXPECT_TRUE(std::ranges::all_of(labels, On)) << "fading out together";
    At(23.8);
    EXPECT_TRUE(std::ranges::none_of(labels, On)) << "gone together after 23.71 s";
    EXPECT_FALSE(On("movie/box1/all_earth/lines"));

    Picture(28.5, "orbits_06_028_the_axis_and_its_angle");
    EXPECT_TRUE(On("movie/axis/angle") && On("movie/axis/name"));
    // While the camera stands beside the Earth, the stretch of the orbit between them is left out, so that it does
    // not cross the view as a wide band; drawn back, the orbit is whole.
    At(33);
    EXPECT_LT(Alpha("movie/earth_orbita_behind"), 0.05f);
    Picture(40, "orbits_06_040_the_seasons_on_the_orbit");
    EXPECT_GT(Alpha("movie/earth_orbita_behind"), 0.95f);
    // Each season: its first line and name, then the second and the other names, all gone together.
    struct Season {
        const char *name, *prefix;
        int first, second, gone;
    };
    for (const Season& season : {Season{"winter", "w", 1170, 1320, 1600}, Season{"spring", "s", 1820, 1900, 2000},
                                 Season{"summer", "sum", 2220, 2300, 2400}, Season{"autumn", "a", 2570, 2650, 2750}}) {
        const auto path = [&](const char* what) { return fmt::format("movie/sun_lines/{}_{}", season.prefix, what); };
        At(season.first / 24.0 + 0.3);
        EXPECT_TRUE(On(path("line01")) && On(path("name01"))) << season.name;
        EXPECT_FALSE(On(path("line02")) || On(path("name02")) || On(path("name03"))) << season.name;
        Picture((season.second + season.gone) / 48.0, fmt::format("orbits_06_{}", season.name));
        EXPECT_TRUE(On(path("line02")) && On(path("name02")) && On(path("name03"))) << season.name;
        // The tropics and polar circles that the words name are drawn on the globe, and named beside it.
        EXPECT_GT(Alpha("movie/box1/all_earth/season_lines"), 0.95f) << season.name;
        const std::string circle = path("name01") + "/circle";
        EXPECT_TRUE(On(circle)) << circle;
        EXPECT_FALSE(Staged(circle).GetComponent<TextMesh>()->Text().starts_with("MOVIE06")) << circle;
        At(season.gone / 24.0 + 0.2);
        EXPECT_FALSE(On(path("line01")) || On(path("line02")) || On(path("name03"))) << season.name;
    }
    Picture(118, "orbits_06_118_the_circles_again");
    EXPECT_GT(Alpha("movie/box1/all_earth/season_lines"), 0.95f) << "as the tropics' bounds are told";
    Picture(129, "orbits_06_129_drawn_back");

    ExpectSeekingShowsWhatPlayingShows(Movies::Movie06::STAGE_TRACKS, 14);
    ExpectSeekingShowsWhatPlayingShows(Movies::Movie06::STAGE_TRACKS, 55.2);
    MovieChecks::ExpectEverySubtitle(app);
    MovieChecks::ExpectItPlaysToItsEnd(app);
}

} // namespace
} // namespace Orvane::Skyloom
