/*
 * Checks geographic positions and the manager that obtains them from a location service. The
 * arithmetic tests call the position type directly, while the fixture tests put a manager on a
 * scene object, move the app on by frames or seconds, and read what the manager's error and update
 * events appended to two vectors. When no service is handed in, the place comes from the scripted
 * host's settings, so a test writes latitude and longitude there before it makes the request. A
 * service that starts but finds nothing drives the time-out path.
 */
#include "core/state/player_prefs_ex.h"
#include "engine/scene/scene_object.h"
#include "platform/location/location_manager.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>

using namespace Orvane;
using namespace Orvane::LocationService;
using testing::ElementsAre;

namespace {

/// Starts when asked and never finds the place, as a receiver without a view of the sky.
class SilentService final : public BaseLocationService {
public:
    bool IsLocationServiceAllowed() const override { return true; }
    bool IsLocationServiceEnabledByUser() const override { return true; }
    bool RequestLocation(bool) override { return false; }
    bool Update() override { return false; }
    // Counts first and then lets the base start as usual, so the count is the number of tries the
    // manager has made.
    void Start() override {
        ++starts;
        BaseLocationService::Start();
    }

    int starts = 0;
};

class Locations : public testing::Test {
protected:
    // The members are built before this body runs, so the app already exists when the platform run
    // is set up.
    Locations() { Testing::Runs::Platform(); }

    /// A manager on its own object, with its events written down.
    LocationManager& Manager(std::unique_ptr<ILocationService> service = nullptr) {
        Engine::SceneObject& object = Engine::SceneObject::Create("LocationManager");
        LocationManager& manager =
            service ? object.AddComponent<LocationManager>(std::move(service)) : object.AddComponent<LocationManager>();
        // The manager is passed as the connections' owner, so no connection handle has to be kept
        // here.
        manager.OnError.Connect(manager, [this](const std::string& message) { errors.push_back(message); });
        manager.OnLocationUpdated.Connect(manager, [this](const Location& place) { places.push_back(place); });
        return manager;
    }

    Testing::EngineDriver app;
    // Taken from app, so it must stay declared after it.
    Testing::ScriptedHost& host = app.Host();
    std::vector<std::string> errors;
    std::vector<Location> places;
};

} // namespace

TEST(Location, DistancesAndDegrees) {
    // The raw difference is 358 degrees, but the way across the 180th meridian is 2 degrees, and
    // the shorter way counts.
    EXPECT_NEAR(Location(0, 179, 0).Distance(Location(0, -179, 0)), 2 * Location::METERS_PER_EQUATOR_DEGREE, 1e-6);
    EXPECT_NEAR(Location::Distance({0, 179, 0}, {0, -179, 0}), 222638.98, 0.01);
    EXPECT_EQ(Location(12.5, -70, 3).Distance(Location(12.5, -70, 3)), 0);
    // North-south along a meridian, and east-west shrunk by the cosine of the larger latitude.
    EXPECT_NEAR(Location(10, 5, 0).Distance(Location(11, 5, 0)), Location::METERS_PER_MERIDIAN_DEGREE, 1e-6);
    // The cosine of 60 degrees is 0.5, so a degree of longitude there is half as long as on the
    // equator.
    EXPECT_NEAR(Location(60, 0, 0).Distance(Location(60, 1, 0)), 0.5 * Location::METERS_PER_EQUATOR_DEGREE, 1);

    // The sign of the degrees covers the minutes too: the result is -10.5, not -9.5.
    EXPECT_DOUBLE_EQ(Location::DegToDec(-10, 30, 0), -10.5);
    // 10 + 15/60 + 36/3600 = 10.26.
    EXPECT_DOUBLE_EQ(Location::DegToDec(10, 15, 36), 10.26);
    struct Case {
        double dec;
        int deg, min, sec, sign;
    };
    // The sign is a separate output because -0.25 has 0 whole degrees and could not show it there.
    // 190 wraps to 170 with the sign set, while exactly 180 stays positive.
    for (const Case c : {Case{10.5, 10, 30, 0, 0}, Case{-0.25, 0, 15, 0, 1}, Case{10.26, 10, 15, 36, 0},
                         Case{190, 170, 0, 0, 1}, Case{180, 180, 0, 0, 0}}) {
        // Starting from -1, which no case expects, makes an output that was left unwritten show
        // up.
        int deg = -1, min = -1, sec = -1, sign = -1;
        Location::DecToDeg(c.dec, deg, min, sec, sign);
        EXPECT_THAT((std::vector{deg, min, sec, sign}), ElementsAre(c.deg, c.min, c.sec, c.sign)) << c.dec;
    }
}

