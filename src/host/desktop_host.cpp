/*
 * Builds the desktop's services and hands the engine pointers to them in one Host, which owns none
 * of those members.
 */
#include "host/desktop_host.h"

#include "host/known_settings.h"
#include "host/xdg_folders.h"

namespace Desktop {

// Members are built in the order of their declaration, whatever the order here: settings and
// folders precede their readers, and `_displays` precedes `_system`, which asks the current GL
// context for its version.
DesktopHost::DesktopHost()
    : _host{.settings = LoadSettings(ConfigHome() / "skyloom/settings.json"), .folders = FindFolders()},
      _displays(_host.settings), _input(_displays), _activity(_host.settings), _installedData(_host.folders.packaged),
      _shareSheet(PicturesFolder(), _input, _clock) {
    _host.clock = &_clock;
    _host.displays = &_displays;
    _host.input = &_input;
    _host.audio = &_audio;
    _host.system = &_system;
    _host.rotation = &_rotation;
    _host.activity = &_activity;
    _host.permissions = &_permissions;
    _host.expansionFile = &_installedData;
    _host.shareSheet = &_shareSheet;
    _host.speech = &_speech;
    _host.capture = &_capture;
    // `haptics` stays null: a desktop has no vibrator, so touch feedback does nothing.
    _host.randomSeed = std::uint64_t(_clock.UtcNow().time_since_epoch().count());
    _displays.SetIcon(_host.folders.packaged / "resources/Icons/hicolor/128x128/apps/skyloom.png");
}

} // namespace Desktop
