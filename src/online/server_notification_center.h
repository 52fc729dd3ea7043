/// Alerts that the maker publishes beside the rating rules: each has a title, a text, an OK button that opens a link
/// and a cancel button, and is offered at named places after a number of visits to them. The centre fetches the list
/// of active messages and each message that it has not seen, keeps them with their visit counts in the cache folder,
/// and offers at most one a run through a handler of the caller's. Nothing in the app makes one yet.
///
/// Main thread only; the kept files and downloaded documents are read and parsed on a worker of the centre's own.
#pragma once

#include "engine/base/handle.h"
#include "loading/queues/background_work_queue.h"
#include "online/json_document.h"

#include <functional>

namespace Orvane::Service {

class ServerNotificationCenter : public Engine::Tracked {
public:
    struct ClientAction {
        /// A place.
        std::string name;
        /// Visits counted so far, and visits needed; both from 0 to MAX_COUNT.
        int currentAttemptCount = 0, attemptCount = 0;

        std::string ToString() const;
    };
    struct Notification {
        std::string identifier, okTitle, okAction, cancelTitle;
        /// The title of the catalogue app whose store page the link offers.
        std::optional<std::string> appTitle;
        std::string title, text;
        std::vector<ClientAction> actions;

        std::string ToString() const;
    };
    /// Called with the place, the texts, and a callback that takes the name of the pressed button ("ButtonOk" for
    /// OK); answers whether it showed the alert. The texts come from a server: show them as plain text.
    using NotificationAction = std::function<bool(
        const std::string& identifier, const std::string& title, const std::string& text, const std::string& okTitle,
        const std::string& cancelTitle, std::function<void(const std::string& button)> callback)>;

    // NOLINTBEGIN(readability-identifier-naming): the names the stored files are known by
    static constexpr std::string_view alreadySeenNotificationsFileName = "notifications_already_seen.json";
    static constexpr std::string_view notificationsFileName = "notifications.json";
    // NOLINTEND(readability-identifier-naming)
    static constexpr std::string_view ACTIVE_MESSAGE_PREFIX = "active-message-";
    static constexpr std::string_view ACTION_PREFIX = "action-";
    /// The most bytes of the active list and of a message, as sent and once decoded.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = std::size_t{1} << 20;
    /// The most bytes of the kept list's file, as read and as written: the oldest messages go to keep it smaller.
    static constexpr std::size_t MAX_KEPT_FILE_BYTES = std::size_t{8} << 20;
    /// Counts beyond this are taken as this.
    static constexpr int MAX_COUNT = 1'000'000;
    /// The seen list forgets its oldest ids beyond this; the kept list takes no more messages.
    static constexpr std::size_t MAX_SEEN = 1000, MAX_KEPT = 100;

    /// Pass Paths::RateServerURL(). Without it, only the kept messages are offered.
    ServerNotificationCenter(std::string applicationIdentifier, std::string serverURL);

    /// Counts a visit to the place, and offers the first message that has become due. Answers whether it was shown;
    /// only then is it seen. One that the handler could not show stays due.
    bool TryShowAlert(const std::string& identifier, const NotificationAction& handler);

    const std::vector<Notification>& Notifications() const { return _notifications; }
    const std::vector<std::string>& AlreadySeenNotifications() const { return _alreadySeenNotifications; }

    /// Whether the kept files have been read; until then nothing is offered.
    bool IsLoaded() const { return _loaded; }

    /// A message document's form, as the server must send it and as it is kept: none without a place, an OK title or a
    /// cancel title; throws for one that is malformed. Any thread.
    static std::optional<Notification> ParseForm(const Json& json);

private:
    /// These two take what the worker read: whether the file is there, or its text when it could be read.
    void LoadAlreadySeenNotifications(bool exists, const Json& document);
    void LoadNotifications(const std::optional<std::string>& text, const Json& document);
    void SaveAlreadySeenNotifications() const;
    void UpdateAlreadySeenNotifications(const std::string& identifier);
    /// Reads the downloaded message "action-<identifier>" and keeps it.
    void LoadNotification(const std::string& identifier);
    void Keep(const Json& document);
    std::optional<Notification> ParseNotification(const Json& json) const;
    /// Drops the oldest messages while the file would be too large to read back.
    void SaveNotifications();
    void RequestNotifications();
    void DownloadNotification(const std::string& notificationIdentifier);
    /// Reads and parses the file on the worker, and hands its text (none when it cannot be read) and its document
    /// over in a later frame.
    void ReadLater(const std::filesystem::path& file,
                   std::function<void(const std::optional<std::string>&, const Json&)> take);
    bool IsKnown(const std::string& identifier) const;
    /// Takes the store links of the kept messages through the app catalogue again.
    void AnalyzeKeptLinks();
    void Answer(const std::string& identifier, const std::string& button);

    std::string _applicationIdentifier, _serverURL;
    std::vector<std::string> _alreadySeenNotifications;
    /// Set once an alert has been answered in this run.
    bool _alreadyShow = false, _loaded = false;
    std::vector<Notification> _notifications;
    /// Declared last, so that it waits for its work before the rest goes.
    BackgroundWorkQueue _worker;
};

} // namespace Orvane::Service
