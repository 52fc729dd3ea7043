/*
 * Puts together the texts for sharing and runs a share from screenshot to panel. `OnCreate` hands
 * the promo and store link functions to `ShareProvider` and listens to `Sharing` for errors and
 * notices, which become alerts. `DirectShare` chooses the cameras and then starts a routine that
 * captures the picture and opens the share panel on it. The store links come into the shared
 * message through the provider, not by a direct call.
 */
#include "interface/view_sharing.h"

#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "platform/sharing/share_provider.h"
#include "platform/sharing/sharing.h"
#include "scene/core/solar_system.h"

using namespace Engine;
using Orvane::Interface::ShareProvider;

namespace Orvane::Skyloom {
namespace {

constexpr std::string_view TABLE = "share";
constexpr std::string_view TAG = "#skyloom";
/// The key of a store's name, and the setting with the app's page there.
constexpr std::pair<const char*, const char*> STORES[] = {{"SHARE_iTunes", "links.iosStore"},
                                                          {"SHARE_GooglePlay", "links.androidStore"}};

/// The standard sentence, and after it the addition if there is one.
std::string Message(std::string_view separator, const std::string& addition) {
    const std::string message = Localization::Localize("SHARE_MESSAGE_SKYLOOM2", TABLE);
    // An empty addition drops the separator too, so the sentence does not end in a stray space or
    // blank line.
    return addition.empty() ? message : message + std::string(separator) + addition;
}

std::string PromoMessage() {
    return Message(" ", Host::Current().settings.Text("links.short"));
}

// Line breaks go only between links: if just the second setting is filled, the text starts with
// that store's name. With neither filled it is empty, which `Message` takes as no addition.
std::string StoreLinks() {
    std::string lines;
    for (const auto& [store, setting] : STORES)
        if (const std::string link = Host::Current().settings.Text(setting); !link.empty())
            lines += (lines.empty() ? "" : "\n") + Localization::Localize(store, TABLE) + ": " + link;
    return lines;
}

void OpenSharePanel() {
    Sharing::Instance().ShareActivity(ViewSharing::FormatSharingMessage(),
                                      Localization::Localize("EmailSubject", TABLE), "", TAG,
                                      Sharing::DefaultScreenshotPath(), "image/png");
}

// The order matters: the panel attaches the file at the default screenshot path, so the capture is
// awaited first.
Routine CaptureAndShare() {
    co_await Sharing::CaptureScreenshot();
    co_await Sharing::actionWithScreenshot(OpenSharePanel);
}

} // namespace

ViewSharing::ViewSharing(Interface::AlertManager& alerts, SolarSystem& scene) : _alerts(&alerts), _scene(&scene) {}

void ViewSharing::OnCreate() {
    ShareProvider::Hooks().GetPromoFacebookMessage = PromoMessage;
    ShareProvider::Hooks().GetPromoTwitterMessage = PromoMessage;
    ShareProvider::Hooks().GetSharingMessageLinkImpl = StoreLinks;

    // Only `Error` raises an alert; every other result ends quietly.
    Sharing::Instance().onSharingFinished.Connect(*this, [this](auto, auto result) {
        if (result != Sharing::SharingResult::Error)
            return;
        Log::Error("SHOW ALERT: MessageError");
        ShowAlertDelayed("SharingError", Localization::Localize("MessageErrorTitle", "store"),
                         Localization::Localize("MessageErrorText", "store"));
    });
    Sharing::Instance().OnNotice.Connect(
        *this, [this](const std::string& notice) { ShowAlertDelayed("SharingNotice", "", notice); });
}

std::string ViewSharing::FormatSharingMessage() {
    return Message("\n\n", ShareProvider::GetSharingMessageLink());
}

void ViewSharing::DirectShare() {
    CameraManager& rig = _scene->SolarCameraManager();
    // Set before the routine starts, so that the capture finds this share's cameras. The whole
    // list is replaced each time.
    Sharing::Instance().screenshotCameras = {&rig.SkyCamera(),   &rig.StarCamera(), rig.Main().Left(),
                                             rig.Main().Right(), &rig.MainCamera(), &rig.HudCamera()};
    StartRoutine(CaptureAndShare());
}

// The strings are taken by value and moved into the closure, because the alert is shown after the
// caller's own strings, such as a notice passed by reference, may be gone.
void ViewSharing::ShowAlertDelayed(std::string type, std::string title, std::string text) {
    CallLater(0, [this, type = std::move(type), title = std::move(title), text = std::move(text)] {
        _alerts->ShowAlertOk(type, title, text);
    });
}

} // namespace Orvane::Skyloom
