/// The countdown before an interstitial, alone and as the interstitials controller opens it.
#include "engine/scene/scene_object.h"
#include "interface/ads_panel.h"
#include "online/remote_config.h"
#include "online/scripted_ad_network.h"
#include "platform/analytics/analytics.h"
#include "support/basics/logged_errors.h"
#include "support/basics/recorded_usage.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"
#include "ui/hardware_input_manager.h"
#include "ui/panels/panel_manager.h"

#include <fmt/core.h>
#include <fstream>
#include <gmock/gmock.h>

namespace Orvane::Interface {
namespace {

using namespace Testing;
using Service::InterstitialsController;
using testing::Contains;
using testing::ElementsAre;

// Joins a real panel manager to a test stage and records what the panel reports. Tests go through
// Open, which also counts closings, and set the server's values with Configure.
class AdsPanelTest : public testing::Test {
protected:
    AdsPanelTest() {
        AdsPanel::RegisterTemplates();
        panels.parentNode = &stage.Root().Object();
        panels.RegisterPanel<AdsPanel>("Ads/AdsPanel");
        // Without this connection PressBack would not reach the panels, and the check that the
        // back key leaves the panel open would prove nothing.
        HardwareInputManager::BackPressed().Connect(stage.Root(), [this] { panels.OnBackButtonPressed(); });
        Metrics::Analytics::Instance()->AddAnalytics(usage);
    }

    /// As a fresh download of the configuration would.
    void Configure(const std::string& document) {
        // The temporary stream is closed at the end of this statement, so the document is wholly
        // on disk before LoadConfig reads it.
        std::ofstream(stage.Host().services.folders.data / "remote_config.json") << document;
        Service::RemoteConfig::Instance()->LoadConfig();
    }
    AdsPanel& Panel() { return *panels.GetPanel<AdsPanel>(true); }
    AdsPanel& Open() {
        AdsPanel& panel = Panel();
        panel.DontShowAds = [this] { ++closings; };
        panel.Open();
        // This wait runs the countdown too: a panel of 30 s has 29.5 s left when Open returns.
        stage.Wait(0.5);
        return panel;
    }

    // Must stay the first member: the panel manager below is created in the scene that the stage
    // sets up.
    UiStage stage{{.makeRun = Testing::Runs::Interface}};
    PanelManager& panels = Engine::SceneObject::Create("Panels").AddComponent<PanelManager>();
    std::shared_ptr<RecordedUsage> usage = std::make_shared<RecordedUsage>();
    int closings = 0;
};

TEST_F(AdsPanelTest, CountsDownAndClosesByItselfButNotByTheBackKey) {
    AdsPanel& panel = Open();
    // The 29.5 s left are a tie, which rounds to the even 30.
    EXPECT_EQ(panel.caption->Text(), "Adverts keep Skyloom free.\nThis closes in 30 s.");
    EXPECT_TRUE(stage.Shows("Watch the advert"));
    stage.Screenshot("ads_panel_countdown");

    stage.PressBack();
    // Without a controller the button does nothing.
    stage.TapText("Watch the advert");
    stage.Wait(10);
    EXPECT_TRUE(panel.IsOpened());
    EXPECT_FALSE(panel.IsPressed());
    // 29.5 - 10 would be 19.5 and show 20; the frames spent on the key and the tap bring it just
    // below, so it shows 19.
    EXPECT_EQ(panel.caption->Text(), "Adverts keep Skyloom free.\nThis closes in 19 s.");

    stage.Wait(20);
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_EQ(closings, 1);
    EXPECT_THAT(usage->events, Contains("AdsPanel Close Auto"));
}

TEST_F(AdsPanelTest, TheCaptionRoundsHalvesToEven) {
    // 2.5 tells the rule apart from rounding halves up, which would show 3.
    const std::pair<float, const char*> cases[] = {{2.5f, "2"}, {3.5f, "4"}, {3.49f, "3"}, {0.4f, "0"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(AdsPanel::CountdownText(seconds),
                  fmt::format("Adverts keep Skyloom free.\nThis closes in {} s.", shown));
}

TEST_F(AdsPanelTest, TheServerSetsTheCountdownUpToAMinute) {
    // Logged for the text variant "x" below.
    ExpectError("the value of ads_panel_show_time has the wrong type");
    int version = 0;
    // A new version each time, so that the device draws the variant again.
    const auto option = [&](const std::string& value) {
        return R"({"ads_panel_show_time": {"version": )" + std::to_string(++version) +
               R"(, "variants": [{"variant_value": )" + value + "}]}}";
    };
    // The panel runs once with the built-in time first, so the last check shows that reopening
    // takes the new time and does not keep the old one.
    Open().Close();
    stage.Wait(0.5);
    // The order matters: 0 and the text both give the 10 of the first row, not the 30 s used
    // without a configuration. 600 is cut to 60.
    const std::pair<std::string, float> cases[] = {{"10", 10}, {"0", 10}, {"\"x\"", 10}, {"600", 60}, {"45", 45}};
    for (const auto& [value, seconds] : cases) {
        Configure(option(value));
        EXPECT_EQ(AdsPanel::ShowTime(), seconds) << value;
    }
    EXPECT_NEAR(Open().TimeRemaining(), 45 - 0.5, 0.01);
}

TEST_F(AdsPanelTest, TheButtonShowsTheAdvertAndItsCloseClosesThePanel) {
    // usePanel makes the controller ask for the panel before it shows the advert.
    Configure(R"({"ads_config_json": {"variants": [{"variant_value": [{"adID": "Interstitial", "adUnits": [
        {"type": "google", "value": "u1", "unitID": "first", "usePanel": true}]}]}]}})");
    // Declared before the controller, which holds a pointer to it, so that it is destroyed after
    // it.
    ScriptedAdNetwork network;
    InterstitialsController ads(
        {.IsSupported = [] { return true; },
         .OpenAdPanel =
             [this](InterstitialsController& controller, const std::string& adId, const std::string& adUnit) {
                 // The panel gets its controller and advert names before it opens, since its
                 // button does nothing without a controller.
                 AdsPanel& panel = Panel();
                 panel.interstitialsController = &controller;
                 panel.adId = adId;
                 panel.adUnit = adUnit;
                 Open();
             },
         .Network = &network});
    // The advert has to be loaded before the controller is asked to show it.
    network.Live("u1").Loads();
    ads.TryToShowInterstitial("Interstitial");
    AdsPanel& panel = Panel();
    ASSERT_TRUE(panel.IsOpened());
    EXPECT_TRUE(network.shown.empty());

    // Drops the events of the opening, so that those checked below come from the tap.
    usage->events.clear();
    stage.TapText("Watch the advert");
    EXPECT_THAT(network.shown, ElementsAre("u1"));
    EXPECT_TRUE(panel.IsPressed());
    EXPECT_FALSE(stage.Shows("Watch the advert"));
    EXPECT_TRUE(stage.Shows("Opening the advert…"));
    // The event carries the seconds left: 30 less the half second in Open and the frames of the
    // tap, rounded to 29.
    EXPECT_THAT(usage->events, Contains("AdsPanel ShowAd 29"));
    stage.Screenshot("ads_panel_opening");

    // The countdown has stopped: only the advert's close ends the panel.
    stage.Wait(40);
    // 40 s exceed the time that was left, so a running countdown would have closed the panel by
    // now.
    EXPECT_TRUE(panel.IsOpened());
    network.Live("u1").Closes();
    stage.Wait(0.5);
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_EQ(closings, 1);
    ads.Destroy();
}

} // namespace
} // namespace Orvane::Interface