TEST_F(Locations, TextsUseTheLocalizedLetters) {
    EXPECT_EQ(Location(55.5, 0, 0).ToStringLatitude(false), "55\u00b0 30'N");
    EXPECT_EQ(Location(-0.25, 0, 0).ToStringLatitude(false), "0\u00b0 15'S");
    // 0.0125 degrees are 0.75 minutes, hence 00 minutes and 45 seconds. Minutes are padded to two
    // digits, and the letter W stands in for the minus sign.
    EXPECT_EQ(Location(10.26, -83.0125, 0).ToString(true), "10\u00b0 15' 36''N 83\u00b0 00' 45''W");
    EXPECT_EQ(Location().ToString(), "55\u00b0 00'N 83\u00b0 00'E");
}

TEST_F(Locations, TheConfiguredPlaceIsAnsweredAndNoneWithoutIt) {
    LocationManager& without = Manager();
    without.RequestLocation(true);
    app.Step(3);
    EXPECT_FALSE(without.IsUpdating());
    EXPECT_FALSE(without.CurrentLocation());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(places.empty());
    // The first manager goes, and a frame passes, before a second one is created under the same
    // object name.
    without.Object().Destroy();
    app.Step();

    host.services.settings.Set("location.latitude", 48.85);
    host.services.settings.Set("location.longitude", 2.35);
    LocationManager& with = Manager();
    app.Step();
    with.RequestLocation(false);
    app.Step(3);
    EXPECT_TRUE(with.IsUpdating());
    ASSERT_TRUE(with.CurrentLocation());
    EXPECT_EQ(with.CurrentLocation()->Latitude, 48.85);
    EXPECT_EQ(with.CurrentLocation()->type, Location::Type::User);
    // Reported once, however many frames go by.
    ASSERT_EQ(places.size(), 1);
    EXPECT_EQ(places[0].Longitude, 2.35);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Locations, APlaceOutOfRangeIsRefusedWithAWarning) {
    struct Case {
        Engine::Settings::Value latitude, longitude;
    };
    // Each pair spoils one value and keeps the other valid: 91 and -180.5 are out of range, a text
    // and a boolean are not numbers.
    for (const Case& c : {Case{91.0, 0.0}, Case{0.0, -180.5}, Case{std::string("north"), 1.0}, Case{1.0, true}}) {
        host.services.settings.Set("location.latitude", c.latitude);
        host.services.settings.Set("location.longitude", c.longitude);
        EXPECT_FALSE(SettingsLocationService::Configured());
    }
    // With the settings cleared, a latitude alone is half a place and does not count. The
    // longitude added below sits exactly on the limit, which is allowed.
    host.services.settings = {};
    host.services.settings.Set("location.latitude", 10.0);
    EXPECT_FALSE(SettingsLocationService::Configured());
    host.services.settings.Set("location.longitude", -180.0);
    EXPECT_TRUE(SettingsLocationService::Configured());
}

TEST_F(Locations, AServiceThatNeverAnswersIsRetriedOnlyAFewTimes) {
    auto owned = std::make_unique<SilentService>();
    // Taken before the move. The manager then owns the service, so this reference is good only
    // while the manager keeps it.
    SilentService& service = *owned;
    LocationManager& manager = Manager(std::move(owned));
    manager.RequestLocation(true);
    // Ten time-outs give a manager that went on trying the time to show it.
    app.Wait(10 * BaseLocationService::TIME_OUT);
    EXPECT_EQ(service.starts, LocationManager::MAX_TIME_OUTS);
    EXPECT_THAT(errors, testing::Each(std::string("Can't initialize location: time out")));
    // Each also passes on an empty list, so the number of errors has to be checked as well.
    EXPECT_EQ(errors.size(), LocationManager::MAX_TIME_OUTS);
    EXPECT_FALSE(manager.IsUpdating());

    // A new request starts over.
    manager.RequestLocation(true);
    app.Step(2);
    EXPECT_EQ(service.starts, LocationManager::MAX_TIME_OUTS + 1);
    EXPECT_TRUE(manager.IsUpdating());
}

TEST_F(Locations, ThePermissionIsRememberedAndAMissingPlaceIsAnError) {
    SilentService service;
    service.Init();
    EXPECT_FALSE(service.PermissionWasRequested());
    service.RequestPermission();
    // A second instance stands for a later start of the app: it knows of the request only through
    // the stored preference.
    SilentService later;
    later.Init();
    EXPECT_TRUE(later.PermissionWasRequested());
    EXPECT_TRUE(PlayerPrefsEx::GetBool("LocationPermissionWasRequested"));

    std::vector<std::string> messages;
    int updates = 0;
    auto errorConnection = later.OnError.Connect([&](const std::string& message) { messages.push_back(message); });
    auto placeConnection = later.OnLocationUpdated.Connect([&](const Location&) { ++updates; });
    later.SetCurrentLocation(Location(1, 2, 3));
    // The same place again is no update, and losing the place is an error instead of an update, so
    // one update and one message remain.
    later.SetCurrentLocation(Location(1, 2, 3));
    later.SetCurrentLocation(std::nullopt);
    EXPECT_EQ(updates, 1);
    EXPECT_THAT(messages, ElementsAre("Unable to detemine device location."));
}
