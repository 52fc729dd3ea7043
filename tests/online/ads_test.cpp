/// Interstitials: the ad rules, the waterfall of one place, the controller that paces and shows them, and the
/// switched-off state in which the app runs.
#include "engine/base/log.h"
#include "engine/resources/preferences.h"
#include "engine/scene/scene_object.h"
#include "online/ads/ad_center.h"
#include "online/ads/interstitials_controller.h"
#include "online/online_fixture.h"
#include "online/remote_config.h"
#include "online/scripted_ad_network.h"
#include "platform/analytics/analytics.h"

#include <clocale>
#include <nlohmann/json.hpp>

namespace Testing {
namespace {

using namespace Orvane;
using namespace Orvane::Service;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Controller = InterstitialsController;
using Types = Controller::AdUnit::Types;

constexpr const char* TWO_UNITS = R"([{"adID": "Interstitial", "adUnits": [
    {"type": "google", "value": "u1", "unitID": "first"},
    {"type": "google", "value": "u2", "unitID": "second", "usePanel": true}]}])";

/// Every line logged while it lives.
struct LoggedLines {
    bool Has(std::string_view line) const { return std::ranges::count(lines, line) > 0; }

    // Declared before the listener that appends to it: members are destroyed in reverse order, so
    // the vector outlives the listener. The lambda holds this, so the object must stay where it
    // was made.
    std::vector<std::string> lines;
    Engine::Log::Listener listener{[this](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); }};
};

struct Caller final : Engine::Component {};

class Interstitials : public OnlineTest {
protected:
    Interstitials() { Metrics::Analytics::Instance()->AddAnalytics(usage); }

    /// Starts again with this value of "ads_config_json" in the cached configuration.
    void StartWithRules(const std::string& rules) {
        // The old controller goes before the app restarts around it. Make() alone would not do,
        // since it builds the new controller before the assignment destroys the old one.
        controller.reset();
        Write(Data() / "remote_config.json", Document(rules));
        Restart();
        Metrics::Analytics::Instance()->AddAnalytics(usage);
    }
    /// As a fresh download of the configuration would.
    void Reload(const std::string& rules) {
        Write(Data() / "remote_config.json", Document(rules));
        RemoteConfig::Instance()->LoadConfig();
    }
    // The rules are pasted in as raw JSON, not as quoted text, so a test can pass a list, an
    // object or something faulty. With "[]" the result ends in {"variant_value": []}]}}. A single
    // variant leaves the draw one outcome.
    static std::string Document(const std::string& rules) {
        return R"({"ads_config_json": {"version": "1", "variants": [{"variant_value": )" + rules + "}]}}";
    }
    // Builds the controller from the configuration as it stands, so StartWithRules() comes first.
    // Whatever Network the settings carry is replaced by the fixture's, and a missing predicate
    // becomes one that says yes.
    Controller& Make(Controller::Settings settings = {}) {
        if (!settings.IsSupported)
            settings.IsSupported = [] { return true; };
        settings.Network = &network;
        controller = std::make_unique<Controller>(std::move(settings));
        // Drawing the rules' variant is reported too.
        std::erase_if(usage->events, [](const std::string& event) { return event.starts_with("RemoteConfig "); });
        return *controller;
    }
    // The IDs come from "value" in the rules, not from "unitID", in the order of the list. A place
    // that is not there makes at() throw, which fails the test.
    std::vector<std::string> Units(const std::string& place) const {
        std::vector<std::string> units;
        for (const auto& unit : controller->AdInfos().at(place).adUnits)
            units.push_back(unit.ID);
        return units;
    }

    std::shared_ptr<RecordedUsage> usage = std::make_shared<RecordedUsage>();
    // The controller holds a pointer to this, so it is declared first and destroyed after it. Its
    // counts and requests run on when a test makes a second controller.
    ScriptedAdNetwork network;
    std::unique_ptr<Controller> controller;
};

TEST_F(Interstitials, SwitchedOffNothingIsReadOrShownAndOnlyTheSessionLengthIsKept) {
    StartWithRules(TWO_UNITS);
    Controller& off = Make({.IsSupported = [] { return false; }});
    off.TryToShowInterstitial("Interstitial");
    EXPECT_EQ(off.Center(), nullptr);
    EXPECT_THAT(off.AdInfos(), IsEmpty());
    EXPECT_EQ(network.made, 0);
    EXPECT_THAT(usage->events, IsEmpty());
    // A controller made with no predicate at all is switched off too.
    EXPECT_FALSE(Controller().AdSupported());

    app.Host().clock.Sleep(120);
    off.Destroy();
    // Five parts of 60 and one part of the 120 seconds just slept give 420 / 6 = 70.
    EXPECT_NEAR(Engine::Preferences::Main().GetFloat(Controller::mediumSessionKey), (60 * 5 + 120) / 6.0, 0.05);
}

