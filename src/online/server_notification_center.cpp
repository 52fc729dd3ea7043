#include "online/server_notification_center.h"

#include "core/lifecycle/dispatcher.h"
#include "core/localization/localization.h"
#include "core/utils/file_utils.h"
#include "core/utils/uri_helper.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "online/apps/app_ids.h"
#include "online/apps/market.h"
#include "online/network/download_file.h"
#include "online/news/news_feed_item.h"
#include "platform/analytics/analytics.h"
#include "platform/open_url_manager.h"

#include <algorithm>
#include <charconv>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <set>

namespace Orvane::Service {
namespace {

namespace DownloadFile = Network::DownloadFile;
namespace Log = Engine::Log;
using namespace JsonDocument;
using DownloadFile::DownloadStatus;
using Notification = ServerNotificationCenter::Notification;
using ClientAction = ServerNotificationCenter::ClientAction;

/// Our own file holds at most MAX_KEPT messages of at most MAX_DOCUMENT_BYTES each, and much less in practice.
constexpr std::size_t MAX_KEPT_FILE_BYTES = std::size_t{8} << 20;
/// Of a document quoted in the log.
constexpr std::size_t QUOTED_BYTES = 200;

std::filesystem::path CacheFolder() {
    return Engine::Host::Current().folders.cache;
}

std::string_view StatusName(DownloadStatus status) {
    constexpr std::array NAMES = {"Complete", "NotModified", "LoadingError", "WriteError"};
    return NAMES[std::size_t(status)];
}

std::string Quoted(std::string_view text) {
    return std::string(text.substr(0, QUOTED_BYTES));
}

int Clamped(std::int64_t count) {
    return int(std::clamp<std::int64_t>(count, 0, ServerNotificationCenter::MAX_COUNT));
}

/// A text that is absent or null is empty; one of another kind fails the message.
std::string TextOrEmpty(const Json& object, std::string_view name) {
    const Json& value = Member(object, name);
    if (value.is_null())
        return {};
    if (!value.is_string())
        throw std::runtime_error(std::string(name) + " is not a text");
    return value.get<std::string>();
}

/// "launch_3" is 3 visits to "launch"; a text whose last part is no whole number is a place needing none.
ClientAction ParseAppearAfter(const std::string& text) {
    const std::size_t cut = text.rfind('_');
    if (cut != std::string::npos && cut + 1 < text.size()) {
        std::int64_t count = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data() + cut + 1, end, count);
        // A count too large to read is as large as a count can be.
        if (at == end && error == std::errc::result_out_of_range)
            count = ServerNotificationCenter::MAX_COUNT;
        if (at == end && error != std::errc::invalid_argument)
            return {.name = text.substr(0, cut), .attemptCount = Clamped(count)};
    }
    return {.name = text};
}

std::optional<std::int64_t> Count(const Json& object, std::string_view name) {
    const Json& value = Member(object, name);
    if (value.is_number_float())
        return std::nullopt;
    return Integer(object, name);
}

Json Stored(const Notification& notification) {
    Json actions = Json::array();
    for (const ClientAction& action : notification.actions)
        actions.push_back({{"name", action.name},
                           {"launchCount", action.attemptCount},
                           {"currentLaunchCount", action.currentAttemptCount}});
    return {{"_id", notification.identifier},
            {"title", notification.title},
            {"text", notification.text},
            {"actions", std::move(actions)},
            {"ok_button", {{"title", notification.okTitle}, {"action", notification.okAction}}},
            {"cancel_button", {{"title", notification.cancelTitle}}}};
}

} // namespace

std::string ClientAction::ToString() const {
    return fmt::format("name: {}\nlaunchCount: {}\ncurrentLaunchCount: {}", name, attemptCount, currentAttemptCount);
}

std::string Notification::ToString() const {
    std::string written = "[";
    for (const ClientAction& action : actions)
        written += action.ToString() + " ";
    return fmt::format("identifier:{}\ntitle:{}\ntext:{}\nactions:{}]", identifier, title, text, written);
}

ServerNotificationCenter::ServerNotificationCenter(std::string applicationIdentifier, std::string serverURL)
    : _applicationIdentifier(std::move(applicationIdentifier)), _serverURL(std::move(serverURL)) {
    LoadAlreadySeenNotifications();
    LoadNotifications();
    RequestNotifications();
    // A catalogue that arrives after the messages may name the app that a kept message offers.
    Apps::AppIds::Instance().AppListUpdated.Connect(*this, [this] { AnalyzeKeptLinks(); });
}

