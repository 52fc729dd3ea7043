/// The news panel and the server alerts against a real server on loopback, as a user meets them.
#include "app/platform_wiring.h"
#include "core/lifecycle/versions.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "online/network/paths.h"
#include "online/news/news_feed_provider.h"
#include "online/server_notification_center.h"
#include "platform/analytics/analytics.h"
#include "support/app/app_driver.h"
#include "support/basics/logged_errors.h"
#include "support/basics/recorded_usage.h"
#include "support/servers/nginx.h"
#include "ui/alerts/alert_manager.h"
#include "ui/panels/panel_manager.h"
#include "views/news/news_feed_view.h"

#include <atomic>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Orvane;
using namespace Orvane::Interface::NewsFeed;
using namespace Testing;
using Engine::Files::ReadText;
using Engine::Files::WriteAtomically;
using Service::NewsFeed::NewsFeedProvider;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Json = nlohmann::json;

constexpr float PHONE_DPI = 220;
// The path of a CouchDB view, used here as a plain file path: it is read from the baked tree,
// written into the served one, and read back there to make the cached list.
const std::string VIEW = "db/orvane-gallery-v2/_design/api_v2/_view/media_by_folder_with_timestamp";
/// Newest first.
const std::vector<std::string> TITLES = {"A total eclipse of the Moon", "Jupiter at opposition",
                                         "Saturn's rings edge-on", "Venus at its brightest", "Mars at opposition"};
/// An entry that the list lacks, with the pictures of the oldest one.
const std::string EXTRA = "medium_2_2026_extra", OLDEST = "medium_2_2025_mars_opposition";

/// The baked tree, with the newest entry's text marked as machine-translated and one more entry served on its own.
/// The rest is linked, not copied.
void MakeTree(const std::filesystem::path& tree) {
    // Folders that get nothing new are linked whole. Those that take the extra entry are made as
    // real folders with their contents linked one by one, because a file written through a linked
    // folder would land in the baked data. The function returns void, as the ASSERT macros need.
    const std::filesystem::path baked = DataDir() / "server";
    for (const char* folder : {"orvane-rate", "orvane-config"})
        std::filesystem::create_directory_symlink(baked / folder, tree / folder);
    for (const char* folder : {"-", "orvane-gallery-v2"}) {
        std::filesystem::create_directories(tree / folder);
        for (const auto& entry : std::filesystem::directory_iterator(baked / folder))
            std::filesystem::create_symlink(entry.path(), tree / folder / entry.path().filename());
    }
    // The extra entry's folder is a link to the oldest one's, so its pictures are found under its
    // own id without a second copy.
    std::filesystem::create_directory_symlink(baked / "orvane-gallery-v2" / OLDEST, tree / "orvane-gallery-v2" / EXTRA);

    // The list holds whole entries under "doc", newest first, so row 0 is the lunar eclipse and
    // row 1 is Jupiter. Both are changed in memory before anything is written.
    Json list = Json::parse(ReadText(baked / VIEW).value());
    list["rows"][0]["doc"]["data"]["auto"] = true;
    // The second entry's credits are a web page.
    list["rows"][1]["doc"]["data"]["copyright"] = "https://example.org/credits";
    ASSERT_FALSE(WriteAtomically(tree / VIEW, list.dump()));
    // Each entry is also written on its own under its id, from the changed list, so that the list
    // and a single fetch give the same text.
    for (const Json& row : list["rows"])
        ASSERT_FALSE(WriteAtomically(tree / "db/orvane-gallery-v2" / row["id"].get<std::string>(), row["doc"].dump()));
    // The extra entry starts as the oldest one's document and is not added to the list, so the
    // panel can get it only by a fetch of its own.
    Json extra = Json::parse(ReadText(baked / "db/orvane-gallery-v2" / OLDEST).value());
    // The id inside the document has to agree with the name it is served under; the last part of
    // the fetching test shows that a differing one is given up.
    extra["_id"] = EXTRA;
    // The tags in the name, and the colour in the description, are there to be shown as plain
    // characters; only the link in the description is to work.
    extra["data"]["name"] = "Mars, <b>once more</b>";
    // A real link with "translate" in it, text in a colour of the server's, and a copyright that is no address.
    extra["data"]["description"] = "Read it <a href=\"https://translate.example/mars\">in your language</a>. "
                                   "<color=#ff0000>Red</color> planet.";
    // The text has an address-like part in its middle, yet as a whole it is no address, so a tap
    // on it must open nothing.
    extra["data"]["copyright"] = "Photo: javascript:alert(1)";
    extra["data"]["timestamp"] = extra["data"]["startDate"] = "2026-03-01T08:00:00Z";
    // The gallery has its own copy, as it has of every entry.
    for (const char* folder : {"db/orvane-gallery-v2", "-"})
        ASSERT_FALSE(WriteAtomically(tree / folder / EXTRA, extra.dump()));
}

