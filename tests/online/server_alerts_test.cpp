/// The server alerts: messages fetched beside the rating rules, counted at places and offered once.
#include "core/lifecycle/versions.h"
#include "engine/base/log.h"
#include "online/apps/app_ids.h"
#include "online/network/paths.h"
#include "online/online_fixture.h"
#include "online/server_notification_center.h"
#include "platform/analytics/analytics.h"
#include "support/basics/test_paths.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

namespace Testing {
namespace {

using namespace Orvane;
using namespace Orvane::Service;
using testing::ElementsAre;
using testing::IsEmpty;

// Builds a message in the form the server publishes. An entry of `appearAfter` is a place with an
// optional count of visits: "launch_3" is due at the third visit to "launch", plain "launch" at
// the first. The id is part of the title, so the strings gathered in `shown` tell which message
// was offered.
Json Message(const std::string& id, const Json& appearAfter, const std::string& action = "https://example.org/") {
    return {{"_id", id},
            {"appear_after", appearAfter},
            {"title", "Title " + id},
            {"text", "Text " + id},
            {"ok_button", {{"title", "OK"}, {"action", action}}},
            {"cancel_button", {{"title", "Cancel"}}}};
}

// Runs one notification centre at a time against a served tree and the cache directory. A test
// publishes messages or writes the kept files itself, starts the centre, then visits places and
// compares what was shown, opened, recorded and stored.
class ServerAlerts : public OnlineTest {
protected:
    // This app counts as installed in every test that does not clear the list, so a message whose
    // store link leads to it is dropped. The store links in the tests use the host set here.
    ServerAlerts() {
        Metrics::Analytics::Instance()->AddAnalytics(usage);
        Settings().Set("storeHost", "store.example");
        app.Host().system.facts.installedPackages = {"com.orvaneworks.skyloom"};
    }

    // Puts each message in the tree under its id and then writes the list of active ids. Ids
    // passed in `ids` come first in that list and get no document of their own: messages {fresh}
    // with ids {"../up"} list "../up", "fresh".
    void Publish(const std::vector<Json>& messages, std::vector<std::string> ids = {}) {
        for (const Json& message : messages) {
            ids.push_back(message["_id"]);
            Write(tree.Path() / "orvane-rate" / message["_id"].get<std::string>(), message.dump());
        }
        Write(tree.Path() / "orvane-rate/active-message-skyloom-google", Json{{"current_ids", ids}}.dump());
    }

    /// A centre of this run, once it holds `count` messages.
    ServerNotificationCenter& Start(std::size_t count) {
        // Emplacing destroys the centre of an earlier run before the new one is built, so two
        // never work on the same cache files.
        center.emplace(AppIdentifier::ApplicationIdentifier(), Paths::RateServerURL());
        // With a count of 0 this waits only until the kept files are read, not for any fetch. A
        // test that expects nothing to arrive must therefore step further itself before it checks.
        EXPECT_TRUE(app.StepUntil([&] { return center->IsLoaded() && center->Notifications().size() >= count; }));
        app.Step(5);
        return *center;
    }

    /// Offers at "launch"; answers the alert with `button` when one comes.
    bool Launch(const std::string& button = "") {
        // Counts one visit to "launch" and returns whether an alert was shown. Each one shown adds
        // "place title ok" to `shown`. Without a `button` the alert stays unanswered, which leaves
        // its message in the centre's list.
        return center->TryShowAlert("launch",
                                    [&](const std::string& place, const std::string& title, const std::string&,
                                        const std::string& ok, const std::string&, auto callback) {
                                        shown.push_back(place + " " + title + " " + ok);
                                        // The answer comes from inside the show function, so the
                                        // centre gets it before it learns from the return value
                                        // that the alert was shown.
                                        if (!button.empty())
                                            callback(button);
                                        // True reports that the alert is on screen; only then does
                                        // the message count as seen.
                                        return true;
                                    });
    }

