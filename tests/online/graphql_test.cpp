/// The house-advert service's GraphQL client, against a server that records what it is sent.
#include "core/state/player_prefs_ex.h"
#include "online/adcore/states_provider.h"
#include "online/adcore/viewer_state.h"
#include "online/graphql/query.h"
#include "support/basics/logged_errors.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Orvane;
using namespace Orvane::Service;
using namespace Orvane::Service::Core::GraphQL;
using testing::ElementsAre;

namespace {

// Gives fixed values, so that the headers built from them can be compared exactly. The address,
// apps and items are left for each test to set.
struct FixedStates final : Core::IServiceStates {
    std::string ServerUrl() override { return url; }
    std::string Language() override { return "en-GB"; }
    std::string ViewerId() override { return "0f8fad5b-d9cb-469f-a165-70867728950e"; }
    int TimeZoneOffset() override { return -90; }
    std::vector<std::string> InstalledApps() override { return apps; }
    std::vector<std::string> ItemTags() override { return items; }

    std::string url;
    std::vector<std::string> apps, items;
};

// Runs an HTTP server on a thread of its own beside the app. A test sets status and answer before
// it posts; the handler records the request and sends them back. The recorded requests are shared
// between both threads and guarded by the mutex.
class GraphQL : public testing::Test {
protected:
    GraphQL() {
        Testing::Runs::Online();
        // Writing to a connection that the other side has closed would otherwise end the whole
        // test process.
        std::signal(SIGPIPE, SIG_IGN);
        // Binding comes before listening, so the free port is known when the address is put
        // together.
        states.url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + "/graphql";
        server.Post("/graphql", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            received.push_back(request);
            response.status = status;
            response.set_content(answer, "application/json");
        });
        thread = std::jthread([this] { server.listen_after_bind(); });
        // The destructor's stop() needs a running server to act on, and a very short test could
        // otherwise get there first.
        while (!server.is_running())
            std::this_thread::yield();
    }
    /// The server's thread answers into this fixture's members, so it ends before they go.
    ~GraphQL() override {
        server.stop();
        thread.join();
    }

    /// Posts and waits for the answer.
    std::pair<QueryRequest::Status, Json> Ask(const std::string& tag, const std::string& scheme) {
        std::optional<std::pair<QueryRequest::Status, Json>> outcome;
        EXPECT_TRUE(QueryPool::Post(
            {tag, scheme, [&](QueryRequest::Status status, const Json& json) { outcome.emplace(status, json); }},
            states));
        EXPECT_TRUE(app.StepUntil([&] { return outcome.has_value(); }));
        // If no answer came, the expectation above has already failed. The substitute pair lets
        // the test go on to its own checks instead of throwing.
        return outcome.value_or(std::pair{QueryRequest::Status::Complete, Json()});
    }

    std::vector<httplib::Request> Received() {
        // Hands out a copy, so the caller can go through it while the server's thread adds more.
        const std::lock_guard lock(mutex);
        return received;
    }

    Testing::EngineDriver app{{.graphics = false}};
    FixedStates states;
    httplib::Server server;
    std::jthread thread;
    std::mutex mutex;
    std::vector<httplib::Request> received;
    int status = 200;
    std::string answer;
};

} // namespace

