#include "platform/platform_parts.h"

#include "platform/android_permissions.h"
#include "platform/embedding/external_functions.h"
#include "platform/embedding/ui_events_dispatcher.h"
#include "platform/notifications/notification_script.h"
#include "platform/sdk/crashlytics.h"
#include "platform/sdk/flurry_agent.h"
#include "platform/sdk/push_client.h"
#include "platform/sharing/share_provider.h"
#include "platform/sharing/sharing.h"

namespace Orvane {

void MakePlatformParts() {
    // The crash reports first, so that whatever fails after them is reported.
    MakeCrashlyticsParts();
    MakeFlurryAgentParts();
    // What the embedding answers: the host's functions, its events and the permissions it granted.
    SSystem::MakeExternalFunctionsParts();
    Platform::MakeUiEventsDispatcherParts();
    AndroidPermissions::MakeAndroidPermissionsParts();
    Engine::Application::Make<PushClient>();
    MakeNotificationScriptParts();
    // The main interface fills in the sharing's sources when it is built.
    Engine::Application::Make<Interface::ShareProvider::Sources>();
    MakeSharingParts();
}

} // namespace Orvane
