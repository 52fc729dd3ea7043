/*
 * Tests what the core keeps beyond a single frame: queued work, singletons, stored settings and
 * facts about the device. The host stands in for the display, the folders and the settings, and
 * the tests change it directly. A restart of the driver ends one run and begins the next with the
 * same stored data, which separates what is saved from what lives only in a run.
 */
#include "core/clock/simulation_clock.h"
#include "core/core_fixture.h"
#include "core/device/dynamic_quality.h"
#include "core/device/features_availability.h"
#include "core/device/orientation.h"
#include "core/device/orientation_lock.h"
#include "core/device/safe_zones.h"
#include "core/lifecycle/application_extensions.h"
#include "core/lifecycle/dispatcher.h"
#include "core/lifecycle/versions.h"
#include "core/start_core.h"
#include "core/state/cloud_manager.h"
#include "core/state/player_prefs_ex.h"
#include "core/state/states.h"
#include "core/utils/pixel_scale.h"
#include "engine/scene/time.h"

#include <thread>

using namespace Orvane;
using Engine::Preferences;
using Lifecycle = Testing::CoreFixture;
/// Before the core's run is made.
struct BeforeTheRun : Testing::CoreFixture {
    // Without the automatic run the test can act before the core exists and then calls StartCore
    // itself.
    BeforeTheRun() : CoreFixture(false) {}
};
using StoredState = Testing::CoreFixture;
using DeviceFacts = Testing::CoreFixture;

TEST_F(BeforeTheRun, DispatchedWorkRunsInOrderAndSurvivesAFailure) {
    Testing::ExpectError("hasn't been created");
    Testing::ExpectError("broken");
    std::string ran;
    // There is no dispatcher yet, so this work is dropped with an error and does not run later.
    Dispatcher::Add([&] { ran += "early"; });
    StartCore();
    // The work is queued from another thread, and the join makes sure that all of it is in the
    // queue before the frame runs.
    std::jthread([&] {
        // Work that is added by running work waits for the next frame. That is why the first step
        // leaves "b" and only the second appends "c"; the exception between them must not stop the
        // rest.
        Dispatcher::Add([&] { Dispatcher::Add([&] { ran += "c"; }); });
        Dispatcher::Add([] { throw std::runtime_error("broken"); });
        Dispatcher::Add([&] { ran += "b"; });
    }).join();
    driver.Step();
    EXPECT_EQ(ran, "b");
    driver.Step();
    EXPECT_EQ(ran, "bc");
}

TEST_F(Lifecycle, ADestroyedSingletonStaysGoneUntilTheNextRun) {
    EXPECT_EQ(Dispatcher::Instance()->Object().Name(), "(singleton) Orvane.Dispatcher");
    // This would fail the test if the queue outlived its run; the step after the restart gives it
    // the chance to.
    Dispatcher::Add([] { FAIL() << "work of an earlier run"; });
    Dispatcher::Instance()->Object().DestroyImmediate();
    EXPECT_EQ(Dispatcher::Instance(), nullptr);
    EXPECT_FALSE(Dispatcher::IsInstanceExist());
    driver.Restart();
    EXPECT_NE(Dispatcher::Instance(), nullptr);
    driver.Step();
}

TEST_F(Lifecycle, OfTwoSingletonsInTheSceneTheFirstIsUsedAndTheFaultLogged) {
    // A type of its own keeps the instances of this test apart from the singletons of the core.
    struct Lonely final : Singleton<Lonely> {};
    Engine::SceneObject& first = Engine::SceneObject::Create("First");
    first.AddComponent<Lonely>();
    Engine::SceneObject::Create("Second").AddComponent<Lonely>();
    Testing::ExpectError("there should never be more than 1 singleton");
    EXPECT_EQ(&Lonely::Instance()->Object(), &first);
    EXPECT_TRUE(Lonely::HasInstance());
}

TEST_F(Lifecycle, QuittingCanBeVetoed) {
    Engine::SceneObject& advert = Engine::SceneObject::Create("Advert");
    // The check is tied to the object, so destroying the advert also lifts the veto. Quitting
    // shows up at the host as minimizing.
    ApplicationExtensions::AddCanQuitCheck(advert, [] { return false; });
    ApplicationExtensions::Quit();
    EXPECT_EQ(host.displays.timesMinimized, 0);
    advert.DestroyImmediate();
    ApplicationExtensions::Quit();
    EXPECT_EQ(host.displays.timesMinimized, 1);
}

TEST_F(Lifecycle, AVersionIsNewOnce) {
    Package("streaming/versions.json", R"({"version": "5.2.1", "gitHash": 7})");
    // A stored version that cannot be parsed counts as 0.0, so the launch is taken for an update
    // and not for a failure.
    Preferences::Main().SetString("Version", "rubbish");
    EXPECT_TRUE(Versions::IsNewVersionLaunch());
    EXPECT_EQ(Versions::PreviousVersion().ToString(), "0.0");
    EXPECT_EQ(Device::GetVersionString(), "Unknown 5.2.1 Unknown");
    driver.Restart();
    EXPECT_FALSE(Versions::IsNewVersionLaunch());

    // The real packaged data carries another version than the 5.2.1 stored a moment ago, so it is
    // new again.
    host.services.folders.packaged = Testing::DataDir();
    EXPECT_TRUE(Versions::Init());
    EXPECT_GE(Versions::Version().Major(), 1);
    EXPECT_EQ(AppIdentifier::ApplicationIdentifier(), "skyloom-google");
}

