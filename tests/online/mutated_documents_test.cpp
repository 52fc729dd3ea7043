/// Damaged copies of what servers send, read where the app keeps them and used as the app uses them.
#include "core/lifecycle/versions.h"
#include "engine/base/files.h"
#include "engine/resources/preferences.h"
#include "online/ads/interstitials_controller.h"
#include "online/apps/app_ids.h"
#include "online/apps/our_apps.h"
#include "online/gallery/gallery_image_provider.h"
#include "online/gallery/info_gallery_provider.h"
#include "online/gallery/media_item.h"
#include "online/network/paths.h"
#include "online/news/news_feed_loader.h"
#include "online/online_fixture.h"
#include "online/packs/pack_description.h"
#include "online/rate_notification_center.h"
#include "online/remote_config.h"
#include "online/scripted_ad_network.h"
#include "online/server_notification_center.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <nlohmann/json.hpp>
#include <thread>

namespace Testing {
namespace {

using namespace Orvane;
using namespace Orvane::Service;
using namespace Orvane::Service::Gallery;

// A text that cannot be read ends the test here, because value() throws on an empty result. The
// mutator is therefore never handed an empty text in place of a document.
std::string Served(const std::string& name) {
    return Engine::Files::ReadText(DataDir() / "server" / name).value();
}

// Damaged input makes the readers log errors as a matter of course, so errors are allowed for the
// whole fixture. The tests judge what the readers return instead.
class MutatedDocuments : public OnlineTest {
protected:
    MutatedDocuments() { AllowErrors(); }

    Mutator mutate{71};
};

// Each document is first loaded undamaged to learn the value it gives. Every damaged round is then
// compared with that value and with the default.
TEST_F(MutatedDocuments, TheRemoteConfigurationGivesValuesOrDefaults) {
    const std::string valid = R"({"ads_panel_show_time": {"version": "1", "variants": [{"variant_value": 5}]},
        "rate_delay": {"version": 3, "variants": [{"variant_value": 1.5, "variant_weight": 2},
                                                  {"variant_value": "2.5", "variant_weight": "1"}]},
        "news": {"variants": [{"variant_value": [1, {"a": "b"}, "c"]}]},
        "flag": {"variants": [{"variant_value": "true", "variant_weight": 0}, {"variant_value": false}]}})";
    // Read before any document is written to the data folder, so this is the value that the app
    // falls back on.
    const int showTimeByDefault = RemoteConfig::Instance()->GetValue<int>("ads_panel_show_time");
    for (const std::string& document : {Served("orvane-config/skyloom-google"), valid}) {
        Write(Data() / "remote_config.json", document);
        Restart();
        const int showTime = RemoteConfig::Instance()->GetValue<int>("ads_panel_show_time");
        // The counters below rely on the two values being different. Were they equal, one round
        // would count as kept and as default at once, and the sums would prove nothing.
        ASSERT_NE(showTime, showTimeByDefault);
        // Most damage spoils the document, which then gives the defaults; little changes the value itself.
        int kept = 0, defaults = 0;
        const int rounds = MutationRounds(60);
        for (int round = rounds; round > 0; --round) {
            Write(Data() / "remote_config.json", mutate(document));
            // Each version of an option keeps its draw, which would otherwise pile up over the rounds.
            Engine::Preferences::Main().DeleteAll();
            // The restart follows both the write and the deletion of the preferences, so the new
            // configuration starts from this round's document without a draw kept from an earlier
            // round.
            Restart();
            RemoteConfig& config = *RemoteConfig::Instance();
            const int value = config.GetValue<int>("ads_panel_show_time");
            kept += value == showTime;
            defaults += value == showTimeByDefault;
            // The two variants hold a number and a number written as text, 1.5 and "2.5". Whatever
            // damage does to either, the conversion must not end in a NaN.
            EXPECT_FALSE(std::isnan(config.GetValue<double>("rate_delay")));
            // The results of these three reads are not looked at. They are made so that damaged
            // values pass through each conversion, where an escaping exception would fail the
            // test.
            config.GetValue<std::string>("rate_delay");
            config.GetValue<bool>("flag");
            config.GetValue<std::vector<Json>>("news");
        }
        EXPECT_GT(defaults, 0);
        // A few rounds may change the number itself and so give a third value. With 60 rounds, 60
        // * 9 / 10 = 54 have to give one of the two known values, which leaves room for at most 6
        // others.
        EXPECT_GE(kept + defaults, rounds * 9 / 10);
    }
}

