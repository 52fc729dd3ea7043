// The moments of the movies that the first review kept as pictures, taken again as a viewer sees them: each movie is
// played into the moment and paused there, the bodies given their maps and a few drawn frames to settle, and the
// picture kept as review_again_m<movie>_<seconds>, under the review's own name for it, at the review's window size,
// with the subtitles on. At each moment the stage must be lit and the cue that is speaking must be drawn, whole, in
// the subtitle band. One test runs one movie: `ctest -R 'MovieReviewAgain.*Movie03'` takes movie 3's moments alone.
#include "core/localization/localization.h"
#include "engine/host/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "journeys/movie_checks.h"
#include "movies/player/form_movie.h"
#include "movies/texts/movie_text_file.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/movies/ready_picture.h"
#include "ui/text/sprite_text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;

/// One of the review's pictures. Its name carries the review's own clock, which ran 2 to 11 s ahead of the movie's;
/// the moment it shows is where its slider stood, which the subtitle on it confirms.
struct Picture {
    /// Seconds, as in the review's name for it.
    double named;
    /// Seconds of the movie clock.
    double moment;
    /// The mission day on the picture's date display, where it has one: a movie retimed since tells that day at
    /// another moment.
    int day = 0;
};

struct Reviewed {
    int movie;
    std::vector<Picture> pictures;
};

/// Every picture of the movies that the first review kept.
const std::vector<Reviewed> REVIEWED = {
    {1, {{101.4, 97.6}}},
    {2, {{60.8, 58.0}, {109.8, 106.4}}},
    {3, {{25.1, 21.7}, {54.5, 51.6}}},
    {4, {{13.2, 11.0}}},
    {5, {{59.9, 56.9}}},
    // Its slider says 33.7 s, the very end of the cue that it shows whole.
    {6, {{36.4, 33.4}, {60.7, 57.4}}},
    {7, {{5.9, 3.4}}},
    // The lakes on Titan are told under the date of the radar's flyby that found them, July 2006.
    {8, {{12.7, 10.3}, {289.3, 281.2, 902}, {463.0, 451.6, 3202}}},
};

/// The review's window: its pictures are this window at three quarters of its size, as their subtitles and bar
/// show.
constexpr int WIDTH = 1280, HEIGHT = 720;

/// A stage that shows nothing lights fewer pixels than this above the subtitle band, its bottom quarter.
constexpr float LEAST_LIT = 0.0005f;
/// Played for this long into each moment, so that what follows the clock as it runs has run.
constexpr double RUN_IN_SECONDS = 1.0;
/// A frame of the movies' clips, in seconds.
constexpr double MOVIE_FRAME = 1.0 / 24;
/// Frames drawn at the moment before the picture, for what settles by the eye rather than the clock.
constexpr int SETTLE_FRAMES = 20;
/// Pixels of a subtitle's box that its words change, at the least: a short line of small type changes several
/// hundred.
constexpr int LEAST_WORD_PIXELS = 150;

