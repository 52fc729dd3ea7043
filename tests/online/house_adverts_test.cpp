/// The house adverts' parser, analytics filter and centre, against a server that answers as the test sets.
#include "online/adcore/ad_core.h"
#include "online/graphql/query.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Orvane;
using namespace Orvane::Service;
using namespace Orvane::Service::AdCore;
using testing::ElementsAre;

namespace {

// Builds a complete text advert in which only the id and the expiry vary. The expiry goes in
// unchecked, so a caller can pass a broken one such as "not a date".
Json TextAdJson(std::string id, std::string expiresAt) {
    Json ad = Json::parse(R"({"__typename": "TextAd", "campaignId": "c", "adId": "c:a", "title": "T", "text": "X",
                              "actions": [{"id": "go", "title": "Go"}]})");
    ad["id"] = std::move(id);
    ad["expiresAt"] = std::move(expiresAt);
    return ad;
}

} // namespace

TEST(HouseAdvertParser, ReadsEachUnitAndSkipsOnlyTheBadOnes) {
    Testing::EngineDriver app{{.graphics = false}};
    Json channel;
    channel["adUnits"] = Json::array();
    // The same id comes back as the last unit with advert a6, so the map must end with a6 and not
    // a1.
    channel["adUnits"].push_back({{"id", "menu"}, {"ad", TextAdJson("a1", "2030-01-01T10:00:00+02:00")}});
    channel["adUnits"].push_back({{"id", "info"}, {"ad", nullptr}});
    // This unit and the next two are each bad in their own way: an expiry that can't be parsed, an
    // empty unit id, and an advert type the parser doesn't take.
    channel["adUnits"].push_back({{"id", "search"}, {"ad", TextAdJson("a3", "not a date")}});
    channel["adUnits"].push_back({{"id", ""}});
    channel["adUnits"].push_back({{"id", "store"}, {"ad", {{"__typename", "PopUp"}}}});
    channel["adUnits"].push_back({{"id", "menu"}, {"ad", TextAdJson("a6", "2030-01-01T08:00:00Z")}});
    Testing::ExpectError("Can't parse FillAdUnits: ");
    const std::optional<AdUnits> units = AdParser::ParseAdUnits(channel);
    ASSERT_TRUE(units);
    // Six units go in, three are dropped and the two "menu" units share one key, which leaves
    // "menu" and "info".
    EXPECT_EQ(units->size(), 2);
    EXPECT_EQ(units->at("menu").Ad->Id(), "a6") << "a later unit of the same id replaces an earlier one";
    // A null advert is a valid answer meaning the unit has nothing to show, so the unit stays in
    // the map with an empty Ad.
    EXPECT_FALSE(units->at("info").Ad);
    // An answer without "adUnits" gives no map at all, which differs from a list that happens to
    // be empty.
    EXPECT_FALSE(AdParser::ParseAdUnits(Json::object()));

    // A hundred thousand units are read, and an expiry with its zone is an instant.
    Json many;
    many["adUnits"] = Json::array();
    // The ids run from u0 to u99999 without a repeat, so no unit replaces another and the size
    // must equal the number sent.
    for (int i = 0; i < 100'000; ++i)
        many["adUnits"].push_back({{"id", "u" + std::to_string(i)}, {"ad", nullptr}});
    EXPECT_EQ(AdParser::ParseAdUnits(many)->size(), 100'000);
    Json zoned;
    zoned["adUnits"] = {{{"id", "menu"}, {"ad", TextAdJson("a", "2030-01-01T10:00:00+02:00")}}};
    // 10:00 at an offset of +02:00 is 08:00 UTC, hence eight hours past midnight on the first of
    // January.
    EXPECT_EQ(AdParser::ParseAdUnits(zoned)->at("menu").Ad->ExpiresAt(),
              std::chrono::sys_days(std::chrono::year(2030) / 1 / 1) + std::chrono::hours(8));
}

TEST(HouseAdvertParser, TheFilterSplitsImpressionsForTheBackendsThatTakeParameters) {
    AnalyticsFilter filter;
    using Metrics::AnalyticsComponentType;
    // The event name is one the filter knows, so this refusal comes from the backend alone.
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Google, "AdCoreStartImpression", "c1:a7", "menu"));
    const auto start = filter.TuneParameters(AnalyticsComponentType::Flurry, "AdCoreStartImpression", "c1:a7", "menu");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->category, "AdCoreStartImpression");
    // "c1:a7" splits at the colon into campaign and advert. ElementsAre also checks order and
    // length, so a start event must carry no Action.
    EXPECT_THAT(start->parameters, ElementsAre(std::pair<std::string, std::string>{"Campaign", "c1"},
                                               std::pair<std::string, std::string>{"Ad", "a7"},
                                               std::pair<std::string, std::string>{"UnitId", "menu"}));
    // Covers both edge cases of the split: "plain" has no colon, so all of it is the campaign and
    // Ad is present but empty, while "menu:back" yields the unit "menu" and the action "back".
    const auto finish =
        filter.TuneParameters(AnalyticsComponentType::Debug, "AdCoreFinishImpression", "plain", "menu:back");
    ASSERT_TRUE(finish);
    EXPECT_THAT(finish->parameters, ElementsAre(std::pair<std::string, std::string>{"Campaign", "plain"},
                                                std::pair<std::string, std::string>{"Ad", ""},
                                                std::pair<std::string, std::string>{"UnitId", "menu"},
                                                std::pair<std::string, std::string>{"Action", "back"}));
    // A backend that takes parameters still gets nothing for an event name the filter doesn't
    // know.
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Flurry, "Other", "c1:a7", "menu"));
}

