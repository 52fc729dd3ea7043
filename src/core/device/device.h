/// Facts about the device. The density, the tablet test and the quality level are fixed at their first use.
/// Main thread only.
#pragma once

#include "engine/base/event.h"

#include <string>

namespace Orvane::Device {

/// The override, or else the computed level. 100 is the best.
int Quality();
/// The setting "quality", or else the platform's level.
int ComputeQuality();
constexpr int ComputeAndroidQuality() {
    return 100;
}
/// The override; -1 for none.
int DynamicQuality();
void SetDynamicQuality(int quality);
/// When the level is first computed, and when the override changes.
Engine::Event<>& OnQualityChanged();

const std::string& Model();
inline const std::string& Name() {
    return Model();
}
/// Whether the model sorts at or after the given one.
bool IsAtLeast(std::string_view model);
/// As download addresses name it: "Android".
std::string PlatformName();
std::optional<int> GetAndroidSDKInt();

/// 0 when unknown.
float Dpi();
/// The shorter side measures more than 4.7 inches.
bool IsTablet();
bool IsPortrait();
/// Height over width.
float Aspect();
constexpr bool IsInSplitMode() {
    return false;
}
bool IsTouchPressureSupported();
bool Is12HourFormat();

bool IsIpad();
bool IsIpad3();
float ComputeIOSDPI();
int ComputeIOSQuality();

std::string ToString();
/// The bundle id, the version and the source revision.
std::string GetVersionString();
/// One "name: value" line a fact, for feedback mails.
std::string GetDeviceDescription();
/// When set, its text ends the description.
std::function<std::string()>& GetDeviceAdditionalDescription();

/// Makes what this file keeps for a run; the run's list calls it.
void MakeDeviceParts();

} // namespace Orvane::Device
