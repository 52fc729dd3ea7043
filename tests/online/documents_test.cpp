/// The remote configuration, the rating rules and the catalogue of apps.
#include "core/lifecycle/versions.h"
#include "core/utils/uri_helper.h"
#include "online/apps/app_ids.h"
#include "online/apps/market.h"
#include "online/apps/our_apps.h"
#include "online/network/paths.h"
#include "online/online_fixture.h"
#include "online/rate_notification_center.h"
#include "online/rating_flow.h"
#include "online/remote_config.h"

#include <nlohmann/json.hpp>

namespace Testing {
namespace {

using namespace Orvane;
using namespace Orvane::Service;
using Apps::AppIds;

class Configuration : public OnlineTest {
protected:
    /// Starts again with a cached document that has this one option.
    template <class T>
    T Value(const std::string& option) {
        // The option is pasted in as raw JSON, so a malformed one such as "{broken" spoils the
        // whole document. The restart makes the app read the file, and a variant drawn in an
        // earlier call is remembered across it.
        Write(Data() / "remote_config.json", R"({"o": )" + option + "}");
        Restart();
        return RemoteConfig::Instance()->GetValue<T>("o");
    }
};

TEST_F(Configuration, IsFetchedOnceAndThenComesFromTheCache) {
    const Nginx server;
    server.Configure(Settings());
    int fetches = 0;
    auto connection = RemoteConfig::Instance()->OnFetchComplete.Connect([&] { ++fetches; });
    EXPECT_EQ(RemoteConfig::Instance()->GetValue<int>("ads_panel_show_time"), 0);
    ASSERT_TRUE(app.StepUntil([&] { return fetches == 1; }));

    Restart();
    connection = RemoteConfig::Instance()->OnFetchComplete.Connect([&] { ++fetches; });
    // Read before the second request is awaited, so the 5 comes from the file. The server then
    // answers 304, which still counts as a completed fetch.
    EXPECT_EQ(RemoteConfig::Instance()->GetValue<int>("ads_panel_show_time"), 5);
    EXPECT_EQ(Requests(server, 2).back(), "GET /orvane-config/skyloom-google 304 - -");
    EXPECT_EQ(fetches, 2);
}

// The calls share one remembered draw. The 7 is no variant and is passed over; the text weight "1"
// selects the second variant, 2. Next the weights favour 1, yet 2 stays: the number 5 as version
// starts no new draw. A list with one variant gives 9 whatever was kept. Version "b" draws anew
// and gets 1, and with both weights 0 under "c" the first variant wins, read as the text "1".
TEST_F(Configuration, AVariantIsKeptUntilTheVersionChanges) {
    const auto option = [](const std::string& version, const std::string& first, const std::string& second) {
        return R"({"version": )" + version + R"(, "variants": [7, {"variant_value": 1, "variant_weight": )" + first +
               R"(}, {"variant_value": "2", "variant_weight": )" + second + "}]}";
    };
    EXPECT_EQ(Value<int>(option(R"("")", "0", R"("1")")), 2);
    EXPECT_EQ(Value<int>(option("5", "1", "0")), 2);
    EXPECT_EQ(Value<int>(R"({"variants": [{"variant_value": 9}]})"), 9);
    EXPECT_EQ(Value<int>(option(R"("b")", "1", "0")), 1);
    EXPECT_EQ(Value<std::string>(option(R"("c")", "0", "0")), "1");
}

TEST_F(Configuration, WrongValuesGiveTheDefault) {
    ExpectError("RemoteConfig.GetValue");
    ExpectError("Can't parse file");
    // Text that is no number, a number beyond int, a list and null end in 0 instead of an
    // exception or a cut-off value.
    for (const std::string value : {R"("soon")", "1e30", "[1]", "null"})
        EXPECT_EQ(Value<int>(R"({"variants": [{"variant_value": )" + value + "}]}"), 0) << value;
    EXPECT_EQ(Value<std::vector<Json>>(R"({"variants": [{"variant_value": [1, 2]}]})").size(), 2u);
    EXPECT_EQ(Value<int>("{broken"), 0);
}

TEST_F(OnlineTest, AnUnusableAnswerLeavesEachDocumentInUse) {
    ExpectError("can't load new rules");
    const std::string config = R"({"o": {"variants": [{"variant_value": 4}]}})", rules = R"({"filtering": true})",
                      apps = R"({"apps": []})";
    const Path cached[] = {Data() / "remote_config.json", Data() / "RateRules.json", Cache() / "apps"};
    Write(cached[0], config);
    Write(cached[1], rules);
    Write(cached[2], apps);
    // These answers arrive with status 200, so their content alone can rule them out: a web page,
    // nothing at all, and valid JSON that is a list where an object is needed.
    for (const std::string answer : {"<html>Sign in</html>", "", "[]"}) {
        for (const char* served :
             {"orvane-config/skyloom-google", "orvane-rate/rate-rules-skyloom-google", "orvane-config/apps"})
            Write(tree / served, answer);
        const Nginx server(tree.Path());
        server.Configure(Settings());
        Restart();
        EXPECT_EQ(RemoteConfig::Instance()->GetValue<int>("o"), 4);
        const RateNotificationCenter center(AppIdentifier::ApplicationIdentifier(), Paths::RateServerURL());
        AppIds::Instance().UpdateConfig();
        for (const std::string& request : Requests(server, 3))
            EXPECT_THAT(request, testing::HasSubstr(" 200 ")) << answer;
        // Being served is not yet being handled. Once "apps" is the sole file in the cache
        // directory no download is left there, and the cached documents can be compared.
        ASSERT_TRUE(app.StepUntil([&] { return FilesIn(Cache()) == std::set<std::string>{"apps"}; }));
        EXPECT_EQ(Read(cached[0]), config) << answer;
        EXPECT_EQ(Read(cached[1]), rules) << answer;
        EXPECT_EQ(Read(cached[2]), apps) << answer;
        EXPECT_EQ(RemoteConfig::Instance()->GetValue<int>("o"), 4) << answer;
        EXPECT_EQ(center.filteringEnabled, true) << answer;
    }
}

class Rating : public OnlineTest {
protected:
    /// One launch.
    bool Offers(const std::string& place = "launch") {
        // Counters such as LaunchAfterUpdateCount go up with each launch, so the number of calls
        // in a test matters. The centre is rebuilt after the restart to take its state and rules
        // from the files again.
        Restart();
        center.emplace(AppIdentifier::ApplicationIdentifier(), Paths::RateServerURL());
        return center->TryShow(place, [] {});
    }