TEST_F(GraphQL, TemplatesAreFilledAndNoValueCanChangeTheDocument) {
    Query::QueryData data;
    // The hostile value holds a quote, a brace, a mark of its own, a backslash and a line break.
    // It must come out as escaped text with $id^ still in it, which shows that filled-in values
    // are not searched for marks again. The key " text" serves the case below in which names and
    // text change places: there "id" is kept as text and " text" is looked up, which gives "id!".
    data.Variable = {{"id", "42"}, {"hostile", "\" } mutation { x(id: \"$id^\\\n"}, {"name", "Zürich"}, {" text", "!"}};
    // An array's key includes its brackets. The elements are quoted and joined with commas, and an
    // empty array still gives a pair of brackets.
    data.Array = {{"units[]", {"a", "b"}}, {"none[]", {}}};
    const struct {
        std::string_view scheme;
        std::string expected;
    } cases[] = {
        {"{ channel(id: \"$id^\") }", "{ channel(id: \"42\") }"},
        {"{ ads(units: $units[]^, none: $none[]^) }", "{ ads(units: [\"a\",\"b\"], none: []) }"},
        // Without text before the first mark, names and text change places.
        {"$id^ text", "id!"},
        {"{ x(a: \"$hostile^\") }", "{ x(a: \"\\\" } mutation { x(id: \\\"$id^\\\\\\n\") }"},
        {"", ""},
    };
    for (const auto& [scheme, expected] : cases)
        EXPECT_EQ(Query::QuerySorter(scheme, data), expected) << scheme;

    Testing::ExpectError("no value is given for \"missing\"");
    // One missing value refuses the whole document. The refusal differs from an empty result,
    // which the last case above accepts.
    EXPECT_FALSE(Query::QuerySorter("{ x(a: \"$missing^\") }", data));
    EXPECT_FALSE(QueryPool::GraphQuery().Post("{ x(a: \"$missing^\") }", data, states.url, nullptr, {}));
    // The name is in lower case on purpose: header names are compared without regard to case.
    const HeaderTable ownType{{"content-type", "text/plain"}};
    Testing::ExpectError("may not set its own Content-Type");
    EXPECT_FALSE(QueryPool::Post({"x", "{ x }", ownType, {}}, states));
    // Leaves time for a post that was sent by mistake to arrive before the count is taken.
    app.Wait(0.2);
    EXPECT_TRUE(Received().empty()) << "a refused post sends nothing";
}

