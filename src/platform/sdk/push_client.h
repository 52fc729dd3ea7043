/// Stands for the push service's client. No notification ever reaches it from outside; Open plays one.
#pragma once

#include "engine/runtime/application.h"

namespace Orvane {

class PushClient {
public:
    enum class InFocusDisplay { None, InAppAlert, Notification };

    struct Payload {
        std::string notificationId, title;
        /// A JSON object.
        std::string additionalData;
    };
    using OpenedHandler = std::function<void(const Payload&)>;

    static PushClient& Instance() { return Engine::Application::Service<PushClient>(); }

    void Init(std::string appId, OpenedHandler opened) {
        _appId = std::move(appId);
        _opened = std::move(opened);
    }
    /// Empty until Init.
    const std::string& AppId() const { return _appId; }

    /// The user has opened a notification.
    void Open(const Payload& payload) const {
        if (_opened)
            _opened(payload);
    }

    /// How a notification is shown while the app is in front.
    InFocusDisplay inFocusDisplayType = InFocusDisplay::InAppAlert;

private:
    std::string _appId;
    OpenedHandler _opened;
};

} // namespace Orvane
