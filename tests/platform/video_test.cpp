/*
 * Checks how VideoPlayerHelper decides whether video can be played, against both the real FFmpeg
 * decoder and a scripted one whose pictures, refusals and delays the tests set. The fixture
 * installs a decoder as the host's video service, starts a check with a recording callback and
 * steps the engine until that callback has run. The callback and the analytics event append to one
 * shared list, so their order can be compared. The helper's state outlives a test, so the fixture
 * resets it on both sides. The verdict in the preferences survives such a reset and has to be
 * deleted separately.
 */
#include "core/state/player_prefs_ex.h"
#include "engine/base/files.h"
#include "engine/scene/scene.h"
#include "media/ffmpeg_video.h"
#include "platform/analytics/analytics.h"
#include "platform/video/video_player_helper.h"
#include "support/basics/logged_errors.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <atomic>
#include <gmock/gmock.h>
#include <thread>

using namespace Orvane;
using testing::ElementsAre;

namespace {

/// Pictures of the test movie's four quarters, each channel moved by `error` toward grey; or none at all.
class ScriptedVideo final : public Engine::VideoDecoder {
public:
    // Shares ownership of the flag with the decoder, so a stream that still waits on another
    // thread can read it after the decoder is gone.
    struct Stream final : Engine::VideoStream {
        Stream(float error, std::shared_ptr<std::atomic<bool>> held) : error(error), held(std::move(held)) {}
        std::optional<Engine::VideoFrame> Next() override {
            // A decoder that hangs before its first picture.
            while (*held)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // The three pictures are at 0.0, 0.1 and 0.2 seconds, in keeping with the Duration of
            // 0.3; after them the empty optional ends the stream.
            if (sent == 3)
                return std::nullopt;
            Engine::VideoFrame frame{.width = 8, .height = 8, .time = 0.1 * sent++};
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const bool left = x < 4, bottom = y < 4;
                    // Blue at the bottom left, white at the top left, green at the bottom right, red at the top right.
                    const float r = bottom ? 0.f : 1.f;
                    // True at the top left and the bottom right, the two quarters with green in
                    // them: white and green.
                    const float g = left != bottom ? 1.f : 0.f;
                    const float b = left ? 1.f : 0.f;
                    // With an error of 0.18 a full channel becomes 0.82 and an empty one 0.18,
                    // stored as 209 and 46.
                    for (const float channel : {r, g, b})
                        frame.rgba.push_back(
                            std::uint8_t(std::lround(255 * (channel > 0.5f ? channel - error : channel + error))));
                    frame.rgba.push_back(255);
                }
            }
            return frame;
        }
        std::string Error() const override { return {}; }
        double Duration() const override { return 0.3; }
        float error;
        std::shared_ptr<std::atomic<bool>> held;
        int sent = 0;
    };

    // Notes the path even when it then refuses, so `opened` counts attempts and not successes.
    std::unique_ptr<Engine::VideoStream> Open(const std::filesystem::path& file, std::string& error) override {
        opened.push_back(file);
        if (!decodes) {
            error = "no such file";
            return nullptr;
        }
        return std::make_unique<Stream>(channelError, held);
    }
    std::string Version() const override { return version; }

    std::vector<std::filesystem::path> opened;
    bool decodes = true;
    std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>>(false);
    float channelError = 0;
    std::string version = "scripted 1";
};

struct Answer {
    bool isSupported, isAsync;
    bool operator==(const Answer&) const = default;
};

class VideoProbe : public testing::Test {
protected:
    VideoProbe() {
        Testing::Runs::Platform();
        VideoPlayerHelper::Reset();
        events = Metrics::Analytics::Instance()->OnLogEvent.Connect([this] { order.push_back("event"); });
    }
    ~VideoProbe() override { VideoPlayerHelper::Reset(); }

    // Passes no ownership: the decoders are members or locals of the tests, and null stands for a
    // host that has none.
    void Use(Engine::VideoDecoder* decoder) { app.Host().services.video = decoder; }

    // Each answer adds one entry to `answers` and one to `order`, which the analytics handler also
    // writes to; this is how a test can tell that the event came first.
    VideoPlayerHelper::Completion Record() {
        return [this](bool supported, bool isAsync) {
            answers.push_back({supported, isAsync});
            order.push_back("answer");
        };
    }

    static bool ProbeExists() { return Engine::Scene::Find("/VideoPlayerHelper_CheckIsSupported") != nullptr; }

    Testing::EngineDriver app;
    ScriptedVideo scripted;
    std::vector<Answer> answers;
    std::vector<std::string> order;
    // Declared after `order`, which its handler appends to, so it is destroyed before that list
    // is.
    Engine::Connection events;
};

} // namespace

TEST_F(VideoProbe, TheBakedMovieShowsItsColoursAndTheAnswerIsKeptForLaterRuns) {
    Desktop::FfmpegVideo ffmpeg;
    Use(&ffmpeg);
    ASSERT_TRUE(std::filesystem::exists(VideoPlayerHelper::TestMoviePath()));
    VideoPlayerHelper::CheckIsSupported(Record());
    EXPECT_TRUE(ProbeExists());
    ASSERT_TRUE(app.StepUntil([&] { return !answers.empty(); }));
    EXPECT_THAT(answers, ElementsAre(Answer{true, true}));
    EXPECT_EQ(VideoPlayerHelper::IsSupported(), true);
    // The default of -1 tells a missing preference from a stored 0.
    EXPECT_EQ(PlayerPrefsEx::GetInt(VideoPlayerHelper::PlayerPrefsIsSupportedKey, -1), 1);
    app.Step();
    EXPECT_FALSE(ProbeExists());

    // Another run answers from the preference, before the call returns, and still reports it.
    VideoPlayerHelper::Reset();
    order.clear();
    VideoPlayerHelper::CheckIsSupported(Record());
    EXPECT_THAT(answers, ElementsAre(Answer{true, true}, Answer{true, false}));
    EXPECT_THAT(order, ElementsAre("event", "answer"));
    EXPECT_FALSE(ProbeExists());
}

