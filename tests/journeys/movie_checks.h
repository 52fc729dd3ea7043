// Checks that every narrated movie passes, on the movie that is running in the app.
#pragma once

#include "app/skyloom_app.h"
#include "core/clock/simulation_clock.h"
#include "core/localization/localization.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/camera_fade.h"
#include "engine/resources/image.h"
#include "engine/resources/resources.h"
#include "interface/skyloom_ui.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/texts/movie_text_file.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/core/solar_system.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/movies/ready_picture.h"
#include "views/search/search_view.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Testing::MovieChecks {

inline Orvane::Skyloom::Movies::FormMovie& RunningMovie() {
    return *Testing::LiveMovie();
}

inline double ClipLength() {
    return RunningMovie().ActiveAnimation()->State("Take 001")->clip.Length();
}

/// How much of the window above the subtitle band, its bottom quarter, is lit, 0 to 1.
inline float StageLitShare(const Engine::Image& picture) {
    int lit = 0, all = 0;
    for (int y = picture.height / 4; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x, ++all) {
            const Engine::Color32 pixel = picture.At(x, y);
            lit += pixel.r + pixel.g + pixel.b > 60;
        }
    return float(lit) / float(std::max(all, 1));
}

/// Seeks to `seconds` as the slider does, and lets the texts and bodies take that time.
inline void SeekTo(AppDriver& app, double seconds) {
    RunningMovie().SetProgress(float(seconds / ClipLength()));
    app.Step(2);
}

/// Types `words` in the search, and checks that the first row found is the movie's, with its own icon.
inline void ExpectFoundFirst(AppDriver& app, const std::string& words, const std::string& title) {
    using namespace Orvane::Skyloom;
    app.TapControl("SearchButton");
    app.Wait(0.4);
    app.Type(words);
    app.Step(2);
    SearchProvider& index = Testing::LiveInterface()->Panels().GetPanel<SearchView>(false)->Provider();
    ASSERT_GE(index.GetItemsCount(SearchProvider::NO_TAB), 1) << words;
    const SearchItem row = index.GetSearchItem(SearchProvider::NO_TAB, 0);
    EXPECT_EQ(row.Title, title) << words;
    EXPECT_NE(row.Icon, nullptr) << "the movie's own icon";
}

/// Follows the fade into the movie `scene`, and checks that it plays with its voice.
inline void ExpectPlayingWithItsVoice(AppDriver& app, std::string_view scene) {
    using Orvane::Skyloom::Movies::FormMovie;
    ASSERT_TRUE(app.StepUntil([&] { return Engine::Scene::ActiveName() == scene && Testing::LiveMovie(); }));
    app.Wait(FormMovie::OPENING_FADE_SECONDS + 0.2);
    EXPECT_EQ(Engine::CameraFade::Current(), nullptr) << "the movie has faded in";
    EXPECT_TRUE(RunningMovie().IsPlaying());
    ASSERT_TRUE(RunningMovie().VoiceSource()) << "the narration is packaged";
    EXPECT_TRUE(RunningMovie().VoiceSource()->IsPlaying());
}

/// The body and the camera of the solar system, as a movie finds them and leaves them again.
struct SolarView {
    std::string body;
    float distance = 0;
    Engine::Vector3 direction;

    static SolarView Now(AppDriver& app) {
        return {app.Scene().SelectedPlanet()->ObjectTag(), app.Rig().Distance,
                (app.Rig().MainPosition - app.Scene().SelectedCentre()).Normalized()};
    }
};

/// Leaves the movie with the back key, and checks that its fade has ended on the body and camera as they were
/// before, with the clock at the present moment.
inline void ExpectBackAt(AppDriver& app, const SolarView& before) {
    using namespace Orvane::Skyloom;
    app.PressBack();
    ASSERT_TRUE(
        app.StepUntil([] { return Engine::Scene::ActiveName() == MAIN_SCENE && Testing::LiveSelectedPlanet(); }));
    app.Settle();
    ASSERT_TRUE(app.StepUntil([] { return !Engine::CameraFade::Current(); }));
    const SolarView after = SolarView::Now(app);
    EXPECT_EQ(after.body, before.body);
    EXPECT_NEAR(after.distance, before.distance, 0.01f * before.distance);
    EXPECT_GT(Engine::Vector3::Dot(after.direction, before.direction), 0.999f);
    ASSERT_TRUE(Orvane::SimulationClock::Current());
    EXPECT_TRUE(Orvane::SimulationClock::Current()->Now());
}

/// How much of the band between the caption at the top and the subtitle at the bottom is lit, 0 to 1.
inline float LitShare(const Engine::Image& picture) {
    int lit = 0, all = 0;
    for (int y = picture.height / 4; y < picture.height * 3 / 4; ++y)
        for (int x = 0; x < picture.width; ++x, ++all) {
            const Engine::Color32 pixel = picture.At(x, y);
            lit += pixel.r + pixel.g + pixel.b > 60;
        }
    return float(lit) / float(all);
}

/// At `seconds`, once every body of the movie has its textures and `settle` frames have gone by, as a picture kept
/// under `name`.
inline Engine::Image PictureAt(AppDriver& app, double seconds, const std::string& name, int settle = 20) {
    SeekTo(app, seconds);
    return Testing::PictureWhenMapsAreIn(app, RunningMovie().Object(), name, settle);
}

/// Each subtitle is whole at the middle of its cue, with the voice there to say it.
inline void ExpectEverySubtitle(AppDriver& app) {
    using namespace Orvane;
    Skyloom::Movies::FormMovie& player = RunningMovie();
    const auto file = Engine::Resources::LoadText("MovieTexts/" + player.SubtitlesPath);
    ASSERT_TRUE(file) << player.SubtitlesPath;
    const std::vector<Skyloom::Movies::MovieCue> cues = Skyloom::Movies::ReadMovieTexts(*file);
    ASSERT_GT(cues.size(), 20u);
    ASSERT_TRUE(player.VoiceSource() && player.VoiceSource()->Clip()) << "the narration is packaged";
    const double voice = player.VoiceSource()->Clip()->Length();
    for (const Skyloom::Movies::MovieCue& cue : cues) {
        SeekTo(app, (cue.start + cue.end) / 2);
        EXPECT_TRUE(app.Shows(Localization::Localize(cue.key, "movies"))) << cue.key;
        EXPECT_LE(cue.end, voice + 0.1) << cue.key << ": the voice is still speaking";
    }
    EXPECT_GE(cues.back().end, ClipLength() - 15) << "the narration runs to the end";
}

/// Plays the last seconds through to the end, with the voice, which rewinds the movie and pauses it.
inline void ExpectItPlaysToItsEnd(AppDriver& app) {
    SeekTo(app, ClipLength() - 2);
    RunningMovie().Play();
    app.Step(2);
    const Engine::AudioSource* voice = RunningMovie().VoiceSource();
    ASSERT_TRUE(voice && voice->Clip());
    if (voice->Clip()->Length() > RunningMovie().Time() + 0.5) {
        EXPECT_TRUE(voice->IsPlaying()) << "the voice plays on to its end";
    }
    EXPECT_TRUE(app.StepUntil([] { return !RunningMovie().IsPlaying(); }));
    EXPECT_LT(RunningMovie().Time(), 0.5) << "rewound at the end";
}

} // namespace Testing::MovieChecks