namespace {

/// Shows nothing, but keeps what it was asked to show, as the alerts would.
struct ScriptedScreen final : IInterfaceProvider {
    bool ShowTextAd(std::shared_ptr<const TextAd> ad, AdActionCompletionHandler handler) override {
        // The handler is kept rather than called, so a test decides when a button is pressed,
        // which one, and how often.
        shown.emplace_back(ad, std::move(handler));
        return true;
    }
    bool ShowImageAd(std::shared_ptr<const ImageAd>, AdActionCompletionHandler) override { return false; }
    bool ShowVideoAd(std::shared_ptr<const VideoAd>, AdActionCompletionHandler) override { return false; }

    std::vector<std::pair<std::shared_ptr<const TextAd>, AdActionCompletionHandler>> shown;
};

// Fixed answers about the app and its viewer. Only url varies: the fixture sets it once the
// server's port is known, before a test creates the centre.
struct Client final : IStatesProvider {
    std::string ChannelId() override { return "skyloom-google"; }
    std::vector<std::string> AdUnitIds() override { return {"menu", "info"}; }
    void UpdateStates() override {}
    std::string ServerUrl() override { return url; }
    std::string Language() override { return "en-GB"; }
    std::string ViewerId() override { return "0f8fad5b-d9cb-469f-a165-70867728950e"; }
    int TimeZoneOffset() override { return 0; }
    std::vector<std::string> InstalledApps() override { return {}; }
    std::vector<std::string> ItemTags() override { return {}; }
    std::string url;
};

// Runs a real HTTP server on its own thread beside the engine, which the test steps by hand. Each
// test creates the centre itself, so it can change the channel before the first fetch.
class HouseAdvertCentre : public testing::Test {
protected:
    HouseAdvertCentre() {
        Testing::Runs::Online();
        // On POSIX, writing to a connection the other side has closed raises SIGPIPE, which would
        // end the whole test process by default.
        std::signal(SIGPIPE, SIG_IGN);
        // Binding comes before listening because it picks the free port, and the url needs that
        // number.
        client->url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + "/graphql";
        server.Post("/graphql", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's side while the test thread reads queries, so the
            // lock covers both recording the query and choosing the reply.
            const std::lock_guard lock(mutex);
            const std::string query = nlohmann::json::parse(request.body).value("query", "");
            queries.push_back(query);
            // Only a fetch of the adverts contains "channel(". Anything else is taken as an
            // impression report and gets one reply that answers both start and finish.
            if (query.find("channel(") != std::string::npos)
                response.set_content(channel.dump(), "application/json");
            else
                response.set_content(R"({"data":{"startAdImpression":true,"finishAdImpression":true}})",
                                     "application/json");
        });
        // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
        // No centre exists yet, so no request can read the channel before it is filled.
        channel["data"]["channel"]["adUnits"] = {{{"id", "menu"}, {"ad", Advert("2099-01-01T00:00:00Z")}},
                                                 {{"id", "info"}, {"ad", nullptr}}};
    }
    ~HouseAdvertCentre()
        override { // The server's thread answers into this fixture's members, so it ends before they go.
        // Stopping must come first: it makes listen_after_bind return, and without that the join
        // would wait for ever.
        server.stop();
        thread.join();
    }