TEST_F(VideoProbe, AMissingOrDamagedMovieIsRefusedWithoutAHang) {
    Desktop::FfmpegVideo ffmpeg;
    const std::filesystem::path damaged = app.Host().home / "damaged.mp4";
    ASSERT_FALSE(Engine::Files::WriteAtomically(damaged, std::string(4096, 'x')));
    for (const std::filesystem::path& file : {app.Host().home / "missing.mp4", damaged}) {
        std::string error;
        const auto stream = ffmpeg.Open(file, error);
        // A decoder may refuse at either point: with no stream and a reason in `error`, or with a
        // stream that yields no picture. Both will do, as long as the call returns.
        if (stream) {
            EXPECT_FALSE(stream->Next()) << file;
        } else {
            EXPECT_FALSE(error.empty()) << file;
        }
    }

    // A movie that cannot be played says nothing of the player: the answer is not kept.
    Testing::AllowErrors();
    scripted.decodes = false;
    Use(&scripted);
    VideoPlayerHelper::CheckIsSupported(Record());
    ASSERT_TRUE(app.StepUntil([&] { return !answers.empty(); }));
    EXPECT_THAT(answers, ElementsAre(Answer{false, true}));
    EXPECT_FALSE(PlayerPrefsEx::HasKey(VideoPlayerHelper::PlayerPrefsIsSupportedKey));
}

TEST_F(VideoProbe, ColoursMatchWithinTheirTolerance) {
    // The cases lie on either side of a tolerance of 0.2 per channel, with enough margin that
    // rounding to bytes cannot tip them over.
    const struct {
        float error;
        bool supported;
    } cases[] = {{0.0f, true}, {0.18f, true}, {0.22f, false}};
    for (const auto& [error, supported] : cases) {
        VideoPlayerHelper::Reset();
        // Otherwise the verdict of the case before would answer at once, and the new pictures
        // would not be looked at.
        PlayerPrefsEx::DeleteKey(VideoPlayerHelper::PlayerPrefsIsSupportedKey);
        answers.clear();
        scripted.channelError = error;
        Use(&scripted);
        VideoPlayerHelper::CheckIsSupported(Record());
        ASSERT_TRUE(app.StepUntil([&] { return !answers.empty(); })) << error;
        EXPECT_THAT(answers, ElementsAre(Answer{supported, true})) << error;
        // Pictures that were shown and judged make a verdict, which is kept.
        EXPECT_EQ(PlayerPrefsEx::GetInt(VideoPlayerHelper::PlayerPrefsIsSupportedKey, -1), supported ? 1 : 0);
    }
    // Alpha is not compared, as 0 passes against 1 here, while a difference of 0.2 itself is
    // already too much.
    EXPECT_TRUE(VideoPlayerHelper::InexactEqual({0.19f, 0.81f, 0.19f, 0}, {0, 1, 0, 1}));
    EXPECT_FALSE(VideoPlayerHelper::InexactEqual({0.2f, 1, 0, 1}, {0, 1, 0, 1}));
}

TEST_F(VideoProbe, CallersJoinARunningCheckAndANewPlayerIsAskedAgain) {
    Use(&scripted);
    VideoPlayerHelper::CheckIsSupported(Record());
    VideoPlayerHelper::CheckIsSupported(Record());
    ASSERT_TRUE(app.StepUntil([&] { return answers.size() == 2; }));
    // No step was taken between the two calls, so the second found the first check still running
    // and opened nothing itself.
    EXPECT_EQ(scripted.opened.size(), 1);
    EXPECT_THAT(order, ElementsAre("event", "answer", "event", "answer"));

    // The stored answer was about another version of the player.
    VideoPlayerHelper::Reset();
    scripted.version = "scripted 2";
    VideoPlayerHelper::CheckIsSupported(Record());
    // Still two right after the call: the preference holds a verdict, but it is not used, and the
    // decoder is opened a second time.
    EXPECT_EQ(answers.size(), 2);
    ASSERT_TRUE(app.StepUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(scripted.opened.size(), 2);
}

TEST_F(VideoProbe, AHostWithoutADecoderAnswersNoAtOnceAndKeepsNothing) {
    Use(nullptr);
    VideoPlayerHelper::CheckIsSupported(Record());
    // The flag reads true although the answer arrives before the call returns, so it does not tell
    // a caller whether to expect a delay.
    EXPECT_THAT(answers, ElementsAre(Answer{false, true}));
    EXPECT_FALSE(ProbeExists());
    EXPECT_FALSE(PlayerPrefsEx::HasKey(VideoPlayerHelper::PlayerPrefsIsSupportedKey));
}

TEST_F(VideoProbe, APlayerThatShowsNothingInTimeGivesNoVerdictToKeep) {
    *scripted.held = true;
    Use(&scripted);
    VideoPlayerHelper::CheckIsSupported(Record());
    // The flag is still set while this waits, so the answer comes from the helper giving up and
    // not from a picture.
    ASSERT_TRUE(app.StepUntil([&] { return !answers.empty(); }));
    EXPECT_THAT(answers, ElementsAre(Answer{false, true}));
    EXPECT_FALSE(PlayerPrefsEx::HasKey(VideoPlayerHelper::PlayerPrefsIsSupportedKey));
    app.Step();
    EXPECT_FALSE(ProbeExists()) << "and the hung decoder does not hold the app";
    *scripted.held = false;
}
