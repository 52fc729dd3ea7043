/// House adverts against an advert server that records what it is sent.
#include "support/app/app_driver.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Testing;
using testing::HasSubstr;

namespace {

// Each test talks to a real HTTP server on a loopback port inside the test process. The handler
// keeps every POST to /graphql and picks its answer by a field name in the query: a channel
// request gets the adverts, and anything that is neither that nor a start counts as a finish. A
// test sets url as "servers.adverts" while the app is being prepared, then follows the traffic
// through Queries().
class HouseAdverts : public testing::Test {
protected:
    HouseAdverts() {
        // Writing to a socket whose other end has closed raises SIGPIPE, which by default ends the
        // whole test process; ignored, it becomes an ordinary write error.
        std::signal(SIGPIPE, SIG_IGN);
        url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + "/graphql";
        server.Post("/graphql", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's threads while the test reads posts from its own, so
            // both sides take the mutex.
            const std::lock_guard lock(mutex);
            posts.push_back(request);
            const std::string query = nlohmann::json::parse(request.body).value("query", "");
            if (query.find("channel(") != std::string::npos)
                response.set_content(Channel(), "application/json");
            else if (query.find("startAdImpression") != std::string::npos)
                response.set_content(R"({"data":{"startAdImpression":true}})", "application/json");
            else
                response.set_content(R"({"data":{"finishAdImpression":true}})", "application/json");
        });
        thread = std::jthread([this] { server.listen_after_bind(); });
        // Once the constructor returns, the app's first request finds a listening server and the
        // destructor's stop has a running loop to end.
        while (!server.is_running())
            std::this_thread::yield();
    }
    /// The server's thread answers into this fixture's members, so it ends before they go.
    ~HouseAdverts() override {
        // The join is explicit because mutex, posts, url and adId are declared after thread and
        // would be destroyed before its own joining destructor ran.
        server.stop();
        thread.join();
    }

    // Reads adId when the request comes in, so a test that wants another id must set it before it
    // creates the AppDriver. Of the two units, "menu" has an advert and "info" has null.
    std::string Channel() const {
        nlohmann::json ad = {{"__typename", "TextAd"},
                             {"id", adId},
                             {"campaignId", "c1"},
                             {"adId", "c1:a7"},
                             {"expiresAt", "9999-12-31T00:00:00Z"},
                             {"title", "Mars in 3D"},
                             {"text", "The red planet, up close."}};
        // The outer braces make an array and the next ones its single object.
        ad["actions"] = {{{"id", "open"}, {"title", "Open"}, {"targetUrl", "self://news"}}};
        nlohmann::json answer;
        answer["data"]["channel"] = {{"id", "skyloom-google"},
                                     {"adUnits", {{{"id", "menu"}, {"ad", ad}}, {{"id", "info"}, {"ad", nullptr}}}}};
        return answer.dump();
    }

    /// The GraphQL documents posted so far.
    std::vector<std::string> Queries() {
        const std::lock_guard lock(mutex);
        std::vector<std::string> queries;
        for (const auto& post : posts)
            queries.push_back(nlohmann::json::parse(post.body).value("query", ""));
        return queries;
    }

    // Throws when nothing has been posted, so wait until Queries() is not empty. The copy stays
    // valid while the server adds more posts.
    httplib::Request FirstPost() {
        const std::lock_guard lock(mutex);
        return posts.at(0);
    }

    httplib::Server server;
    std::jthread thread;
    std::mutex mutex;
    std::vector<httplib::Request> posts;
    std::string url;
    std::string adId = "ad-1";
};

} // namespace

