/*
 * Works the info panel as a user would, through the label's arrow, the menu, taps and the back
 * key, and checks the pages, gallery, clock and cut-away that result. InfoDriver carries the
 * common path: visit a body, Open, Choose an entry, wait for the movement and the page's text,
 * Close. It reads the live interface and the shared InfoProvider, so the app must be running, and
 * most calls need the panel open. The gallery and article tests put a loopback nginx into the
 * settings while the app is prepared. The last test walks through bodies and stars and looks for
 * text keys left unreplaced.
 */
#include "astronomy/time/astro_date.h"
#include "engine/base/files.h"
#include "engine/graphics/renderer.h"
#include "interface/skyloom_ui.h"
#include "scene/bodies/building/star_info.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/servers/nginx.h"
#include "ui/web/web_view.h"
#include "views/info/big_gallery_list.h"
#include "views/info/info_provider.h"
#include "views/info/info_view.h"

#include <gmock/gmock.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using Engine::Vector2;
using Engine::Vector3;
using Interface::WebView;
using testing::HasSubstr;
using testing::Not;

// With the window size these tests use, this density gives the phone layout; the slider test
// asserts that before it relies on it.
constexpr float PHONE_DPI = 220;

/// Drives the info panel of whatever layout the app has.
class InfoDriver {
public:
    explicit InfoDriver(AppDriver& app) : _app(app) {}

    // Dereferences the panel without a check, so call it only after Open; IsOpen is the one to ask
    // while the panel may not exist.
    InfoView& View() { return *Testing::LiveInterface()->Panels().GetPanel<InfoView>(false); }
    bool IsOpen() {
        const InfoView* view = Testing::LiveInterface()->Panels().GetPanel<InfoView>(false);
        return view && view->IsOpened();
    }
    /// Opens the panel of the selected body with the label's info arrow.
    void Open() {
        _app.Settle();
        _app.Tap(_app.Get<Interface::DynamicLabel>("BottomDynamicButton").RightButton());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(_app.StepUntil([&] { return IsOpen(); }));
    }
    void Close() {
        // Presses back once. With the full-screen viewer open that press only leaves the viewer,
        // so leave the viewer before calling this.
        _app.PressBack();
        ASSERT_TRUE(_app.StepUntil([&] { return Testing::LiveSolarSystem()->Modes().IsPlanetMode(); }));
    }
    /// Taps a menu entry and waits for the movement and for its page.
    WebView* Choose(std::string_view item) {
        // Entries are controls named "Menu" and the item, so "Figures" taps MenuFigures. The
        // result is null when no page is shown afterwards.
        _app.TapControl("Menu" + std::string(item));
        return AfterMovement();
    }
    /// Waits for the slider or the accordion, and for the page that it shows.
    WebView* AfterMovement() {
        // Long enough for two animations one after the other, with a little to spare.
        _app.Wait(InfoView::ANIMATION_DURATION * 2 + 0.1);
        WebView* page = ShownPage();
        if (page) {
            // A page can have finished loading and still have no text, so both are awaited. As
            // this is an EXPECT, the page is returned even when the wait fails.
            EXPECT_TRUE(_app.StepUntil([&] { return !page->IsLoading() && !page->PageText().empty(); }));
        }
        _app.Step(2);
        return page;
    }
    /// The one page that is shown, if any.
    WebView* ShownPage() {
        WebView* shown = nullptr;
        for (WebView* page : View().Object().GetComponentsInChildren<WebView>())
            if (page->Object().ActiveInHierarchy()) {
                // A second active page is reported as a failure, but the search goes on and the
                // last one found is returned.
                EXPECT_EQ(shown, nullptr) << "two pages at once";
                shown = page;
            }
        return shown;
    }
    // Asks the provider's list, not the controls on screen; tests that need both also look for the
    // control.
    bool HasItem(std::string_view item) {
        const auto& items = InfoProvider::Instance().AvailableItems();
        return std::ranges::find(items, item) != items.end();
    }

private:
    // Not owned: the AppDriver must outlive this driver, so the fixtures declare it first.
    AppDriver& _app;
};

