/*
 * Runs sharing, links, notifications and the desktop activity against a scripted host. The fixture
 * notes each finished share in order; tests change what the host answers, then step, pause or
 * resume the app and look at what came through. Several services hold what cannot be delivered
 * yet, such as a share without its permission or a link nobody listens for, and the tests fix when
 * it is handed over and how often. The desktop activity is tested without the fixture, through a
 * small shell script named xdg-open that takes the place of the system's helper on the PATH.
 */
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/resources/preferences.h"
#include "host/desktop_activity.h"
#include "host/desktop_share_sheet.h"
#include "platform/android_permissions.h"
#include "platform/notifications/notification_script.h"
#include "platform/open_url_manager.h"
#include "platform/sharing/sharing.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <atomic>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <thread>

using namespace Engine;
using namespace Orvane;
using testing::ElementsAre;
using testing::Pair;
using Mode = Sharing::SharingMode;
using Result = Sharing::SharingResult;
namespace fs = std::filesystem;

namespace {

class Services : public testing::Test {
protected:
    // The small window fixes the size of the picture that the screenshot test compares.
    explicit Services(bool graphics = false) : app({.width = 64, .height = 48, .graphics = graphics}) {
        Testing::Runs::Platform();
        _connection = Sharing::Instance().onSharingFinished.Connect(
            [this](Mode mode, Result result) { results.emplace_back(mode, result); });
    }

    // Leaves the app and comes back, with one more frame for whatever the return sets off.
    void PauseAndResume() {
        app.Send(AppEvent::Paused);
        app.Send(AppEvent::Resumed);
        app.Step();
    }