TEST_F(StoredState, SurvivesARestartExceptWhatNeedsASecondDisplay) {
    EXPECT_EQ(States::LoadJD(), 2456400.5);
    EXPECT_FALSE(States::IsMirroring());
    EXPECT_TRUE(States::ShowStereoInfo());
    Engine::SceneObject::Create("Clock").AddComponent<SimulationClock>().SetJD(2460000.75);
    States::SetIsMusic(false);
    States::SetDisplayMode(States::DisplayMode::StereoTV);
    States::SetScreenStatus(ScreenStatus::External);
    States::Save();
    // Stored past the setter: a number other than 0 and 1, which must read back as sounds switched
    // off.
    Preferences::Main().SetInt("Sound", 2);

    driver.Restart();
    EXPECT_EQ(States::LoadJD(), 2460000.75);
    EXPECT_FALSE(States::IsMusic() || States::IsSounds() || States::ShowStereoInfo());
    // Without a second display the stereo mode and the external screen fall back to plain and
    // device.
    EXPECT_EQ(States::GetDisplayMode(), States::DisplayMode::Plain);
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::Device);
    // The fallback did not overwrite the stored choice, so loading again with a display plugged in
    // restores the external screen.
    host.displays.Plug(640, 480);
    States::Load();
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::External);
}

TEST_F(StoredState, RaisesItsEvents) {
    std::string heard;
    States::Hooks().SetStyleMode = [&](const std::string& tag) { heard += tag; };
    const auto mode = States::OnDisplayModeChanged().Connect([&] { heard += " mode"; });
    const auto sound = States::OnSoundChanged().Connect([&] { heard += " sound"; });
    States::SetDisplayMode(States::DisplayMode::Anaglyph);
    // Setting the same display mode again is silent, whereas setting the sounds to their present
    // value still raises the event. The text heard also fixes the order: the style hook runs
    // before the mode event.
    States::SetDisplayMode(States::DisplayMode::Anaglyph);
    States::SetIsSounds(States::IsSounds());
    EXPECT_EQ(heard, "anaglyph mode sound");
}

TEST_F(StoredState, ContainersAreSeparateFilesInsideTheDataFolder) {
    PlayerPrefsEx::SetInt("k", 5, "box");
    CloudManager::WriteDoubleValue("d", 0.1);
    driver.Restart();
    EXPECT_EQ(PlayerPrefsEx::GetInt("k", 0, "box"), 5);
    // The same key without a container is a different entry.
    EXPECT_FALSE(PlayerPrefsEx::HasKey("k"));
    EXPECT_EQ(CloudManager::ReadCloudKeyDoubleValue("d", 0), 0.1);
    // A container name becomes part of a path, so one that climbs out of the folder is refused
    // with an exception.
    EXPECT_THROW(PlayerPrefsEx::SetInt("k", 5, "../box"), std::invalid_argument);
}

TEST_F(DeviceFacts, ScalesAndInsetsFollowTheScreen) {
    host.displays.Resize(1920, 1080);
    host.displays.SetDpi(320);
    // The result is not the plain margin of this area: the 132 at each side come back as 108 and
    // the 80 above 1000 as 0, while the 63 stay.
    host.displays.SetSafeArea(Engine::Rect::MinMax(132, 63, 1920 - 132, 1000));
    EXPECT_NEAR(Utils::NotRoundedPixelScale(0), 2.170, 1e-3);
    EXPECT_NEAR(Utils::NotRoundedPixelScale(1), 2.430, 1e-3);
    EXPECT_EQ(Utils::PixelScale(1), 2);
    EXPECT_EQ(Utils::NearestSupportedScale(1.22f), 1);
    // Nearest is meant by ratio. By difference 1.23 would be closer to 1, but 1.5 / 1.23 is about
    // 1.22 and thus the smaller factor.
    EXPECT_EQ(Utils::NearestSupportedScale(1.23f), 1.5);
    EXPECT_FALSE(Device::IsTablet());
    EXPECT_EQ(SafeZones::GetInterfaceSafeZoneInsets(), (Insets{108, 108, 0, 63}));
}

TEST_F(DeviceFacts, ATurnIsReportedOnce) {
    int turns = 0;
    // Connected before the first steps, so the count also shows that finding the starting
    // orientation is not reported as a turn.
    const auto connection = Orientation::Instance()->OrientationChanged.Connect([&] { ++turns; });
    driver.Step(2);
    host.displays.Resize(720, 1280);
    driver.Step(2);
    EXPECT_EQ(turns, 1);
    // The device is held upright, so the lock cannot simply keep the present side and has to
    // choose one.
    host.rotation.held = Engine::ScreenOrientation::Portrait;
    OrientationLock::ForceLandscape();
    EXPECT_EQ(host.rotation.Policy().locked, Engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(DeviceFacts, QualityComesFromTheSettingsOrTheOverride) {
    host.services.settings.Set("quality", 5.0);
    EXPECT_EQ(FeaturesAvailability::UseBlur(), 3);
    Engine::Time::SetTargetFrameRate(60);
    // The signal only proposes a step and the handler applies it. Thirty frames bring exactly one,
    // from the 5 of the settings to 6, and the override then takes the place of the setting.
    const auto connection = DynamicQuality::Instance().QualityChange.Connect(
        [](int step) { Device::SetDynamicQuality(Device::Quality() + step); });
    driver.Step(30);
    EXPECT_EQ(Device::Quality(), 6);
}
