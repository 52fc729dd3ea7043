#include "platform/video/video_player_helper.h"

#include "core/device/device.h"
#include "core/lifecycle/dispatcher.h"
#include "core/state/player_prefs_ex.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "platform/analytics/analytics.h"

namespace Orvane {
namespace {

constexpr double STEP_SECONDS = 0.5;
constexpr double TOTAL_SECONDS = 4;
constexpr std::string_view RESULT = "VideoPlayerHelper.CheckIsSupported: RESULT: ";

struct Check {
    std::optional<bool> isSupported;
    /// Empty when no check runs.
    std::vector<VideoPlayerHelper::Completion> completions;
    /// The probe's object while it plays.
    Engine::Handle<Engine::SceneObject> probe;
    /// Counts checks, so that a routine or handler of a check that has ended finds it over.
    unsigned generation = 0;
    bool prepared = false;
};

Check& State() {
    static Check check;
    return check;
}

std::string_view Word(bool value) {
    return value ? "True" : "False";
}

std::string PlayerVersion() {
    const Engine::VideoDecoder* decoder = Engine::Host::Current().video;
    return decoder ? decoder->Version() : std::string();
}

void Answer(bool supported, bool isAsync) {
    Check& check = State();
    check.isSupported = supported;
    // A completion may start another check: the list is taken first.
    for (const auto& completion : std::exchange(check.completions, {}))
        completion(supported, isAsync);
}

/// Ends a check that played the movie. Only a verdict on pictures that were shown is kept for later runs.
void Finish(bool supported, bool store) {
    Check& check = State();
    if (Engine::SceneObject* probe = check.probe)
        probe->Destroy();
    check.probe = nullptr;
    // What is still under way for this check now finds it over.
    ++check.generation;
    check.prepared = false;
    Engine::Log::Info("{}{}", RESULT, Word(supported));
    if (store) {
        PlayerPrefsEx::SetInt(VideoPlayerHelper::PlayerPrefsIsSupportedKey, supported ? 1 : 0);
        PlayerPrefsEx::SetString(VideoPlayerHelper::PLAYER_PREFS_VERSION_KEY, PlayerVersion());
        PlayerPrefsEx::Save();
    }
    Answer(supported, true);
}

/// The four quarters, as the test movie paints them.
bool ShowsTheTestColours(const Engine::Image& picture) {
    const int w = picture.width, h = picture.height;
    if (w < 4 || h < 4)
        return false;
    const std::pair<int, int> points[] = {
        {w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, h / 4}, {3 * w / 4, 3 * h / 4}};
    const Engine::Color expected[] = {{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
    for (std::size_t i = 0; i < std::size(points); ++i) {
        if (!VideoPlayerHelper::InexactEqual(picture.At(points[i].first, points[i].second).ToColor(), expected[i]))
            return false;
    }
    return true;
}

Engine::Routine Sample(Engine::Handle<Engine::VideoPlayer> player, unsigned generation) {
    double elapsed = 0;
    bool shown = false;
    co_await Engine::Seconds(STEP_SECONDS);
    while (true) {
        if (State().generation != generation)
            co_return;
        if (!player) {
            // The probe went with its scene: that says nothing of the player.
            Finish(false, false);
            co_return;
        }
        if (const Engine::RenderTexturePtr& frame = player->Texture()) {
            shown = true;
            if (ShowsTheTestColours(frame->ReadPixels())) {
                Finish(true, true);
                co_return;
            }
        }
        elapsed += STEP_SECONDS;
        if (elapsed >= TOTAL_SECONDS) {
            // A player that showed nothing in time may only have been slow: that is no verdict to keep.
            Finish(false, shown);
            co_return;
        }
        co_await Engine::Seconds(STEP_SECONDS);
    }
}

/// A player that never gets ready gives no answer of its own: the check then ends as one that saw nothing in time.
Engine::Routine Watch(unsigned generation) {
    co_await Engine::Seconds(TOTAL_SECONDS + STEP_SECONDS);
    if (State().generation == generation && !State().prepared)
        Finish(false, false);
}

void StartProbe() {
    Check& check = State();
    Engine::SceneObject& probe = Engine::SceneObject::Create("VideoPlayerHelper_CheckIsSupported");
    probe.SurviveSceneLoads();
    check.probe = &probe;
    Engine::VideoPlayer& player = VideoPlayerHelper::AddVideoPlayer(probe);
    const unsigned generation = check.generation;
    player.prepareCompleted.Connect(player, [generation](Engine::VideoPlayer& prepared) {
        State().prepared = true;
        prepared.Play();
        Dispatcher::Add(Sample(Engine::Handle(&prepared), generation));
    });
    // A movie that cannot be played at all, missing or damaged, is a fault of this installation, not of the player.
    player.errorReceived.Connect(player, [generation](Engine::VideoPlayer&, const std::string&) {
        if (State().generation == generation)
            Finish(false, false);
    });
    player.Prepare();
    Dispatcher::Add(Watch(generation));
}

} // namespace

std::optional<bool> VideoPlayerHelper::IsSupported() {
    return State().isSupported;
}

void VideoPlayerHelper::CheckIsSupported(Completion completion) {
    Check& check = State();
    const bool running = !check.completions.empty();
    check.completions.emplace_back([completion = std::move(completion)](bool supported, bool isAsync) {
        Metrics::Analytics::LogEvent("Settings", "EngineVideoPlayerSupported", Word(supported));
        if (completion)
            completion(supported, isAsync);
    });
    if (running)
        return;
    if (PlayerPrefsEx::HasKey(PlayerPrefsIsSupportedKey) &&
        PlayerPrefsEx::GetString(PLAYER_PREFS_VERSION_KEY) == PlayerVersion()) {
        const bool supported = PlayerPrefsEx::GetInt(PlayerPrefsIsSupportedKey) != 0;
        Engine::Log::Info("{}{}", RESULT, Word(supported));
        Answer(supported, false);
        return;
    }
    if (const std::optional<int> api = Device::GetAndroidSDKInt(); !api || *api > 20) {
        // A host without a decoder plays no video at all; another host may, so nothing is kept.
        if (!Engine::Host::Current().video) {
            Engine::Log::Info("{}{}", RESULT, Word(false));
            Answer(false, true);
            return;
        }
        StartProbe();
        return;
    }
    PlayerPrefsEx::SetInt(PlayerPrefsIsSupportedKey, 0);
    PlayerPrefsEx::SetString(PLAYER_PREFS_VERSION_KEY, PlayerVersion());
    PlayerPrefsEx::Save();
    Answer(false, true);
}

Engine::VideoPlayer& VideoPlayerHelper::AddVideoPlayer(Engine::SceneObject& object) {
    auto& player = object.AddComponent<Engine::VideoPlayer>();
    player.url = TestMoviePath().string();
    player.errorReceived.Connect(player, [](Engine::VideoPlayer&, const std::string& message) {
        Engine::Log::Error("VideoPlayerHelper.AddVideoPlayer: errorReceived: {}", message);
    });
    return player;
}

bool VideoPlayerHelper::InexactEqual(Engine::Color a, Engine::Color b) {
    constexpr float TOLERANCE = 0.2f;
    return std::abs(a.r - b.r) < TOLERANCE && std::abs(a.g - b.g) < TOLERANCE && std::abs(a.b - b.b) < TOLERANCE;
}

std::filesystem::path VideoPlayerHelper::TestMoviePath() {
    return Engine::StreamingAssets::Folder() / "Video" / "Test_Color.mp4";
}

void VideoPlayerHelper::Reset() {
    Check& check = State();
    if (Engine::SceneObject* probe = check.probe)
        probe->Destroy();
    check = Check{.generation = check.generation + 1};
}

} // namespace Orvane
