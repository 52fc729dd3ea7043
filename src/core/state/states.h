/// The settings that outlive a run. They are loaded from the preferences on first use and written by Save.
/// Main thread only.
#pragma once

#include "engine/base/event.h"

#include <array>
#include <string>

namespace Orvane {

/// Where the picture goes. The numbers of both enumerations are stored.
enum class ScreenStatus { Device, Mirroring, External };

namespace States {

enum class DisplayMode { Plain, Anaglyph, StereoTV };

/// What the state needs of the layers above it. Each is optional; setting one does not load the state.
struct Dependencies {
    /// By default, whether the host has more than one.
    std::function<bool()> HasMultipleDisplays;
    /// Gets "anaglyph" or "normal", just before OnDisplayModeChanged.
    std::function<void(const std::string& modeTag)> SetStyleMode;
    /// Ends every Load: the moment to make the advert client's state from AdCoreUrl and AD_UNIT_IDS.
    std::function<void()> MakeStatesProvider;
};
Dependencies& Hooks();

/// The clock follows the present moment.
bool IsNow();
void SetIsNow(bool value);
/// Not saved.
bool IsStereoTv();
void SetIsStereoTv(bool value);

/// These three raise their event only for a new value.
DisplayMode GetDisplayMode();
void SetDisplayMode(DisplayMode mode);
Engine::Event<>& OnDisplayModeChanged();
inline bool IsAnaglyphDisplayMode() {
    return GetDisplayMode() == DisplayMode::Anaglyph;
}
ScreenStatus GetScreenStatus();
void SetScreenStatus(ScreenStatus status);
Engine::Event<>& OnScreenStatusChanged();
bool IsMirroring();
void SetIsMirroring(bool value);
Engine::Event<>& OnMirroringChanged();

/// These three raise their event whenever they are set.
bool IsOrreryMode();
void SetIsOrreryMode(bool value);
Engine::Event<>& OnOrreryChanged();
bool IsSounds();
void SetIsSounds(bool value);
Engine::Event<>& OnSoundChanged();
bool IsMusic();
void SetIsMusic(bool value);
Engine::Event<>& OnMusicChanged();

/// Goes through the setters, so their events are raised. What needs a second display falls back without one.
void Load();
/// Writes the preferences, and the date of the main scene's clock if there is one, without flushing them.
void Save();
void SaveJD(double jd);
double LoadJD();
/// True only for a stored 1.
bool LoadBool(std::string_view key, bool fallback);
void SaveBool(std::string_view key, bool value);

/// True the first time that it is ever asked.
bool ShowStereoInfo();

/// The static-content server: the preference "ServerUrl", or else the setting "servers.content". Empty for none.
const std::string& ServerURL();
/// The setting "servers.adverts"; empty for none.
std::string AdCoreUrl();
inline constexpr std::array<std::string_view, 4> AD_UNIT_IDS{"info", "menu", "search", "store"};

/// This is the edition with every body; the other two describe one-body editions.
constexpr int GetVersionType() {
    return 0;
}
constexpr std::string_view PlanetFixedName() {
    return "none";
}
constexpr std::string_view GetVersionPlanet() {
    return "saturn";
}

} // namespace States
} // namespace Orvane

namespace Orvane::States {

/// Makes what this file keeps for a run; the run's list calls it.
void MakeStatesParts();

} // namespace Orvane::States