TEST_F(HouseAdverts, ClosingTheMenuShowsTheAdvertAndItsAnswerGoesBack) {
    AppDriver app({.prepare = [&](ScriptedHost& host) { host.services.settings.Set("servers.adverts", url); }});
    ASSERT_TRUE(app.StepUntil([&] { return !Queries().empty(); }));
    const httplib::Request channel = FirstPost();
    EXPECT_THAT(Queries()[0], HasSubstr("adUnits(ids: [\"info\",\"menu\",\"search\",\"store\"]) {"));
    EXPECT_THAT(Queries()[0], HasSubstr("channel(id: \"skyloom-google\") {"));
    EXPECT_EQ(channel.get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(channel.get_header_value("X-udtag").size(), 36);
    EXPECT_EQ(channel.get_header_value("Accept-Language"), "en-US");
    EXPECT_TRUE(channel.has_header("X-TZ-Offset"));
    // No app of the catalogue is installed here, so the tags are empty (the test server does not keep an empty header).
    EXPECT_EQ(channel.get_header_value("X-Tags"), "");
    // The server records a post before it answers, so the app may not have the advert yet when the
    // wait above ends.
    app.Wait(1);

    app.TapControl("MenuButton");
    app.Wait(1);
    app.PressBack();
    app.Wait(1);
    app.Screenshot("house_advert_alert");
    ASSERT_TRUE(FindText("Mars in 3D"));
    ASSERT_TRUE(app.StepUntil([&] { return Queries().size() >= 2; }));
    EXPECT_THAT(Queries()[1], HasSubstr("startAdImpression(id: \"ad-1\")"));
    app.TapText("Open");
    // The finish is looked for in the whole list, so other posts may come before it.
    ASSERT_TRUE(app.StepUntil([&] {
        const auto queries = Queries();
        return std::ranges::any_of(queries, [](const std::string& query) {
            return query.find("finishAdImpression(id: \"ad-1\", actionId: \"open\")") != std::string::npos;
        });
    }));
    const auto& opened = app.Host().activity.openedUrls;
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(opened[0], testing::EndsWith("news"));
    EXPECT_FALSE(opened[0].starts_with("self://"));
}

TEST_F(HouseAdverts, AnIdFromTheServerCannotRewriteTheNextMutation) {
    // Holds quotes, braces, a dollar sign, a backslash and a line feed. Put into a query
    // unescaped, its first quote would end the string after x.
    adId = "x\") { evil } mutation { y(id: \"$adId^\\\n";
    AppDriver app({.prepare = [&](ScriptedHost& host) { host.services.settings.Set("servers.adverts", url); }});
    ASSERT_TRUE(app.StepUntil([&] { return !Queries().empty(); }));
    app.Wait(1);
    app.TapControl("MenuButton");
    app.Wait(1);
    app.PressBack();
    app.Wait(1);
    ASSERT_TRUE(FindText("Mars in 3D"));
    app.PressBack();
    ASSERT_TRUE(app.StepUntil([&] {
        const auto queries = Queries();
        return std::ranges::any_of(queries,
                                   [](const std::string& q) { return q.find("finishAdImpression") != q.npos; });
    }));
    for (const std::string& query : Queries()) {
        if (query.find("finishAdImpression") == std::string::npos)
            continue;
        // Read the id's string as GraphQL does: it must end where the server's id ends.
        const std::string start = "finishAdImpression(id: \"";
        std::size_t at = query.find(start);
        ASSERT_NE(at, std::string::npos) << query;
        std::string id;
        // Starts just behind the opening quote and stops at the first quote without a backslash.
        // The text x\") gives x, a quote and a bracket, and reading goes on.
        for (at += start.size(); at < query.size() && query[at] != '"'; ++at) {
            if (query[at] == '\\') {
                const char escaped = query[++at];
                id += escaped == 'n' ? '\n' : escaped;
            } else {
                id += query[at];
            }
        }
        EXPECT_EQ(id, adId);
        // Reading stopped on the closing quote, so the rest must be exactly the second argument
        // and the end of the mutation, with nothing of the id spilled into it.
        EXPECT_EQ(query.substr(at), "\", actionId: \"back\")\n\t\t\t}");
        EXPECT_THAT(query, HasSubstr("actionId: \"back\""));
    }
    EXPECT_TRUE(app.Host().activity.openedUrls.empty()) << "the back key opens nothing";
}