TEST_F(GraphQL, APostCarriesTheClientsHeadersAndAnAsciiBody) {
    answer = R"({"data":{"channel":{"id":"c"}}})";
    QueryRequest request("channel", "{ channel(name: \"$name^\") }",
                         HeaderTable{{"X-Tags", "custom"}, {"X-Extra", "1"}}, {});
    Query::QueryData data;
    data.Variable["name"] = "Zürich";
    bool answered = false;
    request.Completion = [&](QueryRequest::Status, const Json&) { answered = true; };
    ASSERT_TRUE(QueryPool::Post(request, data, states));
    ASSERT_TRUE(app.StepUntil([&] { return answered; }));
    const auto posts = Received();
    ASSERT_EQ(posts.size(), 1);
    const httplib::Request& post = posts[0];
    EXPECT_EQ(post.get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(post.get_header_value("Accept-Language"), "en-GB");
    EXPECT_EQ(post.get_header_value("X-udtag"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(post.get_header_value("X-TZ-Offset"), "-90");
    EXPECT_EQ(post.get_header_value("X-Tags"), "custom") << "a request's own header replaces the client's";
    EXPECT_EQ(post.get_header_value("X-Extra"), "1");
    EXPECT_EQ(post.body, R"({"query":"{ channel(name: \"Z\u00fcrich\") }"})");

    EXPECT_THAT(QueryPool::MainHeader(states), testing::Contains(std::pair<std::string, std::string>("X-Tags", "")));
    // Apps and items are joined with commas into one header. The empty app keeps its place, which
    // gives the two commas in a row.
    states.apps = {"app1", ""};
    states.items = {"item"};
    EXPECT_THAT(QueryPool::MainHeader(states),
                testing::Contains(std::pair<std::string, std::string>("X-Tags", "app1,,item")));
}

TEST_F(GraphQL, EachAnswerIsClassified) {
    using enum QueryRequest::Status;
    // The status decides before the body: a 500 is a ConnectionError even with valid JSON. After
    // that the tag picks the value out of data, or else the error whose path names it; the path
    // [1,"channel"] shows that a number in it does no harm. An answer one byte past MAX_ANSWER is
    // a ConnectionError too and is not parsed.
    const struct {
        int status;
        std::string answer;
        QueryRequest::Status outcome;
        std::string json;
    } cases[] = {
        {500, "{}", ConnectionError, "null"},
        {200, "", ParseDataError, "null"},
        {200, "<html>sign in</html>", ParseDataError, "null"},
        {200, R"({"data":{"channel":{"id":"c"}}})", Complete, R"({"id":"c"})"},
        {200, R"({"data":{"other":1}})", DataError, "null"},
        {200, R"({"errors":[{"path":["other"]},{"path":[1,"channel"],"message":"m"}]})", DataError,
         R"({"path":[1,"channel"],"message":"m"})"},
        {200, R"({"errors":[{"path":["other"]}]})", DataError, "null"},
        {200, R"({"data":{"channel":1},"errors":[]})", DataError, "null"},
        {200, R"({"data":null})", DataError, "null"},
        {200, std::string(Query::MAX_ANSWER + 1, ' '), ConnectionError, "null"},
    };
    Testing::AllowErrors("GraphQL.");
    for (const auto& [code, body, outcome, json] : cases) {
        status = code;
        answer = body;
        const auto [got, value] = Ask("channel", "{ channel }");
        // The body is cut to 80 characters, since the last case would otherwise print its whole
        // oversized answer on a failure.
        EXPECT_EQ(int(got), int(outcome)) << body.substr(0, 80);
        EXPECT_EQ(value.dump(), json) << body.substr(0, 80);
    }

    // Without a completion the post still goes, and its answer is dropped.
    const std::size_t before = Received().size();
    EXPECT_TRUE(QueryPool::Post({"channel", "{ channel }"}, states));
    ASSERT_TRUE(app.StepUntil([&] { return Received().size() == before + 1; }));
    // Gives the app frames in which to take in the dropped answer, so that a call to the absent
    // completion would show up here.
    app.Wait(0.1);
}

TEST_F(GraphQL, TheStatesAreWorkedOutOnceAndUpdatedBySet) {
    const char* zone = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. The pointer itself is
    // later only compared with null.
    const std::string oldZone = zone ? zone : "";
    // The sign in a POSIX TZ counts westwards: +1:30 lies 90 minutes behind UTC and gives -90,
    // while -5:30 gives 330. The C library takes the new value over at tzset.
    setenv("TZ", "WEST+1:30", 1);
    tzset();
    EXPECT_EQ(AdCore::StatesProvider::CalculatedTimeZoneOffset(), -90);
    setenv("TZ", "EAST-5:30", 1);
    tzset();
    EXPECT_EQ(AdCore::StatesProvider::CalculatedTimeZoneOffset(), 330);
    // A TZ that was not set has to be removed again, because an empty one would mean UTC instead
    // of the system's zone.
    if (zone)
        setenv("TZ", oldZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    AdCore::StatesProvider provider("https://ads.example/graphql");
    int updates = 0;
    const Engine::Connection counting = provider.StatesUpdated.Connect([&] { ++updates; });
    EXPECT_TRUE(provider.AdUnitIds().empty());
    EXPECT_TRUE(provider.ItemTags().empty());
    provider.UpdateStates();
    EXPECT_EQ(updates, 0) << "what was never read is not worked out again";
    EXPECT_EQ(provider.Language(), "en-US");
    // The second call gives a new value, so the language follows the locale. The underscore
    // becomes a hyphen even with no region after it.
    app.Host().system.locale = "en_";
    EXPECT_EQ(provider.Language(), "en-");
    EXPECT_EQ(provider.ChannelId(), "skyloom-google");

    AdCore::StatesProvider::Publish();
    ASSERT_TRUE(AdCore::StatesProvider::Published());
    EXPECT_THAT(AdCore::StatesProvider::Published()->AdUnitIds(), ElementsAre("info", "menu", "search", "store"));
}

TEST_F(GraphQL, TheViewerIdIsKeptAndADamagedOneReplaced) {
    Core::ViewerState::Forget();
    const std::string id = Core::ViewerState::Id();
    EXPECT_TRUE(Core::ViewerState::IsGuid(id)) << id;
    EXPECT_EQ(Core::ViewerState::Id(), id);
    // Forget drops the id from memory but not from the preferences, which is how a new run is
    // imitated here.
    Core::ViewerState::Forget();
    EXPECT_EQ(Core::ViewerState::Id(), id) << "the next run reads the same id";

    // The id travels in a header, so a stored line break could add a header of its own. The last
    // value has the form of a GUID but is in upper case, and it is replaced as well.
    for (const char* stored : {"", "not a guid\r\nX-Injected: 1", "0F8FAD5B-D9CB-469F-A165-70867728950E"}) {
        PlayerPrefsEx::SetString(Core::ViewerState::IdKey, stored);
        Core::ViewerState::Forget();
        const std::string fresh = Core::ViewerState::Id();
        EXPECT_TRUE(Core::ViewerState::IsGuid(fresh)) << stored;
        EXPECT_NE(fresh, stored);
        EXPECT_EQ(PlayerPrefsEx::GetString(Core::ViewerState::IdKey), fresh);
    }
    // Leaves no id in memory for a test that runs later in the same process.
    Core::ViewerState::Forget();
}
