/*
 * Takes calls from the host through static handlers and raises the matching event for subscribers.
 * Spotlight and user-activity texts go out unchanged; a shortcut's text is parsed first, and only
 * its type is raised.
 */
#include "platform/embedding/external_activity.h"

#include "engine/base/log.h"

#include <nlohmann/json.hpp>

namespace Log = Engine::Log;

namespace Orvane {

Engine::Connection ExternalActivity::Subscribe(Type type, ActivityEvent::Handler action) {
    switch (type) {
    case Type::Shortcut: return OnShortcut.Connect(std::move(action));
    case Type::Spotlight: return OnSpotlight.Connect(std::move(action));
    case Type::UserActivity: return OnUserActivity.Connect(std::move(action));
    }
    // A value outside the enum subscribes to nothing and gives an empty connection.
    return {};
}

void ExternalActivity::OnShortcutHandler(std::string_view userInfo) {
    if (HasInstance())
        Instance()->ShortcutCallAccepted(userInfo);
}

void ExternalActivity::OnSpotlightHandler(std::string_view userInfo) {
    if (HasInstance())
        Instance()->OnSpotlight.Raise(userInfo);
}

void ExternalActivity::OnUserActivityHandler(std::string_view userInfo) {
    if (HasInstance())
        Instance()->OnUserActivity.Raise(userInfo);
}

void ExternalActivity::ShortcutCallAccepted(std::string_view userInfo) const {
    Log::Info("ExternalActivity.ShortcutCallAccepted: {}", userInfo);
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // either, so one check covers both cases.
    const auto info = nlohmann::json::parse(userInfo, nullptr, false);
    if (!info.is_object()) {
        Log::Error("ExternalActivity.ShortcutCallAccepted: can't parse userInfo");
        return;
    }
    const auto member = info.find("type");
    // A missing "type" and one that is not a string both count as empty: {"type": "search"} raises
    // "search", {"type": 5} only logs an error.
    const std::string type = member != info.end() && member->is_string() ? member->get<std::string>() : "";
    if (type.empty())
        Log::Error("ExternalActivity.ShortcutCallAccepted: can't parse type");
    else
        Log::Guarded("ExternalActivity.ShortcutCallAccepted: exeption", [&] { OnShortcut.Raise(type); });
}

} // namespace Orvane