class InfoPanel : public testing::Test {
protected:
    double JD() { return TimeMachineManager::JD(); }
    // Lets the app run for half a second and takes any change of the date, forwards or backwards,
    // as running.
    bool ClockRuns() {
        const double before = JD();
        app.Wait(0.5);
        return JD() != before;
    }

    AppDriver app{ARecentDay()};
    InfoDriver info{app};
};

// A satellite's page says whether the scene draws it on the date shown, and changes with the date.
TEST_F(InfoPanel, ASatellitesPageAgreesWithWhatIsDrawnOnTheDateShown) {
    const Planet& erbs = app.Body("15354");
    // A reference to the provider's own string, so it shows the new text after each SetInfoObject
    // without being fetched again.
    const std::string& page = InfoProvider::Instance().generalInfoBody();
    InfoProvider::Instance().SetInfoObject(&erbs);
    // The scene's own answer is settled first; the page is then held against it.
    ASSERT_FALSE(erbs.IsInService(JD()));
    EXPECT_THAT(page, testing::AllOf(HasSubstr("2023"), HasSubstr("not in orbit"), Not(HasSubstr("right height"))));

    const Planet& iss = app.Body("25544");
    InfoProvider::Instance().SetInfoObject(&iss);
    ASSERT_TRUE(iss.IsInService(JD()) && iss.Trajectory().IsValid(JD()));
    EXPECT_THAT(page, testing::AllOf(HasSubstr("right height"), Not(HasSubstr("not in orbit"))));
    app.SetDate(Astronomy::AstroDate(1990, 1, 1).ToJD());
    // The same satellite is set again after the date change, so that the page is written for 1990.
    InfoProvider::Instance().SetInfoObject(&iss);
    EXPECT_THAT(page, testing::AllOf(HasSubstr("not in orbit"), Not(HasSubstr("right height")))) << "before its launch";
}

TEST_F(InfoPanel, OnATabletPausesTheClockAndShowsThePagesAndTheCutAway) {
    app.Visit("Earth");
    // An hour a second; the real-time clock would go on while the panel is open.
    TimeMachineManager::SetNow(false);
    // Julian dates count days, so 1/24 is an hour.
    TimeMachineManager::SetJDSpeedAndMode(-1.0 / 24, 3);
    // Had the clock stood still already, finding it stopped after Open would prove nothing.
    ASSERT_TRUE(ClockRuns());
    info.Open();
    EXPECT_FALSE(ClockRuns());
    const WebView* overview = info.ShownPage();
    ASSERT_TRUE(overview);
    EXPECT_TRUE(app.StepUntil([&] { return !overview->IsLoading(); }));
    EXPECT_THAT(overview->PageText(), HasSubstr("rocky planets"));
    EXPECT_TRUE(app.Shows("Earth"));
    app.Screenshot("info_tablet_overview");

    EXPECT_THAT(info.Choose("Figures")->PageText(), HasSubstr("Diameter at the equator"));
    app.Screenshot("info_tablet_figures");

    const std::string fact = app.Get<Interface::SpriteText>("FactText").Text();
    EXPECT_FALSE(fact.empty());
    bool changed = false;
    // A tap may leave the text as it was, so up to twenty are tried and the first change ends the
    // loop.
    for (int tap = 0; tap < 20 && !changed; ++tap) {
        app.TapControl("FactView");
        changed = app.Get<Interface::SpriteText>("FactText").Text() != fact;
    }
    EXPECT_TRUE(changed) << "a tap on the strip shows another fact";
    app.Screenshot("info_tablet_facts");

    Planet& earth = app.Body("Earth");
    EXPECT_THAT(info.Choose("Interior")->PageText(), HasSubstr("iron and nickel"));
    EXPECT_TRUE(app.StepUntil([&] { return earth.Info().IsInteriorOn(); }));
    app.Wait(2);
    app.Screenshot("info_tablet_interior");
    // Choosing another page must close the cut-away while the panel stays open; the end of the
    // test does the same by closing the panel.
    info.Choose("GenInfo");
    app.Wait(1.5);
    EXPECT_TRUE(app.StepUntil([&] { return !earth.Info().IsInteriorOn(); }));
    app.Screenshot("info_tablet_interior_closed");

    info.Close();
    EXPECT_TRUE(ClockRuns());
    app.Screenshot("info_tablet_closed");

    info.Open();
    info.Choose("Interior");
    EXPECT_TRUE(app.StepUntil([&] { return earth.Info().IsInteriorOn(); }));
    info.Close();
    EXPECT_TRUE(app.StepUntil([&] { return !earth.Info().IsInteriorOn(); })) << "the cut-away closes with the panel";
}

