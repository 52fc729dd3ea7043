/*
 * Takes one start-up past its obstacles in turn, supplying the storage permissions and then the
 * expansion file, and checks that no solar system exists before the file is there. An embedding
 * app installed before the first step then records the progress and names the planet to select.
 */
#include "app/run_application.h"
#include "engine/base/files.h"
#include "platform/android_permissions.h"
#include "platform/embedding/external_functions.h"
#include "platform/embedding/ui_events_dispatcher.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <gmock/gmock.h>

using namespace Orvane;
using Skyloom::SolarSystem;
using Testing::AppDriver;

namespace {

struct Planetarium : SSystem::ExternalFunctionsNull {
    void SetProgress(float value) override { progress.push_back(value); }
    std::string TargetPlanet() override { return target; }
    bool PlanetariumLaunch() override { return true; }

    std::vector<float> progress;
    std::string target;
};

TEST(StartUp, WaitsForStorageAndDataThenServesAnEmbeddingApp) {
    const auto bare = [](Testing::ScriptedHost& host) {
        host.permissions.missing = {std::string(AndroidPermissions::READ_STORAGE[0]),
                                    std::string(AndroidPermissions::WRITE_STORAGE[0])};
        host.expansionFile.mainFile.reset();
    };
    AppDriver app({.prepare = bare}, AppDriver::Opening::Watch);
    Testing::ScriptedHost& host = app.Host();
    auto installed = std::make_unique<Planetarium>();
    // Install takes over the pointer, so this reference is the test's way to the object
    // afterwards.
    Planetarium& planetarium = *installed;
    SSystem::ExternalFunctions::Install(std::move(installed));

    app.Step(5);
    EXPECT_EQ(host.expansionFile.alerts, 1);
    // Write access stays missing, which leaves the app one request to make.
    host.permissions.missing.erase(std::string(AndroidPermissions::READ_STORAGE[0]));
    app.Step(5);
    EXPECT_EQ(host.permissions.requests.size(), 1);
    host.permissions.Answer(Engine::PermissionResult::Granted);
    app.Step(5);
    EXPECT_EQ(host.expansionFile.fetches, 1);
    EXPECT_FALSE(Testing::LiveSolarSystem());

    host.expansionFile.mainFile = "/expansion/main.obb";
    app.FinishOpening();
    // The match covers order and count, so the final 1 must arrive exactly twice.
    EXPECT_THAT(planetarium.progress, testing::ElementsAre(0.25f, 0.5f, 0.75f, 1, 1));

    planetarium.target = "Mars";
    // No step follows this event, so the selection and its report must be complete when the call
    // returns.
    Platform::UIEventsDispatcher::OnApplicationDidBecomeActiveEvent();
    EXPECT_EQ(Testing::LiveSelectedPlanet(), &app.Body("Mars"));
    EXPECT_THAT(Engine::Files::ReadText(host.services.folders.data / "Reports/flurry.jsonl").value_or(""),
                testing::HasSubstr("Selected - Mars"));
}

} // namespace