    // Optional, so that a test can end the centre and build another within one test body.
    std::optional<ServerNotificationCenter> center;
    // Gathers over all runs of a test unless the test clears it.
    std::vector<std::string> shown;
    std::shared_ptr<RecordedUsage> usage = std::make_shared<RecordedUsage>();
};

TEST_F(ServerAlerts, TheBakedAlertIsOfferedAtTheSecondLaunchAndOpensItsLink) {
    const Nginx server;
    server.Configure(Settings());
    // The other message offers the store page of this app, which is installed.
    Start(1);
    EXPECT_EQ(center->Notifications().size(), 1u);
    // The first visit only raises the count to one, and this message needs two.
    EXPECT_FALSE(Launch());
    EXPECT_TRUE(Launch("ButtonOk"));
    EXPECT_THAT(shown, ElementsAre("launch Eight planets, hundreds of moons Read it"));
    EXPECT_THAT(app.Host().activity.openedUrls, ElementsAre("https://en.wikipedia.org/wiki/Solar_System"));
    EXPECT_THAT(usage->events, ElementsAre("ServerNotification OpenURL https://en.wikipedia.org/wiki/Solar_System"));
    // The answered alert is gone from the list, so a third visit has nothing to offer.
    EXPECT_FALSE(Launch());
    EXPECT_THAT(center->AlreadySeenNotifications(), ElementsAre("sn_2026_solar_system"));
    // The seen list has to reach the disk as well, since the run after the restart knows of it
    // only from there.
    EXPECT_EQ(Read(Cache() / "notifications_already_seen.json"), R"(["sn_2026_solar_system"])");

    // Seen, it is not fetched or offered again.
    Restart();
    // The server is configured anew after a restart wherever the new run is to fetch from it.
    server.Configure(Settings());
    Start(0);
    // Start(0) does not wait for the server, so these frames give a wrongly fetched message time
    // to turn up.
    app.Step(20);
    EXPECT_THAT(center->Notifications(), IsEmpty());
}

// Each run visits "launch" once, so a message for "launch_3" is due in the third run only if the
// counts of the first two were stored and read back.
TEST_F(ServerAlerts, VisitsAreCountedAcrossRunsAndOneAlertIsAnsweredARun) {
    const Nginx server(tree.Path());
    // Three are published but two are kept: the store message leads to this app, which is
    // installed.
    Publish({Message("third", {"launch_3"}), Message("also", {"menu", "launch_3"}),
             Message("store", {"launch"}, "https://store.example/store/apps/details?id=com.orvaneworks.skyloom")});
    for (int run = 1; run <= 2; ++run) {
        server.Configure(Settings());
        Start(2);
        ASSERT_EQ(center->Notifications().size(), 2u);
        EXPECT_FALSE(Launch());
        // No message names this place, so the show function must not be called, and the visit must
        // leave the "launch" counts alone.
        EXPECT_FALSE(center->TryShowAlert("elsewhere", [](auto&&...) {
            ADD_FAILURE();
            return true;
        }));
        Restart();
    }
    server.Configure(Settings());
    Start(2);
    // Both are due; the first in the list (the order in which they arrived) is offered, and both count the visit.
    const std::string first = center->Notifications()[0].identifier, second = center->Notifications()[1].identifier;
    EXPECT_TRUE(Launch());
    EXPECT_THAT(shown, ElementsAre("launch Title " + first + " OK"));
    // Read from the file rather than from the centre, because the next run starts from what is
    // stored.
    const Json stored = JsonDocument::Read(Cache() / "notifications.json");
    for (const Json& kept : stored["notifications"]) {
        // The actions keep the order of `appear_after`: in "also" the menu comes first and
        // "launch" is at index 1, while "third" has "launch" alone at index 0.
        const Json& launch = kept["actions"][kept["_id"] == "also" ? 1 : 0];
        EXPECT_EQ(launch["name"], "launch");
        // One visit in each of three runs; the visits to "elsewhere" added nothing.
        EXPECT_EQ(launch["currentLaunchCount"], 3);
        EXPECT_EQ(launch["launchCount"], 3);
    }

    // Offered, it is seen, and stays until it is answered; once it is, no other alert comes in this run.
    EXPECT_THAT(center->AlreadySeenNotifications(), ElementsAre(first));
    EXPECT_TRUE(Launch("ButtonCancel"));
    EXPECT_THAT(shown, ElementsAre("launch Title " + first + " OK", "launch Title " + first + " OK"));
    EXPECT_FALSE(Launch());
    // The second message is due as well, yet it is held back and stays in the list for a later
    // run.
    EXPECT_THAT(center->Notifications(),
                ElementsAre(testing::Field(&ServerNotificationCenter::Notification::identifier, second)));
    EXPECT_THAT(app.Host().activity.openedUrls, IsEmpty());
}

TEST_F(ServerAlerts, AMessageForAnAppThatALaterCatalogueNamesAsInstalledIsDropped) {
    // The packaged catalogue does not know the sibling app, the served one does, and it is installed.
    const std::string store = "https://store.example/store/apps/details?id=com.orvaneworks.glimmerfold2";
    // Installed from the start, so the catalogue is the one thing that keeps the centre from
    // recognizing the link at first.
    app.Host().system.facts.installedPackages.push_back("com.orvaneworks.glimmerfold2");
    // The served catalogue is the packaged one with the sibling added, so the other apps stay
    // known after the update.
    Json catalogue = JsonDocument::Read(DataDir() / "server/orvane-config/apps");
    catalogue["apps"].push_back({{"name", "Glimmerfold2"},
                                 {"title", "Glimmerfold 2"},
                                 {"platform", "android"},
                                 {"bundle_id", "com.orvaneworks.glimmerfold2"},
                                 {"market_id", "com.orvaneworks.glimmerfold2"}});
    Write(tree.Path() / "orvane-config/apps", catalogue.dump());
    Write(Cache() / "notifications.json",
          Json{{"notifications", {Message("sibling", {"launch"}, store), Message("other", {"launch_2"})}}}.dump());
    const Nginx server(tree.Path());
    // The kept messages are read before the catalogue is fetched.
    Start(2);
    // If the sibling were known already, its message could have been dropped at loading, and the
    // test would not reach the later check.
    ASSERT_FALSE(Apps::AppIds::Instance().AppByName("Glimmerfold2"));
    // Configured only after the kept messages were read, so that the new catalogue meets a message
    // already in the list.
    server.Configure(Settings());
    Apps::AppIds::Instance().UpdateConfig();
    EXPECT_TRUE(app.StepUntil([&] { return center->Notifications().size() == 1; }));
    EXPECT_EQ(center->Notifications()[0].identifier, "other");
    EXPECT_THAT(Read(Cache() / "notifications.json"), testing::Not(testing::HasSubstr("sibling")));
    // The sibling's message would be due at this first visit, while "other" needs two; false shows
    // that the former is really gone.
    EXPECT_FALSE(Launch());
}

TEST_F(ServerAlerts, AStoreLinkOfAnAppThatIsMissingOpensItsPage) {
    // Undoes the fixture's installed app, for which the message would be dropped.
    app.Host().system.facts.installedPackages.clear();
    const Nginx server(tree.Path());
    Publish({Message("store", {"launch"}, "https://store.example/store/apps/details?id=com.orvaneworks.skyloom")});
    server.Configure(Settings());
    Start(1);
    // The message carries no app title; it is found through the app id in the link.
    EXPECT_EQ(center->Notifications().at(0).appTitle, "Skyloom");
    EXPECT_TRUE(Launch("ButtonOk"));
    // The web link becomes a market link with a referrer, whose value is escaped to stay a single
    // parameter. Unescaped it reads utm_source=skyloom-google&utm_campaign=sn-store, where the
    // campaign is "sn-" and the message's id.
    EXPECT_THAT(app.Host().activity.openedUrls,
                ElementsAre("market://details?id=com.orvaneworks.skyloom"
                            "&referrer=utm_source%3Dskyloom-google%26utm_campaign%3Dsn-store"));
}

// Spoilt entries come from three sides: the kept list, the seen list and the server. Each must be
// passed over alone, without taking its good neighbours with it.
TEST_F(ServerAlerts, BadMessagesArePassedOverAndCountsClamped) {
    Json good = Message("good", Json::array());
    good.erase("appear_after");
    // This is the kept form, with counts in `actions` in place of `appear_after`. Both launch
    // counts are clamped to MAX_COUNT, the 7 is no action and is left out, and the count "x" is
    // read as 0, so two actions remain.
    good["actions"] = {{{"name", "launch"}, {"launchCount", 1'000'000'000'000}, {"currentLaunchCount", 2'000'000'000}},
                       7,
                       {{"name", "menu"}, {"launchCount", "x"}, {"currentLaunchCount", 5}}};
    // Three of the six survive: "first" with its oversized count clamped, "later" and "good". The
    // id 5 is no string, "a/b" holds a slash, and the second "first" repeats an id already taken.
    const Json kept{{"notifications",
                     {Message("first", {"launch_99999999999999999999"}), Json{{"_id", 5}}, Message("a/b", {"launch"}),
                      Message("later", {"launch_5"}), good, Message("first", {"launch"})}}};
    Write(Cache() / "notifications.json", kept.dump());
    // Only "seen" is a usable id here; the number, the id with a line break and the one with a
    // path are left out.
    Write(Cache() / "notifications_already_seen.json", R"(["seen", 3, "x\ny", "../z"])");

    const Nginx server(tree.Path());
    Json noOk = Message("noOk", {"launch"});
    noOk["ok_button"].erase("title");
    Json wrongTitle = Message("wrongTitle", {"launch"});
    wrongTitle["title"] = 3;
    // The list names "seen" twice and three ids that must not become part of a request. Of all
    // that is published, only "fresh" is taken in.
    Publish({noOk, wrongTitle, Message("seen", {"launch"}), Message("fresh", {"launch_1"})},
            {"../up", "a\nb", "", "seen"});
    server.Configure(Settings());
    // Three kept messages and "fresh".
    Start(4);

    std::vector<std::string> ids;
    for (const auto& notification : center->Notifications())
        ids.push_back(notification.identifier);
    // Kept messages come first, in the order of the file, and fetched ones are added behind them.
    EXPECT_THAT(ids, ElementsAre("first", "later", "good", "fresh"));
    const auto& actions = center->Notifications()[2].actions;
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].attemptCount, ServerNotificationCenter::MAX_COUNT);
    EXPECT_EQ(actions[0].currentAttemptCount, ServerNotificationCenter::MAX_COUNT);
    EXPECT_EQ(actions[1].attemptCount, 0);
    // The clamped count shows that the earlier of the two "first" messages won; the later one
    // needs a single visit.
    EXPECT_EQ(center->Notifications()[0].actions[0].attemptCount, ServerNotificationCenter::MAX_COUNT);
    EXPECT_THAT(center->AlreadySeenNotifications(), ElementsAre("seen"));
    // The space after "/seen " marks the end of the path in the request line, so only a request
    // for exactly that id would match.
    for (const std::string& request : server.Requests())
        EXPECT_THAT(request, testing::Not(testing::AnyOf(testing::HasSubstr("up"), testing::HasSubstr("/seen "))));

    // The counter at its cap does not overflow, and the message is due.
    EXPECT_TRUE(Launch());
    EXPECT_THAT(shown, ElementsAre("launch Title good OK"));
}

TEST_F(ServerAlerts, AnAlertThatCouldNotBeShownStaysDueAndUnseen) {
    Write(Cache() / "notifications.json", Json{{"notifications", {Message("due", {"launch"})}}}.dump());
    Start(1);
    int offered = 0;
    // The show function counts its call and returns false, as when nothing could be put on screen.
    EXPECT_FALSE(center->TryShowAlert("launch", [&](auto&&...) { return ++offered, false; }));
    EXPECT_EQ(offered, 1);
    EXPECT_THAT(center->AlreadySeenNotifications(), IsEmpty());
    EXPECT_EQ(Read(Cache() / "notifications_already_seen.json"), "(missing)");

    // Kept through a restart, it is offered again, and seen once it was shown.
    Restart();
    Start(1);
    EXPECT_TRUE(Launch());
    EXPECT_THAT(shown, ElementsAre("launch Title due OK"));
    EXPECT_EQ(Read(Cache() / "notifications_already_seen.json"), R"(["due"])");
}

/// The kept file lies one byte under its cap, and the visit's count takes a digit more: saving the counts drops the
/// oldest message, and the others move up.
TEST_F(ServerAlerts, TheAlertShownIsTheOneThatCameDueWhenSavingTheCountsDropsTheOldest) {
    // Builds a message as the kept file holds it, with its counts already under way. For "due" 1
    // visit is needed and 9 are counted, so the next one writes 10, which takes one byte more.
    const auto kept = [](const std::string& id, const std::string& place, int needed, int counted) {
        return Json{{"_id", id},
                    {"title", "Title " + id},
                    {"text", "Text " + id},
                    {"actions", {{{"name", place}, {"launchCount", needed}, {"currentLaunchCount", counted}}}},
                    {"ok_button", {{"title", "OK"}, {"action", "https://example.org/"}}},
                    {"cancel_button", {{"title", "Cancel"}}}};
    };
    // Dropping "old" moves "due" from index 1 to 0, or from 2 to 1 when it is last. An index held
    // across the save would then point at "other" in the first case and past the end in the
    // second.
    for (const bool dueIsLast : {false, true}) {
        std::vector<Json> messages = {kept("old", "elsewhere", 5, 0), kept("due", "launch", 1, 9),
                                      kept("other", "menu", 5, 0)};
        if (dueIsLast)
            std::swap(messages[1], messages[2]);
        // Puts the file's text together as it will be written, so that its size can be measured to
        // the byte.
        const auto fileOf = [&] {
            std::string text = R"({"notifications":[)";
            for (std::size_t i = 0; i < messages.size(); ++i)
                text += (i ? "," : "") + messages[i].dump();
            return text + "]}";
        };
        // The text is emptied first to measure all the rest. If that takes 900 bytes, the padding
        // is the cap less 901, and the whole comes to the cap less one.
        messages[0]["text"] = "";
        messages[0]["text"] = std::string(ServerNotificationCenter::MAX_KEPT_FILE_BYTES - 1 - fileOf().size(), 'a');
        ASSERT_EQ(fileOf().size(), ServerNotificationCenter::MAX_KEPT_FILE_BYTES - 1);
        Write(Cache() / "notifications.json", fileOf());
        // Otherwise "due", seen in the first round, would not be offered in the second.
        std::filesystem::remove(Cache() / "notifications_already_seen.json");
        shown.clear();
        center.emplace(AppIdentifier::ApplicationIdentifier(), "");
        ASSERT_TRUE(app.StepUntil([&] { return center->IsLoaded(); }));
        // All three must survive loading, so that the oldest is dropped by the save during the
        // visit and not before.
        ASSERT_EQ(center->Notifications().size(), 3u);

        EXPECT_TRUE(Launch()) << dueIsLast;
        EXPECT_THAT(shown, ElementsAre("launch Title due OK")) << dueIsLast;
        EXPECT_THAT(center->AlreadySeenNotifications(), ElementsAre("due")) << dueIsLast;
        // "due" was shown but not answered, so it remains beside "other".
        EXPECT_EQ(center->Notifications().size(), 2u) << "the oldest went";
        center.reset();
        Restart();
    }
}

/// A kept message's text can be a megabyte long: the log names the message instead.
TEST_F(ServerAlerts, LoadingTheKeptMessagesLogsWhichTheyAreAndNotTheirText) {
    Json message = Message("long", {"launch"});
    message["text"] = std::string(100'000, 'a');
    Write(Cache() / "notifications.json", Json{{"notifications", {message}}}.dump());
    std::mutex mutex;
    std::vector<std::string> lines;
    // The kept files are read on the centre's worker, so lines may come from another thread, and
    // the mutex guards the list. The listener is declared after both and is destroyed before them.
    const Engine::Log::Listener listener{[&](Engine::Log::Level, std::string_view text) {
        const std::lock_guard lock(mutex);
        if (text.find("LoadNotifications") != text.npos)
            lines.emplace_back(text);
    }};
    Start(1);
    // The listener is still connected, so the lines are read under the lock.
    const std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("long"));
    EXPECT_LT(lines[0].size(), 200u);
}

TEST_F(ServerAlerts, ASeenListThatGrowsForgetsItsOldest) {
    Json seen = Json::array();
    // Ids run from m0, the oldest, to m1199, more than the list may hold.
    for (int i = 0; i < 1200; ++i)
        seen.push_back("m" + std::to_string(i));
    Write(Cache() / "notifications_already_seen.json", seen.dump());
    Write(Cache() / "notifications.json", Json{{"notifications", {Message("new", {"launch"})}}}.dump());
    Start(1);
    EXPECT_TRUE(Launch());
    const Json stored = JsonDocument::Read(Cache() / "notifications_already_seen.json");
    EXPECT_EQ(stored.size(), ServerNotificationCenter::MAX_SEEN);
    EXPECT_EQ(stored.back(), "new");
    // With "new" there are 1201 ids, and the 201 oldest, m0 to m200, are forgotten.
    EXPECT_EQ(stored.front(), "m201");
}

TEST_F(ServerAlerts, NothingIsOfferedUntilTheKeptFilesAreRead) {
    Write(Cache() / "notifications.json", Json{{"notifications", {Message("due", {"launch"})}}}.dump());
    Write(Cache() / "notifications_already_seen.json", R"(["old"])");
    // Built directly, because Start would step frames until the files were taken in.
    center.emplace(AppIdentifier::ApplicationIdentifier(), "");
    // They are read on the centre's worker, and taken in at a later frame.
    EXPECT_FALSE(center->IsLoaded());
    EXPECT_FALSE(center->TryShowAlert("launch", [](auto&&...) {
        ADD_FAILURE() << "offered before the kept list was read";
        return true;
    }));
    EXPECT_THAT(center->Notifications(), IsEmpty());
    EXPECT_TRUE(app.StepUntil([&] { return center->IsLoaded(); }));
    EXPECT_THAT(center->AlreadySeenNotifications(), ElementsAre("old"));
    EXPECT_TRUE(Launch());
    EXPECT_THAT(shown, ElementsAre("launch Title due OK"));
    // The visit that came too early was not counted.
    EXPECT_EQ(
        JsonDocument::Read(Cache() / "notifications.json")["notifications"][0]["actions"][0]["currentLaunchCount"], 1);
}

TEST_F(ServerAlerts, TheKeptFileStaysReadableAndALostOneLetsItsMessagesComeBack) {
    // Nine messages near the largest size that is fetched do not fit the kept file together.
    const Nginx server(tree.Path());
    std::vector<Json> messages;
    for (int i = 0; i < 9; ++i) {
        Json message = Message("big" + std::to_string(i), {"launch_5"});
        // The 1000 bytes left free hold the JSON around the text, so each document stays below the
        // size limit for a fetch.
        message["text"] = std::string(ServerNotificationCenter::MAX_DOCUMENT_BYTES - 1000, char('a' + i));
        messages.push_back(message);
    }
    Publish(messages);
    server.Configure(Settings());
    Start(8);
    // Start returns once eight are held; these frames let the ninth arrive and push one out.
    app.Step(20);
    const auto size = std::filesystem::file_size(Cache() / "notifications.json");
    EXPECT_LE(size, ServerNotificationCenter::MAX_KEPT_FILE_BYTES);
    // The lower bound shows that no more was dropped than needed: the room left is smaller than
    // one document of the largest size.
    EXPECT_GT(size, ServerNotificationCenter::MAX_KEPT_FILE_BYTES - ServerNotificationCenter::MAX_DOCUMENT_BYTES);
    ASSERT_EQ(center->Notifications().size(), 8u) << "the oldest went";
    // Compared as sets of ids, since which message was dropped depends on the order in which they
    // arrived.
    std::set<std::string> kept;
    for (const auto& notification : center->Notifications())
        kept.insert(notification.identifier);

    // What was written reads back, without a server.
    Restart();
    center.emplace(AppIdentifier::ApplicationIdentifier(), "");
    EXPECT_TRUE(app.StepUntil([&] { return center->IsLoaded(); }));
    std::set<std::string> read;
    for (const auto& notification : center->Notifications())
        read.insert(notification.identifier);
    EXPECT_EQ(read, kept);

    // Lost, the kept file takes nothing with it: the copies that the messages left are fetched again in full.
    center.reset();
    std::filesystem::remove(Cache() / "notifications.json");
    Restart();
    server.Configure(Settings());
    // The server's list of requests covers the whole test, so only those after this point belong
    // to the new run.
    const std::size_t before = server.Requests().size();
    Start(8);
    std::size_t fetched = 0;
    const std::vector<std::string> requests = server.Requests();
    for (std::size_t i = before; i < requests.size(); ++i) {
        const std::string& request = requests[i];
        if (request.find("/big") == std::string::npos)
            continue;
        // A 200 carries the whole document, where a 304 would only confirm the copy in the cache.
        EXPECT_THAT(request, testing::HasSubstr(" 200 ")) << request;
        ++fetched;
    }
    // All nine are asked for again, including the one that had been dropped from the kept file.
    EXPECT_EQ(fetched, 9u);
}

TEST_F(ServerAlerts, OnlyAMessageOfTheRightFormReplacesItsCopy) {
    const Json good = Message("m", {"launch_9"});
    // Gives the good message as text without one member, or without one member inside it.
    const auto without = [&](const char* member, const char* inner = nullptr) {
        Json changed = good;
        inner ? changed[member].erase(inner) : changed.erase(member);
        return changed.dump();
    };
    Json noPlace = good;
    noPlace["appear_after"] = Json::array();
    Json wrongTitle = good;
    wrongTitle["title"] = 3;
    Json otherId = good;
    otherId["_id"] = "../m";
    // Each answer the server may give in place of the message, and whether it is one.
    const std::vector<std::pair<std::string, bool>> answers = {
        {good.dump(), true},
        {"<html>sign in</html>", false},
        {"", false},
        {"[]", false},
        {without("_id"), false},
        {without("ok_button", "title"), false},
        {without("cancel_button"), false},
        {noPlace.dump(), false},
        {wrongTitle.dump(), false},
        {otherId.dump(), false},
        {without("title"), true},
    };
    // An answer can fail in two ways, by an exception when it is no JSON and by an empty result
    // when its form is wrong; both count as no message.
    for (const auto& [answer, isMessage] : answers) {
        bool parsed = false;
        try {
            parsed = ServerNotificationCenter::ParseForm(JsonDocument::Parse(answer)).has_value();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(parsed, isMessage) << answer;
    }

    // Fetched, the good copy is kept; a later answer of another form leaves it and its tag as they are.
    const Nginx server(tree.Path());
    Publish({good});
    server.Configure(Settings());
    Start(1);
    const std::string copy = Read(Cache() / "action-m"), tag = Read(Cache() / "action-m.etag");
    ASSERT_EQ(JsonDocument::Parse(copy), good);
    for (const auto& [answer, isMessage] : answers) {
        // An answer of the right form may replace the copy, so only the others are tried here.
        if (isMessage)
            continue;
        center.reset();
        // Without the kept list the centre no longer holds "m" and has to fetch it again.
        std::filesystem::remove(Cache() / "notifications.json");
        Restart();
        Write(tree.Path() / "orvane-rate/m", answer);
        server.Configure(Settings());
        const std::size_t before = server.Requests().size();
        Start(0);
        // Start(0) does not wait for the server, so the run must first have made two more
        // requests; only then does an empty list mean that the answer was refused.
        Requests(server, before + 2);
        app.Step(20);
        EXPECT_THAT(center->Notifications(), IsEmpty()) << answer;
        EXPECT_EQ(Read(Cache() / "action-m"), copy) << answer;
    }
    EXPECT_NE(tag, "(missing)");
}

TEST_F(ServerAlerts, LogLinesNameWhatWasWrongWithTheActiveList) {
    const Nginx server(tree.Path());
    Publish({});
    server.Configure(Settings());
    Start(0);
    // Once the tag is stored, a later run can ask whether the list has changed instead of fetching
    // it anew.
    ASSERT_TRUE(app.StepUntil([&] { return Read(Cache() / "active-message-skyloom-google.etag") != "(missing)"; }));
    // The first list is no object at all, the second is an object without `current_ids`; each has
    // a log line of its own, which ends with the text that was read.
    for (const auto& [list, line] : std::vector<std::pair<std::string, std::string>>{
             {"[1, 2]", "ServerNotificationCenter: can't parse active notification identifier\n[1, 2]"},
             {R"({"ids": []})", "ServerNotificationCenter: wrong active notification identifier\n{\"ids\": []}"}}) {
        // The cached copy was spoilt since, and the server has nothing newer.
        center.reset();
        Restart();
        // Only the copy is overwritten and its tag stays, so the server reports no change and the
        // centre reads the spoilt text.
        Write(Cache() / "active-message-skyloom-google", list);
        server.Configure(Settings());
        std::mutex mutex;
        bool logged = false;
        // Connected before the centre starts, so that a line logged in its first frames is not
        // missed.
        const Engine::Log::Listener listener{[&](Engine::Log::Level, std::string_view text) {
            const std::lock_guard lock(mutex);
            logged |= text.starts_with(line);
        }};
        Start(0);
        // The lock is held only while the flag is read, so a thread that logs between frames is
        // not held up.
        EXPECT_TRUE(app.StepUntil([&] {
            const std::lock_guard lock(mutex);
            return logged;
        })) << line;
    }
}

} // namespace
} // namespace Testing
