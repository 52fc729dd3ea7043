// Checks that every narrated movie passes, on the movie that is running in the app.
#pragma once

#include "core/localization/localization.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "movies/player/form_movie.h"
#include "movies/texts/movie_text_file.h"
#include "support/app/app_driver.h"

#include <gtest/gtest.h>

namespace Testing::MovieChecks {

inline Orvane::Skyloom::Movies::FormMovie& RunningMovie() {
    return *Orvane::Skyloom::Movies::FormMovie::Instance();
}

inline double ClipLength() {
    return RunningMovie().ActiveAnimation()->State("Take 001")->clip.Length();
}

/// Seeks to `seconds` as the slider does, and lets the texts and bodies take that time.
inline void SeekTo(AppDriver& app, double seconds) {
    RunningMovie().SetProgress(float(seconds / ClipLength()));
    app.Step(2);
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