TEST_F(Interstitials, RulesGivePlacesAndPassOverWhatIsFaulty) {
    for (const char* error : {"No Ad ID set", "Ad NoUnits has no adUnits tag", "Interstitial: ad unit has no type",
                              "Unknown ad type: admob", "Interstitial: ad unit has no id",
                              // The pacing has no use for the rest of a list whose first block has no place.
                              "AdCenter.LoadAds: an ad block has no adID"})
        ExpectError(error);
    // A block without a place or a unit list is dropped whole, while a bad unit is dropped alone
    // and its neighbours stay. {"type": "Google"} fails for lack of "value", the field that
    // becomes the ID.
    StartWithRules(R"([{"adUnits": []}, {"adID": "NoUnits"}, {"adID": "", "adUnits": []},
        {"adID": "Interstitial", "adUnits": [7, {"value": "x"}, {"type": "admob", "value": "x"}, {"type": "Google"},
            {"type": "gOOgle", "value": "u1", "usePanel": "yes"},
            {"type": "ogury", "value": "o1", "unitID": "ogury", "usePanel": true}]}])");
    Make();
    ASSERT_EQ(controller->AdInfos().size(), 1u);
    const auto& units = controller->AdInfos().at("Interstitial").adUnits;
    ASSERT_EQ(units.size(), 2u);
    // Types are matched without regard to case. The missing "unitID" leaves an empty name, and
    // "usePanel" given as the text "yes" counts as false rather than ending the read.
    EXPECT_EQ(units[0].Type, Types::GOOGLE);
    EXPECT_EQ(units[0].Name, "");
    EXPECT_FALSE(units[0].UsePanel);
    EXPECT_EQ(units[1].Type, Types::OGURY);
    EXPECT_TRUE(units[1].UsePanel);
    // The ogury unit has no network here, so the place's waterfall holds the google advert alone.
    EXPECT_EQ(controller->Waterfall("Interstitial")->Ads().size(), 1u);
    EXPECT_THAT(network.requests, ElementsAre("u1"));
    EXPECT_THAT(usage->events, Contains("Ad Error No Ad ID"));
    EXPECT_THAT(usage->events, Contains("AdsWaterfall Error Unsupported ad type: OGURY"));
}

// In a Turkish locale the C library's capital of "i" is not "I": the types are matched as the English words they are.
TEST_F(Interstitials, UnitTypesAreMatchedAsEnglishInATurkishLocale) {
    // Copied at once, because the string setlocale() returns may be overwritten by its next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(std::setlocale(LC_ALL, "tr_TR.UTF-8"))
        << "tr_TR.UTF-8 is not generated here: scripts/setup generates it";
    StartWithRules(R"([{"adID": "Interstitial", "adUnits": [{"type": "inmobi", "value": "i1"},
        {"type": "Engine", "value": "e1"}, {"type": "GOOGLE", "value": "g1"}]}])");
    Make();
    // Put back before the checks, once Make() has read the rules, so that later tests do not
    // inherit the Turkish locale.
    std::setlocale(LC_ALL, before.c_str());
    std::vector<Types> types;
    for (const auto& unit : controller->AdInfos().at("Interstitial").adUnits)
        types.push_back(unit.Type);
    EXPECT_THAT(types, ElementsAre(Types::INMOBI, Types::ENGINE, Types::GOOGLE));
}

// A unit type that is a number raises an exception, which ends the whole walk instead of costing
// one unit. A was already stored, B is lost although it names its place, and C is not reached.
TEST_F(Interstitials, AFaultyBlockEndsTheWalkAndKeepsThePlacesBeforeIt) {
    ExpectError("is not text");
    StartWithRules(R"([{"adID": "A", "adUnits": [{"type": "google", "value": "a"}]},
        {"adID": "B", "adUnits": [{"type": 5, "value": "b"}]}, {"adID": "C", "adUnits": []}])");
    Make();
    EXPECT_THAT(Units("A"), ElementsAre("a"));
    EXPECT_EQ(controller->AdInfos().size(), 1u);
    EXPECT_THAT(usage->events, Contains(testing::StartsWith("Ad Error Exception: ")));

    // Rules that are no list change nothing, and say nothing.
    usage->events.clear();
    Reload(R"({"adID": "D"})");
    EXPECT_THAT(Units("A"), ElementsAre("a"));
    EXPECT_THAT(usage->events, IsEmpty());
}

