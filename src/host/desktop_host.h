/// The Linux desktop as the engine's host.
#pragma once

#include "engine/host/host.h"
#include "host/desktop_activity.h"
#include "host/desktop_displays.h"
#include "host/desktop_input.h"
#include "host/desktop_share_sheet.h"
#include "host/desktop_system_info.h"
#include "host/espeak_synthesizer.h"
#include "host/installed_data.h"
#include "host/mixer_audio.h"
#include "host/sdl_capture.h"
#include "host/system_clock.h"

namespace Desktop {

class DesktopHost {
public:
    /// Opens the window. Throws, with a line fit for the user, when the app cannot run on this machine.
    DesktopHost();

    Engine::Host& Services() { return _host; }
    /// The microphone, for a recognizer that the program adds.
    Engine::AudioCapture& Capture() { return _capture; }

private:
    Engine::Host _host;
    SystemClock _clock;
    DesktopDisplays _displays;
    DesktopInput _input;
    MixerAudio _audio;
    DesktopSystemInfo _system;
    Engine::ScreenRotation _rotation;
    DesktopActivity _activity;
    GrantedPermissions _permissions;
    InstalledData _installedData;
    DesktopShareSheet _shareSheet;
    EspeakSynthesizer _speech;
    SdlCapture _capture;
};

} // namespace Desktop
