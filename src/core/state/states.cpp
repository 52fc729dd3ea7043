/*
 * Holds the run's settings in one Values object and moves them between memory and the main
 * preferences. Getters and setters reach that object through Current, which runs Load the first
 * time; Load goes back through the setters, so listeners and hooks hear of loaded values too.
 * Hooks that are to take part in the first Load must therefore be set before anything asks for a
 * setting. Setters change memory alone, and Save carries the values to the preferences.
 */
#include "core/state/states.h"

#include "core/clock/simulation_clock.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"

namespace Orvane::States {

using Engine::Application;
using Engine::Event;
using Engine::Preferences;

namespace {

// JD and JD2 are the two parts of one date, split by SaveJD and joined by LoadJD. A value already
// stored under a key is no longer found if the key is renamed here.
constexpr std::string_view JD_KEY = "JD";
constexpr std::string_view JD2_KEY = "JD2";
constexpr std::string_view SERVER_URL_KEY = "ServerUrl";
constexpr std::string_view IS_NOW_KEY = "Now";
constexpr std::string_view IS_ORRERY_MODE_KEY = "OrreryMode";
constexpr std::string_view IS_SOUNDS_KEY = "Sound";
constexpr std::string_view IS_MUSIC_KEY = "Music";
constexpr std::string_view IS_MIRRORING_KEY = "Mirroring";
constexpr std::string_view SCREEN_STATUS_KEY = "ScreenStatus";
constexpr std::string_view DISPLAY_MODE_KEY = "DisplayMode";
constexpr std::string_view STEREO_INFO_KEY = "NeedShowStereoInfo";

// A value with the event that tells of it. Announce raises the event at every call, Change only
// when the value differs. The value is stored first, so a listener that calls the getter sees the
// new one.
template <class T>
struct Observed {
    T value;
    Event<> changed;