// The unit's name decides, not its type: "ChartBoost-2" matches in spite of its capitals and the
// text after it. API level 25 keeps the unit and 26, which is Android 8.0, drops it; an unknown
// level keeps it too.
TEST_F(Interstitials, ChartboostUnitsAreLeftOutFromAndroid8On) {
    const std::string rules = R"([{"adID": "P", "adUnits": [{"type": "google", "value": "c", "unitID": "ChartBoost-2"},
                                                             {"type": "google", "value": "g"}]}])";
    const std::pair<std::optional<int>, std::vector<std::string>> cases[] = {
        {25, {"c", "g"}}, {26, {"g"}}, {34, {"g"}}, {std::nullopt, {"c", "g"}}};
    for (const auto& [api, expected] : cases) {
        StartWithRules(rules);
        app.Host().system.facts.androidApiLevel = api;
        Make();
        EXPECT_EQ(Units("P"), expected) << api.value_or(-1);
    }
}

// Units are compared by ID: a new "unitID" for "a" is no change, and neither is the absence of B,
// so both places stay with the requests they have already sent.
TEST_F(Interstitials, SameRulesOrRulesThatOnlyDropAPlaceKeepTheWaterfalls) {
    StartWithRules(R"([{"adID": "A", "adUnits": [{"type": "google", "value": "a"}]},
                       {"adID": "B", "adUnits": [{"type": "google", "value": "b"}]}])");
    Make();
    const InterstitialWaterfall* kept = controller->Waterfall("A");
    LoggedLines log;
    Reload(R"([{"adID": "A", "adUnits": [{"type": "google", "value": "a", "unitID": "renamed"}]}])");
    EXPECT_TRUE(log.Has("Ads: Interstital controller [Same AdInfos were found]"));
    EXPECT_EQ(controller->Waterfall("A"), kept);
    EXPECT_EQ(controller->AdInfos().size(), 2u);
    EXPECT_THAT(network.requests, ElementsAre("a", "b"));

    // A changed place rebuilds every place, with adverts that load again.
    Reload(R"([{"adID": "A", "adUnits": [{"type": "google", "value": "a"}, {"type": "google", "value": "c"}]}])");
    // Adding "c" to A counts as a change. B, whose absence was tolerated a moment ago, now
    // disappears, and "a" is requested a second time because its advert is a new one.
    EXPECT_THAT(Units("A"), ElementsAre("a", "c"));
    EXPECT_EQ(controller->Waterfall("B"), nullptr);
    EXPECT_THAT(network.requests, ElementsAre("a", "b", "a", "c"));
    network.Live("a").Loads();
    EXPECT_TRUE(controller->Waterfall("A")->IsLoaded());
}

// u2 is second in the rules but the first to load, so it is the one shown: a unit that is still
// loading is passed over, not waited for.
TEST_F(Interstitials, TheFirstLoadedUnitIsShownAndLoadsAgainAfterItCloses) {
    StartWithRules(R"([{"adID": "Interstitial", "adUnits": [{"type": "google", "value": "u1", "unitID": "first"},
                                                              {"type": "google", "value": "u2", "unitID": "second"}]}])");
    Make();
    int closes = 0;
    auto closed = controller->OnAdClosed.Connect([&] { ++closes; });
    EXPECT_THAT(network.requests, ElementsAre("u1", "u2"));
    EXPECT_FALSE(controller->CanBeDestroyed());

    controller->TryToShowInterstitial("Interstitial");
    EXPECT_THAT(usage->events, ElementsAre("Ad Try Interstitial", "Ad NotLoaded Interstitial"));
    EXPECT_THAT(network.shown, IsEmpty());

    usage->events.clear();
    network.Live("u2").Loads();
    EXPECT_EQ(controller->LoadedAdUnit("Interstitial"), "u2");
    controller->TryToShowInterstitial("Interstitial");
    EXPECT_THAT(network.shown, ElementsAre("u2"));
    EXPECT_THAT(usage->events, ElementsAre("Ad Try Interstitial", "Ad Show Interstitial", "AdsWaterfall Show second"));
    EXPECT_EQ(controller->AdInfos().at("Interstitial").shown, 1);

    // A shown interstitial cannot show again: it is made anew and requested once it has closed.
    network.Live("u2").Closes();
    EXPECT_EQ(closes, 1);
    // OnAdClosed fires within Closes(), but the replacement is checked after a step: two adverts
    // at the start and one new make three.
    app.Step();
    EXPECT_EQ(network.made, 3);
    EXPECT_THAT(network.requests, ElementsAre("u1", "u2", "u2"));

    // So is one that failed, at the next request of the place.
    network.Live("u1").Fails();
    // The call names the whole place, yet just the failed u1 is requested: u2 is still loading
    // since its renewal and is left alone.
    controller->RequestInterstitial("Interstitial");
    EXPECT_THAT(network.requests, ElementsAre("u1", "u2", "u2", "u1"));
}

