/*
 * Drives the whole app through AppDriver and checks the main interface by what is on screen and
 * what the scripted host recorded. Each test builds its own driver, reaches the running interface
 * through UI(), and waits out animations before it looks. The panel tests share a bare panel that
 * OpenSidePanel registers and opens. The last test ends with the interface gone, so it asks
 * LiveInterface() directly instead of UI().
 */
#include "core/state/states.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/resources/preferences.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "interface/skyloom_ui.h"
#include "platform/sharing/sharing.h"
#include "support/app/app_driver.h"
#include "support/basics/logged_errors.h"
#include "ui/builder.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

// The tests rely on this point meeting no control, shown or hidden; a control moved here would
// take the taps instead.
constexpr Vector2 EMPTY_SPACE{1000, 200};

// Dereferences the live interface, so call it only while one exists, and call it again after a
// restart or scene change instead of keeping the reference.
SkyloomUI& UI() {
    return *Handle(Testing::LiveInterface());
}

class SidePanel final : public Interface::Panel {};

// Opens the panel and returns it once the opening has had time to finish. The template check lets
// a test call this twice: the second call skips both registrations and only opens.
SidePanel& OpenSidePanel(AppDriver& app) {
    if (!Scene::HasTemplate("Prefabs/Interface/Side")) {
        Scene::RegisterTemplate("Prefabs/Interface/Side",
                                [](SceneObject& root) { Interface::Attach<SidePanel>(root).Left(0).FillY(); });
        UI().Panels().RegisterPanel<SidePanel>("Side");
    }
    UI().Panels().Open<SidePanel>();
    app.Wait(0.6);
    return *UI().Panels().GetPanel<SidePanel>(false);
}

TEST(MainInterface, TapOnEmptySpaceHidesItAndTheNextBringsItBack) {
    AppDriver app({.dpi = DESKTOP_DPI});
    app.Screenshot("interface_shown");
    app.TapControl("TimePicker/clock");
    app.Tap(EMPTY_SPACE);
    app.Wait(0.6);
    EXPECT_THAT(VisibleTexts(), testing::IsEmpty());
    EXPECT_FALSE(FindControl("MenuButton"));
    // The caption belongs to the scene, so its alpha is checked apart from the interface's
    // controls.
    EXPECT_EQ(app.Scene().CaptionAlpha(), 0);
    app.Screenshot("interface_hidden");

    app.Tap(EMPTY_SPACE);
    app.Wait(0.6);
    for (const char* text : {"Earth", "Year", "Future"})
        EXPECT_TRUE(app.Shows(text)) << text;
    EXPECT_EQ(app.Scene().CaptionAlpha(), 1);
}

TEST(MainInterface, EscapeClosesTheAlertThenThePanelThenLeaves) {
    AppDriver app({.dpi = DESKTOP_DPI});
    const SidePanel& panel = OpenSidePanel(app);
    EXPECT_FALSE(FindControl("MenuButton"));
    UI().Alerts().ShowAlertOk("Test", "Title", "Text");
    app.Wait(0.3);

    app.PressBack();
    app.Wait(0.3);
    EXPECT_FALSE(UI().Alerts().IsAlertOpened());
    EXPECT_TRUE(panel.IsOpened());
    app.PressBack();
    app.Wait(0.3);
    EXPECT_TRUE(panel.IsClosed());
    // Still zero after two presses: neither the one that closed the alert nor the one that closed
    // the panel also minimized the window.
    EXPECT_EQ(app.Host().displays.timesMinimized, 0);
    app.PressBack();
    EXPECT_EQ(app.Host().displays.timesMinimized, 1);
}

TEST(MainInterface, PanelsCloseForATouchOnTheSceneAndBeforeAWaitingAction) {
    AppDriver app({.dpi = DESKTOP_DPI});
    const SidePanel& panel = OpenSidePanel(app);
    int runs = 0;
    // Adds 1 if the panel is already closed when the action runs and 100 if it is not. A total of
    // 1 thus means one run at the right time, 2 would mean two runs, and 100 a run that came too
    // early.
    UI().CloseAllPanelsAndPerformAction([&] { runs += panel.IsClosed() ? 1 : 100; });
    app.Wait(0.5);
    EXPECT_EQ(runs, 1);

    // The reference taken at the first opening is read again below, so the test counts on the same
    // panel object being opened a second time.
    OpenSidePanel(app);
    app.Tap(EMPTY_SPACE);
    app.Wait(1);
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_TRUE(app.Shows("Earth")) << "that tap does not also hide the interface";
    EXPECT_EQ(runs, 1);
}

