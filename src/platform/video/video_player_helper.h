/// Finds out once whether the engine's video player works here: it plays a packaged movie whose quarters have known
/// colours into a render texture and looks at them. The answer is kept with the player's version, so a new player is
/// asked again, and is reported to analytics. Main thread only.
#pragma once

#include "engine/base/color.h"
#include "engine/graphics/video_player.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace Orvane {

class VideoPlayerHelper {
public:
    using Completion = std::function<void(bool isSupported, bool isAsync)>;

    /// 1 for supported, 0 for not.
    // NOLINTNEXTLINE(readability-identifier-naming): the preference's own name for its key
    static constexpr std::string_view PlayerPrefsIsSupportedKey = "Orvane.VideoPlayerHelper.IsSupported";
    /// The player that the stored answer is about.
    static constexpr std::string_view PLAYER_PREFS_VERSION_KEY = "Orvane.VideoPlayerHelper.PlayerVersion";

    /// Unset until a check has answered in this run.
    static std::optional<bool> IsSupported();
    /// The completion may be empty. A call made while a check runs is answered by it.
    static void CheckIsSupported(Completion completion);
    static Engine::VideoPlayer& AddVideoPlayer(Engine::SceneObject& object);
    /// Red, green and blue each differ by less than 0.2; alpha is not compared.
    static bool InexactEqual(Engine::Color a, Engine::Color b);
    static std::filesystem::path TestMoviePath();

    /// For tests: forgets this run's answer, and any check that runs.
    static void Reset();
};

} // namespace Orvane