// Each test gets its own tree, server and app, once for each layout. The constructor builds them
// in that order, because the server needs the folder and the app's settings need the running
// server.
class NewsPanel : public testing::TestWithParam<DriverOptions> {
protected:
    NewsPanel() {
        MakeTree(tree.Path());
        server.emplace(tree.Path());
        // The parameter is const and shared by the tests of its layout, so a copy takes the hook
        // that points the app at this test's server. The hook uses the server member, which must
        // be filled before the app is made.
        DriverOptions options = GetParam();
        options.prepare = [this](ScriptedHost& host) {
            server->Configure(host.services.settings);
            // A list seen in an earlier run: its one entry is read, the four newer ones are not.
            Json list = Json::parse(ReadText(tree / VIEW).value());
            Json& rows = list["rows"];
            // Of the five rows, newest first, the first four go and index 4, the oldest, stays.
            // Its id is the one written to the read items below, so the four entries that then
            // come from the server are the unread ones.
            rows.erase(rows.begin(), rows.begin() + 4);
            ASSERT_FALSE(WriteAtomically(host.services.folders.cache / "NewsFeed.json", list.dump()));
            ASSERT_FALSE(WriteAtomically(host.services.folders.cache / "NewsFeedReadItems", OLDEST + "\n"));
        };
        app.emplace(options, AppDriver::Opening::Orrery);
        Metrics::Analytics::Instance()->AddAnalytics(usage);
    }

    // The layout is part of the name, so the two runs of a test don't overwrite each other's
    // pictures: at 720 by 1280, "sliding" becomes "news_phone_sliding".
    std::string Name(const std::string& step) const {
        const DriverOptions& options = GetParam();
        return "news_" + std::string(options.width > options.height ? "desktop_" : "phone_") + step;
    }

    // Brings the panel up with the full list and returns its view. It returns a reference, so it
    // can only use EXPECT, and a failed wait doesn't end the test here.
    NewsFeedView& Open() {
        NewsFeedProvider& provider = *NewsFeedProvider::Instance();
        provider.Init({}, 20);
        // The cached list has one entry, so a count of five tells that the server's list has come.
        // Without this wait the panel could open on the short list.
        EXPECT_TRUE(app->StepUntil([&] { return provider.Items && provider.Items->size() == TITLES.size(); }));
        auto& panels = *Engine::Scene::FindComponent<Interface::PanelManager>();
        panels.RegisterPanel<NewsFeedView>(NewsFeedView::TEMPLATE);
        panels.Open<NewsFeedView>();
        NewsFeedView& view = *panels.GetPanel<NewsFeedView>(false);
        EXPECT_TRUE(app->StepUntil([&] { return view.IsOpened(); }));
        return view;
    }

    /// The rows in view, top to bottom.
    static std::vector<Interface::ListItem*> Rows(NewsFeedView& view) {
        // The rows are collected through the list's own pass over its visible items. The pointers
        // are to live controls, so the tests ask again after coming back to the list rather than
        // rely on an earlier answer.
        std::vector<Interface::ListItem*> rows;
        view.list->UpdateVisibleItems([&](Interface::Control& row, Interface::ListIndex) {
            rows.push_back(dynamic_cast<Interface::ListItem*>(&row));
        });
        return rows;
    }

    static bool ShowsItsPicture(const NewsFeedPicture& picture) { return picture.ShowsPicture(); }

    // Members are destroyed in reverse order: the app goes before the server it talks to, and the
    // server before the folder it serves. Keep this order when adding members.
    TemporaryFolder tree;
    std::optional<Nginx> server;
    std::optional<AppDriver> app;
    std::shared_ptr<RecordedUsage> usage = std::make_shared<RecordedUsage>();
};