TEST(MainInterface, AdvertsAreSwitchedOffSoPanelsCloseWithoutOne) {
    AppDriver app({.dpi = DESKTOP_DPI});
    const Service::InterstitialsController* ads = UI().Ads();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->AdSupported());
    OpenSidePanel(app).Close();
    app.Wait(0.5);
    UI().TryToShowInterstitial();
    EXPECT_EQ(ads->Center(), nullptr);
    EXPECT_TRUE(ads->AdInfos().empty());
    const std::string reports =
        Engine::Files::ReadText(app.Host().services.folders.data / "Reports/flurry.jsonl").value_or("");
    // An unreadable report file became an empty string above, in which no advert event would be
    // found either. Requiring the session's start first keeps the checks below from passing on
    // nothing.
    ASSERT_THAT(reports, testing::HasSubstr("startSession"));
    for (const char* event : {"\"Ad - ", "AdsWaterfall", "AdsPanel"})
        EXPECT_THAT(reports, testing::Not(testing::HasSubstr(event)));

    // Only the mean session length is kept, when the interface goes.
    app.Restart();
    EXPECT_TRUE(Engine::Preferences::Main().HasKey(Service::InterstitialsController::mediumSessionKey));
}

TEST(MainInterface, LabelNamesThePickedBodyAndItsTargetFliesBack) {
    AppDriver app({.dpi = DESKTOP_DPI});
    Launcher::OnSearchViewItemSelected(app.Interface(), SearchViewCategory::Solar, "Jupiter/Io");
    app.Settle();
    EXPECT_TRUE(app.Shows("Io"));
    const float distance = app.Rig().Distance;
    // Moves the camera away so that the label's left button has something to undo. The ratio
    // checked afterwards must return from 20 to 1, within one hundredth, whatever the body's own
    // distance is.
    app.Rig().Distance *= 20;
    app.Step();
    auto& label = app.Get<Interface::DynamicLabel>("BottomDynamicButton");
    app.Tap(label.LeftButton());
    app.Settle();
    EXPECT_NEAR(app.Rig().Distance / distance, 1, 0.01f);

    States::SetDisplayMode(States::DisplayMode::Anaglyph);
    app.Wait(0.5);
    EXPECT_TRUE(label.IsButtonHidden(label.RightButton()));
}

TEST(MainInterface, ShareLeavesAPictureOfTheSceneAlone) {
    AppDriver app({.dpi = DESKTOP_DPI, .prepare = [](ScriptedHost& host) {
                       host.services.settings.Set("links.androidStore", "https://store.example/skyloom");
                   }});
    // The lit side must face the camera, because the shared picture is later required to be bright
    // at its centre.
    app.LookFromDaySide();
    UI().Sharer().DirectShare();
    app.StepRendered(3);
    ASSERT_EQ(app.Host().shareSheet.shared.size(), 1);
    EXPECT_THAT(app.Host().shareSheet.shared[0].text,
                testing::HasSubstr("with Skyloom.\n\nGoogle Play: https://store.example/skyloom #skyloom"));
    const Image picture = Image::Decode(Files::ReadBytes(Sharing::DefaultScreenshotPath()).value()).value();
    EXPECT_EQ(picture.width, 1280);
    EXPECT_GT(Brightness(picture, app.ScreenCentre(), 40), 0.15f);
    const Vector2 menuIcon = app.CenterOf(app.Get("MenuButton"));
    // Compares the same spot in the shared picture and in the window. If the icon measures 0.9 in
    // the window, the picture must stay below 0.7 there: the button is missing from the picture
    // but still on screen.
    EXPECT_LT(Brightness(picture, menuIcon, 1), Brightness(app.Capture(), menuIcon, 1) - 0.2f);

    // Must come before the event is raised, since showing the alert logs this error.
    ExpectError("SHOW ALERT: MessageError");
    Sharing::Instance().onSharingFinished.Raise(Sharing::SharingMode::Twitter, Sharing::SharingResult::Error);
    app.Step(3);
    EXPECT_TRUE(app.Shows("Could not share"));
}

TEST(MainInterface, MovieReplacesTheSceneOnlyAfterTheFade) {
    AppDriver app;
    // An empty scene under the movie's name is enough here: only the change of scene is tested,
    // not the movie.
    Scene::Register("Movie01", [] {});
    States::SetDisplayMode(States::DisplayMode::Anaglyph);
    Launcher::OnSearchViewItemSelected(app.Interface(), SearchViewCategory::Movies, "Movie01");
    // Brackets the change: the interface must still live at 1.9 s and be gone by 2.2 s, so a
    // longer or shorter fade needs both waits adjusted.
    app.Wait(1.9);
    EXPECT_TRUE(Testing::LiveInterface());
    app.Wait(0.3);
    EXPECT_FALSE(Testing::LiveInterface());
    EXPECT_EQ(Scene::ActiveName(), "Movie01");
    EXPECT_FALSE(States::IsAnaglyphDisplayMode());
}

} // namespace
