#include "core/start_core.h"

#include "astronomy/time/date_time.h"
#include "core/clock/simulation_clock.h"
#include "core/device/device.h"
#include "core/diagnostics/count_instance.h"
#include "core/diagnostics/native_log.h"
#include "core/lifecycle/application_extensions.h"
#include "core/lifecycle/dispatcher.h"
#include "core/lifecycle/memory_warning_listener.h"
#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "core/state/cloud_manager.h"
#include "core/state/player_prefs_ex.h"
#include "core/state/states.h"
#include "core/utils/pixel_scale.h"
#include "core/utils/render_utils.h"

namespace Orvane {
namespace {

/// The core's parts, bottom up. They end in the reverse order.
void MakeCoreParts() {
    // What every later part may write to: the log's tags and the counts of live instances.
    NativeLog::MakeNativeLogParts();
    MakeCountInstanceParts();
    // The packaged version, and the last run's, which is read from the preferences and replaced by this one's.
    MakeVersionsParts();
    // The named preference files before the states, which keep their values in them.
    PlayerPrefsEx::MakePlayerPrefsExParts();
    States::MakeStatesParts();
    Localization::MakeLocalizationParts();
    // The device's facts before the pixel scale, which reads the first screen's size and density.
    Device::MakeDeviceParts();
    Utils::MakePixelScaleParts();
    Utils::MakeRenderUtilsParts();
    MakeCloudManagerParts();
    MakeAudioParts();
    MakeSimulationClockParts();
    MakeApplicationExtensionsParts();
}

} // namespace

void StartCore() {
    MakeCoreParts();
    DateTime::SetTimeSource([] { return Engine::Host::Current().clock->UtcNow(); });
    Engine::Application::Current().AtShutdown([] { DateTime::SetTimeSource(nullptr); });
    // The dispatcher before any part that hands work to the main thread from another.
    Dispatcher::Instance()->Ensure();
    MemoryWarningListener::Instance();
}

} // namespace Orvane
