/*
 * Answers questions about the device from the host's facts, the screen and one Kept record that
 * lasts for the run. MakeDeviceParts creates that record, so it has to come before the functions
 * that use it. Quality looks for an override first, then for the stored level, and computes the
 * level only when it has neither. The first density and tablet test are stored in the same way,
 * whereas the orientation and the aspect follow the screen as it is now.
 */
#include "core/device/device.h"

#include "core/lifecycle/versions.h"
#include "core/localization/culture_info.h"
#include "core/localization/localization.h"
#include "engine/host/screen.h"
#include "engine/runtime/application.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace Orvane::Device {

using Engine::Application;
using Engine::Platform;
namespace Screen = Engine::Screen;

namespace {

constexpr int NO_OVERRIDE = -1;
constexpr float TABLET_INCHES = 4.7f;

struct ModelQuality {
    std::string_view modelPrefix;
    int quality;
};
// ComputeIOSQuality takes the first prefix that matches. The comma in "iPad1," matters: without it
// "iPad13,4" would match too and get level 3. A model that matches no entry gets 100.
constexpr ModelQuality IOS_QUALITIES[] = {{"iPhone6", 6}, {"iPad4", 6}, {"iPhone5", 5}, {"iPhone4", 4},
                                          {"iPad2", 4},   {"iPad3", 4}, {"iPod5", 4},   {"iPhone3", 3},
                                          {"iPad1,", 3},  {"iPod4", 3}, {"iPhone2", 2}, {"iPod3", 2}};

struct QualityState {
    std::optional<int> computed;
    int dynamicQuality = NO_OVERRIDE;
    Engine::Event<> changed;
};

// The order of the fields matters, since isTablet is initialised from dpi. A screen of 1536 by
// 2048 at 264 dpi has a short side of 5.8 inches and is a tablet; an unknown density of 0 is never
// one.
struct FirstScreen {
    float dpi = Screen::Dpi();
    bool isTablet = dpi > 0 && float(std::min(Screen::Width(), Screen::Height())) / dpi > TABLET_INCHES;
};

struct DescriptionHook {
    std::function<std::string()> additional;
};

/// What the device's facts keep for a run.
struct Kept {
    QualityState quality;
    /// Read when first asked for, from the screen that the host has then.
    std::optional<FirstScreen> firstScreen;
    DescriptionHook description;
};

Kept& TheKept() {
    return Application::Service<Kept>();
}

// The screen is measured in emplace, through the initialisers of FirstScreen, so a later turn or
// resize leaves the answer as it was.
const FirstScreen& TheFirstScreen() {
    std::optional<FirstScreen>& screen = TheKept().firstScreen;
    if (!screen)
        screen.emplace();
    return *screen;
}

const Engine::SystemFacts& Facts() {
    return Engine::Host::Current().system->Facts();
}

// fmt would print a bool in lower case, as "true".
const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

const char* YesOrNo(bool value) {
    return value ? "Yes" : "No";
}

} // namespace

int Quality() {
    QualityState& state = TheKept().quality;
    if (state.dynamicQuality != NO_OVERRIDE)
        return state.dynamicQuality;
    if (!state.computed) {
        // Stored before the event is raised, so that a listener that calls Quality gets this level
        // and does not start the computation again.
        state.computed = ComputeQuality();
        state.changed.Raise();
    }
    return *state.computed;
}

int ComputeQuality() {
    if (const auto chosen = Engine::Host::Current().settings.Number("quality"))
        return std::clamp(Engine::Mathf::ToInt(*chosen), 0, ComputeAndroidQuality());
    return Facts().platform == Platform::IPhone ? ComputeIOSQuality() : ComputeAndroidQuality();
}

int DynamicQuality() {
    return TheKept().quality.dynamicQuality;
}

void SetDynamicQuality(int quality) {
    // Raises the event only for a different value. The value is stored without a range check, and
    // -1 takes the override away, so that Quality returns to the computed level.
    if (std::exchange(TheKept().quality.dynamicQuality, quality) != quality)
        OnQualityChanged().Raise();
}

Engine::Event<>& OnQualityChanged() {
    return TheKept().quality.changed;
}

const std::string& Model() {
    return Facts().model;
}