void ServerNotificationCenter::AnalyzeKeptLinks() {
    const auto& apps = Apps::AppIds::Instance();
    bool changed = false;
    std::erase_if(_notifications, [&](Notification& notification) {
        const auto analysis = apps.AnalyzeURL(notification.okAction);
        if (!analysis.app || !analysis.isMarketLink)
            return false;
        if (analysis.app->IsInstalled()) {
            Log::Info("ServerNotificationCenter: {} offers an app that is installed, and is dropped",
                      notification.identifier);
            return changed = true;
        }
        changed |= notification.appTitle != analysis.app->Title || notification.okAction != analysis.updatedURL;
        notification.appTitle = analysis.app->Title;
        notification.okAction = analysis.updatedURL;
        return false;
    });
    if (changed)
        SaveNotifications();
}

bool ServerNotificationCenter::TryShowAlert(const std::string& identifier, const NotificationAction& handler) {
    if (_alreadyShow || _notifications.empty() || !handler)
        return false;
    const Notification* chosen = nullptr;
    bool counted = false;
    // Every message with the place counts the visit, also those after the one that is chosen.
    for (Notification& notification : _notifications) {
        const auto action = std::ranges::find(notification.actions, identifier, &ClientAction::name);
        if (action == notification.actions.end())
            continue;
        action->currentAttemptCount = std::min(action->currentAttemptCount + 1, MAX_COUNT);
        counted = true;
        if (!chosen && action->currentAttemptCount >= action->attemptCount)
            chosen = &notification;
    }
    if (counted)
        SaveNotifications();
    if (!chosen)
        return false;

    const Notification shown = *chosen;
    if (!handler(identifier, Localization::Localize(shown.title), Localization::Localize(shown.text), shown.okTitle,
                 shown.cancelTitle,
                 Engine::Bind(*this, [this, id = shown.identifier](const std::string& button) { Answer(id, button); })))
        return false;
    UpdateAlreadySeenNotifications(shown.identifier);
    return true;
}

void ServerNotificationCenter::Answer(const std::string& identifier, const std::string& button) {
    _alreadyShow = true;
    const auto found = std::ranges::find(_notifications, identifier, &Notification::identifier);
    if (found == _notifications.end())
        return;
    const Notification notification = std::move(*found);
    _notifications.erase(found);
    SaveNotifications();
    if (button != "ButtonOk")
        return;
    Metrics::Analytics::LogEvent("ServerNotification", "OpenURL", notification.okAction);
    const auto app = notification.appTitle ? Apps::AppIds::Instance().AppByName(*notification.appTitle) : std::nullopt;
    if (app && !app->BundleIdentifier.empty())
        Market::OpenMarket(app->Name, _applicationIdentifier, "sn-" + notification.identifier);
    else if (!notification.okAction.empty())
        OpenURLManager::OpenURL(notification.okAction);
}

bool ServerNotificationCenter::IsKnown(const std::string& identifier) const {
    return std::ranges::count(_alreadySeenNotifications, identifier) > 0 ||
           std::ranges::count(_notifications, identifier, &Notification::identifier) > 0;
}

void ServerNotificationCenter::LoadAlreadySeenNotifications() {
    const auto path = CacheFolder() / alreadySeenNotificationsFileName;
    if (!Utils::IsFileExists(path)) {
        Log::Info("ServerNotificationCenter: can't load already seen notifications");
        return;
    }
    const Json document = Read(path);
    if (!document.is_array()) {
        Log::Info("ServerNotificationCenter: can't parse already seen notifications");
        return;
    }
    std::size_t passedOver = 0;
    for (const Json& element : document) {
        if (element.is_string() && NewsFeed::IsPlainId(element.get<std::string>()))
            _alreadySeenNotifications.push_back(element.get<std::string>());
        else
            ++passedOver;
    }
    if (passedOver)
        Log::Info("ServerNotificationCenter: can't parse already seen notifications: {} are not identifiers",
                  passedOver);
    if (_alreadySeenNotifications.size() > MAX_SEEN)
        _alreadySeenNotifications.erase(_alreadySeenNotifications.begin(), _alreadySeenNotifications.end() - MAX_SEEN);
}

