/// The app's notifications: starts the push client, knows whether the user allows them, and keeps each one that the
/// user opens until somebody listens. Main thread only.
#pragma once

#include "core/lifecycle/singleton.h"
#include "platform/notifications/local_notification_store.h"
#include "platform/sdk/push_client.h"

namespace Orvane {

struct NotificationEventArgs {
    std::string Json;

    /// Null unless the text is a JSON object.
    nlohmann::ordered_json Dict() const;
};

class NotificationScript final : public Singleton<NotificationScript> {
public:
    using Handler = std::function<void(const NotificationEventArgs&)>;

    /// As the system last answered.
    bool IsRegisteredNotifications();
    /// Nobody has to be asked on this platform.
    static bool IsAskedForRegistration() { return true; }
    void SetIsAskedForRegistration(bool asked) const;
    /// Only the first call does anything.
    void RegisterForNotifications();
    /// Asks the system again.
    void UpdateRegisterNotifications();

    /// Each new handler, and each arrival, releases the oldest notification that waits.
    static Engine::Connection OnRemoteNotificationReceived(Handler handler);
    static Engine::Connection OnLocalNotificationReceived(Handler handler);
    /// For whoever learns that the user opened a notification.
    static void OnRemotePushAccepted(std::string json);
    static void OnLocalPushAccepted(std::string json);

    /// Loaded on first use.
    LocalNotificationStore& Store();

    Engine::Event<> OnRegisterNotificationStateChanded;

private:
    void OnCreate() override;
    void OnPause(bool paused) override;

    Engine::Routine WaitForResponse();
    void HandleNotificationOpened(const PushClient::Payload& payload);

    bool _isRegisterFunctionCalled = false;
    std::optional<bool> _isRegisteredNotifications;
    std::optional<std::string> _lastNotificationID;
    std::optional<LocalNotificationStore> _store;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeNotificationScriptParts();

} // namespace Orvane