// Follows one entry from the list through its detail, credits and share sheet, then the
// machine-translated one, and closes the panel with the back button. Shift is the slide's
// position: 0 shows the list and 1 the detail.
TEST_P(NewsPanel, OpensAnEntryTranslatesSharesAndGoesBack) {
    NewsFeedView& view = Open();
    std::vector<Interface::ListItem*> rows = Rows(view);
    ASSERT_EQ(rows.size(), TITLES.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->TextLabel()->Text(), TITLES[i]);
        // With five rows, indices 0 to 3 must have the dot and index 4 must not, as the cached
        // read items name only the oldest.
        EXPECT_EQ(rows[i]->Right()->IsActive(), i + 1 < rows.size()) << "only the oldest was read: " << TITLES[i];
    }
    // The pictures arrive after the rows do, so the test steps until each row has its own before
    // it takes the screenshot.
    EXPECT_TRUE(app->StepUntil([&] {
        return std::ranges::all_of(
            rows, [](auto* row) { return ShowsItsPicture(*dynamic_cast<NewsFeedPicture*>(row->Left())); });
    }));
    EXPECT_TRUE(IsShown(*view.MarkReadButton()));
    app->Wait(0.5);
    app->Screenshot(Name("list"));

    // The second entry: its dot goes, and its detail slides in.
    app->Tap(*rows[1]);
    // The dot goes with the tap itself, before the slide has ended.
    EXPECT_FALSE(rows[1]->Right()->IsActive());
    EXPECT_THAT(usage->events, Contains("NewsFeed OpenNews medium_2_2026_jupiter_opposition"));
    // A tenth of a second lands inside the slide, which the two checks on Shift confirm; a much
    // longer wait would miss the thumbnail stage.
    app->Wait(0.1);
    EXPECT_GT(view.Shift(), 0);
    EXPECT_LT(view.Shift(), 1);
    EXPECT_TRUE(view.detail->pictureControl->IsThumb()) << "the full picture waits for the slide to end";
    app->Screenshot(Name("sliding"));
    EXPECT_TRUE(app->StepUntil([&] { return !view.detail->pictureControl->IsThumb(); }));
    EXPECT_FLOAT_EQ(view.Shift(), 1);
    const NewsFeedDetailPicture& picture = *view.detail->pictureControl;
    // That the control no longer counts as a thumbnail doesn't tell that the large image is there,
    // so its width is waited for as well.
    EXPECT_TRUE(app->StepUntil([&] { return picture.ImageSize().x >= 800; })) << "the full picture arrives";
    EXPECT_TRUE(app->Shows("Jupiter at opposition"));
    EXPECT_TRUE(IsShown(*view.detail->infoControl->buttons[0]));
    EXPECT_TRUE(app->Shows("Jupiter in the encyclopedia"));
    app->Wait(0.5);
    app->Screenshot(Name("detail"));

    // Credits that are a web address open it.
    app->ScrollToText(*view.detail->infoControl, "https://example.org/credits");
    app->Tap(*view.detail->infoControl->copyrightControlItem);
    EXPECT_THAT(app->Host().activity.openedUrls, ElementsAre("https://example.org/credits"));
    // Emptied so that the later check on the translation link sees only addresses opened after
    // this point.
    app->Host().activity.openedUrls.clear();

    // Share hands the title and the link to the system's sheet.
    app->Tap(*view.detail->ShareButton());
    ASSERT_EQ(app->Host().shareSheet.shared.size(), 1u);
    EXPECT_THAT(app->Host().shareSheet.shared[0].text, HasSubstr("Jupiter at opposition"));
    EXPECT_THAT(app->Host().shareSheet.shared[0].text, HasSubstr("https://en.wikipedia.org/wiki/Jupiter"));

    // Back to the list, and the newest entry, whose text was translated by machine.
    app->PressBack();
    // Both are waited for, as the next tap is meant for the list and the detail must be out of its
    // way.
    EXPECT_TRUE(app->StepUntil([&] { return view.Shift() == 0 && !view.detail->IsActive(); }));
    app->Tap(*Rows(view)[0]);
    EXPECT_TRUE(app->StepUntil([&] { return view.Shift() == 1; }));
    app->Wait(0.3);
    const auto& info = *view.detail->infoControl;
    EXPECT_THAT(info.Text(), HasSubstr("Show the original"));
    app->Screenshot(Name("translated"));
    ASSERT_EQ(info.textControl->Hrefs().size(), 1u);
    // The link's frame is measured from the label's top left corner downwards, while the screen's
    // y runs upwards, hence the subtraction from YMax. With a label at x 40 and YMax 600, and a
    // frame at 10, 20 of size 100 by 30, the tap falls at 100, 565, the middle of the link.
    const auto& frame = info.textControl->Hrefs()[0].Frames.at(0);
    const Engine::Rect label = info.textControl->ScreenRect();
    app->Tap(Engine::Vector2{label.x + frame.x + frame.width / 2, label.YMax() - frame.y - frame.height / 2});
    EXPECT_FALSE(view.detail->IsTranslated());
    EXPECT_THAT(info.Text(), HasSubstr("Show the translation"));
    EXPECT_THAT(usage->events, Contains("NewsFeed Translate ShowOriginal"));
    EXPECT_THAT(app->Host().activity.openedUrls, testing::IsEmpty()) << "the link only switches the text";

    // The first press only slides the detail away; the second, from the list, closes the panel.
    app->PressBack();
    EXPECT_TRUE(app->StepUntil([&] { return view.Shift() == 0; }));
    app->PressBack();
    EXPECT_TRUE(app->StepUntil([&] { return view.IsClosed(); }));
    app->Screenshot(Name("closed"));
}