// Damage goes to one source at a time. In rounds 0, 4, 8 and so on the rules are intact and the
// stored session length is damaged; in the other three of four it is the reverse.
TEST_F(MutatedDocuments, AdRulesAndTheSessionLengthGiveWholePlacesAndPacingInRange) {
    const std::string rules = R"([{"adID": "Interstitial", "adDelayInSeconds": 0, "adProbability": 0.7, "coef": 0.8,
        "adUnits": [{"type": "google", "value": "u1", "unitID": "first"},
                    {"type": "GOOGLE", "value": "u2", "unitID": "chartboost", "usePanel": true}, {"type": "ogury", "value": "o"}]},
        {"adID": "Menu", "adDelayInPercents": "0.001", "adProbability": "1", "adUnits": [{"type": "google", "value": "u1"}]}])";
    // The rules are set in as the value of a single variant, as JSON and not as quoted text. The
    // closing "}]}}" ends the variant, the list of variants, the option and the document, in that
    // order.
    const std::string document =
        R"({"ads_config_json": {"version": 2, "variants": [{"variant_value": )" + rules + "}]}}";
    int withPlaces = 0;
    const int rounds = MutationRounds(400);
    for (int round = 0; round < rounds; ++round) {
        Write(Data() / "remote_config.json", round % 4 ? mutate(document) : document);
        Write(Data() / "preferences.json",
              round % 4 ? R"({"MediumSession": 240.5})" : mutate(R"({"MediumSession": 240.5})"));
        Restart();
        // The controller keeps a pointer to the network, so the network is declared first and is
        // destroyed after it.
        ScriptedAdNetwork network;
        InterstitialsController ads({.IsSupported = [] { return true; }, .Network = &network});
        for (const auto& [id, info] : ads.AdInfos()) {
            EXPECT_FALSE(id.empty());
            EXPECT_EQ(info.adID, id);
            ASSERT_NE(ads.Waterfall(id), nullptr);
            // A waterfall may leave out units that it cannot use, but it must not hold more ads
            // than its rule has units.
            EXPECT_LE(ads.Waterfall(id)->Ads().size(), info.adUnits.size());
        }
        // The loop runs over a copy of the list, so it stays valid even if loading an ad changes
        // which ads are live.
        for (auto* ad : std::vector(network.live))
            ad->Loads();
        app.Host().clock.Sleep(1);
        // Twelve attempts for each place are more than the bound of 10 on tries checked below, so
        // a counter that only grew could be caught passing it. The empty name asks for a place
        // that no rule may have, since ids are checked above to be non-empty.
        for (int attempt = 0; attempt < 12; ++attempt)
            for (const char* place : {"Interstitial", "Menu", ""})
                ads.TryToShowInterstitial(place);
        for (const auto& [id, block] : ads.Center()->Ads()) {
            EXPECT_GE(block.adProbability, 0);
            EXPECT_LE(block.adProbability, 1);
            EXPECT_LE(block.blocks, block.tries);
            EXPECT_LT(block.tries, 10);
        }
        withPlaces += !ads.AdInfos().empty();
        ads.Destroy();
        // The length is read after Destroy, so the check covers whatever the controller has stored
        // by then. NaN and infinity fail isfinite, and a negative length fails the second half.
        const float session = Engine::Preferences::Main().GetFloat(InterstitialsController::mediumSessionKey);
        EXPECT_TRUE(std::isfinite(session) && session >= 0) << session;
    }
    // A quarter of the rounds have intact rules, 100 of 400, which is well above the 40 asked for
    // here. The upper bound needs at least one round whose damage leaves no place at all, which
    // shows that the damage reaches the rules.
    EXPECT_GT(withPlaces, rounds / 10);
    EXPECT_LT(withPlaces, rounds);
}