// Both rules would hold the advert back, which shows their order: within the first 120 seconds the
// delay answers and the try counts as delayed; at 121 the probability of 0 is asked and the try is
// ignored.
TEST_F(Interstitials, TheRulesDelayOrSkipAPlace) {
    StartWithRules(R"([{"adID": "Interstitial", "adDelayInSeconds": 120, "adProbability": 0,
                        "adUnits": [{"type": "google", "value": "u1"}]}])");
    Make();
    network.Live("u1").Loads();
    controller->TryToShowInterstitial("Interstitial");
    EXPECT_THAT(usage->events, ElementsAre("Ad Try Interstitial", "Ad Delay Interstitial"));
    EXPECT_EQ(controller->AdInfos().at("Interstitial").delayed, 1);

    usage->events.clear();
    app.Host().clock.Sleep(121);
    controller->TryToShowInterstitial("Interstitial");
    EXPECT_THAT(usage->events, ElementsAre("Ad Try Interstitial", "Ad Ignore Interstitial"));
    EXPECT_THAT(network.shown, IsEmpty());
}

TEST_F(Interstitials, AUnitMarkedForThePanelOpensItInsteadOfShowing) {
    StartWithRules(TWO_UNITS);
    std::vector<std::string> opened;
    Make({.OpenAdPanel = [&](Controller&, const std::string& place, const std::string& unit) {
        opened.push_back(place + " " + unit);
    }});
    network.Live("u2").Loads();
    controller->TryToShowInterstitial("Interstitial");
    EXPECT_THAT(opened, ElementsAre("Interstitial u2"));
    EXPECT_THAT(network.shown, IsEmpty());
    // Goes past the panel: u2 is shown although it is marked, and opened gains no entry.
    controller->ShowInterstitialForced("Interstitial", "u2", true);
    EXPECT_THAT(network.shown, ElementsAre("u2"));

    // The first unit shows at once.
    network.Live("u1").Loads();
    controller->TryToShowInterstitial("Interstitial");
    EXPECT_THAT(network.shown, ElementsAre("u2", "u1"));
    EXPECT_EQ(opened.size(), 1u);

    ExpectError("InterstitialsController: unknown ad info or ad unit passed!");
    controller->ShowInterstitialForced("Interstitial", "u9", true);
    EXPECT_EQ(network.shown.size(), 2u);
}

// Adverts are kept by unit, not by place: both waterfalls point at the same object, so what
// happens to it concerns both places.
TEST_F(Interstitials, OneUnitUnderTwoPlacesIsOneAdvert) {
    StartWithRules(R"([{"adID": "A", "adUnits": [{"type": "google", "value": "u"}]},
                       {"adID": "B", "adUnits": [{"type": "google", "value": "u"}]}])");
    Make();
    EXPECT_EQ(network.made, 1);
    EXPECT_EQ(controller->Waterfall("A")->Ads(), controller->Waterfall("B")->Ads());
}

TEST_F(Interstitials, AQuitWaitsForALoadingAdvertButNotForEver) {
    StartWithRules(TWO_UNITS);
    Make();
    EXPECT_FALSE(controller->AdQuitCheck());
    // QUIT_WAIT - 1 seconds after the first check the loading adverts still hold the quit back;
    // two seconds later, at QUIT_WAIT + 1, they no longer do.
    app.Host().clock.Sleep(Controller::QUIT_WAIT - 1);
    EXPECT_FALSE(controller->AdQuitCheck());
    app.Host().clock.Sleep(2);
    EXPECT_TRUE(controller->AdQuitCheck());

    network.Live("u1").Loads();
    network.Live("u2").Fails();
    EXPECT_TRUE(controller->AdQuitCheck());
}

