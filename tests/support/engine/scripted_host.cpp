/*
 * Turns what a test has set into what the engine reads: clock seconds into dates, screens into
 * display facts, queued events into one poll. The host's constructor gives the services pointers
 * to its own members, so the host must stay in place and outlive whatever uses them.
 */
#include "support/engine/scripted_host.h"

namespace Testing {

std::chrono::system_clock::time_point ScriptedClock::UtcNow() const {
    // Rounded explicitly, as fractional seconds do not convert to the clock's whole ticks by
    // themselves; with Seconds at 1.5 the date is 12:00:01.5.
    return start + std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(Seconds()));
}

Engine::DisplayInfo ScriptedDisplays::Info(int display) const {
    // An index out of range answers for the first screen: with one screen, Info(3) is Info(0).
    return _screens[display >= 0 && display < Count() ? display : 0].info;
}

void ScriptedDisplays::SetActive(int display, bool active) {
    // The first screen starts active and stays so, as requests for index 0 are ignored.
    if (display >= 1 && display < Count())
        _screens[display].active = active;
}

bool ScriptedDisplays::IsActive(int display) const {
    return display >= 0 && display < Count() && _screens[display].active;
}

void ScriptedDisplays::Resize(int width, int height) {
    // Keeps the dpi but resets the safe area to the whole screen, so call SetSafeArea after this.
    _screens[0].info = {width, height, _screens[0].info.dpi, {0, 0, float(width), float(height)}};
}

void ScriptedDisplays::Plug(int width, int height) {
    _screens.push_back({{width, height, 160, {0, 0, float(width), float(height)}}});
}

void ScriptedInput::Send(Engine::HostEvent event) {
    _queue.push_back(std::move(event));
}

void ScriptedInput::Poll(std::vector<Engine::HostEvent>& events) {
    // Appends after whatever the caller already holds; clearing the queue then delivers each event
    // once.
    events.insert(events.end(), _queue.begin(), _queue.end());
    _queue.clear();
}

bool ScriptedInput::SetClipboard(const std::string& text) {
    _clipboard = text;
    return true;
}

ScriptedHost::ScriptedHost() {
    services.folders = {.packaged = DataDir(), .data = home / "data", .cache = home / "cache"};
    std::filesystem::create_directories(services.folders.data);
    std::filesystem::create_directories(services.folders.cache);
    services.clock = &clock;
    services.displays = &displays;
    services.input = &input;
    services.audio = &audio;
    services.system = &system;
    services.rotation = &rotation;
    services.activity = &activity;
    services.permissions = &permissions;
    services.expansionFile = &expansionFile;
    services.shareSheet = &shareSheet;
    services.speech = &speech;
    services.haptics = &haptics;
    services.randomSeed = 1;
}

} // namespace Testing