// This fixture sets up no picture server, so both the menu entry and the strip of thumbnails have
// to be absent.
TEST_F(InfoPanel, ABodyWithoutPicturesHasNoGalleryWithoutAServer) {
    app.Visit("Mars");
    info.Open();
    EXPECT_FALSE(info.HasItem("Gallery"));
    EXPECT_EQ(FindControl("GalleryScroller"), nullptr);
}

/// The longest of the surface's three axes as drawn, over the shorter side of the screen.
float DrawnLength(AppDriver& app, const Planet& body) {
    // Measures along the body's own axes, so a long nucleus is judged by its length however it is
    // turned.
    const Engine::SceneObject& surface = *body.SurfaceTransform();
    const Engine::Bounds bounds = *surface.GetComponent<Engine::Renderer>()->LocalBounds();
    float longest = 0;
    const Vector3 e = bounds.extents;
    // Each half axis is added to and taken from the centre: an x extent of 3 gives two ends 6
    // apart, before the surface's own scale.
    for (const Vector3 half : {Vector3{e.x, 0, 0}, Vector3{0, e.y, 0}, Vector3{0, 0, e.z}}) {
        const Vector2 ends[] = {app.OnScreen(surface.TransformPoint(bounds.center + half)),
                                app.OnScreen(surface.TransformPoint(bounds.center - half))};
        // An axis that points at the viewer looks short on screen, so the longest of the three
        // counts.
        longest = std::max(longest, Vector2::Distance(ends[0], ends[1]));
    }
    // An axis 900 pixels long on a 1920x1080 screen gives 0.83.
    const Vector2 screen = app.ScreenCentre() * 2;
    return longest / std::min(screen.x, screen.y);
}

TEST(InfoPanelPhone, FramesACometsNucleusAsItDoesARoundBody) {
    AppDriver app(ARecentDay({.dpi = PHONE_DPI}));
    InfoDriver info(app);
    for (const std::string_view name : {"Mars", "1P_Halley", "Halebopp"}) {
        const Planet& body = app.Visit(name);
        app.Settle();
        // Taken before the panel opens, as the size that the framing is later held against.
        const float before = DrawnLength(app, body);
        info.Open();
        app.Wait(2.5);
        const float inInfo = DrawnLength(app, body);
        app.Screenshot("info_phone_framed_" + std::string(name));
        EXPECT_LT(inInfo, 0.95f) << name << " leaves room around it";
        // The panel's bars and strips leave less of the screen than the scene had, and the body is fitted into that.
        const Engine::Rect free = info.View().FreeArea();
        const Vector2 screen = app.ScreenCentre() * 2;
        const float room = std::min(free.width, free.height) / std::min(screen.x, screen.y);
        // The smaller of the two is the yardstick, so a body that was small in the scene need not
        // grow. With before = 0.8 and a free side of 700 out of 1080, room is 0.65 and the body
        // must reach 0.49.
        EXPECT_GT(inInfo, std::min(before, room) * 0.75f) << name << " comes no farther away than that asks";
        info.Close();
    }
}