// Odd rounds damage the rules and even rounds the state, never both, so each file is tried damaged
// beside an intact partner.
TEST_F(MutatedDocuments, RatingRulesAndStateOfferOrStayQuiet) {
    const std::string rules = Served("orvane-rate/rate-rules-skyloom-google");
    const std::string state =
        R"({"ruleType":"Update","state":{"TimeAfterUpdate":739057,"TimeAfterLastShow":739057,)"
        R"("LaunchAfterUpdateCount":1,"LaunchAfterLastShow":1,"OpenContentCount":0,"IsNewVersion":1}})";
    for (int round = MutationRounds(80); round > 0; --round) {
        Write(Data() / "RateRules.json", round % 2 ? mutate(rules) : rules);
        Write(Data() / "RateState.json", round % 2 ? state : mutate(state));
        RateNotificationCenter center(AppIdentifier::ApplicationIdentifier(), "");
        bool shown = false;
        // The matcher takes both arguments by reference and compares them after the call, so
        // "shown" is read once the callback has had its chance to set it. The result has to agree
        // with what the callback saw.
        EXPECT_EQ(center.TryShow("launch", [&] { shown = true; }), shown);
        // The answer is given whether or not anything was shown, so the two checks after it hold
        // for quiet rounds as well. The second check builds another center while this one still
        // lives, so the answer must have been stored by now and not on destruction.
        center.ChangeState(RateNotificationCenter::UserActionType::Ignore);
        EXPECT_FALSE(center.AvailableToShow("launch")) << "the user has just answered";
        EXPECT_EQ(RateNotificationCenter(AppIdentifier::ApplicationIdentifier(), "").ActiveRuleString(), "Ignore")
            << "the answer is kept, whatever was damaged";
    }
}

TEST_F(MutatedDocuments, TheAppCatalogueFallsBackOrAnswers) {
    const std::string apps = R"({"apps": [
        {"name": "Tides", "platform": "ios", "bundle_id": "i"},
        {"name": "Self", "platform": "android", "bundle_id": "com.orvaneworks.skyloom", "scheme": "sk"},
        {"name": "Pro", "platform": "android", "bundle_id": "p", "scheme": "pro", "base_scheme": "tides",
         "market_id": "com.orvane.tides.pro", "icon_name": "p"}]})";
    // The cache has no catalogue yet at this point, so the scheme read next comes from the
    // packaged one and can serve as the fallback to compare with.
    Restart();
    const std::string packagedSelf = Apps::AppIds::Instance().SelfScheme();
    ASSERT_FALSE(packagedSelf.empty());
    for (const std::string& document : {Served("orvane-config/apps"), apps}) {
        Write(Cache() / "apps", document);
        Restart();
        const std::string self = Apps::AppIds::Instance().SelfScheme();
        ASSERT_FALSE(self.empty());
        // Most damage spoils the document, and the packaged catalogue answers instead.
        int kept = 0, packaged = 0;
        const int rounds = MutationRounds(60);
        for (int round = rounds; round > 0; --round) {
            Write(Cache() / "apps", mutate(document));
            Restart();
            Apps::AppIds& ids = Apps::AppIds::Instance();
            const std::string scheme = ids.SelfScheme();
            kept += scheme == self;
            // Nothing requires the two schemes to differ, so one round may count in both sums. The
            // last check asks for their total and not for an exact split.
            packaged += scheme == packagedSelf;
            // A link to the app itself names it whenever it is known.
            EXPECT_EQ(ids.ReplaceSelfScheme("self://x"), scheme.empty() ? "self://x" : scheme + "://x");
            // Both links lead to the third entry of the small catalogue, one by its scheme and one
            // by its market id. The answers are ignored; what matters is that looking up damaged
            // entries raises nothing.
            ids.AnalyzeURL("pro://a");
            ids.AnalyzeURL("https://play.google.com/store/apps/details?id=com.orvane.tides.pro");
            Apps::OurApps::GetAppInfo(0);
        }
        EXPECT_GT(kept, 0);
        EXPECT_GE(kept + packaged, rounds * 9 / 10);
    }
}