    Testing::EngineDriver app;
    Testing::ScriptedHost& host = app.Host();
    std::vector<std::pair<Mode, Result>> results;

private:
    // Declared last and so destroyed first, before the results that its handler writes to.
    Connection _connection;
};

class Screenshots : public Services {
protected:
    // A picture can only be taken of frames that are drawn, so graphics are on here.
    Screenshots() : Services(true) {}
};

TEST_F(Services, SharesThatWaitForStorageAllGetTheAnswer) {
    // Storage access starts out missing, so a share that carries a file has to ask for it first.
    host.permissions.missing.emplace(AndroidPermissions::WRITE_STORAGE[0]);
    Sharing& sharing = Sharing::Instance();
    // Without a file no permission is needed, and the share goes through at once.
    sharing.ShareActivity("M", "", "U", "T", {}, "text/plain");
    EXPECT_EQ(host.shareSheet.shared.at(0).text, "M T U");

    for (const auto answer : {PermissionResult::Denied, PermissionResult::Granted}) {
        sharing.ShareActivity("M", "", "", "", "/a b.png", "image/png");
        sharing.SaveImageToGallery("", "", "", "/a b.png");
        // Both calls wait on a single request, in the second round as well, after the first was
        // denied.
        EXPECT_EQ(host.permissions.requests.size(), 1);
        host.permissions.Answer(answer);
        app.Step(2);
    }
    // One direct share, then two answers for each round, in the order of the calls.
    EXPECT_THAT(results, ElementsAre(Pair(Mode::Activity, Result::Success), Pair(Mode::Activity, Result::Denied),
                                     Pair(Mode::Gallery, Result::Denied), Pair(Mode::Activity, Result::Success),
                                     Pair(Mode::Gallery, Result::Success)));
    // The denied share never reached the sheet, so the granted one is the second entry. Its path
    // keeps the space.
    EXPECT_EQ(host.shareSheet.shared.at(1).file, "/a b.png");
}

TEST_F(Services, FailuresAreReportedAsErrors) {
    host.activity.succeeds = false;
    // The attachment does not exist, so it is left out, but the mail is still handed to the
    // activity. The error comes from the activity's refusal.
    Sharing::Instance().ShareEmail("Text", "/missing.png", "Subject", "");
    // The answer arrives as a message to a scene object, found by path and method name, and the
    // text "2" comes out as an error.
    Scene::Find("/SharingGameObject")->SendMessage("SharingTwitterCallback", "2");
    EXPECT_THAT(results, ElementsAre(Pair(Mode::Email, Result::Error), Pair(Mode::Twitter, Result::Error)));
    EXPECT_TRUE(host.activity.emails.at(0).attachment.empty());
}

TEST_F(Screenshots, AreSavedToPicturesWithoutDisturbingTheCameras) {
    // The real share sheet takes the place of the scripted one, so files are written, though only
    // below the test's own home.
    Desktop::DesktopShareSheet desktop(host.home / "Pictures", host.input, host.clock);
    host.services.shareSheet = &desktop;
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>(CameraSettings{.backgroundColor = {1, 0, 0, 0}});
    // The empty entry has to be passed over without harm.
    Sharing::Instance().screenshotCameras = {&camera, nullptr};
    std::string notice;
    Sharing::Instance().OnNotice.Connect(camera, [&](const std::string& text) { notice = text; });

    // Two rounds, because the second picture must get a name of its own and not replace the first.
    for (int i = 0; i < 2; ++i) {
        camera.StartRoutine(Sharing::CaptureScreenshot());
        // The action runs once the picture has been taken, so the default path it shares holds a
        // finished file.
        camera.StartRoutine(Sharing::actionWithScreenshot([] {
            Sharing::Instance().ShareActivity("Look", "", "", "", Sharing::DefaultScreenshotPath(), "image/png");
        }));
        app.Step(3);
    }
    const std::vector<fs::path> saved(fs::directory_iterator(host.home / "Pictures"), {});
    ASSERT_EQ(saved.size(), 2);
    // The camera clears to red with an alpha of 0, yet the saved picture has to be opaque.
    EXPECT_EQ(Image::Decode(*Files::ReadBytes(saved[0])), Image::Filled(64, 48, {255, 0, 0, 255}));
    EXPECT_EQ(host.input.Clipboard(), "Look");
    EXPECT_THAT(notice, testing::HasSubstr("Pictures folder"));
    // Taking the picture must leave the camera without a target texture, as it was before.
    EXPECT_FALSE(camera.target.texture);
}

TEST_F(Services, TheNewestLaunchLinkWaitsForAListener) {
    host.activity.launchUrl = "skyloom://first";
    OpenURLManager& manager = *OpenURLManager::Instance();
    // Replaces the first link while nobody listens. Only the newest one is kept.
    host.activity.launchUrl = "skyloom://second";
    PauseAndResume();
    std::vector<std::string> links;
    manager.OpenedByURL.Connect(manager, [&](const std::string& url) { links.push_back(url); });
    // The host still names the same address, and coming back once more must not deliver it a
    // second time.
    PauseAndResume();
    EXPECT_THAT(links, ElementsAre("skyloom://second"));
}

TEST_F(Services, OpenedPushesWaitForAHandlerAndComeOnce) {
    NotificationScript::Instance();
    // The second push repeats the id of the first and is dropped.
    for (const std::string id : {"1", "1", "2"})
        PushClient::Instance().Open({id, "Title", id});
    std::vector<std::string> received;
    const auto connection =
        NotificationScript::OnRemoteNotificationReceived([&](const auto& args) { received.push_back(args.Json); });
    // Connecting a handler hands over one waiting push, not the whole queue. The next one follows
    // when another push is opened, which is why "2" arrives after "3" was opened and "3" has not
    // come yet.
    EXPECT_THAT(received, ElementsAre("1"));
    PushClient::Instance().Open({"3", "Title", "3"});
    EXPECT_THAT(received, ElementsAre("1", "2"));
}

TEST_F(Services, ANotificationPermissionGrantedLateIsNoticed) {
    host.activity.notificationsEnabled = false;
    NotificationScript& script = *NotificationScript::Instance();
    PauseAndResume();
    EXPECT_FALSE(script.IsRegisteredNotifications());
    // No pause or resume goes with this change, so the script has to notice it by itself as time
    // passes, within 0.3 seconds.
    host.activity.notificationsEnabled = true;
    app.Wait(0.3);
    EXPECT_TRUE(script.IsRegisteredNotifications());
}

TEST_F(Services, TheNotificationStoreKeepsWhatIsValidAndStillToCome) {
    // Writing returns an error when it fails, so false means success.
    ASSERT_FALSE(Files::WriteAtomically(host.services.folders.data / "local_notifications.json", std::string_view(R"([
        {"id": 1, "alertBody": "Eclipse", "fireDateTicks": 0, "jd": 2469807.5, "userInfoJson": "{\"a\":[1],\"b\":\"c\"}"},
        {"id": 2, "alertBody": "Whole date", "jd": 2469807}, {"id": 3.0, "alertBody": "Odd id", "jd": 2469807.5},
        {"id": 4, "jd": 2469807.5}, 5, {"id": 6, "alertBody": "Past", "fireDateTicks": 0}])")));
    LocalNotificationStore store;
    // Entries 1 and 6 load. Entry 2 has a whole number for its jd, 3 has an id written as a
    // fraction, 4 has no alertBody and 5 is not an object. Saving then drops 6, whose time is
    // past, and leaves one.
    EXPECT_EQ(store.ScheduledLocalNotifications().size(), 2);
    store.SaveLocalNotifications();
    const std::vector kept = LocalNotificationStore().ScheduledLocalNotifications();
    ASSERT_EQ(kept.size(), 1);
    // Julian days begin at noon, so 2469807.5 is midnight, here the first of January 2050.
    EXPECT_EQ(kept[0].FireDate, (DateTime{2050, 1, 1}));
    // A text value is taken as it is, and any other value is kept as its JSON text.
    EXPECT_THAT(kept[0].UserInfo, ElementsAre(Pair("a", "[1]"), Pair("b", "c")));

    Preferences::Main().SetInt("NotificationScript.LocalNotificationId", 999'999'999);
    LocalNotification fresh[2];
    store.ScheduleLocalNotifications(fresh);
    // The stored counter stood at 999,999,999, and the second new notification gets id 1: the
    // numbers start over instead of growing further.
    EXPECT_EQ(fresh[1].Id, 1);
}

TEST_F(Services, ADamagedNotificationStoreKeepsOnlyWholeEntries) {
    Testing::AllowErrors("NotificationScript");
    const std::string valid = R"([
        {"id": 1, "alertBody": "Eclipse", "title": "Sky", "fireDateTicks": 0, "jd": 2469807.5, "userInfoJson": "{\"a\":[1],\"b\":\"c\"}"},
        {"id": 2, "alertBody": "Transit", "fireDateTicks": 646424352000000000},
        {"id": 7, "alertBody": "Opposition", "jd": 2470000.25, "userInfoJson": "{\"body\":\"Mars\"}"}])";
    const auto file = host.services.folders.data / "local_notifications.json";
    // Values nested deeper than a copy or a print can recurse are refused.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The second entry nests its title directly in the file, which makes the whole file
    // unreadable, so the first entry is lost with it.
    std::ofstream(file) << R"([{"id": 1, "alertBody": "A", "jd": 2469807.5, "userInfoJson": ")" + deep + R"("},
                              {"id": 2, "alertBody": "B", "jd": 2469807.5, "title": )" +
                               deep + "}]";
    EXPECT_EQ(LocalNotificationStore().ScheduledLocalNotifications().size(), 0u);
    // Here the nesting sits inside a quoted text and the file itself stays shallow. The entry
    // survives and loses only its user info.
    std::ofstream(file) << R"([{"id": 1, "alertBody": "A", "jd": 2469807.5, "userInfoJson": "{\"a\": )" + deep +
                               R"(}"}])";
    ASSERT_EQ(LocalNotificationStore().ScheduledLocalNotifications().size(), 1u);
    EXPECT_TRUE(LocalNotificationStore().ScheduledLocalNotifications()[0].UserInfo.empty());
    EXPECT_TRUE(NotificationEventArgs{R"({"a": )" + deep + "}"}.Dict().is_null());
    // The limit must not touch ordinary nesting.
    EXPECT_EQ(NotificationEventArgs{R"({"a": [1]})"}.Dict().at("a").at(0), 1);

    Testing::Mutator mutate(101);
    for (int round = Testing::MutationRounds(300); round > 0; --round) {
        // Each round stores a newly damaged copy of the valid text. The stream closes with the
        // statement, before the store reads the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << mutate(valid);
        const LocalNotificationStore store;
        // How many entries survive is left open. Those that do must have a text and a date within
        // the years 1 to 9999.
        for (const LocalNotification& notification : store.ScheduledLocalNotifications()) {
            EXPECT_FALSE(notification.AlertBody.empty());
            EXPECT_TRUE(notification.FireDate.year >= 1 && notification.FireDate.year <= 9999);
        }
    }
}