    static Json Advert(const std::string& expiresAt) {
        Json ad = TextAdJson("ad-1", expiresAt);
        // The first action has a target and the second has none, so tests can tell opening a link
        // from merely reporting a choice.
        ad["actions"] = {{{"id", "first"}, {"title", "Open"}, {"targetUrl", "https://example.org/a"}},
                         {{"id", "second"}, {"title", "Later"}}};
        return ad;
    }

    // Counts fetches as they reach the server, before the reply is sent, so a higher count doesn't
    // mean the centre has read the answer yet.
    std::size_t Fetches() {
        const std::lock_guard lock(mutex);
        return std::ranges::count_if(queries, [](const std::string& q) { return q.find("channel(") != q.npos; });
    }
    // Returns a copy, so the caller searches it without holding the lock.
    std::vector<std::string> Queries() {
        const std::lock_guard lock(mutex);
        return queries;
    }
    /// Real time for the server, and frames for the answers.
    void Settle() {
        // Fifteen rounds of 10 ms give at least 150 ms, so an unwanted fetch has time to show up
        // before a test checks that none came.
        for (int i = 0; i < 15; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            app.Step();
        }
    }
    void Away(std::chrono::minutes minutes) {
        centre->ApplicationPaused(true);
        app.Host().clock.Sleep(double(std::chrono::seconds(minutes).count()));
        centre->ApplicationPaused(false);
        Settle();
    }

    Testing::EngineDriver app{{.graphics = false}};
    std::shared_ptr<Client> client = std::make_shared<Client>();
    ScriptedScreen screen;
    httplib::Server server;
    std::jthread thread;
    std::mutex mutex;
    std::vector<std::string> queries;
    Json channel;
    // Declared last and so destroyed first, while the screen, client and app still exist.
    std::unique_ptr<AdCoreCenter> centre;
};

} // namespace

TEST_F(HouseAdvertCentre, TheSecondButtonReportsTheSecondActionAndOpensNothingWithoutATarget) {
    centre = std::make_unique<AdCoreCenter>(client, screen);
    ASSERT_TRUE(app.StepUntil([&] { return centre->Ad("menu") != nullptr; }));
    EXPECT_FALSE(centre->TryToShowAd("info")) << "a unit without an advert shows nothing";
    ASSERT_TRUE(centre->TryToShowAd("menu"));
    ASSERT_EQ(screen.shown.size(), 1);
    const auto& [ad, answer] = screen.shown[0];
    answer(ad, &ad->Actions()[1]);
    // The report travels through the server, so its arrival has to be awaited. The query was
    // decoded from JSON, so its inner quotes appear here without backslashes.
    ASSERT_TRUE(app.StepUntil([&] {
        const auto sent = Queries();
        return std::ranges::any_of(sent, [](const std::string& q) {
            return q.find("finishAdImpression(id: \"ad-1\", actionId: \"second\")") != q.npos;
        });
    }));
    EXPECT_TRUE(app.Host().activity.openedUrls.empty());
    // The same handler is answered again, now with the action that has a target. Exactly one
    // opened address shows the earlier answer added none.
    answer(ad, &ad->Actions()[0]);
    EXPECT_THAT(app.Host().activity.openedUrls, ElementsAre("https://example.org/a"));
}