TEST_F(MutatedDocuments, GalleryMediaAreWholeOrRefused) {
    // This document gathers the odd cases: an attachment without a content type, one whose name is
    // no size, link relations in mixed case, and an "auto" mark on just one of two languages.
    const std::string rich = R"({"_id": "m", "data": {"name": "Y", "copyright": "c",
        "localization": [{"language": "de", "name": "Mond", "auto": true}, {"language": "en", "name": "X"}],
        "links": [{"href": "a", "rel": "canonical"}, {"href": "c", "rel": "Canonical Related"}], "tags": "a b"},
        "_attachments": {"1024x768": {}, "256x192": {"content_type": "image/png"}, "axb": {"content_type": "video/mp4"}}})";
    const InfoGalleryProvider info(GalleryProvider::Instance());
    const GalleryImageProvider news(GalleryProvider::Instance());
    int refused = 0;
    const int rounds = MutationRounds(1500);
    for (int round = 0; round < rounds; ++round) {
        // Odd rounds use the rich document and even rounds the served one. The flag below is true
        // in rounds 0 and 1 and false in 2 and 3, so each document meets both of its values.
        const std::string valid = round % 2 ? rich : Served("-/medium_2_Earth_map");
        try {
            const MediaItem item(JsonDocument::Parse(mutate(valid)));
            // What is chosen is one of the item's own attachments.
            for (const auto& chosen : {info.imageAttachment(&item, round % 4 < 2), news.imageAttachment(&item, true)})
                if (chosen) {
                    EXPECT_TRUE(item.Types.contains(*chosen)) << *chosen;
                }
            item.Extension("1024x768");
            MediaItem::DefaultLocalization(item.Names);
        } catch (const std::runtime_error&) {
            // Only runtime_error counts as a refusal. The exceptions of nlohmann::json derive from
            // std::exception directly, so one that came through unconverted would fail the test.
            ++refused;
        }
    }
    EXPECT_GT(refused, rounds / 10);
}

TEST_F(MutatedDocuments, NewsListsGiveWholeEntriesWithTheirDocuments) {
    using namespace Service::NewsFeed;
    const std::string list = Served("db/orvane-gallery-v2/_design/api_v2/_view/media_by_folder_with_timestamp");
    const std::string entry = Served("db/orvane-gallery-v2/medium_2_2026_lunar_eclipse");
    const Path gallery = Cache() / "Gallery";
    std::filesystem::create_directories(gallery);
    // With an empty server address this loader serves for its id files alone. The lists below go
    // through the static ParseData.
    NewsFeedLoader loader("skyloom-google", "", {}, 20);
    int whole = 0;
    const int rounds = MutationRounds(600);
    for (int round = 0; round < rounds; ++round) {
        // The folder is emptied in every round. Otherwise the check that an entry's document
        // exists could be met by a file left from an earlier round.
        std::filesystem::remove_all(gallery);
        std::filesystem::create_directories(gallery);
        const auto items = NewsFeedLoader::ParseData(mutate(list), {"android"}, 20, "en", gallery);
        whole += items.size() == 5;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // This is an ASSERT because the id is joined to a path in the next step, and an id
            // with a slash or dots could point outside the folder.
            ASSERT_TRUE(IsPlainId(items[i].ID));
            EXPECT_TRUE(std::filesystem::exists(gallery / items[i].ID));
            if (i > 0) {
                EXPECT_GE(items[i - 1].Timestamp, items[i].Timestamp);
            }
        }
        try {
            EXPECT_TRUE(IsPlainId(NewsFeedItem(JsonDocument::Parse(mutate(entry)), "de").ShortID()));
        } catch (const std::runtime_error&) { // NOLINT(bugprone-empty-catch): refusing a damaged entry is fine
        }
        // The file holds one id to a line. A line that damage turns into something other than a
        // plain id has to be dropped, while an unreadable rest must not raise anything.
        Write(loader.ReadItemIDsFilePath(), mutate("medium_2_a\nmedium_2_b\nmedium_2_c\n"));
        for (const std::string& id : loader.LoadReadItemIDs())
            ASSERT_TRUE(IsPlainId(id)) << id;
        Write(loader.SeenItemIDsFilePath(), mutate("medium_2_a\nmedium_2_b\n"));
        for (const std::string& id : loader.LoadSeenItemIDs())
            ASSERT_TRUE(IsPlainId(id)) << id;
    }
    EXPECT_GT(whole, rounds / 10);
    EXPECT_LT(whole, rounds);
}