/// Pixels inside `box`, counted from the bottom left as the pictures are, that differ plainly between two pictures.
int ChangedInside(const Image& a, const Image& b, const Rect& box) {
    const int left = std::max(0, int(box.x)), right = std::min(a.width, int(std::ceil(box.x + box.width)));
    const int bottom = std::max(0, int(box.y)), top = std::min(a.height, int(std::ceil(box.y + box.height)));
    int changed = 0;
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x) {
            const Color32 p = a.At(x, y), q = b.At(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return changed;
}

/// The cue that speaks at `seconds`; null between cues.
const Movies::MovieCue* CueAt(const std::vector<Movies::MovieCue>& cues, double seconds) {
    const auto found = std::ranges::find_if(
        cues, [&](const Movies::MovieCue& cue) { return cue.start <= seconds && seconds < cue.end; });
    return found == cues.end() ? nullptr : &*found;
}

/// The mission day on the date display; -1 while there is none.
int DayShown() {
    constexpr std::string_view DAY = "\nDay ";
    for (const Interface::SpriteText* text : Engine::Scene::FindComponents<Interface::SpriteText>())
        if (const std::size_t at = text->Text().find(DAY);
            at != std::string::npos && text->Object().ActiveInHierarchy())
            return std::atoi(text->Text().c_str() + at + DAY.size());
    return -1;
}

/// The first moment, to within a frame, at which the date display reads `day` or a later one; none where it never
/// does.
std::optional<double> MomentOfDay(AppDriver& app, int day) {
    constexpr double STRIDE = 1;
    double later = -1;
    for (double seconds = 0; seconds < ClipLength() && later < 0; seconds += STRIDE) {
        SeekTo(app, seconds);
        if (DayShown() >= day)
            later = seconds;
    }
    if (later < 0)
        return std::nullopt;
    double earlier = std::max(0.0, later - STRIDE);
    while (later - earlier > MOVIE_FRAME) {
        const double middle = (earlier + later) / 2;
        SeekTo(app, middle);
        (DayShown() >= day ? later : earlier) = middle;
    }
    return later;
}

/// Played from a little before `seconds` to it, as a viewer watches, then paused exactly there, its bodies given
/// their maps and a few frames drawn.
Image PausedAt(AppDriver& app, double seconds, const std::string& name) {
    SeekTo(app, std::max(0.0, seconds - RUN_IN_SECONDS));
    RunningMovie().Play();
    EXPECT_TRUE(app.StepUntil([&] { return RunningMovie().Time() >= seconds; })) << name << ": the movie plays on";
    SeekTo(app, seconds);
    EXPECT_FALSE(RunningMovie().IsPlaying()) << name << ": paused at the moment";
    app.RenderEveryFrame(true);
    Image picture = PictureWhenMapsAreIn(app, RunningMovie().Object(), name, SETTLE_FRAMES);
    app.RenderEveryFrame(false);
    EXPECT_NEAR(RunningMovie().Time(), seconds, 0.01) << name << ": the picture is of the moment";
    return picture;
}

void PrintTo(const Reviewed& reviewed, std::ostream* out) {
    *out << "movie " << reviewed.movie;
}

class MovieReviewAgain : public testing::TestWithParam<Reviewed> {};

TEST_P(MovieReviewAgain, ShowsTheStageAndTheSpokenSubtitleAtEveryReviewedMoment) {
    const Reviewed reviewed = GetParam();
    AppDriver app({.width = WIDTH, .height = HEIGHT, .dpi = DESKTOP_DPI});
    const std::string movie = fmt::format("Movie{:02}", reviewed.movie);
    ASSERT_TRUE(Engine::Scene::Exists(movie));
    Engine::Scene::Load(movie);
    ASSERT_TRUE(app.StepUntil([&] { return Engine::Scene::ActiveName() == movie && LiveMovie(); }));
    app.Wait(Movies::FormMovie::OPENING_FADE_SECONDS + 0.2);
    ASSERT_EQ(Screen::Width(), WIDTH);
    ASSERT_TRUE(RunningMovie().SubtitlesActive()) << "the subtitles are on, as a viewer first finds them";

    const auto file = Resources::LoadText("MovieTexts/" + RunningMovie().SubtitlesPath);
    ASSERT_TRUE(file) << RunningMovie().SubtitlesPath;
    const std::vector<Movies::MovieCue> cues = Movies::ReadMovieTexts(*file);
    ASSERT_FALSE(cues.empty());

    for (const auto& [named, moment, day] : reviewed.pictures) {
        const std::string name = fmt::format("review_again_m{}_{:06.1f}", reviewed.movie, named);
        double seconds = moment;
        // Where the slider stood unless the date display reads another day there: then the nearest moment that
        // reads the picture's day.
        SeekTo(app, moment);
        if (const int there = DayShown(); day && there != day) {
            const std::optional<double> found = MomentOfDay(app, there < day ? day : day + 1);
            ASSERT_TRUE(found) << name << ": the date display reaches day " << day;
            seconds = there < day ? *found : std::max(0.0, *found - MOVIE_FRAME);
        }
        ASSERT_LT(seconds, ClipLength()) << name;
        const Image picture = PausedAt(app, seconds, name);
        EXPECT_GT(StageLitShare(picture), LEAST_LIT) << name << ": the stage is not black";

        // The same frame without any text: what differs is what the texts draw.
        RunningMovie().SetSubtitlesActive(false);
        app.Step();
        const Image withoutTexts = app.Capture();
        RunningMovie().SetSubtitlesActive(true);
        app.Step();

        const Movies::MovieCue* cue = CueAt(cues, seconds);
        if (!cue) {
            // Between two cues nothing is written in the band.
            const Rect band{0, 0, float(picture.width), picture.height / 4.0f};
            EXPECT_LT(ChangedInside(picture, withoutTexts, band), LEAST_WORD_PIXELS)
                << name << ": no subtitle between cues";
            continue;
        }
        const std::string words = Localization::Localize(cue->key, "movies");
        // By its words among the movie's own texts, since near a cue's ends it is still fading in or out.
        const Interface::SpriteText* subtitle = nullptr;
        for (const auto& text : RunningMovie().Texts())
            if (text && text->Text() == words && text->Object().ActiveInHierarchy() && text->FinalAlpha() > 0)
                subtitle = text.Get();
        ASSERT_TRUE(subtitle) << name << ": " << cue->key << " is showing";
        const Rect box = subtitle->ScreenRect();
        EXPECT_GE(box.x, 0) << name << ": the subtitle is whole on the window";
        EXPECT_LE(box.x + box.width, float(picture.width)) << name << ": the subtitle is whole on the window";
        EXPECT_GE(box.y, 0) << name << ": the subtitle is whole on the window";
        EXPECT_LT(box.y, picture.height / 4.0f) << name << ": the subtitle is in the band at the bottom";
        EXPECT_GE(ChangedInside(picture, withoutTexts, box), LEAST_WORD_PIXELS)
            << name << ": the words of " << cue->key << " are drawn in their box";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReviewedMovie, MovieReviewAgain, testing::ValuesIn(REVIEWED),
                         [](const testing::TestParamInfo<Reviewed>& info) {
                             return fmt::format("Movie{:02}", info.param.movie);
                         });

} // namespace
} // namespace Orvane::Skyloom