    std::optional<RateNotificationCenter> center;
};

// Entries of "conditions" are alternatives, and the unknown "x" matches nothing. The launch count
// must exceed 2, so two launches are refused and the third passes. After Ignore the rule of that
// name applies: 3 days since the last show are not enough, a fourth is. The largest 64-bit number
// beside it must neither be met nor overflow.
TEST_F(Rating, TheLastAnswerSelectsTheRule) {
    ExpectError("Can't find whereToShow tag");
    Write(Data() / "RateRules.json", R"({"Like": {"conditions": []}, "filtering": true,
        "Update": {"whereToShow": ["launch"], "conditions": [{"x": 1}, {"LaunchAfterUpdateCount": 2}]},
        "Ignore": {"whereToShow": ["launch"], "conditions": [{"TimeAfterLastShow": 3, "IsNewVersion": 0},
                                                             {"TimeAfterUpdate": 9223372036854775807}]}})");
    EXPECT_FALSE(Offers());
    EXPECT_EQ(Read(Data() / "RateState.json"),
              R"({"ruleType":"Update","state":{"TimeAfterUpdate":739057,"TimeAfterLastShow":739057,)"
              R"("LaunchAfterUpdateCount":1,"LaunchAfterLastShow":1,"OpenContentCount":0,"IsNewVersion":1}})");
    EXPECT_FALSE(Offers());
    EXPECT_TRUE(Offers());
    EXPECT_FALSE(center->AvailableToShow("elsewhere"));
    EXPECT_EQ(center->filteringEnabled, true);