TEST_F(MutatedDocuments, KeptServerAlertsAreOfferedOrPassedOver) {
    using Center = ServerNotificationCenter;
    const Json message = JsonDocument::Parse(Served("orvane-rate/sn_2026_solar_system"));
    // The cache can hold a message in two forms: as the server sent it, and with "actions" that
    // carry a running count in place of "appear_after". Both go into the file, so damage can hit
    // either reader.
    Json stored = message;
    stored.erase("appear_after");
    stored["actions"] = {{{"name", "launch"}, {"launchCount", 1}, {"currentLaunchCount", 0}}};
    const std::string kept = Json{{"notifications", {message, stored}}}.dump(1);
    int offered = 0;
    const int rounds = MutationRounds(600);
    for (int round = 0; round < rounds; ++round) {
        Write(Cache() / Center::notificationsFileName, mutate(kept));
        Write(Cache() / Center::alreadySeenNotificationsFileName, mutate(R"(["a", "sn_2026_other"])"));
        Center center("skyloom-google", "");
        // Even a damaged cache must end in the loaded state. Otherwise the checks that follow
        // would run on a center that is still at work.
        ASSERT_TRUE(app.StepUntil([&] { return center.IsLoaded(); }));
        for (const auto& notification : center.Notifications()) {
            ASSERT_TRUE(Service::NewsFeed::IsPlainId(notification.identifier));
            for (const auto& action : notification.actions) {
                EXPECT_GE(action.attemptCount, 0);
                EXPECT_LE(action.currentAttemptCount, Center::MAX_COUNT);
            }
        }
        // The sixth argument of the callback is itself a callback that takes a button's name, so
        // the alert is answered with cancel at once. Three visits could add up to 3 in a round,
        // yet the sum must stay below one per round on average.
        for (int visit = 0; visit < 3; ++visit)
            offered += center.TryShowAlert("launch", [](auto&&... arguments) {
                std::get<5>(std::forward_as_tuple(arguments...))("ButtonCancel");
                return true;
            });
    }
    EXPECT_GT(offered, rounds / 10);
    EXPECT_LT(offered, rounds);
}

/// Until the server has had no new request for a while, and what came has been taken in.
void Quiet(EngineDriver& app, const Nginx& server) {
    std::size_t seen = 0;
    // Five looks in a row must find the same number of requests, and a change starts the count
    // again. Totals of 3, 3, 4, 4, 4, 4, 4, 4 give 0, 1, 0, 1, 2, 3, 4, 5 and end the wait. The
    // sleep gives the server real time, and the steps let the app take in its answers.
    for (int still = 0; still < 5;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app.Step(2);
        const std::size_t now = server.Requests().size();
        still = now == seen ? still + 1 : 0;
        seen = now;
    }
}

