/*
 * Keeps a list of messages from the server and offers one when a place in the app has been visited
 * often enough. The kept files are read first; then the list of current ids is fetched, and each
 * unknown message is downloaded, parsed and added. TryShowAlert counts visits and hands over a
 * message that is due, and Answer removes it and opens its link. Kept and downloaded files are
 * read on the worker, and their contents come back through the Dispatcher before they touch the
 * lists. Identifiers already shown are stored, so that their messages are not taken in again.
 */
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

/// Of the kept file's frame around its messages.
constexpr std::size_t EMPTY_KEPT_FILE_BYTES = std::string_view(R"({"notifications":[]})").size();
/// Of a document quoted in the log.
constexpr std::size_t QUOTED_BYTES = 200;

std::filesystem::path CacheFolder() {
    return Engine::Host::Current().folders.cache;
}

std::string_view StatusName(DownloadStatus status) {
    // The status's number is the index, so the names must stand in the order of DownloadStatus.
    constexpr std::array NAMES = {"Complete", "NotModified", "LoadingError", "WriteError"};
    return NAMES[std::size_t(status)];
}

std::string Quoted(std::string_view text) {
    return std::string(text.substr(0, QUOTED_BYTES));
}

// The count arrives in 64 bits, so that a large number is limited before it is narrowed and not
// cut to some other value.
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
    // The cut is at the last underscore, so "open_panel_2" is 2 visits to "open_panel". "launch_"
    // and "launch_x" stay whole as names of places.
    const std::size_t cut = text.rfind('_');
    if (cut != std::string::npos && cut + 1 < text.size()) {
        std::int64_t count = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data() + cut + 1, end, count);
        // A count too large to read is as large as a count can be.
        if (at == end && error == std::errc::result_out_of_range)
            count = ServerNotificationCenter::MAX_COUNT;
        // The number must reach the end of the text: "launch_3a" stops at the "a" and is taken as
        // a name.
        if (at == end && error != std::errc::invalid_argument)
            return {.name = text.substr(0, cut), .attemptCount = Clamped(count)};
    }
    return {.name = text};
}

std::optional<std::int64_t> Count(const Json& object, std::string_view name) {
    const Json& value = Member(object, name);
    // A number written with a fraction is no count, not even 3.0, which the parser also holds as a
    // floating-point value.
    if (value.is_number_float())
        return std::nullopt;
    return Integer(object, name);
}

/// A file as read on the worker: its text when it could be read, and its document.
struct ReadFile {
    std::optional<std::string> text;
    Json document;
};

// The size is checked before the read, so a file over the limit is not loaded at all. It comes
// back like an unreadable one, with no text and a null document.
ReadFile ReadWhole(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    ReadFile read;
    if (!error && size <= maxBytes)
        read.text = Utils::ReadAllTextSafe(file);
    if (read.text)
        read.document = Parse(*read.text);
    return read;
}

/// For a text that may not be UTF-8.
std::string Written(const Json& document) {
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes the "actions" form that ParseForm reads back, with the visits counted so far. The
// appTitle is not written, since ParseNotification finds it again from the link.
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
    // The kept messages may take megabytes: both files are read and parsed on the worker, and nothing is offered or
    // fetched until they are in.
    struct Kept {
        // This tells a file that does not exist, as on a first run, from one that does not parse;
        // each has its own log line.
        bool seenExists = false;
        ReadFile seen, notifications;
    };
    auto take = Engine::Bind(*this, [this](Kept& kept) {
        // The seen identifiers go in first, because ParseNotification checks each kept message
        // against them.
        LoadAlreadySeenNotifications(kept.seenExists, kept.seen.document);
        LoadNotifications(kept.notifications.text, kept.notifications.document);
        _loaded = true;
        // The request waits until both lists are filled. Otherwise IsKnown would miss kept
        // messages and they would be downloaded again.
        RequestNotifications();
    });
    const auto folder = CacheFolder();
    _worker.EnqueueWork([take, folder]() mutable {
        // The contents are held by a shared pointer, so passing the task on copies a pointer and
        // not the documents.
        auto kept = std::make_shared<Kept>();
        kept->seenExists = Utils::IsFileExists(folder / alreadySeenNotificationsFileName);
        kept->seen =
            ReadWhole(folder / alreadySeenNotificationsFileName, ServerNotificationCenter::MAX_KEPT_FILE_BYTES);
        kept->notifications = ReadWhole(folder / notificationsFileName, ServerNotificationCenter::MAX_KEPT_FILE_BYTES);
        Dispatcher::Add([take, kept]() mutable { take(*kept); });
    });
    // A catalogue that arrives after the messages may name the app that a kept message offers.
    Apps::AppIds::Instance().AppListUpdated.Connect(*this, [this] { AnalyzeKeptLinks(); });
}

