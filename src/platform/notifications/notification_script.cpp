/*
 * Tracks whether the user allows notifications and passes opened ones to listeners. A remote one
 * comes from the push client through HandleNotificationOpened to the remote pool; a local one
 * enters its own pool through OnLocalPushAccepted. The pools belong to the run and not to
 * NotificationScript, so the static methods can queue and listen without an instance, but
 * MakeNotificationScriptParts has to come first. Creation and each pause or resume check the
 * system's permission, and the last answer is kept to tell a change from a repeat.
 */
#include "platform/notifications/notification_script.h"

#include "core/device/device.h"
#include "core/state/player_prefs_ex.h"
#include "engine/base/log.h"
#include "engine/resources/bounded_json.h"
#include "platform/build_identifiers.h"

#include <deque>
#include <nlohmann/json.hpp>

namespace Log = Engine::Log;

namespace Orvane {
namespace {

/// Before it, Android let no user switch notifications off.
constexpr int FIRST_API_LEVEL_WITH_SWITCH = 19;

/// The opened notifications of one kind that nobody has received yet.
class Pool {
public:
    explicit Pool(const char* kind) : _kind(kind) {}

    Engine::Connection Listen(NotificationScript::Handler handler) {
        Log::Info("NotificationScript.On{}NotificationReceived.Add", _kind);
        Engine::Connection connection = _received.Connect(std::move(handler));
        // The new handler may be called here, before the caller has received its connection.
        Resend();
        return connection;
    }

    void Accept(std::string json) {
        Log::Info("NotificationScript.On{}PushAccepted: {}", _kind,
                  NotificationScript::HasInstance() ? "True" : "False");
        _waiting.push_back({std::move(json)});
        Resend();
    }

private:
    // Sends at most one notification per call. With A and B waiting, a first handler gets A; when
    // C arrives, B goes out and C waits.
    void Resend() {
        Log::Info("NotificationScript.Resend{}Notifications: {} count: {}", _kind,
                  _received.HasHandlers() ? "False" : "True", _waiting.size());
        if (!_received.HasHandlers() || _waiting.empty())
            return;
        Log::Info("NotificationScript.Resend{}Notifications.Send", _kind);
        // Taken out of the queue before the handlers run, so that one which calls Listen or Accept
        // cannot release the same notification again or invalidate the reference it was given.
        const NotificationEventArgs oldest = std::move(_waiting.front());
        _waiting.pop_front();
        _received.Raise(oldest);
    }

    // Only the pointer is kept, so the text has to outlive the pool; the literals in Pools do.
    const char* _kind;
    std::deque<NotificationEventArgs> _waiting;
    Engine::Event<const NotificationEventArgs&> _received;
};

struct Pools {
    Pool remote{"Remote"}, local{"Local"};
};

Pools& ThePools() {
    return Engine::Application::Service<Pools>();
}

bool IsRegisteredForRemoteNotifications() {
    // An unknown API level counts as 0, and so as registered, without asking the activity; level
    // 18 does the same, and 19 is the first to ask.
    return Device::GetAndroidSDKInt().value_or(0) < FIRST_API_LEVEL_WITH_SWITCH ||
           Engine::Host::Current().activity->AreNotificationsEnabled();
}

} // namespace

nlohmann::ordered_json NotificationEventArgs::Dict() const {
    auto parsed = Engine::ParseBoundedJson(Json);
    return parsed.is_object() ? parsed : nlohmann::ordered_json();
}

bool NotificationScript::IsRegisteredNotifications() {
    // Asks the system only while there is no answer yet; UpdateRegisterNotifications replaces the
    // answer later.
    if (!_isRegisteredNotifications)
        _isRegisteredNotifications = IsRegisteredForRemoteNotifications();
    return *_isRegisteredNotifications;
}

void NotificationScript::SetIsAskedForRegistration(bool asked) const {
    PlayerPrefsEx::SetBool("IsAskedForRegistration", asked);
    OnRegisterNotificationStateChanded.Raise();
}

void NotificationScript::RegisterForNotifications() {
    // The flag is set before the work starts, so a call made during the set-up returns here too.
    if (std::exchange(_isRegisterFunctionCalled, true))
        return;
    Store();
    PushClient& client = PushClient::Instance();
    client.Init(OneSignalIdentifier::AppID(),
                Bind(*this, [this](const PushClient::Payload& payload) { HandleNotificationOpened(payload); }));
    client.inFocusDisplayType = PushClient::InFocusDisplay::Notification;
}

void NotificationScript::UpdateRegisterNotifications() {
    const bool enabled = IsRegisteredForRemoteNotifications();
    // An empty optional equals neither true nor false, so a first answer obtained here counts as a
    // change.
    if (std::exchange(_isRegisteredNotifications, enabled) == enabled)
        return;
    if (enabled)
        SetIsAskedForRegistration(true);
    OnRegisterNotificationStateChanded.Raise();
}

Engine::Connection NotificationScript::OnRemoteNotificationReceived(Handler handler) {
    return ThePools().remote.Listen(std::move(handler));
}

Engine::Connection NotificationScript::OnLocalNotificationReceived(Handler handler) {
    return ThePools().local.Listen(std::move(handler));
}

void NotificationScript::OnRemotePushAccepted(std::string json) {
    ThePools().remote.Accept(std::move(json));
}

void NotificationScript::OnLocalPushAccepted(std::string json) {
    ThePools().local.Accept(std::move(json));
}

LocalNotificationStore& NotificationScript::Store() {
    if (!_store)
        _store.emplace();
    return *_store;
}

void NotificationScript::OnCreate() {
    if (IsRegisteredNotifications())
        RegisterForNotifications();
}

void NotificationScript::OnPause(bool paused) {
    // A resume both starts the repeated check and asks at once below. Whichever sees the change
    // first stores it, and the other then finds nothing new.
    if (!paused)
        StartRoutine(WaitForResponse());
    UpdateRegisterNotifications();
}

// The system takes a moment to admit what the user has just allowed in its settings.
Engine::Routine NotificationScript::WaitForResponse() {
    // With 0.1 s between them, 20 checks last about two seconds.
    constexpr int CHECKS = 20;
    for (int check = 0; check < CHECKS; ++check) {
        if (IsRegisteredForRemoteNotifications()) {
            Log::Info("WaitForResponse.UpdateRegisterNotifications");
            break;
        }
        co_await Engine::Seconds(0.1);
    }
    // Reached after the last check as well, so that a permission taken away is recorded too.
    UpdateRegisterNotifications();
}

void NotificationScript::HandleNotificationOpened(const PushClient::Payload& payload) {
    Log::Info("NotificationScript:HandleNotificationOpened: {}", payload.title);
    // Drops a repeat of the last id only: A, A, B, A passes on A, B, A. The first id is compared
    // with an empty optional and so passes.
    if (std::exchange(_lastNotificationID, payload.notificationId) != payload.notificationId)
        OnRemotePushAccepted(payload.additionalData);
}

void MakeNotificationScriptParts() {
    Engine::Application::Make<Pools>();
}

} // namespace Orvane
