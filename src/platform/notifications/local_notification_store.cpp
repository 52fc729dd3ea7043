/*
 * Loads the notifications from their file, looks them up by id and writes back those still to
 * come. The constructor fills _notifications, and SaveLocalNotifications prunes that same list
 * before writing it. The id counter lives apart from the list, in the preferences, so numbering
 * goes on from the last id even when the file is empty.
 */
#include "platform/notifications/local_notification_store.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/resources/bounded_json.h"
#include "engine/resources/preferences.h"

#include <nlohmann/json.hpp>

using Engine::Preferences;
using Json = nlohmann::ordered_json;

namespace Orvane {
namespace {

constexpr std::string_view ID_KEY = "NotificationScript.LocalNotificationId";
constexpr std::int64_t ID_LIMIT = 1'000'000'000;

Utils::Path StoreFile() {
    return Utils::PersistentDataPath() / "local_notifications.json";
}

int NextLocalNotificationId() {
    Preferences& preferences = Preferences::Main();
    // Widened to 64 bits before the addition, so that even the largest stored int cannot overflow;
    // a stored 41 gives 42.
    const int id = int((std::int64_t{preferences.GetInt(ID_KEY)} + 1) % ID_LIMIT);
    preferences.SetInt(ID_KEY, id);
    // Saved before the id is handed out, so that a later run does not give it again.
    preferences.Save();
    return id;
}

} // namespace

LocalNotificationStore::LocalNotificationStore() {
    const Json entries = Engine::ParseBoundedJson(Engine::Files::ReadText(StoreFile()).value_or(""));
    for (std::size_t i = 0; entries.is_array() && i < entries.size(); ++i) {
        auto notification = LocalNotification::Parse(entries[i]);
        if (!notification)
            continue;
        // A later entry with the same id replaces the earlier one in its position: ids 5, 7, 5
        // leave two notifications, the first with the content of the last.
        const auto earlier = std::ranges::find(_notifications, notification->Id, &LocalNotification::Id);
        (earlier == _notifications.end() ? _notifications.emplace_back() : *earlier) = std::move(*notification);
    }
    Engine::Log::Info("NotificationScript.InitLocalNotificationsData: {} {}", _notifications.size(),
                      Preferences::Main().GetInt(ID_KEY));
}

const LocalNotification* LocalNotificationStore::GetScheduledLocalNotification(int id) const {
    const auto found = std::ranges::find(_notifications, id, &LocalNotification::Id);
    // The pointer leads into _notifications, so it must not be kept across SaveLocalNotifications,
    // which erases and shifts elements.
    return found == _notifications.end() ? nullptr : &*found;
}

void LocalNotificationStore::ScheduleLocalNotifications(std::span<LocalNotification> notifications) const {
    // The ids are written into the caller's own objects; _notifications does not change.
    for (LocalNotification& notification : notifications)
        if (notification.Id < 1 && !GetScheduledLocalNotification(notification.Id))
            notification.Id = NextLocalNotificationId();
}

void LocalNotificationStore::SaveLocalNotifications() {
    // The time is taken once, so all entries are measured against the same instant; one due
    // exactly then is dropped too.
    std::erase_if(_notifications, [now = DateTime::UtcNow()](const auto& entry) { return entry.FireDate <= now; });
    Json entries = Json::array();
    for (const LocalNotification& notification : _notifications)
        entries.push_back(notification.ToDictionary());
    Utils::WriteAllTextSafe(StoreFile(), entries.dump());
}

} // namespace Orvane