// Runs the link test of ParseNotification again over messages already in the list, as an app may
// have become known or been installed since they were parsed.
void ServerNotificationCenter::AnalyzeKeptLinks() {
    const auto& apps = Apps::AppIds::Instance();
    bool changed = false;
    std::erase_if(_notifications, [&](Notification& notification) {
        const auto analysis = apps.AnalyzeURL(notification.okAction);
        // A link that is not a store link to a known app leaves its message untouched.
        if (!analysis.app || !analysis.isMarketLink)
            return false;
        if (analysis.app->IsInstalled()) {
            Log::Info("ServerNotificationCenter: {} offers an app that is installed, and is dropped",
                      notification.identifier);
            return changed = true;
        }
        // The comparison comes before the two assignments, so an update of the catalogue that
        // alters nothing does not rewrite the file.
        changed |= notification.appTitle != analysis.app->Title || notification.okAction != analysis.updatedURL;
        notification.appTitle = analysis.app->Title;
        notification.okAction = analysis.updatedURL;
        return false;
    });
    if (changed)
        SaveNotifications();
}

bool ServerNotificationCenter::TryShowAlert(const std::string& identifier, const NotificationAction& handler) {
    // Visits are not counted before the kept files are in, nor after an answer: _alreadyShow is
    // set by Answer and ends the offers of this run.
    if (!_loaded || _alreadyShow || _notifications.empty() || !handler)
        return false;
    // A copy: saving the counts may drop the oldest messages, which moves the others.
    std::optional<Notification> chosen;
    bool counted = false;
    // Every message with the place counts the visit, also those after the one that is chosen.
    for (Notification& notification : _notifications) {
        const auto action = std::ranges::find(notification.actions, identifier, &ClientAction::name);
        if (action == notification.actions.end())
            continue;
        // The visit is counted before the test, so "launch_3" is due at the third visit, and a
        // needed count of 0 or 1 at the first. The cap keeps the sum from overflowing and equals
        // the largest count that Clamped lets a message need.
        action->currentAttemptCount = std::min(action->currentAttemptCount + 1, MAX_COUNT);
        counted = true;
        if (!chosen && action->currentAttemptCount >= action->attemptCount)
            chosen = notification;
    }
    // The counts are saved even when no message is due, so that visits add up over several runs.
    if (counted)
        SaveNotifications();
    if (!chosen)
        return false;

    // The handler may give its answer before it returns, which erases the message from the list;
    // the copy stays valid for the lines after it.
    const Notification& shown = *chosen;
    // If the handler returns false, the message is neither marked as seen nor removed. Its count
    // stays high enough, so the next visit offers it again.
    if (!handler(identifier, Localization::Localize(shown.title), Localization::Localize(shown.text), shown.okTitle,
                 shown.cancelTitle,
                 Engine::Bind(*this, [this, id = shown.identifier](const std::string& button) { Answer(id, button); })))
        return false;
    // It is marked when shown, not when answered. If the run ends with the alert still open, the
    // next load finds the identifier among the seen ones and drops the message.
    UpdateAlreadySeenNotifications(shown.identifier);
    return true;
}