// TimeoutBeforeAd puts one second between the "before" action and the advert. The "after" action
// follows the close, not the show, so a further second with the advert open must not bring it on.
TEST_F(Interstitials, ADelayedShowRunsTheActionsAroundTheAdvert) {
    StartWithRules(TWO_UNITS);
    Caller& caller = Engine::SceneObject::Create("Caller").AddComponent<Caller>();
    std::vector<std::string> steps;
    Make({.OnBeforeAdShow = [&] { steps.emplace_back("before"); },
          .TimeoutBeforeAd = 1,
          .OnAfterAdShow = [&] { steps.emplace_back("after"); },
          .Caller = &caller});
    network.Live("u1").Loads();
    controller->TryToShowInterstitial("Interstitial");
    EXPECT_THAT(steps, ElementsAre("before"));
    EXPECT_THAT(network.shown, IsEmpty());
    app.Wait(1.1);
    EXPECT_THAT(network.shown, ElementsAre("u1"));
    app.Wait(1);
    EXPECT_THAT(steps, ElementsAre("before"));
    network.Live("u1").Closes();
    app.Step(2);
    EXPECT_THAT(steps, ElementsAre("before", "after"));
    EXPECT_EQ(controller->AdInfos().at("Interstitial").shown, 2);

    // With nothing left to show there is no close to wait for.
    steps.clear();
    // u1 has closed and its replacement has not loaded, so u2 is the one candidate. It expires
    // during the one-second pause, after "before" has run, and "after" must still follow or the
    // caller would be left waiting.
    network.Live("u2").Loads();
    controller->TryToShowInterstitial("Interstitial");
    network.Live("u2").Expires();
    app.Wait(1.1);
    EXPECT_THAT(steps, ElementsAre("before", "after"));
}

TEST_F(Interstitials, TheWaterfallShowsItsFirstLoadedAdvertAndRebuildsOnlyThat) {
    EngineInterstitialAd never("e");
    GoogleInterstitialAd first(network, "a"), second(network, "b"), third(network, "c");
    // The waterfall holds bare pointers, so the adverts are declared ahead of it and outlive it.
    // second is listed twice and the engine advert is not loaded, so LoadAd() counts three: a, b
    // and c.
    InterstitialWaterfall waterfall({&first, &second, &never, &third, &second});
    std::vector<std::string> shown;
    auto connection = waterfall.OnShowAd.Connect([&](const std::string& unit) { shown.push_back(unit); });
    LoggedLines log;
    waterfall.LoadAd();
    EXPECT_TRUE(log.Has("ADS: loading 3 ads"));
    EXPECT_TRUE(waterfall.IsPerforming());
    EXPECT_FALSE(waterfall.IsLoaded());
    EXPECT_EQ(waterfall.AdUnit(), "");

    network.Live("b").Loads();
    network.Live("c").Loads();
    EXPECT_EQ(waterfall.AdUnit(), "b");
    waterfall.Show();
    EXPECT_THAT(shown, ElementsAre("b"));
    // An advert that has been shown counts as failed, that is, as due for renewal. One the
    // waterfall does not hold gives no answer instead of false.
    EXPECT_EQ(waterfall.IsFailed(second), true);
    EXPECT_EQ(waterfall.IsFailed(GoogleInterstitialAd(network, "x")), std::nullopt);
    waterfall.Show("c");
    EXPECT_THAT(network.shown, ElementsAre("b", "c"));

    // Taken after the temporary advert "x" above, so the difference is what Refresh() makes: new
    // ones for b and c, which were shown, and none for a, which is still loading.
    const int made = network.made;
    waterfall.Refresh();
    EXPECT_EQ(network.made, made + 2);
    log.lines.clear();
    waterfall.LoadAd();
    EXPECT_TRUE(log.Has("ADS: loading 2 ads"));
    EXPECT_THAT(network.requests, ElementsAre("a", "b", "c", "b", "c"));

    // Once destroyed, an advert neither loads nor shows until it is refreshed.
    waterfall.Destroy();
    EXPECT_FALSE(first.IsRequested());
    first.LoadAd();
    EXPECT_EQ(network.requests.size(), 5u);
}

