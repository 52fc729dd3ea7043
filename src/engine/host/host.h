/// What the platform under the engine supplies. `src/host` fills it for the desktop, `tests/support` for tests.
#pragma once

#include "engine/host/activity.h"
#include "engine/host/audio_capture.h"
#include "engine/host/audio_device.h"
#include "engine/host/clock.h"
#include "engine/host/displays.h"
#include "engine/host/expansion_file.h"
#include "engine/host/haptics.h"
#include "engine/host/input_source.h"
#include "engine/host/permissions.h"
#include "engine/host/screen_rotation.h"
#include "engine/host/settings.h"
#include "engine/host/share_sheet.h"
#include "engine/host/speech_recognizer.h"
#include "engine/host/speech_synthesizer.h"
#include "engine/host/system_info.h"
#include "engine/host/video_decoder.h"

#include <filesystem>

namespace Engine {

struct Folders {
    /// Read-only; holds "resources" and "streaming".
    std::filesystem::path packaged;
    /// Writable, and kept from run to run.
    std::filesystem::path data;
    /// Writable; anything in it may vanish between runs.
    std::filesystem::path cache;
};

struct Host {
    Settings settings;
    Folders folders;
    Clock* clock = nullptr;
    Displays* displays = nullptr;
    InputSource* input = nullptr;
    AudioDevice* audio = nullptr;
    SystemInfo* system = nullptr;
    ScreenRotation* rotation = nullptr;
    Activity* activity = nullptr;
    Permissions* permissions = nullptr;
    ExpansionFile* expansionFile = nullptr;
    ShareSheet* shareSheet = nullptr;
    /// Null when the host cannot speak.
    SpeechSynthesizer* speech = nullptr;
    /// Null when the machine has no vibrator, as a desktop has none.
    Haptics* haptics = nullptr;
    /// Null when the machine has no microphone support.
    AudioCapture* capture = nullptr;
    /// Null when the host recognizes no speech.
    SpeechRecognizer* recognizer = nullptr;
    /// Null when the host plays no video.
    VideoDecoder* video = nullptr;
    std::uint64_t randomSeed = 0;

    /// The host of the running application; throws when none runs. Its services are for the main thread.
    static Host& Current();
    static void SetCurrent(Host* host);
};

} // namespace Engine