// The id is given without the "medium_2_" that the served document's id begins with. The list is
// searched first, which logs the expected error, and then the entry is fetched and opened by
// itself.
TEST_P(NewsPanel, AnEntryThatTheListLacksIsFetchedAndOpened) {
    NewsFeedView& view = Open();
    ExpectError("NewsFeedView: Item not found [2026_extra]");
    view.SetItemIdToOpen("2026_extra");
    EXPECT_TRUE(app->StepUntil([&] { return view.Shift() == 1; }));
    EXPECT_EQ(view.LastOpenedId(), "2026_extra");
    // The waiting id is cleared once served, so the entry isn't opened again later.
    EXPECT_EQ(view.ItemIdToOpen(), std::nullopt);
    EXPECT_TRUE(app->StepUntil([&] { return ShowsItsPicture(*view.detail->pictureControl); }));
    const NewsFeedDetailInfo& info = *view.detail->infoControl;
    std::string title = info.titleControl->DisplayString();
    // The displayed title may be broken into lines, and a break inside the searched words would
    // hide them, so the breaks are taken out first.
    std::erase(title, '\n');
    EXPECT_THAT(title, HasSubstr("<b>once more</b>")) << "a server's markup is shown as written";
    EXPECT_THAT(info.textControl->DisplayString(), HasSubstr("color=#ff0000>Red")) << "and so is its colour";

    // Tapped, the copyright opens nothing; the link opens, though its address has "translate" in it.
    app->Tap(*info.copyrightControlItem);
    EXPECT_TRUE(app->Host().activity.openedUrls.empty());
    // The one link is the description's own: this entry isn't marked as machine-translated, so no
    // link to switch the text is added.
    ASSERT_EQ(info.textControl->Hrefs().size(), 1u);
    const Engine::Rect frame = info.textControl->Hrefs()[0].Frames.at(0);
    const Engine::Rect label = info.textControl->ScreenRect();
    app->Tap(Engine::Vector2{label.x + frame.x + frame.width / 2, label.YMax() - frame.y - frame.height / 2});
    EXPECT_THAT(app->Host().activity.openedUrls, ElementsAre("https://translate.example/mars"));
    // Still true after the tap, which shows that the link was followed as an address and not taken
    // for the switch between translation and original.
    EXPECT_TRUE(view.detail->IsTranslated());
    app->Wait(0.5);
    app->Screenshot(Name("fetched"));
    // The server's own record, with status 200, proves that the entry came by a request for that
    // single document.
    EXPECT_THAT(server->Requests(), Contains(HasSubstr("GET /db/orvane-gallery-v2/" + EXTRA + " 200")));

    // An id whose answer is an entry of another id: looked for once more after it came, fetched once more, and
    // then given up.
    Json moved = Json::parse(ReadText(tree.Path() / "db/orvane-gallery-v2" / EXTRA).value());
    // The document is served under the alias but carries another id, so a fetch succeeds and the
    // search for the alias still fails.
    moved["_id"] = "medium_2_2026_moved";
    ASSERT_FALSE(WriteAtomically(tree.Path() / "db/orvane-gallery-v2/medium_2_2026_alias", moved.dump()));
    app->PressBack();
    EXPECT_TRUE(app->StepUntil([&] { return view.Shift() == 0 && !view.detail->IsActive(); }));
    ExpectError("NewsFeedView: Item not found [2026_alias]");
    // Atomic, so that the count also holds if a line is logged from another thread.
    std::atomic<int> notFound = 0;
    const Engine::Log::Listener listener{[&](Engine::Log::Level, std::string_view line) {
        notFound += line.find("Item not found [2026_alias]") != std::string_view::npos;
    }};
    view.SetItemIdToOpen("2026_alias");
    // The slash before and the space after the id tie the match to the whole last part of the
    // requested path.
    const auto fetches = [&] {
        return std::ranges::count_if(server->Requests(), [](const std::string& request) {
            return request.find("/medium_2_2026_alias ") != std::string::npos;
        });
    };
    EXPECT_TRUE(app->StepUntil([&] { return fetches() == 2; }));
    // Time for a third fetch to show itself, should there be one. The two misses counted are the
    // search before the first fetch and the one after its answer.
    app->Wait(0.5);
    EXPECT_EQ(fetches(), 2);
    EXPECT_EQ(notFound, 2);
    EXPECT_EQ(view.ItemIdToOpen(), std::nullopt);
    EXPECT_EQ(view.Shift(), 0);
}