void ServerNotificationCenter::Answer(const std::string& identifier, const std::string& button) {
    // This is set even if the message has left the list in the meantime, since the user has still
    // answered an alert.
    _alreadyShow = true;
    const auto found = std::ranges::find(_notifications, identifier, &Notification::identifier);
    if (found == _notifications.end())
        return;
    // The message is moved out before the erase, because its link and title are needed below.
    const Notification notification = std::move(*found);
    _notifications.erase(found);
    SaveNotifications();
    // Any other button only removes the message.
    if (button != "ButtonOk")
        return;
    Metrics::Analytics::LogEvent("ServerNotification", "OpenURL", notification.okAction);
    // Only the title was kept with the message, so the app is looked up again and may be missing.
    // The link itself is then opened, unless it is empty.
    const auto app = notification.appTitle ? Apps::AppIds::Instance().AppByName(*notification.appTitle) : std::nullopt;
    if (app && !app->BundleIdentifier.empty())
        Market::OpenMarket(app->Name, _applicationIdentifier, "sn-" + notification.identifier);
    else if (!notification.okAction.empty())
        OpenURLManager::OpenURL(notification.okAction);
}

// Covers messages shown before and those still waiting, so an identifier in either list is not
// fetched or added twice.
bool ServerNotificationCenter::IsKnown(const std::string& identifier) const {
    return std::ranges::count(_alreadySeenNotifications, identifier) > 0 ||
           std::ranges::count(_notifications, identifier, &Notification::identifier) > 0;
}

void ServerNotificationCenter::LoadAlreadySeenNotifications(bool exists, const Json& document) {
    if (!exists) {
        Log::Info("ServerNotificationCenter: can't load already seen notifications");
        return;
    }
    if (!document.is_array()) {
        Log::Info("ServerNotificationCenter: can't parse already seen notifications");
        return;
    }
    std::size_t passedOver = 0;
    for (const Json& element : document) {
        // An identifier that is not plain could not match any message, as IdentifierOf refuses
        // those, so it would only take up room.
        if (element.is_string() && NewsFeed::IsPlainId(element.get<std::string>()))
            _alreadySeenNotifications.push_back(element.get<std::string>());
        else
            ++passedOver;
    }
    if (passedOver)
        Log::Info("ServerNotificationCenter: can't parse already seen notifications: {} are not identifiers",
                  passedOver);
    // New identifiers are added at the end, so cutting from the front keeps the latest. With two
    // over MAX_SEEN, the first two go.
    if (_alreadySeenNotifications.size() > MAX_SEEN)
        _alreadySeenNotifications.erase(_alreadySeenNotifications.begin(), _alreadySeenNotifications.end() - MAX_SEEN);
}

void ServerNotificationCenter::SaveAlreadySeenNotifications() const {
    const Json document = _alreadySeenNotifications;
    std::string text;
    try {
        // This dump throws for a text that is not UTF-8, and the file on disk then stays as it
        // was.
        text = document.dump();
    } catch (const std::exception& failure) {
        Log::Info("ServerNotificationCenter: can't pack already seen notifications\n{}", failure.what());
        return;
    }
    if (!Utils::WriteAllTextSafe(CacheFolder() / alreadySeenNotificationsFileName, text))
        Log::Info("ServerNotificationCenter: can't pack already seen notifications\nthe file cannot be written; the "
                  "list is kept in memory");
}

void ServerNotificationCenter::UpdateAlreadySeenNotifications(const std::string& identifier) {
    if (std::ranges::count(_alreadySeenNotifications, identifier) == 0)
        _alreadySeenNotifications.push_back(identifier);
    // One removal is enough: the load cuts the list to MAX_SEEN, and each call adds one identifier
    // at most.
    if (_alreadySeenNotifications.size() > MAX_SEEN)
        _alreadySeenNotifications.erase(_alreadySeenNotifications.begin());
    SaveAlreadySeenNotifications();
}