// Follows the slider through its states: HIDDEN when the panel opens, OPENED with a chosen page,
// CLOSED when slid to its edge, and HIDDEN again once "Object" is chosen.
TEST(InfoPanelPhone, SlidesItsPagesInAndLeavesTheCutAwayInView) {
    AppDriver app(ARecentDay({.dpi = PHONE_DPI}));
    InfoDriver info(app);
    ASSERT_TRUE(InfoView::IsPhone());
    app.Visit("Mars");
    info.Open();
    EXPECT_EQ(info.View().State(), SliderState::HIDDEN);
    EXPECT_TRUE(app.Shows("Mars"));
    EXPECT_TRUE(IsShown(app.Get("FactView")));
    app.Screenshot("info_phone_facts");

    EXPECT_THAT(info.Choose("GenInfo")->PageText(), HasSubstr("Mars"));
    EXPECT_EQ(info.View().State(), SliderState::OPENED);
    EXPECT_TRUE(app.Shows("Mars - Overview"));
    EXPECT_FALSE(IsShown(app.Get("FactView"))) << "the open slider covers the strip";
    app.Screenshot("info_phone_overview");

    EXPECT_THAT(info.Choose("Figures")->PageText(), HasSubstr("Diameter at the equator"));
    EXPECT_EQ(info.View().State(), SliderState::OPENED);
    app.Screenshot("info_phone_figures");

    // The chosen entry again slides the page to its edge and back; a tap in mid-movement is ignored.
    info.Choose("Figures");
    EXPECT_EQ(info.View().State(), SliderState::CLOSED);
    // The slider is closed here, so this tap starts to open it. Three steps later the button is
    // tapped; if that counted, the slider would turn back, so ending OPENED shows that it was
    // ignored.
    app.TapControl("MenuFigures");
    app.Step(3);
    app.TapControl("SlideButton");
    info.AfterMovement();
    EXPECT_EQ(info.View().State(), SliderState::OPENED);

    info.Choose("Interior");
    EXPECT_EQ(info.View().State(), SliderState::CLOSED) << "the slider leaves the cut-away in view";
    EXPECT_TRUE(app.StepUntil([&] { return app.Body("Mars").Info().IsInteriorOn(); }));
    app.Wait(2);
    app.Screenshot("info_phone_interior");
    // Now the slider is at rest, so the same button does work and brings in the page of the
    // cut-away.
    app.TapControl("SlideButton");
    const WebView* interior = info.AfterMovement();
    EXPECT_EQ(info.View().State(), SliderState::OPENED);
    ASSERT_TRUE(interior);
    EXPECT_THAT(interior->PageText(), HasSubstr("core"));
    app.Screenshot("info_phone_interior_page");

    info.Choose("Object");
    EXPECT_EQ(info.View().State(), SliderState::HIDDEN);
    // Leaving the Interior entry also has to close the cut-away, even though no other page takes
    // its place.
    EXPECT_TRUE(app.StepUntil([&] { return !app.Body("Mars").Info().IsInteriorOn(); }));
    info.Close();
}

/// The baked gallery, served by nginx: Mars has three pictures.
class InfoGallery : public testing::TestWithParam<float> {
protected:
    /// The baked thumbnails are 256 wide, the pictures 800 or more; the placeholders of these screens are neither.
    static bool ShowsPicture(const Interface::Control& list, std::string_view name, int width) {
        // For 256 the width must match exactly, so a full picture in a thumbnail's place does not
        // count. Any other width is a lower limit: with 800, a picture of 1024 passes and a
        // thumbnail does not.
        for (const auto* sprite : list.Object().GetComponentsInChildren<Interface::Sprite>())
            if (sprite->Object().Name().starts_with(name) && sprite->RealTex() &&
                (width == 256 ? sprite->RealTex()->Width() == width : sprite->RealTex()->Width() >= width) &&
                IsShown(*sprite))
                return true;
        return false;
    }

    // Declared before app because the prepare function uses it while the app is being built, and
    // so that it is still there when the app is destroyed.
    Nginx server;
    AppDriver app{ARecentDay(
        {.dpi = GetParam(), .prepare = [this](ScriptedHost& host) { server.Configure(host.services.settings); }})};
    InfoDriver info{app};
};