TEST(DesktopActivity, HandsOnlyKnownKindsOfAddressToTheHelperAsOneArgument) {
    const Testing::TemporaryFolder folder;
    // The script appends its first argument to a log beside itself. An address split into several
    // arguments would leave only its first part there.
    ASSERT_FALSE(
        Files::WriteAtomically(folder / "xdg-open", std::string_view("#!/bin/sh\necho \"$1\" >>\"$0.log\"\n")));
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    // Copied into a string, because the pointer from getenv may not outlive the setenv that
    // follows.
    const std::string path = std::getenv("PATH");
    // The PATH holds nothing but this folder, so the system's own xdg-open cannot be reached.
    setenv("PATH", (folder / ".").c_str(), 1);

    Settings settings;
    settings.Set("storeHost", "store.example");
    Desktop::DesktopActivity activity(settings);
    using enum Activity::Addressee;
    // Refused even for a known app: local files, texts that the helper could take for an option,
    // addresses without a proper scheme, and one with a line break.
    for (const char* url : {"file:///etc/passwd", "/etc/passwd", "--help", "-x:y", ":", "", "https://a\nb"})
        EXPECT_FALSE(activity.OpenUrl(url, KnownApp, {})) << url;
    EXPECT_FALSE(activity.OpenUrl("other://x", Anyone, {}));
    EXPECT_FALSE(activity.ComposeEmail({}));
    // The log must show these characters unchanged, which proves that no shell has read the
    // address on its way.
    EXPECT_TRUE(activity.OpenUrl("https://a/$(b); c", Anyone, {}));
    EXPECT_TRUE(activity.OpenUrl("market://details?id=x", Anyone, {}));
    setenv("PATH", path.c_str(), 1);

    Testing::EngineDriver app({.graphics = false});
    // The helpers run beside the test and may finish in either order, so the log is read until
    // both lines are complete.
    EXPECT_TRUE(app.StepUntil([&] {
        const std::string log = Files::ReadText(folder / "xdg-open.log").value_or("");
        return log.find("https://a/$(b); c\n") != log.npos &&
               log.find("https://store.example/store/apps/details?id=x\n") != log.npos;
    }));
}