void ServerNotificationCenter::LoadNotifications(const std::optional<std::string>& text, const Json& document) {
    if (!text || text->empty()) {
        Log::Info("ServerNotificationCenter: can't load notifications");
        return;
    }
    if (!document.is_object()) {
        Log::Info("ServerNotificationCenter: can't parse notifications json\n{}", Quoted(*text));
        return;
    }
    // A message that fails is passed over; those after it are kept.
    for (const Json& element : Array(document, "notifications")) {
        try {
            auto notification = ParseNotification(element);
            // IsKnown also sees the messages added earlier in this loop, so of two with the same
            // identifier the first stays.
            if (!notification || IsKnown(notification->identifier) || _notifications.size() >= MAX_KEPT)
                continue;
            Log::Info("ServerNotificationCenter:LoadNotifications {} ({} bytes of text)", notification->identifier,
                      notification->text.size());
            _notifications.push_back(std::move(*notification));
        } catch (const std::exception& failure) {
            // Written replaces bytes that are not UTF-8, where a plain dump could throw again
            // inside this handler.
            Log::Info("ServerNotificationCenter: can't parse notification {}\n{}", failure.what(),
                      Quoted(Written(element)));
        }
    }
}

// May erase messages from the front of the list, so no reference or iterator into _notifications
// may be used after a call.
void ServerNotificationCenter::SaveNotifications() {
    std::vector<std::string> packed;
    std::size_t total = 0;
    try {
        // Each message is counted with one byte for a comma. The last has none, so the total is
        // one byte too high at most: messages of 10 and 20 bytes count as 32 and take 31.
        for (const Notification& notification : _notifications)
            total += packed.emplace_back(Stored(notification).dump()).size() + 1;
    } catch (const std::exception& failure) {
        Log::Info("ServerNotificationCenter: can't pack notifications\n{}", failure.what());
        // A message that cannot be packed ends the save before anything is dropped or written, so
        // the list and the file both stay as they were.
        return;
    }
    // The file must read back: the oldest messages go until it is small enough.
    std::size_t dropped = 0;
    while (total + EMPTY_KEPT_FILE_BYTES > ServerNotificationCenter::MAX_KEPT_FILE_BYTES && dropped < packed.size())
        total -= packed[dropped++].size() + 1;
    if (dropped) {
        Log::Info("ServerNotificationCenter: the kept messages take too much room; the {} oldest are dropped", dropped);
        // The messages leave the list as well as the packed texts, so that memory and file hold
        // the same ones.
        _notifications.erase(_notifications.begin(), _notifications.begin() + std::ptrdiff_t(dropped));
        packed.erase(packed.begin(), packed.begin() + std::ptrdiff_t(dropped));
    }
    // The text is joined from the packed pieces, so the bytes written are those that were counted
    // and nothing is serialized twice.
    std::string text = "{\"notifications\":[";
    for (std::size_t i = 0; i < packed.size(); ++i)
        text += (i ? "," : "") + packed[i];
    text += "]}";
    if (!Utils::WriteAllTextSafe(CacheFolder() / notificationsFileName, text))
        Log::Info("ServerNotificationCenter: can't pack notifications\nthe file cannot be written; the messages are "
                  "kept in memory");
}

namespace {

std::string IdentifierOf(const Json& json) {
    if (!json.is_object())
        throw std::runtime_error("not an object");
    std::string identifier = RequiredText(json, "_id", "no _id");
    // DownloadNotification builds a file name from an identifier, so a message may only carry one
    // that is fit for that.
    if (!NewsFeed::IsPlainId(identifier))
        throw std::runtime_error("the _id cannot name a file");
    return identifier;
}

} // namespace