TEST_P(InfoGallery, ShowsThumbnailsAndOpensThemFullScreen) {
    const std::string layout = InfoView::IsPhone() ? "phone" : "tablet";
    app.Visit("Mars");
    info.Open();
    // The entry appears only once the gallery's description has come from the server, so it is
    // awaited, not checked at once.
    ASSERT_TRUE(app.StepUntil([&] { return info.HasItem("Gallery"); }));
    ASSERT_EQ(InfoProvider::Instance().galleryDescription().size(), 3u);
    if (InfoView::IsPhone())
        info.Choose("Gallery");
    // On a phone the list is behind its menu entry, chosen just above; on a tablet the strip is
    // there without it.
    const Interface::Control& thumbnails = app.Get("GalleryList");
    EXPECT_TRUE(app.StepUntil([&] { return ShowsPicture(thumbnails, "thumb", 256); }));
    app.Wait(0.5);
    app.Screenshot("info_gallery_" + layout + (InfoView::IsPhone() ? "_grid" : "_strip"));

    // The buttons count from 0, so button1 is the second picture and the viewer must start at
    // index 1.
    app.TapControl("button1");
    EXPECT_TRUE(info.View().IsBigGalleryShown());
    const auto& viewer = app.Get<BigGalleryList>("BigGalleryList");
    EXPECT_TRUE(app.StepUntil([&] { return ShowsPicture(viewer, "itemImage", 800); }));
    EXPECT_EQ(viewer.FirstVisibleItem().index, 1) << "the tapped picture";
    app.Step(2);
    app.Screenshot("info_gallery_" + layout + "_full_screen");

    // A thumbnail that arrives late would blur the picture.
    info.View().ThumbLoaded(InfoProvider::Instance().galleryDescription()[1]);
    app.Wait(0.5);
    EXPECT_TRUE(ShowsPicture(viewer, "itemImage", 800));

    app.PressBack();
    EXPECT_FALSE(info.View().IsBigGalleryShown());
    EXPECT_TRUE(info.IsOpen()) << "the first back only leaves the viewer";

    // Weak pointers do not keep the textures alive, so an expired one proves that the last owner
    // has let go.
    std::vector<std::weak_ptr<Engine::Texture>> pictures;
    for (const auto* sprite : thumbnails.Object().GetComponentsInChildren<Interface::Sprite>())
        if (sprite->RealTex() && sprite->RealTex()->Width() == 256)
            pictures.push_back(sprite->RealTex());
    // With no thumbnails collected, the loop below would pass without checking anything.
    EXPECT_FALSE(pictures.empty());
    info.View().PopulateGallery();
    app.Step(2);
    for (const auto& picture : pictures)
        EXPECT_TRUE(picture.expired()) << "thumbnails go with their rows";
    // The viewer is already closed, so this second back closes the panel.
    app.PressBack();
    EXPECT_TRUE(app.StepUntil([&] { return Testing::LiveSolarSystem()->Modes().IsPlanetMode(); }));
}

// The same test runs once per density, and the lambda ends its name with the layout instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Layouts, InfoGallery, testing::Values(DESKTOP_DPI, PHONE_DPI),
                         [](const auto& info) { return info.param == DESKTOP_DPI ? "Tablet" : "Phone"; });

/// The article comes from the host of the setting, here a loopback nginx, and only once it is asked for.
class InfoArticle : public testing::Test {
protected:
    // The file lies under wiki/Mars, the path that the app requests, so nginx can serve the folder
    // as it stands.
    InfoArticle() {
        EXPECT_FALSE(Engine::Files::WriteAtomically(
            tree / "wiki/Mars", "<html><body><main><h1>Mars</h1><p>The fourth planet, in a test article.</p>"
                                "</main></body></html>"));
    }
    // The order matters: the server has to be up before the app is built, because the prepare
    // function reads its address, and the driver needs the app. The test starts with the panel of
    // Mars open.
    void Start(bool serve, Engine::NetworkReachability network = Engine::NetworkReachability::ViaLocalAreaNetwork) {
        // The article's file name has no extension from which nginx could tell its type, so the
        // location names text/html as the default. Without a server the setting points to a port
        // on which this test starts nothing.
        if (serve)
            server.emplace(tree.Path(), "location /wiki/ { default_type text/html; }");
        app.emplace(ARecentDay({.prepare = [this, network](ScriptedHost& host) {
            host.services.settings.Set("servers.encyclopedia",
                                       server ? server->Url() : std::string("http://127.0.0.1:9"));
            host.system.reachability = network;
        }}));
        info.emplace(*app);
        app->Visit("Mars");
        info->Open();
    }

