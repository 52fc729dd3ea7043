/// The house adverts' parser, analytics filter and refetching.
#include "core/start_core.h"
#include "online/adcore/ad_core.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace Orvane;
using namespace Orvane::Service;
using namespace Orvane::Service::AdCore;
using testing::ElementsAre;

namespace {

Json TextAdJson(std::string id, std::string expiresAt) {
    Json ad = Json::parse(R"({"__typename": "TextAd", "campaignId": "c", "adId": "c:a", "title": "T", "text": "X",
                              "actions": [{"id": "go", "title": "Go"}]})");
    ad["id"] = std::move(id);
    ad["expiresAt"] = std::move(expiresAt);
    return ad;
}

} // namespace

TEST(HouseAdvertParser, ReadsEachUnitAndSkipsOnlyTheBadOnes) {
    Testing::EngineDriver app{{.graphics = false}};
    Json channel;
    channel["adUnits"] = Json::array();
    channel["adUnits"].push_back({{"id", "menu"}, {"ad", TextAdJson("a1", "2030-01-01T10:00:00+02:00")}});
    channel["adUnits"].push_back({{"id", "info"}, {"ad", nullptr}});
    channel["adUnits"].push_back({{"id", "search"}, {"ad", TextAdJson("a3", "not a date")}});
    channel["adUnits"].push_back({{"id", ""}});
    channel["adUnits"].push_back({{"id", "store"}, {"ad", {{"__typename", "PopUp"}}}});
    channel["adUnits"].push_back({{"id", "menu"}, {"ad", TextAdJson("a6", "2030-01-01T08:00:00Z")}});
    Testing::ExpectError("Can't parse FillAdUnits: ");
    const std::optional<AdUnits> units = AdParser::ParseAdUnits(channel);
    ASSERT_TRUE(units);
    EXPECT_EQ(units->size(), 2);
    EXPECT_EQ(units->at("menu").Ad->Id(), "a6") << "a later unit of the same id replaces an earlier one";
    EXPECT_FALSE(units->at("info").Ad);
    EXPECT_FALSE(AdParser::ParseAdUnits(Json::object()));

    // A hundred thousand units are read, and an expiry with its zone is an instant.
    Json many;
    many["adUnits"] = Json::array();
    for (int i = 0; i < 100'000; ++i)
        many["adUnits"].push_back({{"id", "u" + std::to_string(i)}, {"ad", nullptr}});
    EXPECT_EQ(AdParser::ParseAdUnits(many)->size(), 100'000);
    Json zoned;
    zoned["adUnits"] = {{{"id", "menu"}, {"ad", TextAdJson("a", "2030-01-01T10:00:00+02:00")}}};
    EXPECT_EQ(AdParser::ParseAdUnits(zoned)->at("menu").Ad->ExpiresAt(),
              std::chrono::sys_days(std::chrono::year(2030) / 1 / 1) + std::chrono::hours(8));
}

TEST(HouseAdvertParser, TheFilterSplitsImpressionsForTheBackendsThatTakeParameters) {
    AnalyticsFilter filter;
    using Metrics::AnalyticsComponentType;
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Google, "AdCoreStartImpression", "c1:a7", "menu"));
    const auto start = filter.TuneParameters(AnalyticsComponentType::Flurry, "AdCoreStartImpression", "c1:a7", "menu");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->category, "AdCoreStartImpression");
    EXPECT_THAT(start->parameters, ElementsAre(std::pair<std::string, std::string>{"Campaign", "c1"},
                                               std::pair<std::string, std::string>{"Ad", "a7"},
                                               std::pair<std::string, std::string>{"UnitId", "menu"}));
    const auto finish =
        filter.TuneParameters(AnalyticsComponentType::Debug, "AdCoreFinishImpression", "plain", "menu:back");
    ASSERT_TRUE(finish);
    EXPECT_THAT(finish->parameters, ElementsAre(std::pair<std::string, std::string>{"Campaign", "plain"},
                                                std::pair<std::string, std::string>{"Ad", ""},
                                                std::pair<std::string, std::string>{"UnitId", "menu"},
                                                std::pair<std::string, std::string>{"Action", "back"}));
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Flurry, "Other", "c1:a7", "menu"));
}