// Gives none for a message that is not wanted or is incomplete, and throws for one that is
// malformed, which the callers log.
std::optional<Notification> ServerNotificationCenter::ParseNotification(const Json& json) const {
    if (std::ranges::count(_alreadySeenNotifications, IdentifierOf(json)) > 0)
        return std::nullopt;
    auto notification = ParseForm(json);
    if (!notification)
        return std::nullopt;
    // A store link to an app of the maker that is installed offers nothing.
    const auto analysis = Apps::AppIds::Instance().AnalyzeURL(notification->okAction);
    if (analysis.app && analysis.isMarketLink) {
        if (analysis.app->IsInstalled())
            return std::nullopt;
        notification->appTitle = analysis.app->Title;
    }
    // The updated address replaces the link of every message that gets here, also one that names
    // no known app.
    notification->okAction = analysis.updatedURL;
    return notification;
}

// Checks the form alone, without the seen list or the installed apps, so the test of a received
// file can call it without a centre.
std::optional<Notification> ServerNotificationCenter::ParseForm(const Json& json) {
    Notification notification{.identifier = IdentifierOf(json)};

    // A message states its places in one of two forms. If "appear_after" is there it decides, and
    // a wrong element fails the message; otherwise "actions" is read, the form that Stored writes.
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
            // The visits so far are read only beside a needed count; without "launchCount" both
            // numbers keep their defaults.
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
    // TryShowAlert finds a message by its places, so one without any could not be offered. Both
    // buttons need a title too.
    if (notification.actions.empty() || !okTitle || !cancelTitle)
        return std::nullopt;
    notification.okTitle = *okTitle;
    notification.cancelTitle = *cancelTitle;
    // The link may be absent: the message is still shown, and Answer then opens nothing.
    notification.okAction = TextOrEmpty(ok, "action");
    notification.title = TextOrEmpty(json, "title");
    notification.text = TextOrEmpty(json, "text");
    return notification;
}

// Reads and parses on the worker, then runs `take` through the Dispatcher, so that it may change
// the centre's lists. A file over MAX_DOCUMENT_BYTES arrives without text and with a null
// document.
void ServerNotificationCenter::ReadLater(const std::filesystem::path& file,
                                         std::function<void(const std::optional<std::string>&, const Json&)> take) {
    auto deliver = Engine::Bind(*this, std::move(take));
    _worker.EnqueueWork([file, deliver]() mutable {
        auto read = std::make_shared<ReadFile>(ReadWhole(file, MAX_DOCUMENT_BYTES));
        Dispatcher::Add([deliver, read]() mutable { deliver(read->text, read->document); });
    });
}

void ServerNotificationCenter::RequestNotifications() {
    // The name serves as a file name in the cache folder, so an application identifier that would
    // not make a plain one stops the request.
    if (_serverURL.empty() || !NewsFeed::IsPlainId(std::string(ACTIVE_MESSAGE_PREFIX) + _applicationIdentifier))
        return;
    const std::string name = std::string(ACTIVE_MESSAGE_PREFIX) + _applicationIdentifier;
    const std::string url = _serverURL + "/" + name;
    const auto file = CacheFolder() / name;
    const auto onDownloaded = [this, url, file](DownloadStatus status) {
        // NotModified goes on to the read below: the list of ids may be unchanged while one of its
        // messages failed to load in an earlier run.
        if (status == DownloadStatus::LoadingError || status == DownloadStatus::WriteError) {
            Log::Info("ServerNotificationCenter: can't load active notification identifier from server {}\n{}\n{}",
                      StatusName(status), url, file.native());
            return;
        }
        ReadLater(file, [this](const std::optional<std::string>& text, const Json& document) {
            if (!text) {
                Log::Info("ServerNotificationCenter: can't load active notification identifier");
                return;
            }
            if (!document.is_object()) {
                Log::Info("ServerNotificationCenter: can't parse active notification identifier\n{}", Quoted(*text));
                return;
            }
            const Json& ids = Member(document, "current_ids");
            if (!ids.is_array()) {
                Log::Info("ServerNotificationCenter: wrong active notification identifier\n{}", Quoted(*text));
                return;
            }
            // Downloads finish later, so an identifier repeated in the list is not yet known to
            // IsKnown; this set catches the repeat.
            std::set<std::string> asked;
            for (const Json& id : ids) {
                if (!id.is_string() || id.get<std::string>().empty())
                    continue;
                const std::string identifier = id.get<std::string>();
                if (IsKnown(identifier) || asked.contains(identifier))
                    continue;
                // The test comes before the download, because the identifier becomes part of a
                // file name there.
                if (!NewsFeed::IsPlainId(identifier)) {
                    Log::Info("ServerNotificationCenter: a message identifier that is not plain is refused");
                    continue;
                }
                // Downloads under way count as well as messages kept. With two places left, the
                // first two new identifiers are asked for and the rest are left out of this run.
                if (_notifications.size() + asked.size() >= MAX_KEPT)
                    break;
                asked.insert(identifier);
                DownloadNotification(identifier);
            }
        });
    };
    // The same member is required as in the callback above, so an answer without a list of ids
    // does not pass as usable.
    const auto isUsable = [](const std::filesystem::path& received) {
        return Member(Read(received), "current_ids").is_array();
    };
    DownloadFile::LoadWithEtag(url, file, MAX_DOCUMENT_BYTES, Engine::Bind(*this, onDownloaded), isUsable);
}