// Covers requests that come at awkward moments: a tap during a slide, an id while another entry is
// shown, a tap during a fade, and an id while the panel is closed.
TEST_P(NewsPanel, RowsTappedInASlideAndIdsToOpenAreServedInTurn) {
    NewsFeedView& view = Open();
    std::vector<Interface::ListItem*> rows = Rows(view);
    ASSERT_EQ(rows.size(), TITLES.size());
    app->Tap(*rows[0]);
    // During the slide another row is read, but not opened.
    app->Tap(*rows[2]);
    // The second tap follows the first with no wait between, so it falls in the slide: its row
    // loses the dot, but the first row's entry is the one that opens.
    EXPECT_FALSE(rows[2]->Right()->IsActive());
    EXPECT_TRUE(app->StepUntil([&] { return view.Shift() == 1; }));
    EXPECT_EQ(view.LastOpenedId(), "2026_lunar_eclipse");

    // The entry shown already is left as it is; another slides the list back in and then opens.
    view.SetItemIdToOpen("2026_lunar_eclipse");
    EXPECT_EQ(view.ItemIdToOpen(), std::nullopt);
    EXPECT_FLOAT_EQ(view.Shift(), 1);
    view.SetItemIdToOpen("2025_venus_brilliancy");
    // Shift has to fall below 1 first, which shows the list coming back in before the next entry
    // opens.
    app->Wait(0.1);
    EXPECT_LT(view.Shift(), 1);
    // Shift alone wouldn't do as a condition, since it was 1 for the entry before too; the id
    // tells which one has arrived.
    EXPECT_TRUE(app->StepUntil([&] { return view.LastOpenedId() == "2025_venus_brilliancy" && view.Shift() == 1; }));

    // A tap on the picture leaves it alone; a second tap during the fade does nothing.
    NewsFeedDetailView& detail = *view.detail;
    app->Tap(detail.infoControl->FullScreenButton());
    app->Step(3);
    app->Tap(detail.infoControl->FullScreenButton());
    EXPECT_TRUE(app->StepUntil([&] { return detail.FullScreenAlpha() == 0; }));
    // Had the second tap counted, the text would be on its way back by now; the wait gives it time
    // to show.
    app->Wait(0.5);
    EXPECT_EQ(detail.FullScreenAlpha(), 0) << "the second tap came during the fade";
    app->Screenshot(Name("picture_alone"));
    app->Tap(*detail.pictureControl);
    EXPECT_TRUE(app->StepUntil([&] { return detail.FullScreenAlpha() == 1; })) << "a tap brings the text back";

    // Marking all read takes every dot and the button away.
    app->PressBack();
    EXPECT_TRUE(app->StepUntil([&] { return view.Shift() == 0 && !view.detail->IsActive(); }));
    app->Tap(*view.MarkReadButton());
    app->Step(2);
    // The rows are asked for anew, so the check is on what the list shows after the change.
    for (Interface::ListItem* row : Rows(view))
        EXPECT_FALSE(row->Right()->IsActive()) << row->TextLabel()->Text();
    EXPECT_FALSE(view.MarkReadButton()->IsActive());
    EXPECT_THAT(usage->events, Contains("NewsFeed MarkAllAsRead "));

    // An id given while the panel is closed is opened once it has opened.
    app->PressBack();
    EXPECT_TRUE(app->StepUntil([&] { return view.IsClosed(); }));
    // The same view is used on after closing: it keeps the id until the panel is opened again.
    view.SetItemIdToOpen("2025_saturn_ring_plane");
    Engine::Scene::FindComponent<Interface::PanelManager>()->Open<NewsFeedView>();
    EXPECT_TRUE(app->StepUntil([&] { return view.LastOpenedId() == "2025_saturn_ring_plane" && view.Shift() == 1; }));
    EXPECT_FALSE(view.MarkReadButton()->IsActive()) << "nothing was unread when it opened";
}

