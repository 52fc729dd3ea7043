/// The news feed: its entries, the loader's cache and the model that merges lists and keeps what was read.
#include "engine/base/log.h"
#include "engine/graphics/texture.h"
#include "online/news/news_feed_formatter.h"
#include "online/news/news_feed_provider.h"
#include "online/online_fixture.h"
#include "platform/analytics/analytics.h"
#include "platform/open_url_manager.h"
#include "support/basics/in_zone.h"
#include "support/basics/logged_errors.h"
#include "support/basics/test_paths.h"

#include "online/network/paths.h"
#include "online/server_notification_center.h"

#include <csignal>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/mount.h>
#include <sys/resource.h>

namespace Testing {
namespace {

using namespace Orvane;
using namespace Orvane::Service;
using namespace Orvane::Service::NewsFeed;
using testing::ElementsAre;
using testing::IsEmpty;
using Items = NewsFeedLoader::Items;

// Where the loader asks for the list, relative to the root of the served tree. Tests write their
// own list there before the app refreshes.
const std::string VIEW = "db/orvane-gallery-v2/_design/api_v2/_view/media_by_folder_with_timestamp";

// Gives the least that builds: an id, a name, a timestamp and one picture. The extra fields are
// merged in last, so they can add to the data or replace the name and timestamp.
Json Entry(const std::string& id, const std::string& timestamp, const Json& data = Json::object()) {
    Json document{{"_id", id},
                  {"data", {{"name", "Title of " + id}, {"timestamp", timestamp}}},
                  {"_attachments", {{"256x192", {{"content_type", "image/jpeg"}}}}}};
    document["data"].update(data);
    return document;
}

// Wraps documents in the shape of the server's answer, one row per document in the order given.
// Starting from Json::array() makes an empty list give "rows": [] and not null.
std::string List(const std::vector<Json>& documents) {
    Json rows = Json::array();
    for (const Json& document : documents)
        rows.push_back({{"id", document["_id"]}, {"doc", document}});
    return Json{{"rows", rows}}.dump();
}

std::vector<std::string> Ids(const Items& items) {
    std::vector<std::string> ids;
    for (const NewsFeedItem& item : items)
        ids.push_back(item.ID);
    return ids;
}

// An absent list becomes "(none)" and an empty list becomes no ids, so a test can tell "nothing
// was cached" from "the list has no entries".
std::vector<std::string> Ids(const std::optional<Items>& items) {
    return items ? Ids(*items) : std::vector<std::string>{"(none)"};
}

TEST(NewsItems, DatesAreReadOnceIntoUtc) {
    // Offsets are taken off to reach UTC: 10:30:15.25+02:00 becomes 08:30:15.250, and 00:30-0130
    // becomes 02:00. The last hour of year 9999 at -05:00 would fall in year 10000 and is refused,
    // as are February 29 outside a leap year, hour 24 and trailing text.
    const struct {
        const char* text;
        std::optional<DateTime> date;
    } cases[] = {
        {"2019-05-02", DateTime{2019, 5, 2}},
        {"2019-05-02T10:30:00Z", DateTime{2019, 5, 2, 10, 30}},
        {"2019-05-02T10:30:15.25+02:00", DateTime{2019, 5, 2, 8, 30, 15, 250}},
        {"2019-05-02 00:30-0130", DateTime{2019, 5, 2, 2, 0}},
        {"2020-02-29T23:59:59", DateTime{2020, 2, 29, 23, 59, 59}},
        {"9999-12-31T23:59:59Z", DateTime{9999, 12, 31, 23, 59, 59}},
        {"2019-02-29", std::nullopt},
        {"2019-13-01", std::nullopt},
        {"2019-05-02T24:00", std::nullopt},
        {"9999-12-31T23:00:00-05:00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"May 2, 2019", std::nullopt},
        {"2019-05-02T10:30:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(ParseDate(text), date) << text;
}

// A short id drops the first two parts when at least two underscores are there: "medium_2_abc_1"
// gives "abc_1". With fewer, as in "a_b", the id stays whole.
TEST(NewsItems, ShortIdsAndPlainIds) {
    for (const auto& [id, shortId] : std::vector<std::pair<std::string, std::string>>{{"medium_2_abc", "abc"},
                                                                                      {"news", "news"},
                                                                                      {"a_b", "a_b"},
                                                                                      {"medium_2_abc_1", "abc_1"},
                                                                                      {"a_b_c_d", "c_d"}})
        EXPECT_EQ(NewsFeedItem(Entry(id, "2019-05-02"), "en").ShortID(), shortId);
    // The id with a zero byte is built with its length. From a bare literal the string would end
    // at the zero and become the plain id "a". Each of these ids must be refused by the check and
    // by the item's constructor alike.
    for (const std::string& id :
         std::vector<std::string>{"a/b", "..", ".", "a\nb", "a\rb", std::string("a\0b", 3), "a\x01", "", "a\\b"}) {
        EXPECT_FALSE(IsPlainId(id)) << id;
        EXPECT_THROW(NewsFeedItem(Entry(id, "2019-05-02"), "en"), std::runtime_error) << id;
    }
    // Length counts too: 201 characters are too many even though each of them is allowed.
    EXPECT_FALSE(IsPlainId(std::string(201, 'a')));
    EXPECT_TRUE(IsPlainId("medium_2_2026_lunar-eclipse.x"));
}

class News : public OnlineTest {
protected:
    Path GalleryFolder() { return Cache() / "Gallery"; }

    // The defaults filter nothing and allow more entries than these tests use, so a test names
    // only what it is about. Parsing also writes the documents of the kept entries into the
    // gallery folder.
    Items Parse(const std::string& text, const std::vector<std::string>& filters = {}, int limit = 100) {
        return NewsFeedLoader::ParseData(text, filters, limit, "en", GalleryFolder());
    }

    /// What a refresh delivers, in order, until it has delivered `count` lists.
    std::vector<std::optional<Items>> Refresh(NewsFeedLoader& loader, std::size_t count) {
        std::vector<std::optional<Items>> delivered;
        // The callback may run more than once, and an empty optional is recorded like any list, so
        // the order and number of deliveries can both be checked.
        loader.Load([&](std::optional<Items> items) { delivered.push_back(std::move(items)); });
        EXPECT_TRUE(app.StepUntil([&] { return delivered.size() >= count; }));
        return delivered;
    }
};

TEST_F(News, ListsAreSortedFilteredAndTheirDocumentsKept) {
    std::filesystem::create_directories(GalleryFolder());
    // An entry must match every filter, but the matches may be spread over "apps" and "tags".
    // medium_2_b has skyloom2 in one and android in the other and is kept, while medium_2_ios has
    // no android in either and is left out.
    const std::string text = List({
        Entry("medium_2_b", "2019-05-02", {{"apps", "skyloom2"}, {"tags", "android ios"}}),
        Entry("medium_2_a", "2019-05-01T00:00:00Z", {{"apps", "skyloom2 android"}, {"startDate", "2019-04-01"}}),
        Entry("medium_2_c", "2019-05-03", {{"apps", "skyloom2"}, {"tags", "android"}, {"endDate", "never"}}),
        Entry("medium_2_ios", "2019-05-04", {{"apps", "skyloom2"}}),
        Entry("medium_2_late", "", {{"apps", "skyloom2 android"}}),
        Entry("medium_2_x/../../y", "2019-05-05", {{"apps", "skyloom2 android"}}),
    });
    // Entries that do not build, and lists that are none, are errors.
    ExpectError("NewsFeedLoader.ParseItem: timestamp is not a date");
    ExpectError("NewsFeedLoader.ParseItem: the id cannot name a file");
    ExpectError("NewsFeedLoader.ParseItem: the row has no document");
    // These last errors come from the broken texts at the end of the test and not from the list
    // above. They are announced early because expected errors are named before they happen.
    ExpectError("NewsFeedLoader.ParseData: not a JSON object");
    ExpectError("NewsFeedLoader.ParseData: no rows");
    const Items items = Parse(text, {"skyloom2", "android"});
    // Newest first by timestamp: May 3, May 2, May 1. medium_2_c is here although its "endDate" is
    // no date, so a bad end date does not cost the entry its place, unlike a bad timestamp.
    EXPECT_THAT(Ids(items), ElementsAre("medium_2_c", "medium_2_b", "medium_2_a"));
    EXPECT_EQ(items[2].StartDate, (DateTime{2019, 4, 1}));
    // DateTime::Min() stands for a date that the document does not give.
    EXPECT_EQ(items[2].EndDate, DateTime::Min());
    EXPECT_EQ(items[0].StartDate, DateTime::Min());
    EXPECT_FALSE(items[0].VideoURL);
    // Only the kept entries' documents are where the gallery looks for them, and each reads back as a media document.
    EXPECT_THAT(FilesIn(GalleryFolder()), ElementsAre("medium_2_a", "medium_2_b", "medium_2_c"));
    EXPECT_EQ(Gallery::MediaItem(JsonDocument::Read(GalleryFolder() / "medium_2_b")).Name, "Title of medium_2_b");

    // The limit is applied before sorting. The first two entries in document order are b and a;
    // medium_2_c is newer but stands third, so it is cut off and does not push out an older one.
    EXPECT_THAT(Ids(Parse(text, {}, 2)), ElementsAre("medium_2_b", "medium_2_a"));

    // An entry named like one of the gallery's index files leaves that file alone.
    ExpectError("NewsFeedLoader.CreateNewsFeedItemFile: the document of tags was not written");
    ExpectError("NewsFeedLoader.CreateNewsFeedItemFile: the document of folders was not written");
    // Both files exist before the parse. The entries are still delivered, and only the writing of
    // their documents is refused, so the feed and the gallery's index do not disturb each other.
    Write(GalleryFolder() / "tags", R"({"rows": []})");
    Write(GalleryFolder() / "folders", R"({"rows": []})");
    EXPECT_THAT(Ids(Parse(List({Entry("tags", "2019-05-02"), Entry("folders", "2019-05-01")}))),
                ElementsAre("tags", "folders"));
    EXPECT_EQ(Read(GalleryFolder() / "tags"), R"({"rows": []})");
    EXPECT_EQ(Read(GalleryFolder() / "folders"), R"({"rows": []})");
    // None of these holds an entry that builds. The last one nests arrays 100,000 deep, which
    // could exhaust the stack of a reader that calls itself for each level.
    for (const std::string& broken :
         std::vector<std::string>{"", "<html>", "[]", R"({"rows": {}})", R"({"rows": [1, {"doc": 2}]})",
                                  std::string(100'000, '[') + std::string(100'000, ']')})
        EXPECT_THAT(Ids(Parse(broken)), IsEmpty()) << broken.substr(0, 20);
}

TEST_F(News, ARefreshGivesTheCacheThenWhatChanged) {
    const Nginx server(tree.Path());
    server.Configure(Settings());
    Write(tree.Path() / VIEW, List({Entry("medium_2_a", "2019-05-01")}));
    {
        NewsFeedLoader loader("skyloom-google", Settings().Text("servers.documents"), {}, 20);
        EXPECT_THAT(Requests(server, 0), IsEmpty());
        // With nothing cached, the first delivery is an empty optional and the second is the list
        // from the server. A caller thus hears from the cache at once and need not wait for the
        // network.
        const auto delivered = Refresh(loader, 2);
        EXPECT_THAT(Ids(delivered[0]), ElementsAre("(none)"));
        EXPECT_THAT(Ids(delivered[1]), ElementsAre("medium_2_a"));
        EXPECT_THAT(server.Requests()[0], testing::HasSubstr("limit=20"));
    }
    Restart();
    // The settings are filled in again after the restart, and before the loader takes the server's
    // address from them.
    server.Configure(Settings());
    NewsFeedLoader loader("skyloom-google", Settings().Text("servers.documents"), {}, 20);
    // Unchanged: the cache alone.
    auto delivered = Refresh(loader, 1);
    Requests(server, 2);
    app.Step(10);
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_THAT(Ids(delivered[0]), ElementsAre("medium_2_a"));

    Write(tree.Path() / VIEW, List({Entry("medium_2_new", "2019-05-02"), Entry("medium_2_a", "2019-05-01")}));
    // The list on the server differs now, so two deliveries come: the cached list first, then the
    // fresh one at index 1.
    delivered = Refresh(loader, 2);
    EXPECT_THAT(Ids(delivered[1]), ElementsAre("medium_2_new", "medium_2_a"));

    // A single entry, one that does not build and so delivers nothing, and an id that cannot be asked for.
    Write(tree.Path() / "db/orvane-gallery-v2/medium_2_solo", Entry("medium_2_solo", "2020-01-01").dump());
    // An empty timestamp makes the entry fail to build, so its callback is not called. That is why
    // three requests below lead to only two results.
    Write(tree.Path() / "db/orvane-gallery-v2/medium_2_broken", Entry("medium_2_broken", "").dump());
    // Entries are fetched one at a time, so the second "solo" comes after "broken" has ended.
    std::vector<std::string> single;
    for (const std::string id : {"solo", "broken", "solo"})
        loader.Load(id, [&](std::optional<Items> items) { single.push_back(Ids(items).front()); });
    ASSERT_TRUE(app.StepUntil([&] { return single.size() == 2; }));
    EXPECT_THAT(single, ElementsAre("medium_2_solo", "medium_2_solo"));
    // The count is taken before the bad ids are tried. If it is unchanged after the steps, they
    // were turned away before any request was sent.
    const std::size_t asked = server.Requests().size();
    for (const std::string id : {"../x", "a\nb", "x/y"})
        loader.Load(id, [&](auto) { ADD_FAILURE() << id; });
    app.Step(10);
    EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(News, IdListsSkipWhatIsNoIdAndAreCapped) {
    NewsFeedLoader loader("skyloom-google", "", {}, 20);
    // Of the first lines only "a" and "b" are new and plain; the empty line, "b/c", ".." and the
    // second "a" are skipped. With 1500 more the file has 1502 ids to offer, which is over the
    // cap.
    std::string text = "a\n\nb/c\n..\nb\na\n";
    for (int i = 0; i < 1500; ++i)
        text += "id" + std::to_string(i) + "\n";
    Write(loader.ReadItemIDsFilePath(), text);
    const auto ids = loader.LoadReadItemIDs();
    EXPECT_EQ(ids.size(), NewsFeedLoader::MAX_STORED_IDS);
    // The last id of the file survives the cap, so the ids at the front are the ones dropped. New
    // ids are added at the end, and these are the ones worth keeping.
    EXPECT_EQ(ids.back(), "id1499");
    EXPECT_THAT(loader.LoadSeenItemIDs(), IsEmpty());
    // "y\nz" is left out whole. Written as it is, it would be read back as two ids that nobody had
    // marked.
    loader.SaveSeenItemIDs({"x", "y\nz", "w"});
    EXPECT_EQ(Read(loader.SeenItemIDsFilePath()), "x\nw\n");
}

// Drives the feed's model against a server of the test's own, and records its two events in one
// list, so that both their number and their order can be compared.
class NewsModel : public News {
protected:
    NewsModel() { ServeOwnTree(); }

    // emplace ends the server that was there before starting the next one. It is called again
    // after each Restart, so that the settings hold the address of the running server.
    void ServeOwnTree() {
        server.emplace(tree.Path());
        server->Configure(Settings());
    }

    // The handlers are connected before Init, which begins the loading, so a merge of the cached
    // list is recorded too.
    NewsFeedProvider& Start() {
        NewsFeedProvider& provider = *NewsFeedProvider::Instance();
        provider.OnItemsLoaded.Connect(provider, [this] { events.push_back("loaded"); });
        provider.OnNewItemsCountChanged.Connect(provider,
                                                [this](int count) { events.push_back(std::to_string(count)); });
        provider.Init({}, 20);
        return provider;
    }

    /// Until that many lists have been merged.
    void Settle(long merged) {
        // Only "loaded" is counted, since unread counts land in the same list. The few steps
        // afterwards let events that follow the last merge arrive before a test compares the whole
        // list.
        EXPECT_TRUE(app.StepUntil([&] { return std::ranges::count(events, "loaded") >= merged; }));
        app.Step(5);
    }

    std::optional<Nginx> server;
    std::vector<std::string> events;
};

TEST_F(NewsModel, TheFirstListCountsAsReadAndLaterOnesAddUnread) {
    Write(tree.Path() / VIEW, List({Entry("medium_2_b", "2019-05-02"), Entry("medium_2_a", "2019-05-01")}));
    {
        NewsFeedProvider& provider = Start();
        // One merge is expected here because nothing is cached on the first run. After the restart
        // the cached list is merged as well as the fresh one, so that part waits for two.
        Settle(1);
        EXPECT_THAT(Ids(*provider.Items), ElementsAre("medium_2_b", "medium_2_a"));
        EXPECT_EQ(provider.NewItemCount(), 0);
        EXPECT_FALSE(provider.IsAnyUnseen());
        EXPECT_EQ(Read(Cache() / "NewsFeedSeenItems"), "medium_2_b\nmedium_2_a\n");
    }
    Restart();
    ServeOwnTree();
    // A newer copy of a known entry, under another prefix, does not replace it.
    Write(tree.Path() / VIEW, List({Entry("medium_2_c", "2019-05-03"), Entry("x_y_b", "2019-06-01"),
                                    Entry("medium_2_b", "2019-05-02"), Entry("medium_2_a", "2019-05-01")}));
    // The list of events belongs to the fixture and outlives the restart. Without clearing it, the
    // merge of the first run would count towards the two awaited below.
    events.clear();
    NewsFeedProvider& provider = Start();
    Settle(2);
    EXPECT_THAT(Ids(*provider.Items), ElementsAre("medium_2_c", "medium_2_b", "medium_2_a"));
    EXPECT_EQ(provider.NewItemCount(), 1);
    EXPECT_TRUE(provider.IsAnyUnseen());
    // The unread entries are given as pointers into the model's own list, so the same object is
    // expected and not an equal copy.
    EXPECT_THAT(provider.NewItems(), ElementsAre(&(*provider.Items)[0]));
    // The cached list's merge, then the fresh one's, whose unread count before and after pruning agree.
    EXPECT_THAT(events, ElementsAre("loaded", "loaded"));

    events.clear();
    // medium_2_c is the one unread entry, so after it is marked the count can only be 0. Three
    // calls bring two events, and both say 0.
    provider.MarkAsRead((*provider.Items)[0]);
    provider.MarkAsRead((*provider.Items)[0]);
    provider.MarkAllAsRead();
    EXPECT_THAT(events, ElementsAre("0", "0"));
    provider.MarkAllAsSeen();
    EXPECT_FALSE(provider.IsAnyUnseen());
    // The ids stand in the order in which they were marked: the two of the first list, then the
    // newer one. Marking it twice left a single line.
    EXPECT_EQ(Read(Cache() / "NewsFeedReadItems"), "medium_2_b\nmedium_2_a\nmedium_2_c\n");
}

TEST_F(NewsModel, MarkingAllSeenWritesTheListOnce) {
    // The list is laid in the cache and the server has none, so there is one merge. These entries
    // count as unseen, unlike those of a first list fetched into an empty cache.
    Write(Cache() / "NewsFeed.json", List({Entry("medium_2_c", "2019-05-03"), Entry("medium_2_b", "2019-05-02"),
                                           Entry("medium_2_a", "2019-05-01")}));
    // A seen list that cannot be written logs each attempt.
    std::filesystem::create_directory(Cache() / "NewsFeedSeenItems");
    ExpectError("NewsFeedLoader.SaveSeenItemIDs: Can't save SeenItemIDs: ");
    NewsFeedProvider& provider = Start();
    Settle(1);
    ASSERT_TRUE(provider.IsAnyUnseen());
    int writes = 0;
    {
        // The listener lives only inside this block, so just the failed writes of the two calls
        // are counted. Each matching line adds one.
        const Engine::Log::Listener listener{[&](Engine::Log::Level, std::string_view line) {
            writes += line.find("Can't save SeenItemIDs") != std::string_view::npos;
        }};
        provider.MarkAllAsSeen();
        provider.MarkAllAsSeen();
    }
    EXPECT_FALSE(provider.IsAnyUnseen());
    EXPECT_EQ(writes, 1) << "three entries newly seen, and then none";
}

// The read ids are pruned against the entries that the list holds. An id without an entry would
// otherwise stay in the file and distort the count of unread ones.
TEST_F(NewsModel, StaleIdsArePrunedAndASingleEntryIsMerged) {
    Write(Cache() / "NewsFeed.json", List({Entry("medium_2_a", "2019-05-01")}));
    Write(Cache() / "NewsFeedReadItems", "medium_2_gone\nmedium_2_a\n");
    NewsFeedProvider& provider = Start();
    ASSERT_TRUE(app.StepUntil([&] { return !events.empty(); }));
    // One entry with two read ids counted none unread; pruned, it still has none, but the count was taken before.
    EXPECT_THAT(events, ElementsAre("loaded", "0"));
    EXPECT_EQ(Read(Cache() / "NewsFeedReadItems"), "medium_2_a\n");

    Write(tree.Path() / "db/orvane-gallery-v2/medium_2_solo", Entry("medium_2_solo", "2020-01-01").dump());
    bool complete = false;
    // Connected before the request is made, so the end of the fetch cannot be missed.
    provider.OnSingleItemRequestComplete.Connect(provider, [&] { complete = true; });
    provider.Load("solo");
    ASSERT_TRUE(app.StepUntil([&] { return complete; }));
    // The fetched entry is sorted in by its date, 2020 before 2019, and not simply appended. It
    // counts as unread, unlike the entry whose id was in the file.
    EXPECT_THAT(Ids(*provider.Items), ElementsAre("medium_2_solo", "medium_2_a"));
    EXPECT_EQ(provider.NewItemCount(), 1);
}

TEST_F(News, WithoutAServerNothingIsAskedAndNothingKept) {
    NewsFeedProvider& provider = *NewsFeedProvider::Instance();
    provider.Init({}, 20);
    provider.Load("medium_2_x");
    // With no server configured, the alerts must stay as quiet as the feed. The callback below
    // fails the test if an alert is offered at all.
    ServerNotificationCenter center("skyloom-google", Paths::RateServerURL());
    app.Step(20);
    EXPECT_THAT(*provider.Items, IsEmpty());
    EXPECT_FALSE(center.TryShowAlert("launch", [](auto&&...) {
        ADD_FAILURE();
        return true;
    }));
    // Files of the gallery may be there, but neither the feed nor the alerts may leave a file of
    // their own when nothing was fetched.
    for (const std::string& file : FilesIn(Cache()))
        EXPECT_THAT(file, testing::StartsWith("Gallery/")) << file;
}

// Passes default driver options, and its test starts Nginx without a tree of its own, so the
// entries come from the tree that the tests are shipped with.
class BakedNews : public OnlineTest {
protected:
    BakedNews() : OnlineTest(DriverOptions{}) {}
};

TEST_F(BakedNews, TheTestTreeHasFiveEntriesWithPicturesAndSingleEntries) {
    const Nginx server;
    server.Configure(Settings());
    NewsFeedProvider& provider = *NewsFeedProvider::Instance();
    int merged = 0;
    provider.OnItemsLoaded.Connect(provider, [&] { ++merged; });
    // The tree has five entries and the limit is 3, so the list ends before the older ones. One of
    // those is fetched by itself further down.
    provider.Init({"skyloom2", "android"}, 3);
    ASSERT_TRUE(app.StepUntil([&] { return merged == 1; }));
    EXPECT_THAT(Ids(*provider.Items), ElementsAre("medium_2_2026_lunar_eclipse", "medium_2_2026_jupiter_opposition",
                                                  "medium_2_2025_saturn_ring_plane"));
    const NewsFeedItem& jupiter = (*provider.Items)[1];
    // The day shown follows local time, so only the month is compared.
    EXPECT_EQ(NewsFeedFormatter::FormatDate(jupiter).substr(0, 4), "Jan ");
    EXPECT_EQ(jupiter.ShareURL, "https://en.wikipedia.org/wiki/Jupiter");
    EXPECT_EQ(NewsFeedFormatter::FormatIcon(jupiter.Links.at(1)), "Glimmerfold2");

    // The pictures come from the documents that the list brought.
    std::optional<Engine::TexturePtr> thumbnail, picture;
    provider.ThumbnailProvider->GetTextureByMediaId(jupiter.MediaID, true,
                                                    [&](auto&, auto loaded) { thumbnail = loaded; });
    provider.ImageProvider->GetTextureByMediaId(jupiter.MediaID, false, [&](auto&, auto loaded) { picture = loaded; });
    // Each optional is filled when its callback runs, even if the texture is null. The wait
    // therefore ends on a failed load as well, and the check after it tells failure from success.
    ASSERT_TRUE(app.StepUntil([&] { return thumbnail && picture; }));
    ASSERT_TRUE(*thumbnail && *picture);
    EXPECT_EQ((*thumbnail)->Width(), 256);
    EXPECT_GT((*picture)->Width(), 256);

    // An entry beyond the list's limit is fetched by itself.
    bool single = false;
    provider.OnSingleItemRequestComplete.Connect(provider, [&] { single = true; });
    provider.Load("2025_mars_opposition");
    ASSERT_TRUE(app.StepUntil([&] { return single; }));
    // The entry is older than the three already there, so sorting puts it last. It was asked for
    // by its short id.
    EXPECT_EQ(provider.Items->back().ShortID(), "2025_mars_opposition");
    // Looks at every request of the test: a media document asked for under "/-/" would mean that
    // the copy kept from the list was not used.
    for (const std::string& request : server.Requests())
        EXPECT_THAT(request, testing::Not(testing::HasSubstr("/-/"))) << request;
}

/// Makes the cache folder one that cannot be written, as a read-only disk would. Where mounting is allowed, a memory
/// file system lies over the folder and is mounted read-only. Elsewhere the folder loses its write permission, which
/// holds for every user but root, and the process may write no byte to any file, which holds for root as well.
class UnwritableCache {
public:
    // The mount hides whatever the folder already holds, so this object has to be built before
    // anything is written there. A failed mount is no error; it selects the other way of closing
    // the folder.
    explicit UnwritableCache(Path folder) : _folder(std::move(folder)) {
        _mounted = mount("tmpfs", _folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0755") == 0;
    }
    // Writing is allowed again first, which also gives back the process-wide limit and signal
    // handler if they were changed. MNT_DETACH takes the mount away from the tree even while files
    // in it are open.
    ~UnwritableCache() {
        SetReadOnly(false);
        if (_mounted)
            umount2(_folder.c_str(), MNT_DETACH);
    }
    // A copy would undo the mount or the limit a second time, so copying is ruled out.
    UnwritableCache(const UnwritableCache&) = delete;
    UnwritableCache& operator=(const UnwritableCache&) = delete;

    void SetReadOnly(bool readOnly) {
        // Asking twice for the same state must do nothing. A second call with true would save the
        // zero limit and the ignored signal as the values to restore, and the process could then
        // write no file again.
        if (readOnly == _readOnly)
            return;
        _readOnly = readOnly;
        if (_mounted) {
            // A remount replaces the flags of the mount, so the two set at first are repeated and
            // only the read-only flag comes and goes.
            const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
            ASSERT_EQ(mount(nullptr, _folder.c_str(), nullptr, flags, nullptr), 0);
            return;
        }
        using enum std::filesystem::perms;
        std::filesystem::permissions(_folder, owner_write | group_write | others_write,
                                     readOnly ? std::filesystem::perm_options::remove
                                              : std::filesystem::perm_options::add);
        // A write beyond the limit fails with EFBIG once the signal that would end the process is ignored.
        if (readOnly) {
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &_limit), 0);
            _signal = std::signal(SIGXFSZ, SIG_IGN);
            // Only the soft limit goes to zero. The hard limit stays as it was, because a process
            // without privileges may raise its soft limit again only up to the hard one.
            const rlimit none{.rlim_cur = 0, .rlim_max = _limit.rlim_max};
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
        } else {
            // The limit is lifted before the signal handler returns. In the other order, a write
            // in between could raise a signal that ends the process. Closing the folder goes the
            // opposite way for the same reason.
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &_limit), 0);
            std::signal(SIGXFSZ, _signal);
        }
    }

private:
    Path _folder;
    bool _mounted = false, _readOnly = false;
    // These two hold the values to put back, and they are meaningful only while the folder is
    // closed without a mount.
    rlimit _limit{};
    void (*_signal)(int) = SIG_DFL;
};

TEST_F(NewsModel, CachesSurviveEmptyingAndAFolderThatCannotBeWritten) {
    // Comes before every write to the cache, since the mount would cover what is there already.
    UnwritableCache cache(Cache());
    Write(tree.Path() / VIEW, List({Entry("medium_2_b", "2019-05-02"), Entry("medium_2_a", "2019-05-01")}));
    Write(tree.Path() / "db/orvane-gallery-v2/medium_2_b", Entry("medium_2_b", "2019-05-02").dump());
    Json alert{{"_id", "m"},
               {"appear_after", {"launch"}},
               {"ok_button", {{"title", "OK"}}},
               {"cancel_button", {{"title", "No"}}}};
    Write(tree.Path() / "orvane-rate/m", alert.dump());
    Write(tree.Path() / "orvane-rate/active-message-skyloom-google", R"({"current_ids": ["m"]})");
    // One full use of the app with a writable cache: the list, a single entry, an alert and a read
    // mark. The events are cleared first, so that Settle counts the merges of this run alone.
    const auto run = [&](long merged) {
        events.clear();
        NewsFeedProvider& provider = Start();
        Settle(merged);
        // An entry fetched on its own, which the list already has.
        bool single = false;
        provider.OnSingleItemRequestComplete.Connect(provider, [&] { single = true; });
        // This is medium_2_b, which the list has already brought. Merging it must not add a second
        // copy, so the size is still 2 below.
        provider.Load("b");
        EXPECT_TRUE(app.StepUntil([&] { return single; }));
        ServerNotificationCenter center("skyloom-google", Paths::RateServerURL());
        EXPECT_TRUE(app.StepUntil([&] { return !center.Notifications().empty(); }));
        EXPECT_EQ(provider.Items->size(), 2u);
        provider.MarkAsRead(provider.Items->back());
        EXPECT_TRUE(provider.IsItemRead(provider.Items->back()));
        // Returning true reports the alert as shown, which puts it among those already seen. The
        // closed-folder part at the end relies on this.
        EXPECT_TRUE(center.TryShowAlert("launch", [](auto&&...) { return true; }));
    };
    run(1);
    const auto written = FilesIn(Cache());
    EXPECT_THAT(written,
                testing::IsSupersetOf({"NewsFeed.json", "NewsFeed_temp.json", "NewsFeedReadItems", "NewsFeedSeenItems",
                                       "notifications.json", "notifications_already_seen.json",
                                       "active-message-skyloom-google", "action-m", "Gallery/medium_2_a"}));
    // Every file goes, but the folders stay. The second run must then behave like a first one,
    // with a single merge, and write its files anew.
    for (const auto& file : written)
        std::filesystem::remove(Cache() / file);
    Restart();
    ServeOwnTree();
    run(1);

    // Seen, the alert is not offered again; what was stored stays as it was.
    Restart();
    ServeOwnTree();
    // The folder is closed only after the server is up. Where the file-size limit is used, it
    // binds the whole process and is passed on to the processes it starts.
    cache.SetReadOnly(true);
    // A document that cannot be kept, and a seen list that cannot be saved, are errors.
    ExpectError("NewsFeedLoader.CreateNewsFeedItemFile: the document of medium_2_");
    ExpectError("NewsFeedLoader.SaveSeenItemIDs: Can't save SeenItemIDs: ");
    // A copy of each file's content by name. The comparison at the end thus notices changed and
    // vanished files as well as new ones.
    std::map<std::string, std::string> stored;
    for (const std::string& file : FilesIn(Cache()))
        stored[file] = Read(Cache() / file);
    events.clear();
    NewsFeedProvider& provider = Start();
    // This merge comes from the cache written by the run before, so reading must work while
    // nothing can be stored.
    Settle(1);
    provider.Load("b");
    app.Step(20);
    EXPECT_EQ(provider.Items->size(), 2u);
    provider.MarkAllAsRead();
    // Marking works in memory even though the ids cannot be saved, so the count falls to 0 for
    // this session.
    EXPECT_EQ(provider.NewItemCount(), 0);
    ServerNotificationCenter center("skyloom-google", Paths::RateServerURL());
    app.Step(20);
    EXPECT_THAT(center.Notifications(), IsEmpty());
    EXPECT_FALSE(center.TryShowAlert("launch", [](auto&&...) { return true; }));
    // Once the downloads under way have given up, their scratch files are gone too.
    std::map<std::string, std::string> after;
    // The folder is read anew at each step, until it equals the copy taken before. The map lives
    // outside the lambda so that the last state can be printed if the wait fails.
    EXPECT_TRUE(app.StepUntil([&] {
        after.clear();
        for (const std::string& file : FilesIn(Cache()))
            after[file] = Read(Cache() / file);
        return after == stored;
    })) << testing::PrintToString(after);
    cache.SetReadOnly(false);
}

// Records usage events, and answers the question whether a scheme is installed from a plain list.
// A test can thus choose which editions are on the device at any moment.
class NewsLinks : public OnlineTest {
protected:
    NewsLinks() {
        Metrics::Analytics::Instance()->AddAnalytics(usage);
        OpenURLManager::Instance()->IsSchemeInstalled = [this](std::string_view scheme) {
            return std::ranges::count(installed, scheme) > 0;
        };
    }

    // Declared below the constructor but ready when its body runs, since member initializers come
    // first. The recorder can therefore be handed to the analytics there.
    std::shared_ptr<RecordedUsage> usage = std::make_shared<RecordedUsage>();
    std::vector<std::string> installed;
};

TEST_F(NewsLinks, LinksOpenInTheEditionThatIsThereOrInTheStore) {
    namespace Format = NewsFeedFormatter;
    // A reference to the host's own list, so it shows every later opening and can be cleared
    // between the parts of the test.
    auto& opened = app.Host().activity.openedUrls;
    NewsFeedProvider::OpenUrl("https://example.org/translate", "TextHref", "abc");
    EXPECT_THAT(opened, ElementsAre("https://example.org/translate"));
    EXPECT_THAT(usage->events, ElementsAre("NewsFeed OpenExternalURL-TextHref https://example.org/translate"));

    // The free edition shows a link to the full one.
    Format::SetSelfScheme("skyloom2free://");
    installed = {"skyloom2free"};
    // Both places where the scheme occurs are rewritten, the link itself and the one inside its
    // query, so a nested link also leads to the edition that is there.
    EXPECT_EQ(Format::FormatInternalUrl("skyloom2://a?b=skyloom2://"), "skyloom2free://a?b=skyloom2free://");
    EXPECT_EQ(Format::FormatInternalUrl("self://body/Mars"), "skyloom2free://body/Mars");
    EXPECT_TRUE(Format::IsZKL2Scheme("self://x"));
    EXPECT_EQ(Format::FormatIcon({.Url = "self://x"}), "Skyloom2");
    installed = {"skyloom2edu"};
    // No edition of the other app is installed now, and the empty text says so. The link to the
    // own app still resolves below, because its edu edition is in the list.
    EXPECT_EQ(Format::FormatInternalUrl("glimmerfold2://x"), "");
    Format::SetSelfScheme("skyloom://");
    EXPECT_EQ(Format::FormatInternalUrl("skyloom2://x"), "skyloom2edu://x");

    usage->events.clear();
    opened.clear();
    // Neither scheme is installed. The first call opens the store page and is recorded with its
    // source, ButtonOld. The second has an empty source; only one page is opened in all, and no
    // store event without a source may appear.
    NewsFeedProvider::OpenUrl("glimmerfold2://x", "ButtonOld", "Try it");
    NewsFeedProvider::OpenUrl("glimmerfold2free://x", "", "");
    EXPECT_THAT(usage->events, testing::Contains("NewsFeed OpenMarket-ButtonOld Glimmerfold2Free"));
    EXPECT_THAT(usage->events, testing::Not(testing::Contains(testing::HasSubstr("NewsFeed OpenMarket "))));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], testing::HasSubstr("Glimmerfold2Free"));
    // The scheme is kept by the formatter's namespace and not by this fixture, so it is put back
    // for the tests that follow.
    Format::SetSelfScheme("");
}

TEST_F(NewsLinks, DatesAndCaptions) {
    namespace Format = NewsFeedFormatter;
    NewsFeedItem item(Entry("medium_2_a", "2019-05-01", {{"startDate", "2019-05-02T12:00:00Z"}}), "en");
    EXPECT_EQ(Format::FormatDate(item), "May 2, 2019");
    // The shown date is the start date alone. Without one, the formatter gives the minimum date
    // and does not turn to the timestamp, which is May 1, 2019 here.
    item.StartDate = DateTime::Min();
    EXPECT_EQ(Format::FormatDate(item), "Jan 1, 0001");
    {
        // Twelve hours east of UTC: a start just before noon UTC is still that day, one just after is the next. A
        // date converted twice, or not at all, gets one of them wrong.
        const InZone east("XXX-12");
        // In a POSIX zone text the sign is reversed, so -12 lies east. 11:30 UTC is 23:30 on May 2
        // and 12:30 UTC is 00:30 on May 3. 23:59+12:00 is stored as 11:59 UTC and shown as 23:59
        // on May 2 again.
        for (const auto& [start, shown] :
             {std::pair("2019-05-02T11:30:00Z", "May 2, 2019"), std::pair("2019-05-02T12:30:00Z", "May 3, 2019"),
              std::pair("2019-05-02T23:59:00+12:00", "May 2, 2019")}) {
            const NewsFeedItem local(Entry("medium_2_a", "2019-05-01", {{"startDate", start}}), "en");
            EXPECT_EQ(Format::FormatDate(local), shown) << start;
        }
    }
    // A title given by the link wins. Without one a caption is looked up by key, and the check
    // against "NewsFeedOpenExternal" makes sure that the translated text appears and not the key
    // itself.
    EXPECT_EQ(Format::FormatLinkTitle({.Title = "Read", .Url = "https://a"}), "Read");
    EXPECT_NE(Format::FormatLinkTitle({.Url = "https://a"}), "");
    EXPECT_NE(Format::FormatLinkTitle({.Url = "https://a"}), "NewsFeedOpenExternal");
    EXPECT_EQ(Format::FormatOriginalName(item), "Title of medium_2_a");
    // The entry has no description, which gives an empty result and not an empty text. With no
    // localization in the document, it does not count as translated either.
    EXPECT_FALSE(Format::FormatOriginalDescription(item));
    EXPECT_FALSE(Format::IsTranslated(item));
}

} // namespace
} // namespace Testing
