/*
 * Loads pages into the web view on a simulated stage, from strings, local files and a small server
 * on loopback, and checks them by text, scroll offset and the colour of single pixels. A stage
 * helper sets up one view, waits for loads and turns positions in the view into screen positions.
 * Later tests go beneath the view: they build documents from damaged markup, and compare the guard
 * against deep nesting with what an HTML parser would do. The last test covers how links are
 * resolved against a page's address.
 */
#include "core/localization/string_list.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/servers/nginx.h"
#include "support/ui/ui_driver.h"
#include "ui/builder.h"
#include "ui/web/layout/html_document.h"
#include "ui/web/layout/markup.h"
#include "ui/web/layout/page_fetcher.h"
#include "ui/web/local_html.h"
#include "ui/web/web_address.h"
#include "ui/web/web_view.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <stop_token>

using namespace Engine;
using namespace Orvane::Interface;
using namespace Orvane::Interface::LocalHtmlWebViewExtensions;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

namespace {

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

// A count of zero or less gives an empty string.
std::string Repeated(std::string_view text, int times) {
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

// A true result from the write means that it failed. ASSERT leaves this function alone, so the
// calling test runs on after a failure. Content is a template parameter: callers wrap literals in
// a string_view, since a bare one would arrive as a character array with its closing zero.
void Write(const fs::path& file, const auto& content) {
    ASSERT_FALSE(Files::WriteAtomically(file, content));
}

/// A view of 480 by 600 points in the middle of the screen.
class WebStage : public Testing::UiStage {
public:
    explicit WebStage(const Testing::DriverOptions& options = {.dpi = Testing::DESKTOP_DPI}) : UiStage(options) {
        Build([this](SceneObject& root) {
            // Centred on a stage of 1280 by 720, this leaves 400 points at either side and 60
            // above and below.
            const Node frame = Attach(root).Size(480, 600);
            AddFill(frame, "Ground", "Raised");
            view = Scene::Instantiate<WebView>(WebView::TEMPLATE, &root);
        });
    }

    void Await() {
        // A load that does not finish fails here, and the extra frame is skipped with it. That
        // frame lets the finished page settle before a caller reads its pixels.
        ASSERT_TRUE(StepUntil([this] { return !view->IsLoading(); }));
        Step();
    }
    void Show(std::string_view html) {
        ASSERT_TRUE(LoadHtmlStringWithLocalHtmlResources(*view, html));
        Await();
    }
    void Open(const std::string& url) {
        ASSERT_TRUE(view->LoadURL(url));
        Await();
    }
    /// From the view's top-left corner, in points.
    Vector2 At(float x, float y) const {
        // Screen y grows upward while page positions count down from the top, hence the
        // subtraction. At scale 1 the point (404, 125) becomes x = 400 + 404 = 804 and y = 60 +
        // 600 - 125 = 535.
        const Rect area = view->ScreenRect();
        return {area.x + x * view->PixelScale(), area.y + area.height - y * view->PixelScale()};
    }
    // Takes a new picture of the stage on each call, and cuts the position to whole pixels.
    Color32 ColorAt(float x, float y) { return Capture().At(int(At(x, y).x), int(At(x, y).y)); }

    Handle<WebView> view;
};

/// A site with one page, on loopback.
struct Site {
    // The members below are ready before this body runs, so the server is already there when the
    // page is written.
    explicit Site(std::string_view html) { Write(tree / "wiki/page.html", html); }

    // The order of these three matters: the tree lies in the folder, and the server is given the
    // tree. In the tree's initialiser the comma first creates the directory, then yields its path.
    Testing::TemporaryFolder folder;
    fs::path tree = (fs::create_directories(folder / "site"), folder / "site");
    Testing::Nginx server{
        tree, "location ~ html$ { default_type text/html; } location = /moved { return 302 /wiki/page.html; }"};
};

// Serves two tests: one sets it whole and reads the pixel at (404, 125), inside the picture that
// floats right, and one uses it as a source of damaged pages. A change to its top part can move
// that picture away from the pixel.
constexpr std::string_view LABEL = R"(<style>
  td { padding: 8px 0; border-bottom: 1px solid rgba(255,255,255,0.12) } td + td { text-align: right; color: #fff }
  .card { border: 1px solid #6cbeff; border-radius: 12px; padding: 12px; background: rgba(108,190,255,0.1) }
</style><h1>Saturn</h1><img src="saturn.png" width="120" height="120" style="float: right; border-radius: 16px">
<p>The <b>sixth planet</b> from the Sun is so light that it would <i>float</i> in water. Its rings, 280,000 km
across, are mostly ice; <a href="#moons">its moons</a> number in the hundreds.</p>
<table width="100%"><tr><td>Mass</td><td>5.68 × 10<sup>26</sup> kg</td></tr><tr><td>Air</td><td>H<sub>2</sub>, He</td></tr>
<tr><td>Symbol</td><td>♄</td></tr></table><h2 id="moons">Moons</h2>
<ul><li>Titan, with lakes of methane</li><li>Enceladus,<br>with <u>geysers</u></li></ul><ol><li>One</li><li>Two</li></ol>
<div class="card">A day on Saturn lasts ten and a half hours.</div>)";

TEST(WebView, SetsAMuseumLabelAtEveryScale) {
    for (const int scale : {1, 2}) {
        // Pixels and dpi grow together, so the page measures the same in points and the same
        // positions can be checked at both scales.
        WebStage stage({.width = 1280 * scale, .height = 720 * scale, .dpi = Testing::DESKTOP_DPI * float(scale)});
        Write(LocalHtmlPath() / "saturn.png", Image::Filled(7, 7, RED).EncodePng());
        // Read before a page is shown, to tell later whether the ground shows through.
        const Color32 ground = stage.ColorAt(4, 300);
        stage.Show(LABEL);
        stage.Screenshot("web_label@" + std::to_string(scale));

        EXPECT_THAT(stage.view->PageText(), HasSubstr("The sixth planet from the Sun"));
        // The left margin of the page paints nothing, so the ground is still seen there.
        EXPECT_EQ(stage.ColorAt(4, 300), ground);
        EXPECT_EQ(stage.ColorAt(404, 125), RED);
        stage.view->SetVisibility(false);
        EXPECT_EQ(stage.ColorAt(404, 125), ground);
    }
}

TEST(WebView, ScrollsByDragFlingAndWheelWithinThePage) {
    WebStage stage;
    // The three blocks make a page 2400 high. In a view of 600 it can scroll by 2400 - 600 = 1800
    // at most.
    stage.Show(
        "<body style='margin: 0'><div style='height: 1000px; background: #f00'></div>"
        "<div style='height: 1000px; background: #0f0'></div><div style='height: 400px; background: #00f'></div>");
    stage.Drag(stage.At(200, 500), stage.At(200, 200));
    stage.Wait(1);
    // The page follows the finger's 300 points, give or take what is lost before the drag is
    // recognised or gained at its end.
    EXPECT_NEAR(stage.view->ScrollOffset(), 300, 30);
    EXPECT_EQ(stage.ColorAt(200, 500), RED);

    // The finger covers 200 points, which would bring the offset from about 300 to about 500.
    // Passing 800 takes the momentum after release.
    stage.Fling(stage.At(200, 500), stage.At(200, 300));
    stage.Wait(3);
    const float offset = stage.view->ScrollOffset();
    EXPECT_GT(offset, 800);

    // Far more than the page has left, so the offset must stop exactly at its end.
    stage.Wheel(stage.At(200, 300), -100);
    stage.Wait(2);
    EXPECT_EQ(stage.view->ScrollOffset(), 1800);
    // At offset 1800 the point 200 down the view is 2000 down the page, where green meets blue.
    // The half points fall in the middle of the pixel rows on either side of that edge.
    EXPECT_EQ(stage.ColorAt(200, 199.5f), GREEN);
    EXPECT_EQ(stage.ColorAt(200, 200.5f), BLUE);
    EXPECT_EQ(stage.ColorAt(200, 599.5f), BLUE);
}

TEST(WebView, FollowsLinksUnlessTheOwnerObjects) {
    WebStage stage;
    Write(LocalHtmlPath() / "next page.html", std::string_view("<a href='mailto:a@example.org'>Arrived</a>"));
    stage.Show("<a href='#end'>Down</a><div style='height: 2000px'></div>"
               "<p style='height: 580px; margin: 0'><a id='end' href='next page.html'>Next</a></p>");
    std::vector<std::string> asked;
    // Returns false for the first address and true from the second on, so the same link is refused
    // once and then followed.
    stage.view->OnUrlLoading = [&](WebView&, const std::string& url) {
        asked.push_back(url);
        return asked.size() > 1;
    };

    // A link within the page just scrolls. The owner is not asked about it, as the single entry in
    // the list shows further down.
    stage.Tap(stage.At(30, 27));
    stage.Wait(2);
    EXPECT_GT(stage.view->ScrollOffset(), 1900);
    // The jump put the target at the top of the view, so the next link is now under the finger.
    stage.Tap(stage.At(30, 30));
    EXPECT_THAT(asked, testing::ElementsAre(LocalHtmlUrl() + "/next%20page.html"));
    EXPECT_FALSE(stage.view->IsLoading());

    stage.Tap(stage.At(30, 30));
    stage.Await();
    EXPECT_THAT(stage.view->PageText(), HasSubstr("Arrived"));
    // A new page starts at its top, whatever the offset of the one before.
    EXPECT_EQ(stage.view->ScrollOffset(), 0);
    // A mail link goes to the host's opener rather than into the view.
    stage.Tap(stage.At(30, 27));
    EXPECT_THAT(stage.Host().activity.openedUrls, testing::ElementsAre("mailto:a@example.org"));
}

TEST(WebView, KeepsAtMostOneTemporaryPageAndReflowsWhenResized) {
    WebStage stage;
    EXPECT_EQ(stage.view->GetMargins(), (WebView::Margins{400, 60, 400, 60}));
    EXPECT_FALSE(stage.view->LoadURL(""));
    // Lies in the same folder as the temporary pages, but is not the view's own, so it must
    // outlive the view.
    const fs::path packaged = LocalHtmlPath() / "packaged.html";
    Write(packaged, std::string_view("Packaged"));
    stage.Open(LocalHtmlUrl() + "/packaged.html");

    stage.Show("First");
    const fs::path first = *WebAddress::ToFile(stage.view->LoadedURL());
    // Moving on to another address does not delete the temporary page yet.
    stage.Open("about:blank");
    EXPECT_EQ(stage.view->PageText(), "");
    EXPECT_TRUE(fs::exists(first));

    stage.Show(Repeated("word ", 400));
    const fs::path second = *WebAddress::ToFile(stage.view->LoadedURL());
    const float height = stage.view->ContentHeight();
    stage.view->GetParent()->DesignSize.x = 240;
    // Half the width needs about twice the lines. The factor 1.8 leaves room for margins, which do
    // not grow.
    EXPECT_TRUE(stage.StepUntil([&] { return stage.view->ContentHeight() > 1.8f * height; }));

    stage.view->Object().DestroyImmediate();
    // Once the view is gone, no page that it wrote for itself may remain.
    EXPECT_FALSE(fs::exists(first) || fs::exists(second));
    EXPECT_TRUE(fs::exists(packaged));
}

TEST(WebView, FetchesAnArticleOnceShownAndSetsItInOurStyle) {
    const Site site(
        "<link rel='stylesheet' href='site.css'><nav>Navigation</nav><main><h1>Mars</h1><style>p{color:red}"
        "</style><figure><img src='../red.png' width='250' height='100'><figcaption>The red planet"
        "</figcaption></figure><table style='width: 22em; background: #eee'><tr><th colspan=2>Orbit</th></tr>"
        "<tr><th>Period</th><td>687 days</td></tr></table><h2>History<span class='mw-editsection'>[edit]"
        "</span></h2>" +
        Repeated("<p>Mars is the fourth <a href='/wiki/Planet'>planet</a> from the Sun, and "
                 "has the tallest volcano of them all.</p>",
                 200) +
        "</main>");
    // The page is served from the wiki folder, so its "../red.png" leads to the root of the tree.
    Write(site.tree / "red.png", Image::Filled(250, 100, RED).EncodePng());
    WebStage stage;
    stage.view->SetVisibility(false);
    stage.view->LoadURL(site.server.Url("/moved"));
    // While the view is hidden the load waits: thirty frames pass and the server has not been
    // asked for anything.
    stage.Step(30);
    EXPECT_TRUE(site.server.Requests().empty());

    stage.view->SetVisibility(true);
    stage.Await();
    // Pictures can come after the page itself has finished loading, so the colour is waited for.
    EXPECT_TRUE(stage.StepUntil([&] { return stage.ColorAt(240, 120) == RED; }));
    stage.Screenshot("web_article");
    EXPECT_THAT(stage.view->PageText(), HasSubstr("687 days"));
    // The navigation stands outside the main element and the edit mark is wiki furniture, so
    // neither may reach the text.
    EXPECT_THAT(stage.view->PageText(), Not(testing::AnyOf(HasSubstr("Navigation"), HasSubstr("[edit]"))));
}

TEST(WebView, KeepsARemotePageFromLocalFiles) {
    WebStage stage;
    Write(LocalHtmlPath() / "secret.png", Image::Filled(9, 9, RED).EncodePng());
    // Were this style applied, the body would vanish and the green picture with it.
    Write(LocalHtmlPath() / "secret.css", std::string_view("body { display: none }"));
    const std::string secret = LocalHtmlUrl() + "/secret";
    const Site site("<link rel='stylesheet' href='" + secret + ".css'><a href='" + secret + ".css'>Open</a><img src='" +
                    secret + ".png' width='200' height='200' style='display: block'><img src='green.png'>");
    // The site's own picture, placed after the local one, shows that pictures do load and that the
    // page was laid out to its end.
    Write(site.tree / "wiki/green.png", Image::Filled(200, 100, GREEN).EncodePng());

    stage.Open(site.server.Url("/wiki/page.html"));
    EXPECT_TRUE(stage.StepUntil([&] { return stage.ColorAt(100, 290) == GREEN; }));
    // The local picture keeps its place of 200 by 200, but what shows there is the white of the
    // page, not red.
    EXPECT_EQ(stage.ColorAt(100, 140), (Color32{255, 255, 255, 255}));
    // The link leads to a local file, and following it must not replace the page: its text is
    // still there afterwards.
    stage.Tap(stage.At(30, 27));
    stage.Await();
    EXPECT_THAT(stage.view->PageText(), HasSubstr("Open"));
}

TEST(WebView, OffersTheBrowserForAPageThatItCannotShow) {
    const Site site(Repeated("<div>", 50'000));
    Write(site.tree / "scripted.html", std::string_view("<script>show()</script>"));
    // Well under a kilobyte, and minutes of layout.
    Write(site.tree / "tables.html", Repeated("<table><tr><td>Cell", 20) + "<p>Centre");
    // The same from a style, which the markup alone cannot show.
    Write(site.tree / "styled.html", "<style>b{display:table}</style>" + Repeated("<b>Cell", 20));
    WebStage stage;
    // Five ways to fail: too deep, nothing but a script, two that would take too long to lay out,
    // and a page that the server does not have.
    for (const char* path : {"/wiki/page.html", "/scripted.html", "/tables.html", "/styled.html", "/missing.html"}) {
        stage.Open(site.server.Url(path));
        EXPECT_THAT(stage.view->PageText(), HasSubstr("Open in browser")) << path;
    }
    stage.Screenshot("web_notice");
    // Hits the notice's browser button. The address handed over is that of the last page tried.
    stage.Tap(stage.At(300, 259));
    EXPECT_THAT(stage.Host().activity.openedUrls, testing::ElementsAre(site.server.Url("/missing.html")));

    // Quitting must not wait for, or trip over, a page in flight.
    stage.view->LoadURL(site.server.Url("/wiki/page.html"));
    stage.Step();
}

// The notice says why the page did not come, and answers each of the user's tries: another try says when it was
// made, and a browser that cannot be started gives the page's address instead.
TEST(WebView, SaysWhyAPageCannotBeShownAndWhatEachTryDid) {
    const Site site("<p>Here");
    // The page's thread logs.
    std::mutex mutex;
    std::vector<std::string> logged;
    const Engine::Log::Listener log([&](Engine::Log::Level, std::string_view message) {
        const std::lock_guard lock(mutex);
        logged.emplace_back(message);
    });
    // Returns a copy made under the lock, so the checks can read it while the page's thread goes
    // on logging.
    const auto Logged = [&] {
        const std::lock_guard lock(mutex);
        return logged;
    };
    WebStage stage;
    // A port that nothing listens on: as offline, no answer comes.
    const std::string offline = "http://127.0.0.1:9/wiki/Mars";
    stage.Open(offline);
    EXPECT_THAT(stage.view->PageText(), HasSubstr("could not be reached"));
    EXPECT_THAT(Logged(), testing::Contains(testing::AllOf(HasSubstr(offline), HasSubstr("could not be reached"))));
    // No answer and an answer of "not found" have to read differently in the log.
    EXPECT_THAT(Logged(), Not(testing::Contains(HasSubstr("no page at this address"))));
    stage.Screenshot("web_notice_offline");

    {
        // Emptied so that the message looked for after the tap must come from the new try.
        const std::lock_guard lock(mutex);
        logged.clear();
    }
    // The button that tries again, to the left of the one for the browser.
    stage.Tap(stage.At(156, 259));
    stage.Await();
    EXPECT_THAT(stage.view->PageText(), HasSubstr("Tried again at"));
    EXPECT_THAT(Logged(), testing::Contains(HasSubstr("could not be reached"))) << "it did try";

    // A system with an opener that starts and then finds no browser, as xdg-open does, and one with no opener.
    const auto saysNoBrowser = [&] { return stage.view->PageText().find("No web browser") != std::string::npos; };
    auto& activity = stage.Host().activity;
    // Opening seems to succeed at first, and the failure arrives with FinishOpening. Until then
    // the notice must not claim that there is no browser.
    activity.findsNothingLater = true;
    stage.Tap(stage.At(300, 259));
    stage.Step();
    EXPECT_FALSE(saysNoBrowser()) << "the opener is still looking";
    activity.FinishOpening();
    EXPECT_TRUE(stage.StepUntil(saysNoBrowser));
    EXPECT_THAT(stage.view->PageText(), HasSubstr(offline));
    stage.Screenshot("web_notice_opener_found_nothing");

    stage.Open(offline);
    EXPECT_FALSE(saysNoBrowser()) << "a page loaded again starts afresh";
    // From here the opener fails at once. That is logged as an error, so the message is allowed
    // before the tap.
    activity.succeeds = false;
    Testing::AllowErrors("Cannot open");
    stage.Tap(stage.At(300, 259));
    EXPECT_TRUE(stage.StepUntil(saysNoBrowser));
    EXPECT_THAT(stage.view->PageText(), HasSubstr(offline));
    // Both tries reached the opener, each with the address of the page and not of the notice.
    EXPECT_THAT(activity.openedUrls, testing::ElementsAre(offline, offline));
    stage.Screenshot("web_notice_no_browser");

    stage.Open(site.server.Url("/missing.html"));
    EXPECT_THAT(stage.view->PageText(), Not(HasSubstr("internet connection"))) << "the site answered";
    EXPECT_THAT(Logged(), testing::Contains(HasSubstr("404")));
}

TEST(WebView, SeveralViewsLoadScrollAndGoTheirOwnWays) {
    const Site site("<body style='margin: 0'><div style='height: 2000px; background: #0f0'></div>");
    Testing::UiStage stage({.dpi = Testing::DESKTOP_DPI});
    Write(LocalHtmlPath() / "red.html",
          std::string_view("<body style='margin: 0'><div style='height: 2000px; background: #f00'></div>"));
    Handle<WebView> views[2];
    stage.Build([&](SceneObject& root) {
        Attach(root).Size(800, 600);
        for (int side = 0; side < 2; ++side) {
            const Node half = Add(root, "Half" + std::to_string(side)).Width(400).FillY();
            (side == 0 ? half.Left(0) : half.Right(0));
            // Each view fills its own half, 400 wide, so neither covers the other.
            views[side] = Scene::Instantiate<WebView>(WebView::TEMPLATE, &half->Object());
        }
    });
    // Looks at the middle column of one view, y points below its top.
    const auto colorAt = [&](int side, float y) {
        const Rect area = views[side]->ScreenRect();
        return stage.Capture().At(int(area.x + area.width / 2), int(area.y + area.height - y));
    };
    // Both are in flight at once, the remote page on its own thread.
    ASSERT_TRUE(views[0]->LoadURL(LocalHtmlUrl() + "/red.html"));
    ASSERT_TRUE(views[1]->LoadURL(site.server.Url("/wiki/page.html")));
    ASSERT_TRUE(stage.StepUntil([&] { return !views[0]->IsLoading() && !views[1]->IsLoading(); }));
    stage.Step();
    EXPECT_EQ(colorAt(0, 300), RED);
    EXPECT_EQ(colorAt(1, 300), GREEN);
    stage.Screenshot("web_two_views");

    const Rect left = views[0]->ScreenRect();
    // The wheel turns over the left view, so the right one has to stay at 0.
    stage.Wheel({left.x + left.width / 2, left.y + left.height / 2}, -100);
    stage.Wait(2);
    EXPECT_GT(views[0]->ScrollOffset(), 1000);
    EXPECT_EQ(views[1]->ScrollOffset(), 0);

    // The right view has to keep its page and go on painting after its neighbour is destroyed.
    views[0]->Object().DestroyImmediate();
    stage.Step();
    EXPECT_EQ(colorAt(1, 300), GREEN);
    EXPECT_THAT(views[1]->PageText(), Not(HasSubstr("Open in browser")));
}

/// Lays out damaged pages as the page loader's thread does: local pages whole with their pictures, remote ones by
/// their text, each at two widths.
TEST(WebView, DamagedPagesAreLaidOutOrRefused) {
    Testing::AllowErrors();
    WebStage stage;
    Write(LocalHtmlPath() / "saturn.png", Image::Filled(7, 7, RED).EncodePng());
    const auto packaged = [](const std::string& name) {
        return Files::ReadText(Testing::DataDir() / "streaming" / name).value();
    };
    const auto info = Orvane::StringList::Read(packaged("Localization/en_info.strings"));
    // Four pages end up in this list: the label, two built from the packaged template, and an
    // article.
    std::vector<std::string> pages{std::string(LABEL)};
    for (const char* key : {"info_Sun", "internal_Sun"})
        pages.push_back(
            Strings::ReplaceAll(Strings::ReplaceAll(packaged("HTML/Info/geninfo.html"), "%INFO_TAG%", info[key]),
                                "%CSS_TAG%", "template_iphone"));
    pages.push_back("<html><head><title>Mars</title></head><body><main><h1>Mars</h1><table><tr><th>Period</th>"
                    "<td>687 days</td></tr></table><p>Red <a href='/wiki/Iron'>iron</a>.</p></main></body></html>");
    const Engine::FontLibrary fonts;
    Testing::Mutator mutate(81);
    const std::stop_source stop;
    int refused = 0;
    const int rounds = Testing::MutationRounds(200);
    for (int round = 0; round < rounds; ++round) {
        // Remote rounds are those with remainder 3. As there are four pages, they fall on the
        // fourth, the article, while local rounds take the other three. Adding a page would mix
        // the two kinds.
        const bool remote = round % 4 == 3;
        const std::string url =
            remote ? "http://127.0.0.1:9/wiki/Mars" : "file://" + (LocalHtmlPath() / "page.html").string();
        const PageFetcher fetcher(remote, stop.get_token());
        try {
            // Laying out may throw at any step here. A refusal by exception is a valid outcome and
            // is counted, while a crash or a hang is not.
            HtmlDocument document(url, mutate(pages[std::size_t(round) % pages.size()]), fetcher,
                                  {.width = 480, .height = 600});
            // Local pages get their pictures before layout, so sizes read from the files take
            // part. Remote ones are laid out with the pictures still pending.
            while (!remote && document.Pictures().AnyPending())
                document.Pictures().FetchSome(fetcher);
            // The second width is narrower than many words and tables, which forces the layout
            // into its tight cases.
            for (const int width : {480, 97}) {
                const WebPage page = document.Layout({.width = width, .height = 600, .scale = 1.5f});
                EXPECT_GE(page.height, 0) << round;
                // The view paints strips of the page as they scroll into sight.
                const PixelBox strip{0, page.height / 3, width, page.height / 3 + 64};
                // Four bytes for each pixel of the strip, even where the strip reaches past the
                // end of a short page.
                EXPECT_EQ(page.Paint(strip).size(), std::size_t(strip.Width()) * strip.Height() * 4);
            }
        } catch (const std::exception&) {
            ++refused;
        }
    }
    // If half the pages were refused, the rounds would say little about layout.
    EXPECT_LT(refused, rounds / 2);
}

/// Pages that nest deeper than any model of the parser would see, at the sizes that took minutes to lay out or
/// overflowed the stack: each is refused before layout.
TEST(WebView, PagesThatTheParserNestsTooDeeplyAreRefusedBeforeLayout) {
    // Each round's formatting elements, closed with its block, are opened again inside the last round's.
    std::string reopened = "<html><body>";
    // Runs for about 70 rounds of 300 elements. Each gets a class of its own because the parser
    // reopens no more than three identical formatting elements, and the depth would not build up.
    for (int round = 0; reopened.size() < 389'000; ++round) {
        reopened += "<div>";
        for (int i = 0; i < 300; ++i)
            reopened += fmt::format("<b class=\"c{}_{}\">", round, i);
        reopened += "</div>x";
    }
    const std::string items = "<html><body>" + Repeated("<li><dd>", 10'000);
    // Larger than the others in number of tags but not in depth: the blocks close one another, and
    // the last part goes 390 deep. It must pass, so size alone is no ground for refusal.
    const std::string shallow = "<html><body>" + Repeated("<div><b class=a>x</b><b class=b>y</b></div>", 20'000) +
                                Repeated("<div>", 390) + "deep" + Repeated("</div>", 390);
    EXPECT_TRUE(Markup::IsNestedTooDeeply(reopened));
    EXPECT_TRUE(Markup::IsNestedTooDeeply(items));
    EXPECT_FALSE(Markup::IsNestedTooDeeply(shallow));
    // Past the tags that the guard reads at once.
    EXPECT_TRUE(Markup::IsNestedTooDeeply(shallow + Repeated("<span>", 500)));

    WebStage stage;
    const PageFetcher fetcher(false, {});
    // The document makes the same check itself, so a caller that does not ask the guard still gets
    // an exception.
    for (const std::string& page : {reopened, items})
        EXPECT_THROW(HtmlDocument("file:///page.html", page, fetcher, {480, 600}), std::runtime_error);
}

/// Leaving a page, or quitting, while a long page is read for its depth ends the reading: what is left of the page
/// is not read on to its end, nor laid out.
TEST(WebView, AStopEndsTheReadingOfALongPage) {
    const std::string page = "<html><body>" + Repeated("<p>a <b>b</b> c</p>", 20'000);
    // Without a stop the page passes, so the answer below can come from the stop alone.
    EXPECT_FALSE(Markup::IsNestedTooDeeply(page));
    std::stop_source stop;
    stop.request_stop();
    // A stopped reading answers true, as for a page that is too deep, so callers give up on the
    // page either way.
    EXPECT_TRUE(Markup::IsNestedTooDeeply(page, stop.get_token()));

    WebStage stage;
    const PageFetcher fetcher(false, stop.get_token());
    try {
        const HtmlDocument document("file:///page.html", page, fetcher, {480, 600});
        ADD_FAILURE() << "a page was read after the stop";
    } catch (const std::runtime_error& error) {
        // The message tells a stop from a refusal for depth, although the guard gives the same
        // answer for both.
        EXPECT_STREQ(error.what(), "stopped");
    }
}

/// Each piece, repeated 20,000 times, nests as deeply as the parser sees it; what is hidden from the parser, in a
/// comment, a value or a text that holds no markup, must not close what it opened.
TEST(WebView, TheNestingGuardCountsAsTheParserDoes) {
    struct Case {
        std::string_view piece;
        bool isTooDeep;
    };
    // In the first row the closing tag sits in a comment, so 20,000 repeats leave 20,000 blocks
    // open. A slash at the end of a div does not close it, so that row is deep too, while the same
    // slash does close an element inside svg. The false rows close themselves, need no closing, or
    // hide the opening tag instead.
    const Case cases[] = {
        {"<div><!--</div>-->", true},
        {"<div><!-- -- </div> --!>", true},
        {"<div><!DOCTYPE </div>", true},
        {"<div><? </div> ?>", true},
        {"<div></ </div>", true},
        {"<div><![CDATA[</div>]]>", true},
        {"<div title='</div>'>", true},
        {"<div title=\"</div>\">", true},
        {"<div title=</div>>", true},
        {"<div><script></div></script>", true},
        {"<div><script><!--<script></div></script></div>--></script>", true},
        {"<div><style></div></style>", true},
        {"<div><textarea></div></textarea>", true},
        {"<div><title></div></title>", true},
        {"<span><div></span>", true},
        {"<b><div></b>", true},
        {"<div/>", true},
        {"<svg><g/></svg><div/>", true},
        {"<i><svg><![CDATA[</i>]]></svg>", true},
        {"<svg><div/>", true},
        {"<div><br></div>", false},
        {"<img src='<div>'><input></input><hr/>", false},
        {"<!--<div>--><p>One<li>Two", false},
        {"<script><div></script><style><div></style><title><div></title>", false},
        {"<div><span></div>", false},
        {"<path>", true},
        // The parser leaves an item open at a definition, which opens inside it.
        {"<li><dd>", true},
        {"<dd><dt>", false},
    };
    for (const auto& [piece, isTooDeep] : cases)
        EXPECT_EQ(Markup::IsNestedTooDeeply(Repeated(piece, 20'000)), isTooDeep) << piece;

    // Tables have a much lower limit than other elements: eight inside one another pass, and nine
    // do not. The thousand that follow each close before the next, so they add no depth.
    EXPECT_FALSE(Markup::IsNestedTooDeeply(Repeated("<table><tr><td>Cell", 8) + Repeated("</table>", 8) +
                                           Repeated("<table><tr><td>Cell</table>", 1000)));
    // The closing tags lie in comments, so all nine tables stay open.
    EXPECT_TRUE(Markup::IsNestedTooDeeply(Repeated("<table><tr><td><!--</table>-->", 9)));

    // Neither is refused for depth: the script runs on to the end, and the table cells close one another.
    EXPECT_FALSE(Markup::IsNestedTooDeeply("<script><!--" + Repeated("<div>", 20'000)));
    EXPECT_FALSE(Markup::IsNestedTooDeeply("<table>" + Repeated("<tr><td>", 20'000)));

    WebStage stage;
    const PageFetcher fetcher(false, {});
    EXPECT_THROW(HtmlDocument("file:///page.html", Repeated("<div><!--</div>-->", 20'000), fetcher, {480, 600}),
                 std::runtime_error);
}

TEST(WebAddress, ResolvesLinks) {
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},      {"../g?x=../y#z", "http://a/b/g?x=../y#z"},
        {"/g/", "http://a/g/"},       {"../../../g", "http://a/g"},
        {"//h/g", "http://h/g"},      {"?y", "http://a/b/c/d?y"},
        {"#s", "http://a/b/c/d?q#s"}, {"/wiki/File:X", "http://a/wiki/File:X"},
        {"app:a b", "app:a b"}};
    for (const auto& [link, expected] : cases)
        EXPECT_EQ(WebAddress::Resolve("http://a/b/c/d?q#f", link), expected);
    // A base without a path still gets a slash between host and link.
    EXPECT_EQ(WebAddress::Resolve("http://a", "g"), "http://a/g");
    // The space, the hash and the percent sign have to survive the way to an address and back.
    // Left unescaped, the hash would start a fragment and cut the path short.
    EXPECT_EQ(WebAddress::ToFile(WebAddress::FromFile("/a b/c#d%")), "/a b/c#d%");
}

} // namespace