    void Announce(T next) {
        value = next;
        changed.Raise();
    }
    void Change(T next) {
        if (next != value)
            Announce(next);
    }
};

// The initial values are what the setters compare with during the first Load: mirroring starts as
// true, so a stored "off" raises its event and a stored "on" does not.
struct Values {
    bool loaded = false;
    bool isNow = true;
    bool isStereoTv = false;
    Observed<DisplayMode> displayMode{DisplayMode::Plain};
    Observed<ScreenStatus> screenStatus{ScreenStatus::Device};
    Observed<bool> isMirroring{true}, isOrreryMode{true}, isSounds{true}, isMusic{true};
    // No value means not looked up yet; an empty string means looked up and none found.
    std::optional<std::string> serverUrl;
};

Values& Current() {
    Values& values = Application::Service<Values>();
    if (!values.loaded)
        Load();
    return values;
}

bool HasMultipleDisplays() {
    return Hooks().HasMultipleDisplays ? Hooks().HasMultipleDisplays() : Engine::Host::Current().displays->Count() > 1;
}

/// A number outside the enumeration gives its first member.
template <class Enum>
Enum LoadEnum(std::string_view key, Enum last) {
    // Relies on enumerators that count up from 0 without gaps. With External (2) as the last, a
    // stored 2 is kept and a 3 becomes 0, which is Device.
    const int number = Preferences::Main().GetInt(key);
    return Enum(number >= 0 && number <= int(last) ? number : 0);
}

// The preference is tried before the setting. An address without a web scheme is logged and passed
// over, so the next candidate still gets its turn; an empty one is passed over silently.
std::string FindServerUrl() {
    const std::string candidates[] = {Preferences::Main().GetString(SERVER_URL_KEY),
                                      Engine::Host::Current().settings.Text("servers.content")};
    for (const std::string& url : candidates) {
        if (url.starts_with("http://") || url.starts_with("https://"))
            return url;
        if (!url.empty())
            Engine::Log::Error("The content server's address is ignored: it is not an absolute web address");
    }
    return {};
}

} // namespace

Dependencies& Hooks() {
    return Application::Service<Dependencies>();
}

bool IsNow() {
    return Current().isNow;
}

void SetIsNow(bool value) {
    Current().isNow = value;
}

bool IsStereoTv() {
    return Current().isStereoTv;
}

void SetIsStereoTv(bool value) {
    Current().isStereoTv = value;
}

DisplayMode GetDisplayMode() {
    return Current().displayMode.value;
}

void SetDisplayMode(DisplayMode mode) {
    // Stores the new mode and compares the old one in a single step. Change is no substitute here,
    // because it would raise the event before the style hook has run, and listeners would still
    // find the old style.
    if (std::exchange(Current().displayMode.value, mode) == mode)
        return;
    if (Hooks().SetStyleMode)
        Hooks().SetStyleMode(mode == DisplayMode::Anaglyph ? "anaglyph" : "normal");
    OnDisplayModeChanged().Raise();
}

Event<>& OnDisplayModeChanged() {
    return Current().displayMode.changed;
}

ScreenStatus GetScreenStatus() {
    return Current().screenStatus.value;
}

void SetScreenStatus(ScreenStatus status) {
    Current().screenStatus.Change(status);
}

Event<>& OnScreenStatusChanged() {
    return Current().screenStatus.changed;
}

bool IsMirroring() {
    return Current().isMirroring.value;
}

void SetIsMirroring(bool value) {
    Current().isMirroring.Change(value);
}

Event<>& OnMirroringChanged() {
    return Current().isMirroring.changed;
}

bool IsOrreryMode() {
    return Current().isOrreryMode.value;
}

void SetIsOrreryMode(bool value) {
    Current().isOrreryMode.Announce(value);
}

Event<>& OnOrreryChanged() {
    return Current().isOrreryMode.changed;
}

bool IsSounds() {
    return Current().isSounds.value;
}

void SetIsSounds(bool value) {
    Current().isSounds.Announce(value);
}

Event<>& OnSoundChanged() {
    return Current().isSounds.changed;
}

bool IsMusic() {
    return Current().isMusic.value;
}

void SetIsMusic(bool value) {
    Current().isMusic.Announce(value);
}

Event<>& OnMusicChanged() {
    return Current().isMusic.changed;
}

void Load() {
    // Must come before the setters: they go through Current, which would otherwise call Load again
    // without end.
    Application::Service<Values>().loaded = true;
    SetIsMirroring(LoadBool(IS_MIRRORING_KEY, false));

    const ScreenStatus status = LoadEnum(SCREEN_STATUS_KEY, ScreenStatus::External);
    // Mirroring and External need a second display. With a single one, a stored 2 gives Device in
    // memory, and the stored number stays until Save writes over it.
    SetScreenStatus(status != ScreenStatus::Device && HasMultipleDisplays() ? status : ScreenStatus::Device);
    const DisplayMode mode = LoadEnum(DISPLAY_MODE_KEY, DisplayMode::StereoTV);
    SetDisplayMode(mode == DisplayMode::StereoTV && !HasMultipleDisplays() ? DisplayMode::Plain : mode);

    // SetIsNow has no event. The three after it raise theirs even if the loaded value equals the
    // initial one.
    SetIsNow(LoadBool(IS_NOW_KEY, true));
    SetIsOrreryMode(LoadBool(IS_ORRERY_MODE_KEY, true));
    SetIsSounds(LoadBool(IS_SOUNDS_KEY, true));
    SetIsMusic(LoadBool(IS_MUSIC_KEY, true));
    if (Hooks().MakeStatesProvider)
        Hooks().MakeStatesProvider();
}

void Save() {
    // The getter runs Load if nothing has yet, so a Save early in the run writes loaded settings
    // and not the initial ones.
    Preferences::Main().SetInt(SCREEN_STATUS_KEY, int(GetScreenStatus()));
    Preferences::Main().SetInt(DISPLAY_MODE_KEY, int(GetDisplayMode()));
    SaveBool(IS_NOW_KEY, IsNow());
    SaveBool(IS_ORRERY_MODE_KEY, IsOrreryMode());
    SaveBool(IS_SOUNDS_KEY, IsSounds());
    SaveBool(IS_MUSIC_KEY, IsMusic());
    SaveBool(IS_MIRRORING_KEY, IsMirroring());
    // Without a clock the date stored earlier is left as it is.
    if (const SimulationClock* clock = SimulationClock::Current())
        SaveJD(clock->JD());
}

// The store holds floats only. The whole days are exact in one, and the fraction keeps about 5 ms in another.
void SaveJD(double jd) {
    // 2456400.75 is split into 2456400 and 0.75. A single float of that size moves in steps of
    // 0.25, a quarter of a day, and would lose the time.
    const double whole = std::floor(jd);
    Preferences::Main().SetFloat(JD_KEY, float(whole));
    Preferences::Main().SetFloat(JD2_KEY, float(jd - whole));
}

double LoadJD() {
    // The first part is widened to double before the addition; a sum of two floats would be
    // rounded to a quarter of a day. With nothing stored the result is 2456400.5, a midnight, as
    // Julian days begin at noon.
    return double(Preferences::Main().GetFloat(JD_KEY, 2456400)) + Preferences::Main().GetFloat(JD2_KEY, 0.5f);
}

bool LoadBool(std::string_view key, bool fallback) {
    return Preferences::Main().GetInt(key, fallback) == 1;
}

void SaveBool(std::string_view key, bool value) {
    Preferences::Main().SetInt(key, value);
}

// A missing key counts as 1, so the first call answers true and writes 0. The flush makes that
// last even if the run ends without another Save.
bool ShowStereoInfo() {
    const bool due = Preferences::Main().GetInt(STEREO_INFO_KEY, 1) != 0;
    SaveBool(STEREO_INFO_KEY, false);
    Preferences::Main().Save();
    return due;
}

// Looked up once and kept, even when empty, so a preference changed later has no effect on the
// address during this run.
const std::string& ServerURL() {
    std::optional<std::string>& url = Current().serverUrl;
    if (!url)
        url = FindServerUrl();
    return *url;
}

std::string AdCoreUrl() {
    return Engine::Host::Current().settings.Text("servers.adverts");
}

void MakeStatesParts() {
    Engine::Application::Make<Values>();
    Engine::Application::Make<Dependencies>();
}

} // namespace Orvane::States
