/*
 * Carries links in both directions. An incoming one is taken from the activity at creation and on
 * each resume, goes through the Dispatcher into _lastURL, and is raised by CheckLastURL, which
 * Update repeats until OpenedByURL has a handler. There is room for one link, so a newer one
 * replaces one still waiting.
 */
#include "platform/open_url_manager.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"
#include "engine/host/activity.h"

namespace Log = Engine::Log;

namespace Orvane {
namespace {

void CheckURL() {
    try {
        if (const std::string url = Engine::Host::Current().activity->TakeLaunchUrl(); !url.empty())
            OpenURLManager::OnOpenedByURL(url);
    } catch (const std::exception& error) {
        // A failure to read the link ends here, so that creation or resuming goes on.
        Log::Info("OpenURLScript.__CheckURL: {}", error.what());
    }
}

} // namespace

bool OpenURLManager::OpenURL(const std::string& url, Engine::Activity::FoundNothing foundNothing) {
    using enum Engine::Activity::Addressee;
    // Without an instance there is no catalogue to ask, and the address goes out as for Anyone.
    const bool isKnownApp = HasInstance() && Instance()->CanOpenURL(url);
    const bool opened =
        Engine::Host::Current().activity->OpenUrl(url, isKnownApp ? KnownApp : Anyone, std::move(foundNothing));
    if (!opened)
        Log::Error("Cannot open {}", url);
    return opened;
}

void OpenURLManager::OnOpenedByURL(const std::string& url, std::string_view sourceApplication) {
    Log::Info("OnOpenedByURL: {} app: {}", url, sourceApplication);
    if (url.empty())
        return;
    // The lambda copies the address, as the caller's string may be gone when it runs, and looks up
    // the manager only then.
    Dispatcher::Add([url] {
        if (OpenURLManager* manager = Instance()) {
            manager->_lastURL = url;
            manager->CheckLastURL();
        }
    });
}

bool OpenURLManager::CanOpenURL(std::string_view url) const {
    const std::size_t end = url.find("://");
    bool installed = false;
    if (end != std::string_view::npos && IsSchemeInstalled)
        Log::Guarded("OpenURLScript.__CanOpenURL", [&] { installed = IsSchemeInstalled(url.substr(0, end)); });
    return installed;
}

void OpenURLManager::OpenSettings() {
    if (!Engine::Host::Current().activity->OpenAppSettings())
        Log::Error("Cannot open the app's page in the system settings");
}

void OpenURLManager::CheckLastURL() {
    if (_lastURL.empty() || !OpenedByURL.HasHandlers())
        return;
    Log::Info("CheckLastURL.sended: {}", _lastURL);
    // The exchange empties _lastURL before the handlers run, so a nested CheckLastURL does not
    // raise the link twice.
    OpenedByURL.Raise(std::exchange(_lastURL, {}));
}

void OpenURLManager::OnCreate() {
    Log::Info("OpenURLManager.Awake");
    // CheckURL may post to the dispatcher, so this comes first.
    Dispatcher::Instance()->Ensure();
    CheckURL();
}

void OpenURLManager::OnPause(bool paused) {
    if (!paused)
        CheckURL();
}

} // namespace Orvane