class AdRules : public Interstitials {
protected:
    // Starts a new run for the new centre, so time slept for one case does not count towards the
    // next. sessionLength is the mean session in seconds, from which a delay in percents is taken.
    // The reference holds until the next call, which replaces the centre.
    AdCenter& Center(const std::string& rules, float sessionLength = 60) {
        StartWithRules(rules);
        center = std::make_unique<AdCenter>(sessionLength);
        return *center;
    }
    // Asking has an effect: a call counts as a try, so ten calls use up one window of the windowed
    // rule.
    int Skips(AdCenter& rules, int tries) {
        int skips = 0;
        for (int i = 0; i < tries; ++i)
            skips += rules.ShouldIgnoreAd("P");
        return skips;
    }

    std::unique_ptr<AdCenter> center;
};

TEST_F(AdRules, DelaysCountFromTheStartInSecondsOrAsAShareOfTheMeanSession) {
    // "adDelayInPercents" is a factor, given as a number or as text: 0.5 of a 300 second session
    // is 150. With both delays present the 150 holds rather than the 10.
    const struct {
        std::string rules;
        float session;
        double lastDelayed;
    } cases[] = {{R"([{"adID": "P", "adDelayInSeconds": 120}])", 60, 120},
                 {R"([{"adID": "P", "adDelayInPercents": "0.5"}])", 300, 150},
                 {R"([{"adID": "P", "adDelayInSeconds": 10, "adDelayInPercents": 0.5}])", 300, 150}};
    for (const auto& c : cases) {
        AdCenter& rules = Center(c.rules, c.session);
        EXPECT_TRUE(rules.ShouldDelayAd("P")) << c.rules;
        EXPECT_FALSE(rules.ShouldDelayAd("Other"));
        app.Host().clock.Sleep(c.lastDelayed - 1);
        EXPECT_TRUE(rules.ShouldDelayAd("P")) << c.rules;
        app.Host().clock.Sleep(2);
        EXPECT_FALSE(rules.ShouldDelayAd("P")) << c.rules;
    }
}

TEST_F(AdRules, APlainProbabilitySkipsAtRandom) {
    EXPECT_EQ(Skips(Center(R"([{"adID": "P", "adProbability": 1}])"), 200), 0);
    EXPECT_EQ(Center(R"([{"adID": "P", "adProbability": 1.5}])").Ads().at("P").adProbability, 1);
    // 199 instead of 200 leaves room for one random draw at the very edge of the range.
    EXPECT_GE(Skips(Center(R"([{"adID": "P", "adProbability": 0}])"), 200), 199);
    const int some = Skips(Center(R"([{"adID": "P", "adProbability": 0.5}])"), 400);
    // Of 400 tries at 0.5, 200 skips are expected with a standard deviation of 10, so the bounds
    // lie six deviations away and chance will hardly break them.
    EXPECT_GT(some, 140);
    EXPECT_LT(some, 260);
}

TEST_F(AdRules, TheWindowedRuleSkipsTheOwedShareOfEveryTenTries) {
    // The number of skips does not depend on "coef": a probability of 0.7 owes 10 x (1 - 0.7) = 3
    // in ten tries. Twenty windows in a row show that no remainder builds up from one to the next.
    for (const char* coef : {"1", "0.5", "3"}) {
        AdCenter& rules = Center(std::string(R"([{"adID": "P", "adProbability": 0.7, "coef": )") + coef + "}]");
        for (int window = 0; window < 20; ++window)
            ASSERT_EQ(Skips(rules, 10), 3) << coef << " in window " << window;
    }
}

TEST_F(AdRules, AFaultyBlockEndsTheWalkAndMissingRulesKeepTheBlocks) {
    ExpectError("AdCenter.LoadAds");
    AdCenter& rules = Center(R"([{"adID": "A", "adProbability": 0}, {"adProbability": 0.5}, {"adID": "C"}])");
    EXPECT_EQ(rules.Ads().size(), 1u);
    EXPECT_TRUE(rules.Ads().contains("A"));

    // Written by hand because Reload() would put the option back in. Without it Rules() turns
    // null, yet the blocks read before stay in force.
    Write(Data() / "remote_config.json", "{}");
    RemoteConfig::Instance()->LoadConfig();
    EXPECT_TRUE(rules.Rules().is_null());
    EXPECT_EQ(rules.Ads().size(), 1u);
}

} // namespace
} // namespace Testing
