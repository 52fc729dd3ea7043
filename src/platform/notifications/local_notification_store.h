/// The local notifications in "local_notifications.json" in the data folder, and the counter of their ids. No host
/// shows them yet, so scheduling only numbers them, and cancelling has nothing to undo.
#pragma once

#include "platform/notifications/local_notification.h"

#include <span>
#include <vector>

namespace Orvane {

class LocalNotificationStore {
public:
    /// Reads the file; what cannot be understood is skipped.
    LocalNotificationStore();

    /// Null for an unknown id.
    const LocalNotification* GetScheduledLocalNotification(int id) const;
    const std::vector<LocalNotification>& ScheduledLocalNotifications() const { return _notifications; }
    /// Gives the next id to each that has none.
    void ScheduleLocalNotifications(std::span<LocalNotification> notifications) const;
    void CancelLocalNotifications(std::span<const LocalNotification> /*notifications*/) const {}
    /// Drops those whose date has come, and writes the rest.
    void SaveLocalNotifications();

private:
    std::vector<LocalNotification> _notifications;
};

} // namespace Orvane