    center->ChangeState(RateNotificationCenter::UserActionType::Ignore);
    EXPECT_FALSE(center->AvailableToShow("launch"));
    app.Host().clock.start += std::chrono::days(3);
    EXPECT_FALSE(Offers());
    app.Host().clock.start += std::chrono::days(1);
    EXPECT_TRUE(Offers());
}

TEST_F(Rating, ARatingLeadsToTheStoreOrToFeedbackAndIsRecorded) {
    Write(Data() / "RateRules.json", R"({"Update": {"whereToShow": ["launch"], "conditions": [{"IsNewVersion": 1}]}})");
    Restart();
    RatingFlow& flow = RatingFlow::Instance();
    std::vector<std::string> outcomes;
    const auto market = flow.OpenMarket.Connect([&](bool toRate) { outcomes.emplace_back(toRate ? "rate" : "store"); });
    const auto email = flow.ShareEmail.Connect([&](auto&, auto& subject, auto&) { outcomes.push_back(subject); });
    const auto answer = [&] { return std::string(flow.RateCenter().ActiveRuleString()); };
    int prompts = 0;
    EXPECT_FALSE(flow.OfferPrompt(
        "elsewhere", [&] { ++prompts; }, [] {}));
    EXPECT_TRUE(flow.OfferPrompt(
        "launch", [&] { ++prompts; }, [] {}));
    EXPECT_EQ(prompts, 1);

    // Two stars with filtering ask for an e-mail, and the rule stays "Update" until
    // EmailFinished() reports on it. The second EmailFinished() has no e-mail pending and changes
    // nothing.
    flow.RateResultWithValue(2, true);
    EXPECT_EQ(answer(), "Update") << "until the e-mail has gone or not";
    flow.EmailFinished(true);
    EXPECT_EQ(answer(), "Feedback");
    flow.EmailFinished(false);
    EXPECT_EQ(answer(), "Feedback") << "an e-mail of another's is no answer";
    EXPECT_FALSE(flow.OfferPrompt(
        "launch", [&] { ++prompts; }, [] {}))
        << "one answer a run";
    // Without filtering two stars open the store and record "NoFeedback"; four open it to rate and
    // record "Like". 0 and 6 lie outside the range of stars and record "Ignore" without opening
    // anything.
    for (const auto& [stars, filtering, recorded] :
         {std::tuple{2, false, "NoFeedback"}, {4, true, "Like"}, {0, true, "Ignore"}, {6, false, "Ignore"}}) {
        flow.RateResultWithValue(stars, filtering);
        EXPECT_EQ(answer(), recorded) << stars;
    }
    flow.RateResult();
    EXPECT_EQ(answer(), "Like");
    EXPECT_THAT(outcomes, testing::ElementsAre("Feedback on Skyloom (2/5)", "store", "rate", "rate"));

    // "filtering" in the rules outranks the argument: one star with true would otherwise ask for
    // an e-mail, but here it leads to the market.
    Write(Data() / "RateRules.json", R"({"filtering": false})");
    Restart();
    const auto overruled = RatingFlow::Instance().OpenMarket.Connect([&](bool) { outcomes.emplace_back("overruled"); });
    RatingFlow::Instance().RateResultWithValue(1, true);
    EXPECT_EQ(outcomes.back(), "overruled");
}

TEST_F(Rating, RulesThatArriveLateApplyFromTheNextLaunch) {
    ExpectError("Can't parce file");
    Write(Data() / "RateState.json", "[");
    Write(tree / "orvane-rate/rate-rules-skyloom-google",
          R"({"filtering": false, "Update": {"whereToShow": ["launch"], "conditions": [{"IsNewVersion": 1}]}})");
    const Nginx server(tree.Path());
    server.Configure(Settings());
    // No rules are cached, so the first launch has nothing to offer by. filteringEnabled is empty
    // until the rules come in and so signals their arrival; it is set at once, while the offer
    // itself waits for the next centre.
    EXPECT_FALSE(Offers());
    ASSERT_TRUE(app.StepUntil([&] { return center->filteringEnabled.has_value(); }));
    EXPECT_FALSE(center->AvailableToShow());
    EXPECT_TRUE(Offers());
}

class Catalogue : public OnlineTest {
protected:
    Catalogue() {
        Settings().Set("storeHost", "store.example");
        app.Host().system.facts.installedPackages = {"com.orvane.Tides"};
    }

    // The first two entries are for other platforms, and the iOS Tides shares its name with the
    // Android one. Self carries this app's own bundle ID, and Pro names the scheme of Tides as its
    // base.
    static constexpr const char* APPS = R"({"apps": [
        {"name": "Tides", "platform": "ios", "bundle_id": "i"},
        {"name": "Broken", "platform": "other", "bundle_id": "b"},
        {"name": "Self", "platform": "android", "bundle_id": "com.orvaneworks.skyloom", "scheme": "sk"},
        {"name": "Tides", "platform": "android", "bundle_id": "t", "scheme": "tides", "market_id": "com.orvane.tides"},
        {"name": "Pro", "platform": "android", "bundle_id": "p", "scheme": "pro", "base_scheme": "tides",
         "market_id": "com.orvane.tides.pro", "icon_name": "p"},
        {"name": "Winds", "platform": "android", "bundle_id": "w", "scheme": "winds", "market_id": "com.orvane.winds",
         "icon_name": "w"}]})";
};