void ServerNotificationCenter::DownloadNotification(const std::string& notificationIdentifier) {
    const auto file = Engine::Files::Inside(CacheFolder(), std::string(ACTION_PREFIX) + notificationIdentifier);
    if (!file)
        return;
    // The identifier is escaped for the address, while the file name above uses it as it is.
    const std::string url = _serverURL + "/" + UriHelper::EscapeDataString(notificationIdentifier);
    // The address, file and identifier are copied into the callback, which can run after this call
    // has returned.
    const auto onDownloaded = [this, url, file = *file, identifier = notificationIdentifier](DownloadStatus status) {
        if (status == DownloadStatus::LoadingError || status == DownloadStatus::WriteError)
            Log::Info("ServerNotificationCenter: can't load notification from server {}\n{}\n{}", StatusName(status),
                      url, file.native());
        else if (status == DownloadStatus::Complete)
            LoadNotification(identifier);
    };
    // Only a message is kept as one: an answer of another form leaves the last good copy and its tag.
    const auto isUsable = [](const std::filesystem::path& received) {
        // ParseForm throws for a malformed message and gives none for an incomplete one; here both
        // mean that the file is not usable.
        try {
            return ParseForm(Read(received)).has_value();
        } catch (const std::exception&) {
            return false;
        }
    };
    // Asked for, the message is neither kept nor seen: a copy left from an earlier run (its kept file lost, or the
    // message dropped from it) must not answer "not modified", or it would never come back.
    Utils::DeleteFileSafe(file->native() + ".etag");
    DownloadFile::LoadWithEtag(url, *file, MAX_DOCUMENT_BYTES, Engine::Bind(*this, onDownloaded), isUsable);
}

// A file that could not be read arrives as a null document, which Keep logs as "not an object".
void ServerNotificationCenter::LoadNotification(const std::string& identifier) {
    if (const auto file = Engine::Files::Inside(CacheFolder(), std::string(ACTION_PREFIX) + identifier))
        ReadLater(*file, [this](const std::optional<std::string>&, const Json& document) { Keep(document); });
}

void ServerNotificationCenter::Keep(const Json& document) {
    try {
        auto notification = ParseNotification(document);
        // Tested again, because the lists may have changed since the request. The identifier is
        // the document's own, which need not be the one asked for.
        if (!notification || IsKnown(notification->identifier) || _notifications.size() >= MAX_KEPT)
            return;
        // Adding at the end keeps the list in order of arrival, which SaveNotifications relies on
        // when it drops the oldest from the front.
        _notifications.push_back(std::move(*notification));
        SaveNotifications();
    } catch (const std::exception& failure) {
        Log::Info("ServerNotificationCenter: can't parse notification {}\n{}", failure.what(),
                  Quoted(Written(document)));
    }
}

} // namespace Orvane::Service