    // Destroyed from the bottom up: the driver, the app, the server and last the folder that it
    // serves.
    TemporaryFolder tree;
    std::optional<Nginx> server;
    std::optional<AppDriver> app;
    std::optional<InfoDriver> info;
};

TEST_F(InfoArticle, IsFetchedWhenChosenAndShown) {
    Start(true);
    app->Wait(1);
    // The panel has been open for a second by now, so an article fetched ahead of the choice would
    // be in the server's log.
    EXPECT_THAT(server->Requests(), Not(testing::Contains(HasSubstr("/wiki/Mars"))));
    EXPECT_THAT(info->Choose("Wiki")->PageText(), HasSubstr("fourth planet"));
    EXPECT_THAT(server->Requests(), testing::Contains(HasSubstr("GET /wiki/Mars")));
    app->Screenshot("info_article");
}

TEST_F(InfoArticle, SaysSoWhenItCannotBeHad) {
    // The network counts as reachable here, so the entry is offered and only the fetch fails; the
    // next test takes the network away and the entry with it.
    Start(false);
    EXPECT_THAT(info->Choose("Wiki")->PageText(), HasSubstr("can’t be shown"));
    app->Screenshot("info_article_offline");
}

TEST_F(InfoArticle, IsNotOfferedWithoutANetwork) {
    Start(false, Engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(info->HasItem("Wiki"));
    EXPECT_EQ(FindControl("MenuWiki"), nullptr);
}

/// Every page of every body and named star has its text: no key, no empty page and no error in the log.
TEST(InfoPanelContent, EveryBodyAndNamedStarHasItsPages) {
    AppDriver app(ARecentDay());
    InfoDriver info(app);
    // Needs the panel open on the body or star named by what: it reads the provider's current
    // texts and looks for the title on screen.
    const auto check = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const InfoProvider& provider = InfoProvider::Instance();
        EXPECT_THAT(provider.Title(), Not(HasSubstr("name_")));
        EXPECT_TRUE(info.HasItem("GenInfo"));
        EXPECT_TRUE(info.HasItem("Figures"));
        // These are pieces of placeholders and text keys. One that is still in a page was never
        // replaced by its text.
        for (const std::string* page : {&provider.generalInfoBody(), &provider.figuresBody(), &provider.interiorBody()})
            for (const char* key : {"_TAG%", "%TABLE_BODY%", "_TAG_", "info_", "internal_"})
                EXPECT_THAT(*page, Not(HasSubstr(key)));
        for (const std::string& fact : provider.Facts())
            EXPECT_THAT(fact, Not(HasSubstr("fact_")));
        EXPECT_TRUE(app.Shows(provider.Title()));
    };
    // The tags are copied first, so the visits below do not depend on the scene's list while they
    // change the selection.
    std::vector<std::string> bodies;
    for (const Planet* body : app.Scene().Bodies().AllPlanets())
        if (body->TiltTransform())
            bodies.push_back(body->ObjectTag());
    // Every body drawn as a globe (54 today) and every named star (101): a list that came out empty or short would
    // leave pages unread, and the test would pass without reading them.
    ASSERT_GT(bodies.size(), 50u);
    ASSERT_GT(StarInfo::All().size(), 90u);
    for (const std::string& tag : bodies) {
        app.Visit(tag);
        info.Open();
        check(tag);
        info.Close();
    }
    const auto& stars = StarInfo::All();
    // Begins with the second entry of the list, which is therefore the star in the screenshot.
    for (std::size_t i = 1; i < stars.size(); ++i) {
        // Stars are selected through the search's own call, where the bodies above use Visit; from
        // there on both take the same path.
        app.Scene().Selection().StarSelectedFromSearch(stars[i].StarTag);
        info.Open();
        check(stars[i].StarTag);
        if (i == 1) {
            app.Wait(0.5);
            app.Screenshot("info_star");
        }
        info.Close();
    }
}

} // namespace
} // namespace Orvane::Skyloom