// The layout's name comes from its shape. The test framework needs the names to be distinct, so
// the default options have to stay wider than high beside the upright 720 by 1280.
INSTANTIATE_TEST_SUITE_P(Layouts, NewsPanel,
                         testing::Values(DriverOptions{},
                                         DriverOptions{.width = 720, .height = 1280, .dpi = PHONE_DPI}),
                         [](const auto& info) { return info.param.width > info.param.height ? "Desktop" : "Phone"; });

/// The baked alerts: one offers this app's own store page, which is dropped since the app is installed; the other is
/// due at the second launch.
TEST(ServerAlertsShown, ADueMessageIsOfferedOnceAtLaunchAndOkOpensItsLink) {
    const Nginx server;
    // A phone on which this app came from the store.
    const auto prepare = [&](ScriptedHost& host) {
        server.Configure(host.services.settings);
        host.services.settings.Set("storeHost", "store.example");
        // The installed package is this app's own, which is what makes the alert for its store
        // page drop out and leaves one of the two.
        host.system.facts.installedPackages = {"com.orvaneworks.skyloom"};
    };
    AppDriver app({.prepare = prepare}, AppDriver::Opening::Orrery);
    const auto usage = std::make_shared<RecordedUsage>();
    Metrics::Analytics::Instance()->AddAnalytics(usage);
    // Plays one launch: a fresh notification centre is connected to the alert manager, its
    // messages are awaited, and the "launch" alert is asked for. The centre is returned so that it
    // lives on while the caller looks at the alert.
    const auto launch = [&](std::size_t kept) {
        auto& alerts = *Engine::Scene::FindComponent<Interface::AlertManager>();
        auto center = std::make_unique<Service::ServerNotificationCenter>(AppIdentifier::ApplicationIdentifier(),
                                                                          Paths::RateServerURL());
        Skyloom::ConnectServerAlerts(alerts, *center);
        EXPECT_TRUE(app.StepUntil([&] { return center->Notifications().size() == kept; }))
            << center->Notifications().size() << " " << testing::PrintToString(server.Requests());
        app.Step(5);
        int offered = 0;
        alerts.TryToShow.Connect(*center, [&offered](const std::string&) { ++offered; });
        alerts.ShowServerAlert("launch");
        app.Wait(0.5);
        EXPECT_EQ(offered, 1) << "no rating prompt was due: " << testing::PrintToString(VisibleTexts());
        return center;
    };
    {
        // The inner block ends the first centre before the app restarts; the second launch makes
        // its own.
        const auto center = launch(1);
        EXPECT_FALSE(app.Shows("Eight planets, hundreds of moons")) << "due at the second launch";
    }
    app.Restart();
    // The recorder is added again after the restart, so that the opening of the link is recorded
    // in the second run too.
    Metrics::Analytics::Instance()->AddAnalytics(usage);
    const auto center = launch(1);
    const Interface::SpriteText* title = FindText("Eight planets, hundreds of moons");
    // An ASSERT, because the title is used through its pointer on the next line.
    ASSERT_TRUE(title) << testing::PrintToString(VisibleTexts()) << " " << center->Notifications().size() << " kept";
    EXPECT_FALSE(title->RichText()) << "a server's markup is shown as text";
    app.Screenshot("server_alert");
    app.TapText("Read it");
    app.Wait(0.5);
    EXPECT_THAT(app.Host().activity.openedUrls, ElementsAre("https://en.wikipedia.org/wiki/Solar_System"));
    EXPECT_THAT(usage->events, Contains("ServerNotification OpenURL https://en.wikipedia.org/wiki/Solar_System"));
    // Asked again in the same run, after the due message has been answered, to see that no further
    // alert comes up.
    Engine::Scene::FindComponent<Interface::AlertManager>()->ShowServerAlert("launch");
    app.Wait(0.5);
    EXPECT_FALSE(app.Shows("Skyloom in the store")) << "one a run, and never the store page of this app";
}

} // namespace