TEST(DesktopActivity, AnswersWhileTheHelperRunsAndTellsItsFailureLater) {
    const Testing::TemporaryFolder folder;
    // The helper fails only once the test lets it go, long after the link has been answered.
    ASSERT_FALSE(Files::WriteAtomically(
        folder / "xdg-open", std::string_view("#!/bin/sh\nwhile [ ! -e \"$0.go\" ]; do sleep 0.01; done\nexit 3\n")));
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (folder / ".").c_str(), 1);
    // Atomic, because the warning and the callback may come from a thread other than the test's.
    std::atomic<bool> failed = false;
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        failed = failed || (level == Log::Level::Warning && line.find("xdg-open") != line.npos);
    });

    std::atomic<bool> told = false;
    // The activity is a temporary and is gone after this statement. The failure must still be
    // logged and reported.
    EXPECT_TRUE(
        Desktop::DesktopActivity(Settings()).OpenUrl("https://a", Activity::Addressee::Anyone, [&] { told = true; }));
    setenv("PATH", path.c_str(), 1);
    // The helper is still waiting for its file, so a failure reported by now could not be its own.
    EXPECT_FALSE(failed);
    EXPECT_FALSE(told);
    // Creates the file the script waits for. It then leaves its loop and ends with exit code 3.
    ASSERT_FALSE(Files::WriteAtomically(folder / "xdg-open.go", std::string_view()));
    // The limit turns a report that never comes into a failed test instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(failed && told) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(told) << "the caller hears of it";
}

} // namespace