TEST_F(MutatedDocuments, FetchedNewsEntriesAndAlertsAreWholeOrLeftOut) {
    using namespace Service::NewsFeed;
    using Center = ServerNotificationCenter;
    const Nginx server(tree.Path());
    server.Configure(Settings());
    const std::string entry = Served("db/orvane-gallery-v2/medium_2_2026_lunar_eclipse");
    const std::string message = Served("orvane-rate/sn_2026_solar_system");
    const std::string active = R"({"current_ids": ["sn_2026_solar_system", "sn_2026_other"]})";
    const Path rate = tree.Path() / "orvane-rate";
    // This intact entry is written once and marks the end of each round's fetch. It is asked for
    // after the damaged one.
    Write(tree.Path() / "db/orvane-gallery-v2/medium_2_good", entry);
    int entries = 0, alerts = 0;
    const int rounds = MutationRounds(60);
    for (int round = 0; round < rounds; ++round) {
        // Each round fetches everything anew.
        for (const std::string& file : FilesIn(Cache()))
            std::filesystem::remove(Cache() / file);
        Write(tree.Path() / "db/orvane-gallery-v2/medium_2_x", mutate(entry));
        // The list of active messages, or the messages that it names.
        const bool list = round % 2 == 0;
        Write(rate / "active-message-skyloom-google", list ? mutate(active) : active);
        Write(rate / "sn_2026_solar_system", list ? message : mutate(message));
        Write(rate / "sn_2026_other", list ? message : mutate(message));

        NewsFeedLoader loader("skyloom-google", Settings().Text("servers.documents"), {}, 20);
        std::vector<std::optional<NewsFeedLoader::Items>> delivered;
        // FilePathSingle takes no id, so the same path can serve the entry fetched next. The file
        // is therefore read back inside the callback, before "good" has a chance to replace it.
        loader.Load("x", [&](auto items) {
            delivered.push_back(std::move(items));
            EXPECT_NO_THROW(NewsFeedItem(JsonDocument::Read(loader.FilePathSingle()), "en"));
        });
        // Entries are fetched in turn, so a good one after it shows that it has ended.
        bool ended = false;
        loader.Load("good", [&](auto) { ended = true; });
        const Center center("skyloom-google", Paths::RateServerURL());
        ASSERT_TRUE(app.StepUntil([&] { return ended; }));
        // The flag above tells only that the entries are done. The center fetches its list and
        // then the messages named there, so the alerts are waited for separately.
        Quiet(app, server);

        // A single entry is delivered whole, from a file that holds what built, or not at all.
        ASSERT_LE(delivered.size(), 1u);
        if (!delivered.empty()) {
            // A delivery can be an empty optional, which means no list. For a single entry that
            // must not happen: either a list of one arrives or the callback is not called.
            ASSERT_TRUE(delivered[0]);
            ASSERT_EQ(delivered[0]->size(), 1u);
            EXPECT_TRUE(IsPlainId(delivered[0]->at(0).ID));
            ++entries;
        }
        // Messages are kept whole, under names that stay in the cache folder.
        for (const auto& notification : center.Notifications()) {
            ASSERT_TRUE(IsPlainId(notification.identifier));
            EXPECT_FALSE(notification.actions.empty());
            for (const auto& action : notification.actions) {
                EXPECT_GE(action.attemptCount, 0);
                EXPECT_LE(action.attemptCount, Center::MAX_COUNT);
            }
        }
        alerts += !center.Notifications().empty();
        // Whatever ids a damaged list names, the requests stay where the documents are.
        for (const std::string& request : server.Requests())
            EXPECT_THAT(request, testing::AnyOf(testing::StartsWith("GET /orvane-rate/"),
                                                testing::StartsWith("GET /orvane-config/apps "),
                                                testing::StartsWith("GET /db/orvane-gallery-v2/medium_2_")));
    }
    // With 60 rounds, more than 3 damaged entries must still arrive and at least one must be
    // refused. Without both bounds, a loader that refused or accepted everything would pass.
    EXPECT_GT(entries, rounds / 20);
    EXPECT_LT(entries, rounds);
    EXPECT_GT(alerts, rounds / 10);
    EXPECT_LT(alerts, rounds);
}

TEST_F(MutatedDocuments, PackEntriesStayInTheirFolderOrAreRefused) {
    // The packs are held by reference, so the catalogue they may refer into is kept in a variable
    // that lives as long as the test.
    const Json catalogue =
        JsonDocument::Parse(Engine::Files::ReadText(DataDir() / "streaming/Store/packs.json").value());
    const Json& packs = JsonDocument::Array(catalogue, "packs");
    ASSERT_FALSE(packs.empty());
    int refused = 0, accepted = 0;
    const int rounds = MutationRounds(1000);
    for (int round = 0; round < rounds; ++round) {
        // Parsing stands outside the try block, so text that is no longer JSON must come back as a
        // value for FromJson to refuse. An exception here would fail the test and not count as a
        // refusal.
        const Json entry = JsonDocument::Parse(mutate(packs[mutate.Below(packs.size())].dump()));
        try {
            const PackDescription pack = PackDescription::FromJson(entry);
            EXPECT_FALSE(pack.id.empty());
            for (const auto& file : pack.files) {
                // A name such as "../x" would lead out of the folder when joined to it, so each
                // accepted name is checked against a made-up root.
                EXPECT_TRUE(Engine::Files::Inside("/store", file.name)) << file.name;
                EXPECT_GE(file.size, 0) << file.name;
            }
            ++accepted;
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    EXPECT_GT(accepted, rounds / 20);
    EXPECT_GT(refused, rounds / 10);
}

} // namespace
} // namespace Testing
