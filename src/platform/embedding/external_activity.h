/// Home-screen shortcuts, system-search results and handed-off activities, as a host that has them reports them.
#pragma once

#include "core/lifecycle/singleton.h"

namespace Orvane {

class ExternalActivity final : public Singleton<ExternalActivity> {
public:
    enum class Type { Shortcut, Spotlight, UserActivity };
    using ActivityEvent = Engine::Event<std::string_view>;

    /// Dropping the connection unsubscribes.
    Engine::Connection Subscribe(Type type, ActivityEvent::Handler action);

    /// For the host. Without the component the call is dropped.
    static void OnShortcutHandler(std::string_view userInfo);
    static void OnSpotlightHandler(std::string_view userInfo);
    static void OnUserActivityHandler(std::string_view userInfo);

    /// With the "type" member of the user info; the other two pass all of it on.
    ActivityEvent OnShortcut;
    ActivityEvent OnSpotlight, OnUserActivity;

private:
    void ShortcutCallAccepted(std::string_view userInfo) const;
};

} // namespace Orvane