TEST_F(Catalogue, ABrokenCacheFallsBackToThePackageUntilTheRefresh) {
    Write(Cache() / "apps", "{");
    Write(tree / "orvane-config/apps", APPS);
    const Nginx server(tree.Path());
    server.Configure(Settings());
    // "skyloom" comes from the packaged catalogue and "sk" from the served one, so the change of
    // scheme marks the end of the refresh.
    EXPECT_EQ(AppIds::Instance().SelfScheme(), "skyloom");
    ASSERT_TRUE(app.StepUntil([] { return AppIds::Instance().SelfScheme() == "sk"; }));
    EXPECT_EQ(AppIds::Instance().AppByName("Tides")->BundleIdentifier, "t");
    EXPECT_EQ(Apps::OurApps::GetAppInfo(0)->Name, "Winds");
    EXPECT_FALSE(Apps::OurApps::GetAppInfo(1));
}

TEST_F(Catalogue, AddressesLeadToTheAppOrItsStorePage) {
    Write(Cache() / "apps", APPS);
    const std::string page = "https://store.example/store/apps/details?id=com.orvane.";
    for (const auto& [url, name, updated, isMarket] :
         std::vector<std::tuple<std::string, std::string, std::string, bool>>{
             {"self://selfie?x=self://", "Self", "sk://selfie?x=self://", false},
             {page + "tides.pro", "Pro", page + "tides.pro", true},
             {"tides://a", "Tides", "tides://a", false},
             {"winds://a", "Winds", page + "winds", true},
             {"https://elsewhere", "", "https://elsewhere", false},
             {":", "", ":", false}}) {
        const auto analysis = AppIds::Instance().AnalyzeURL(url);
        EXPECT_EQ(analysis.app ? analysis.app->Name : "", name) << url;
        EXPECT_EQ(analysis.updatedURL, updated);
        EXPECT_EQ(analysis.isMarketLink, isMarket) << url;
    }
    EXPECT_EQ(AppIds::Instance().ReplaceSelfScheme("self://a?b=self://"), "sk://a?b=self://");
}

TEST_F(Catalogue, TheMarketOpensAnAppAWebPageOrASearch) {
    Write(Cache() / "apps", APPS);
    Settings().Set("storePublisher", "Our Name");
    // An app is found by its name or by its bundle ID. With a source but no campaign the second
    // call gets no referrer. The placeholders give this app's own ID and a search for the
    // publisher, whose space is escaped.
    Market::OpenMarket("Winds", "a", "b");
    Market::OpenMarket("w", "a");
    Market::OpenMarket("https://example.org/%BUNDLE_ID%");
    Market::OpenMarket("%ORVANE_APPS%");
    EXPECT_THAT(app.Host().activity.openedUrls,
                testing::ElementsAre("market://details?id=com.orvane.winds&referrer=utm_source%3Da%26utm_campaign%3Db",
                                     "market://details?id=com.orvane.winds",
                                     "https://example.org/com.orvaneworks.skyloom",
                                     "market://search?q=pub:Our%20Name"));

    // A campaign of server text (a link's title) stays one value of the referrer, and the referrer one of the address.
    app.Host().activity.openedUrls.clear();
    Market::OpenMarket("Winds", "a b", "newsfeed-A & B #1 50%?x=y");
    ASSERT_EQ(app.Host().activity.openedUrls.size(), 1u);
    const std::string url = app.Host().activity.openedUrls[0];
    // The title is escaped twice, once as a value of the referrer and once with the referrer
    // inside the address: a space becomes %20 and then %2520. With one pass fewer its "&" would
    // split the referrer once that is unescaped.
    EXPECT_EQ(url, "market://details?id=com.orvane.winds&referrer=utm_source%3Da%2520b%26utm_campaign%3Dnewsfeed-A%2520"
                   "%2526%2520B%2520%25231%252050%2525%253Fx%253Dy");
    EXPECT_EQ(url.find_first_of("# ?", url.find('?') + 1), std::string::npos);
    // Undoes the escapes from the outside in, the address first and then the campaign; 10 and 14
    // are the lengths of "&referrer=" and "&utm_campaign=".
    const std::string referrer = UriHelper::UnescapeDataString(url.substr(url.find("&referrer=") + 10));
    EXPECT_EQ(referrer, "utm_source=a%20b&utm_campaign=newsfeed-A%20%26%20B%20%231%2050%25%3Fx%3Dy");
    const std::size_t campaign = referrer.find("&utm_campaign=");
    EXPECT_EQ(UriHelper::UnescapeDataString(referrer.substr(campaign + 14)), "newsfeed-A & B #1 50%?x=y");
}

} // namespace
} // namespace Testing