void ServerNotificationCenter::SaveAlreadySeenNotifications() const {
    const Json document = _alreadySeenNotifications;
    if (!Utils::WriteAllTextSafe(CacheFolder() / alreadySeenNotificationsFileName, document.dump()))
        Log::Info("ServerNotificationCenter: can't save already seen notifications; they are kept in memory");
}

void ServerNotificationCenter::UpdateAlreadySeenNotifications(const std::string& identifier) {
    if (std::ranges::count(_alreadySeenNotifications, identifier) == 0)
        _alreadySeenNotifications.push_back(identifier);
    if (_alreadySeenNotifications.size() > MAX_SEEN)
        _alreadySeenNotifications.erase(_alreadySeenNotifications.begin());
    SaveAlreadySeenNotifications();
}

void ServerNotificationCenter::LoadNotifications() {
    const auto path = CacheFolder() / notificationsFileName;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const auto text = error || size > MAX_KEPT_FILE_BYTES ? std::nullopt : Utils::ReadAllTextSafe(path);
    if (!text || text->empty()) {
        Log::Info("ServerNotificationCenter: can't load notifications");
        return;
    }
    const Json document = Parse(*text);
    if (!document.is_object()) {
        Log::Info("ServerNotificationCenter: can't parse notifications json\n{}", Quoted(*text));
        return;
    }
    // A message that fails is passed over; those after it are kept.
    for (const Json& element : Array(document, "notifications")) {
        try {
            auto notification = ParseNotification(element);
            if (!notification || IsKnown(notification->identifier) || _notifications.size() >= MAX_KEPT)
                continue;
            Log::Info("ServerNotificationCenter:LoadNotifications\n{}", notification->text);
            _notifications.push_back(std::move(*notification));
        } catch (const std::exception& failure) {
            Log::Info("ServerNotificationCenter: can't parse notification {}\n{}", failure.what(),
                      Quoted(element.dump(-1, ' ', false, Json::error_handler_t::replace)));
        }
    }
}

void ServerNotificationCenter::SaveNotifications() const {
    Json list = Json::array();
    for (const Notification& notification : _notifications)
        list.push_back(Stored(notification));
    const Json document{{"notifications", std::move(list)}};
    if (!Utils::WriteAllTextSafe(CacheFolder() / notificationsFileName,
                                 document.dump(-1, ' ', false, Json::error_handler_t::replace)))
        Log::Info("ServerNotificationCenter: can't save notifications; they are kept in memory");
}

std::optional<Notification> ServerNotificationCenter::ParseNotification(const Json& json) const {
    if (!json.is_object())
        throw std::runtime_error("not an object");
    Notification notification{.identifier = RequiredText(json, "_id", "no _id")};
    if (!NewsFeed::IsPlainId(notification.identifier))
        throw std::runtime_error("the _id cannot name a file");
    if (std::ranges::count(_alreadySeenNotifications, notification.identifier) > 0)
        return std::nullopt;

    if (const Json& appearAfter = Member(json, "appear_after"); !appearAfter.is_null()) {
        if (!appearAfter.is_array())
            throw std::runtime_error("appear_after is not a list");
        for (const Json& place : appearAfter) {
            if (!place.is_string())
                throw std::runtime_error("a place is not a text");
            notification.actions.push_back(ParseAppearAfter(place.get<std::string>()));
        }
    } else {
        for (const Json& element : Array(json, "actions")) {
            if (!element.is_object())
                continue;
            ClientAction action{.name = TextOrEmpty(element, "name")};
            if (const auto needed = Count(element, "launchCount")) {
                action.attemptCount = Clamped(*needed);
                action.currentAttemptCount = Clamped(Count(element, "currentLaunchCount").value_or(0));
            }
            notification.actions.push_back(std::move(action));
        }
    }
    const Json& ok = Member(json, "ok_button");
    const Json& cancel = Member(json, "cancel_button");
    const auto okTitle = Text(ok, "title"), cancelTitle = Text(cancel, "title");
    if (notification.actions.empty() || !okTitle || !cancelTitle)
        return std::nullopt;
    notification.okTitle = *okTitle;
    notification.cancelTitle = *cancelTitle;
    notification.okAction = TextOrEmpty(ok, "action");
    notification.title = TextOrEmpty(json, "title");
    notification.text = TextOrEmpty(json, "text");

    // A store link to an app of the maker that is installed offers nothing.
    const auto analysis = Apps::AppIds::Instance().AnalyzeURL(notification.okAction);
    if (analysis.app && analysis.isMarketLink) {
        if (analysis.app->IsInstalled())
            return std::nullopt;
        notification.appTitle = analysis.app->Title;
    }
    notification.okAction = analysis.updatedURL;
    return notification;
}