TEST_F(HouseAdvertCentre, AnExpiredAdvertOrALongAbsenceFetchesAgainAtMostOnceAMinute) {
    // Only "info" expires. "menu" stays valid until 2099, so its refusal below is due to the other
    // unit.
    channel["data"]["channel"]["adUnits"][1]["ad"] = Advert("2001-01-01T00:00:00Z");
    centre = std::make_unique<AdCoreCenter>(client, screen);
    ASSERT_TRUE(app.StepUntil([&] { return centre->HasExpiredAds(); }));
    EXPECT_EQ(Fetches(), 1);
    EXPECT_FALSE(centre->TryToShowAd("menu")) << "nothing is shown while an advert has expired";
    // The server still sends the expired advert, so this second fetch leaves the centre as it was
    // and the next attempt is refused too.
    ASSERT_TRUE(app.StepUntil([&] { return Fetches() == 2; }));
    Settle();
    EXPECT_FALSE(centre->TryToShowAd("menu"));
    Settle();
    EXPECT_EQ(Fetches(), 2) << "not again within the minute";
    EXPECT_TRUE(screen.shown.empty());

    // The centre sees this only at its next fetch. Until then it still holds the expired advert.
    channel["data"]["channel"]["adUnits"][1]["ad"] = nullptr;
    Away(std::chrono::minutes(5));
    EXPECT_EQ(Fetches(), 2);
    Away(std::chrono::minutes(11));
    ASSERT_TRUE(app.StepUntil([&] { return Fetches() == 3; }));
    // The whole time away counts, not its minutes past the hour.
    Away(std::chrono::minutes(65));
    // 65 minutes is 1 hour and 5 minutes. Counted as 5 it would be too short, like the first
    // absence, and the count would stay at 3.
    ASSERT_TRUE(app.StepUntil([&] { return Fetches() == 4; }));
    // The fetch is counted before its answer is read, so the show has to wait until the expired
    // advert is gone.
    ASSERT_TRUE(app.StepUntil([&] { return !centre->HasExpiredAds(); }));
    EXPECT_TRUE(centre->TryToShowAd("menu"));
}

TEST(HouseAdvertParser, DamagedAnswersAreReadOrRefusedWhole) {
    Testing::EngineDriver app{{.graphics = false}};
    Testing::AllowErrors();
    Json channel;
    channel["adUnits"] = Json::array();
    channel["adUnits"].push_back({{"id", "menu"}, {"ad", TextAdJson("a1", "2030-01-01T10:00:00+02:00")}});
    channel["adUnits"].push_back({{"id", "info"}, {"ad", nullptr}});
    const std::string valid = Json{{"data", {{"channel", channel}}}}.dump();
    Testing::Mutator mutate(163);
    for (int round = Testing::MutationRounds(400); round > 0; --round) {
        // Counts callbacks for this round alone. The check follows the completion directly, so the
        // answer must arrive within that call.
        int answers = 0;
        const Core::GraphQL::QueryRequest request("channel", "", [&](auto status, const Json& json) {
            ++answers;
            if (status != Core::GraphQL::QueryRequest::Status::Complete)
                return;
            // Refusing a damaged answer is a fair result. Whatever is accepted must still have a
            // unit id and, where there is an advert, an advert id.
            if (const auto units = AdParser::ParseAdUnits(json)) {
                for (const auto& [id, unit] : *units) {
                    EXPECT_FALSE(id.empty());
                    if (unit.Ad) {
                        EXPECT_FALSE(unit.Ad->Id().empty());
                    }
                }
            }
        });
        // No server is involved: the body is handed over as a completed transfer, so the damage
        // has to be noticed while reading it.
        Core::GraphQL::QueryPool::QueryCompletion(request, Core::GraphQL::Query::Status::Complete, mutate(valid));
        EXPECT_EQ(answers, 1) << "every answer reaches its request once";
    }
}