bool IsAtLeast(std::string_view model) {
    return CultureInfo::Invariant().Compare(Model(), model) >= 0;
}

std::string PlatformName() {
    switch (Facts().platform) {
    case Platform::Android: return "Android";
    case Platform::IPhone: return "iOS";
    case Platform::WindowsStore: return "WSA";
    case Platform::Other: break;
    }
    // Shared by Platform::Other and by any value that the switch does not list.
    return "MacOSX";
}

std::optional<int> GetAndroidSDKInt() {
    return Facts().androidApiLevel;
}

float Dpi() {
    return TheFirstScreen().dpi;
}

bool IsTablet() {
    return TheFirstScreen().isTablet;
}

bool IsPortrait() {
    // A square screen counts as landscape.
    return Screen::Width() < Screen::Height();
}

float Aspect() {
    return Screen::Size().y / Screen::Size().x;
}

bool IsTouchPressureSupported() {
    // An iPad is refused even when the host reports support.
    return Facts().supportsTouchPressure && !IsIpad();
}

bool Is12HourFormat() {
    return !Engine::Host::Current().system->Is24HourFormat();
}

bool IsIpad() {
    return Model().starts_with("iPad");
}

bool IsIpad3() {
    return Model().starts_with("iPad3,1") || Model().starts_with("iPad3,2") || Model().starts_with("iPad3,3");
}

float ComputeIOSDPI() {
    return Model().starts_with("iPad8") ? 264 : Screen::Dpi();
}

int ComputeIOSQuality() {
    for (const auto& [modelPrefix, quality] : IOS_QUALITIES)
        if (Model().starts_with(modelPrefix))
            return quality;
    return 100;
}

std::string ToString() {
    // Not a pure read: if nobody has asked for the quality yet, this computes it and raises
    // OnQualityChanged.
    return fmt::format("[Device:\nModel: {}\nName: {}\nQuality: {}\nIsTablet: {}\nAspect: {}\nDPI: {}]", Model(),
                       Name(), Quality(), TrueOrFalse(IsTablet()), Aspect(), Dpi());
}

std::string GetVersionString() {
    return fmt::format("{} {} {}", Versions::BundleId(), Versions::Version().ToString(), Versions::GitHash());
}

std::string GetDeviceDescription() {
    std::string report;
    const auto add = [&report](std::string_view name, const auto& value) {
        report += fmt::format("{}: {}\n", name, value);
    };
    const Engine::SystemFacts& facts = Facts();
    add("OS", facts.operatingSystem);
    add("Model", facts.model);
    add("Resolution", fmt::format("{}x{}", Screen::Width(), Screen::Height()));
    add("DPI", Screen::Dpi());
    // The density stored at first use, beside the current one above; the two differ if the
    // screen's density has changed since.
    add("DeviceDPI", Dpi());
    add("Version ", GetVersionString());
    add("System Memory Size", facts.systemMemorySize);
    add("Graphics Memory Size", facts.graphicsMemorySize);
    add("Graphics Device ID", facts.graphicsDeviceId);
    add("Graphics Device Vendor ID", facts.graphicsVendorId);
    add("Graphics API Version", facts.graphicsApiVersion);
    add("Graphics ShaderLevel", facts.graphicsShaderLevel);
    add("Graphics ComputeShaders", TrueOrFalse(facts.supportsComputeShaders));
    add("ProcessorType", facts.processorType);
    add("ProcessorCount", facts.processorCount);
    add("Accelerometer", YesOrNo(facts.supportsAccelerometer));
    add("Gyroscope", YesOrNo(facts.supportsGyroscope));
    add("Location Service", YesOrNo(facts.supportsLocationService));
    add("Active Language", Localization::ActiveLanguage());
    add("System Language", Localization::SystemLanguage());
    // The test is needed because calling an empty std::function throws. The text is appended as it
    // comes, with no line break added.
    if (const auto& additional = GetDeviceAdditionalDescription())
        report += additional();
    return report;
}

// Hands out the stored function itself, so callers install their text by assigning to the result.
std::function<std::string()>& GetDeviceAdditionalDescription() {
    return TheKept().description.additional;
}

void MakeDeviceParts() {
    Engine::Application::Make<Kept>();
}

} // namespace Orvane::Device