void ServerNotificationCenter::ReadLater(const std::filesystem::path& file, std::function<void(const Json&)> take) {
    auto deliver = Engine::Bind(*this, std::move(take));
    _worker.EnqueueWork([file, deliver]() mutable {
        auto document = std::make_shared<Json>(Read(file));
        Dispatcher::Add([deliver, document]() mutable { deliver(*document); });
    });
}

void ServerNotificationCenter::RequestNotifications() {
    if (_serverURL.empty() || !NewsFeed::IsPlainId(std::string(ACTIVE_MESSAGE_PREFIX) + _applicationIdentifier))
        return;
    const std::string name = std::string(ACTIVE_MESSAGE_PREFIX) + _applicationIdentifier;
    const std::string url = _serverURL + "/" + name;
    const auto file = CacheFolder() / name;
    const auto onDownloaded = [this, url, file](DownloadStatus status) {
        if (status == DownloadStatus::LoadingError || status == DownloadStatus::WriteError) {
            Log::Info("ServerNotificationCenter: can't load active notification identifier from server {}\n{}\n{}",
                      StatusName(status), url, file.native());
            return;
        }
        ReadLater(file, [this](const Json& document) {
            if (document.is_null()) {
                Log::Info("ServerNotificationCenter: can't load active notification identifier");
                return;
            }
            const Json& ids = Member(document, "current_ids");
            if (!ids.is_array()) {
                Log::Info("ServerNotificationCenter: wrong active notification identifier\n{}",
                          Quoted(document.dump(-1, ' ', false, Json::error_handler_t::replace)));
                return;
            }
            std::set<std::string> asked;
            for (const Json& id : ids) {
                if (!id.is_string() || id.get<std::string>().empty())
                    continue;
                const std::string identifier = id.get<std::string>();
                if (IsKnown(identifier) || asked.contains(identifier))
                    continue;
                if (!NewsFeed::IsPlainId(identifier)) {
                    Log::Info("ServerNotificationCenter: a message identifier that is not plain is refused");
                    continue;
                }
                if (_notifications.size() + asked.size() >= MAX_KEPT)
                    break;
                asked.insert(identifier);
                DownloadNotification(identifier);
            }
        });
    };
    const auto isUsable = [](const std::filesystem::path& received) {
        return Member(Read(received), "current_ids").is_array();
    };
    DownloadFile::LoadWithEtag(url, file, MAX_DOCUMENT_BYTES, Engine::Bind(*this, onDownloaded), isUsable);
}

void ServerNotificationCenter::DownloadNotification(const std::string& notificationIdentifier) {
    const auto file = Engine::Files::Inside(CacheFolder(), std::string(ACTION_PREFIX) + notificationIdentifier);
    if (!file)
        return;
    const std::string url = _serverURL + "/" + UriHelper::EscapeDataString(notificationIdentifier);
    const auto onDownloaded = [this, url, file = *file](DownloadStatus status) {
        if (status == DownloadStatus::LoadingError || status == DownloadStatus::WriteError)
            Log::Info("ServerNotificationCenter: can't load notification from server {}\n{}\n{}", StatusName(status),
                      url, file.native());
        else if (status == DownloadStatus::Complete)
            ReadLater(file, [this](const Json& document) { LoadNotification(document); });
    };
    const auto isUsable = [](const std::filesystem::path& received) { return Read(received).is_object(); };
    DownloadFile::LoadWithEtag(url, *file, MAX_DOCUMENT_BYTES, Engine::Bind(*this, onDownloaded), isUsable);
}

void ServerNotificationCenter::LoadNotification(const Json& document) {
    try {
        auto notification = ParseNotification(document);
        if (!notification || IsKnown(notification->identifier) || _notifications.size() >= MAX_KEPT)
            return;
        _notifications.push_back(std::move(*notification));
        SaveNotifications();
    } catch (const std::exception& failure) {
        Log::Info("ServerNotificationCenter: can't parse notification {}\n{}", failure.what(),
                  Quoted(document.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
}

} // namespace Orvane::Service
