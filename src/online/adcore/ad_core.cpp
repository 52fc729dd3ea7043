/*
 * Fetches the adverts of a channel over GraphQL, keeps the latest table by unit id and reports
 * when an advert is shown and finished. AdCoreCenter owns an AdLoader: a fetch runs from
 * FillAdUnits through AdParser to the AdUnitsUpdated event, whose handler in the centre replaces
 * the whole table. TryToShowAd reads that table, hands the advert to the interface provider and
 * reports the start; the completion handler reports the finish. Callbacks that use their loader or
 * centre first check a weak pointer to its _alive member, because they may be called after it is
 * gone.
 */
#include "online/adcore/ad_core.h"

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "online/apps/app_ids.h"
#include "online/graphql/query.h"
#include "online/news/news_feed_item.h"
#include "platform/analytics/analytics.h"
#include "platform/open_url_manager.h"

#include <nlohmann/json.hpp>

namespace Orvane::Service::AdCore {
namespace {

using Core::GraphQL::Query;
namespace QueryPool = Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

// With no default in the switch, a compiler can warn when a new status has no name here.
std::string_view StatusName(QueryRequest::Status status) {
    switch (status) {
    case QueryRequest::Status::Complete: return "Complete";
    case QueryRequest::Status::ConnectionError: return "ConnectionError";
    case QueryRequest::Status::ParseDataError: return "ParseDataError";
    case QueryRequest::Status::DataError: return "DataError";
    }
    return "";
}

// Missing and empty are treated alike: both throw the complaint. ParseAdUnits catches it for the
// unit being read, so no half-read advert reaches the table.
std::string Required(const Json& object, std::string_view name, const char* complaint) {
    const std::optional<std::string> text = JsonDocument::Text(object, name);
    if (!text || text->empty())
        throw std::runtime_error(complaint);
    return *text;
}

/// An ISO 8601 date and time; one without a zone is the device's local time.
Instant ParseExpiry(const std::string& text) {
    const std::optional<DateTime> date = NewsFeed::ParseDate(text);
    if (!date)
        throw std::runtime_error("ExpiresAt is not a date: " + text);
    // The search starts just past the date, which fills positions 0 to 9, so that its hyphens are
    // not taken for an offset. In "2030-05-01T10:00:00+02:00" it finds the plus at 19;
    // "2030-05-01T10:00:00" has no match and is converted from local time.
    const bool hasZone = text.size() > 10 && text.find_first_of("Z+-", 10) != std::string::npos;
    const DateTime utc = hasZone ? *date : date->ToUniversalTime();
    return Instant(std::chrono::milliseconds(utc.UnixMilliseconds()));
}

void ReadBase(const Json& json, BaseAd& ad) {
    ad.id = Required(json, "id", "Id is null");
    ad.campaignId = Required(json, "campaignId", "CampaignId is null");
    ad.adId = Required(json, "adId", "AdId is null");
    ad.expiresAt = ParseExpiry(Required(json, "expiresAt", "ExpiresAt is null"));
    // The actions must be an array but may be an empty one. An action without an id or a title
    // throws and so costs the whole unit, while a missing targetUrl becomes an empty text, for
    // which FinishAd opens nothing.
    const Json& actions = JsonDocument::Member(json, "actions");
    if (!actions.is_array())
        throw std::runtime_error("Actions is null");
    for (const Json& action : actions)
        ad.actions.push_back({Required(action, "id", "Id is null"),
                              JsonDocument::Text(action, "targetUrl").value_or(""),
                              Required(action, "title", "Title is null")});
}

// The __typename chooses the class; a missing one ends in the throw just as an unknown one does. A
// further kind of advert needs a branch here, a fragment in ChannelDetails and a case in
// TryToShowAd.
std::shared_ptr<const IAd> ReadAd(const Json& json) {
    const std::string type = JsonDocument::Text(json, "__typename").value_or("");
    if (type == "TextAd") {
        auto ad = std::make_shared<TextAd>();
        ReadBase(json, *ad);
        ad->Title = Required(json, "title", "Title is null");
        ad->Text = Required(json, "text", "Text is null");
        return ad;
    }
    if (type == "ImageAd") {
        auto ad = std::make_shared<ImageAd>();
        ReadBase(json, *ad);
        ad->ImageURL = Required(json, "imageUrl", "ImageURL is null");
        return ad;
    }
    if (type == "VideoAd") {
        auto ad = std::make_shared<VideoAd>();
        ReadBase(json, *ad);
        ad->VideoURL = Required(json, "videoUrl", "VideoURL is null");
        return ad;
    }
    throw std::runtime_error("Unsupported type of ad");
}

/// The parts before and after the first ":"; a text without one is all before.
std::pair<std::string, std::string> SplitAtColon(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return {std::string(text), ""};
    // Later colons stay in the second part: "c1:a7:x" gives "c1" and "a7:x".
    return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

} // namespace

// The names between "$" and "^" match the keys that FillAdUnits fills in, brackets included, so a
// rename must be made in both places. The channel id stands in quotes here but the unit ids do
// not, because the client quotes each element of the array. GraphQL returns __typename only when
// asked, and ReadAd cannot choose a class without it.
const std::string QueryDetails::ChannelDetails = "\n"
                                                 "\t\t\tquery {\n"
                                                 "\t\t\t\tchannel(id: \"$channelId^\") {\n"
                                                 "\t\t\t\t\tid\n"
                                                 "\t\t\t\t\tadUnits(ids: $adUnitIds[]^) {\n"
                                                 "\t\t\t\t\t\tid\n"
                                                 "\t\t\t\t\t\tad {\n"
                                                 "\t\t\t\t\t\t\t...ad\n"
                                                 "\t\t\t\t\t\t}\n"
                                                 "\t\t\t\t\t}\n"
                                                 "\t\t\t\t}\n"
                                                 "\t\t\t}\n"
                                                 "\t\t\tfragment ad on Ad {\n"
                                                 "\t\t\t\tid\n"
                                                 "\t\t\t\tcampaignId\n"
                                                 "\t\t\t\tadId\n"
                                                 "\t\t\t\t__typename\n"
                                                 "\t\t\t\texpiresAt\n"
                                                 "\t\t\t\tactions {\n"
                                                 "\t\t\t\t\tid\n"
                                                 "\t\t\t\t\ttargetUrl\n"
                                                 "\t\t\t\t\ttitle\n"
                                                 "\t\t\t\t}\n"
                                                 "\t\t\t\t...textAd\n"
                                                 "\t\t\t\t...imageAd\n"
                                                 "\t\t\t\t...videoAd\n"
                                                 "\t\t\t}\n"
                                                 "\t\t\t\n"
                                                 "\t\t\tfragment textAd on TextAd {\n"
                                                 "\t\t\t\ttitle\n"
                                                 "\t\t\t\ttext\n"
                                                 "\t\t\t}\n"
                                                 "\t\t\t\n"
                                                 "\t\t\tfragment imageAd on ImageAd {\n"
                                                 "\t\t\t\timageUrl\n"
                                                 "\t\t\t}\n"
                                                 "\t\t\t\n"
                                                 "\t\t\tfragment videoAd on VideoAd {\n"
                                                 "\t\t\t\tvideoUrl\n"
                                                 "\t\t\t}";
// The adId here is filled with the advert's Id(), not with its AdId(), which the centre passes to
// analytics.
const std::string QueryDetails::StartAdImpressionDetails = "\n"
                                                           "\t\t\tmutation {\n"
                                                           "\t\t\t\tstartAdImpression(id: \"$adId^\")\n"
                                                           "\t\t\t}";
const std::string QueryDetails::FinishAdImpressionDetails =
    "\n"
    "\t\t\tmutation {\n"
    "\t\t\t\tfinishAdImpression(id: \"$adId^\", actionId: \"$actionId^\")\n"
    "\t\t\t}";

std::optional<AdUnits> AdParser::ParseAdUnits(const Json& node) {
    const Json& units = JsonDocument::Member(node, "adUnits");
    if (!units.is_array())
        return std::nullopt;
    AdUnits table;
    for (const Json& unit : units) {
        // The try stands inside the loop, so a unit that throws does not stop the ones after it
        // from being read.
        try {
            AdUnit read{.Id = Required(unit, "id", "Id is null")};
            // A unit with a null advert stays in the table without one, whereas a unit whose
            // advert cannot be read is dropped. AdCoreCenter::Ad answers null for both.
            if (const Json& ad = JsonDocument::Member(unit, "ad"); !ad.is_null())
                read.Ad = ReadAd(ad);
            // When an id comes twice, the later unit replaces the earlier.
            table.insert_or_assign(read.Id, std::move(read));
        } catch (const std::exception& failure) {
            Engine::Log::Error("Can't parse FillAdUnits: {}", failure.what());
        }
    }
    // An empty array gives an empty table, which is not the same as none.
    return table;
}

// Members are initialised in the order of their declaration, so both ids are read before the
// provider is moved into _statesProvider. Declaring that member ahead of them would make them read
// a moved-from pointer. The ids are taken once: a fetch caused by StatesUpdated asks for the same
// channel and units.
AdLoader::AdLoader(std::shared_ptr<IStatesProvider> statesProvider)
    : _channelId(statesProvider->ChannelId()), _adUnitIds(statesProvider->AdUnitIds()),
      _statesProvider(std::move(statesProvider)) {
    // The ids are sent as JSON strings by the GraphQL client, which quotes and escapes each, so they are kept as
    // they are here.
    _statesUpdated = _statesProvider->StatesUpdated.Connect([this] { FillAdUnits(); });
}

void AdLoader::FillAdUnits() {
    Query::QueryData data;
    data.Variable["channelId"] = _channelId;
    data.Array["adUnitIds[]"] = _adUnitIds;
    QueryPool::Post({"channel", QueryDetails::ChannelDetails,
                     [this, alive = std::weak_ptr(_alive)](QueryRequest::Status status, const Json& json) {
                         // The handler holds a plain this, so nothing of the loader may be touched
                         // before this check.
                         if (alive.expired())
                             return;
                         // A failed request raises no event, so the centre keeps its old table. A
                         // complete answer without a units array does raise one, with none, and
                         // that clears the table.
                         if (status != QueryRequest::Status::Complete) {
                             Engine::Log::Error("AdLoader.FillAdUnits: {}", StatusName(status));
                             return;
                         }
                         AdUnitsUpdated.Raise(AdParser::ParseAdUnits(json));
                     }},
                    data, *_statesProvider);
}

// Once the service has accepted the impression, the units are fetched again. This calls
// FillAdUnits directly, so REFETCH_SPACING does not hold it back.
void AdLoader::StartAdImpression(const IAd& ad) {
    Query::QueryData data;
    data.Variable["adId"] = ad.Id();
    QueryPool::Post({"startAdImpression", QueryDetails::StartAdImpressionDetails,
                     [this, alive = std::weak_ptr(_alive)](QueryRequest::Status status, const Json&) {
                         if (alive.expired())
                             return;
                         if (status == QueryRequest::Status::Complete)
                             FillAdUnits();
                         else
                             Engine::Log::Error("AdLoader.StartAdImpression: {}", StatusName(status));
                     }},
                    data, *_statesProvider);
}

// A null action is sent as "back". The handler only logs and captures nothing, so unlike the other
// two it needs no check that the loader still exists.
void AdLoader::FinishAdImpression(const IAd& ad, const AdAction* action) {
    Query::QueryData data;
    data.Variable["adId"] = ad.Id();
    data.Variable["actionId"] = action ? action->Id : "back";
    QueryPool::Post({"finishAdImpression", QueryDetails::FinishAdImpressionDetails,
                     [](QueryRequest::Status status, const Json&) {
                         if (status != QueryRequest::Status::Complete)
                             Engine::Log::Error("AdLoader.FinishAdImpression: {}", StatusName(status));
                     }},
                    data, *_statesProvider);
}

void AdLoader::PrintAllAdUnits(const std::vector<AdUnit>& units) {
    for (const AdUnit& unit : units)
        Engine::Log::Info("AdCore.AdUnit: {}", unit.ToString());
}

// Turns the joined texts of StartAd and FinishAd into named parameters. A start with the action
// "c1:a7" and the label "menu" gives Campaign "c1", Ad "a7" and UnitId "menu"; a finish with the
// label "menu:back" gives UnitId "menu" and Action "back". Other backends and other categories get
// none.
std::optional<Metrics::IAnalyticsFilter::ParameterEvent>
AnalyticsFilter::TuneParameters(Metrics::AnalyticsComponentType type, std::string_view category,
                                std::string_view action, std::string_view label) {
    using Metrics::AnalyticsComponentType;
    if (type != AnalyticsComponentType::Flurry && type != AnalyticsComponentType::Debug)
        return std::nullopt;
    const auto [campaign, ad] = SplitAtColon(action);
    if (category == "AdCoreStartImpression")
        return ParameterEvent{std::string(category),
                              {{"Campaign", campaign}, {"Ad", ad}, {"UnitId", std::string(label)}}};
    if (category == "AdCoreFinishImpression") {
        const auto [unit, chosen] = SplitAtColon(label);
        return ParameterEvent{std::string(category),
                              {{"Campaign", campaign}, {"Ad", ad}, {"UnitId", unit}, {"Action", chosen}}};
    }
    return std::nullopt;
}

AdCoreCenter::AdCoreCenter(std::shared_ptr<IStatesProvider> statesProvider, IInterfaceProvider& interfaceProvider)
    : _loader(std::make_unique<AdLoader>(std::move(statesProvider))), _interfaceProvider(interfaceProvider) {
    _unitsUpdated = _loader->AdUnitsUpdated.Connect([this](const std::optional<AdUnits>& units) { _adUnits = units; });
    // The filter stays as long as analytics does, and one serves every centre.
    static Engine::Handle<Metrics::Analytics> filtered;
    // Without an analytics instance, filtered stays empty and the next centre to be built tries
    // again.
    if (Metrics::Analytics* analytics = Metrics::Analytics::Instance(); analytics && !filtered) {
        analytics->AddFilter(std::make_shared<AnalyticsFilter>());
        filtered = analytics;
    }
    // The fetch comes after the subscription above, so that its answer finds a listener. It leaves
    // _lastRefetch unset, so it does not delay the first Refetch.
    _loader->FillAdUnits();
}

// Null means that no table has arrived, that the unit is unknown or that it has no advert now. The
// caller shares ownership, so an advert on screen outlives the replacement of the table.
std::shared_ptr<const IAd> AdCoreCenter::Ad(std::string_view adUnitId) const {
    if (!_adUnits)
        return nullptr;
    const auto unit = _adUnits->find(adUnitId);
    return unit == _adUnits->end() ? nullptr : unit->second.Ad;
}

bool AdCoreCenter::HasExpiredAds() const {
    return _adUnits && std::ranges::any_of(
                           *_adUnits, [](const auto& unit) { return unit.second.Ad && unit.second.Ad->IsExpired(); });
}

// One expired advert in any unit, not just the one asked for, stops every place from showing and
// asks for new adverts. The answer stays false until a table without expired adverts arrives.
bool AdCoreCenter::TryToShowAd(const std::string& adUnitIdentifier) {
    if (HasExpiredAds()) {
        Refetch();
        return false;
    }
    const std::shared_ptr<const IAd> ad = Ad(adUnitIdentifier);
    if (!ad)
        return false;
    // The unit id is captured by value because the handler may be called long after this method
    // returns. It dereferences the advert it is given, so a provider must pass back the one it
    // showed and not null.
    auto finish = [this, alive = std::weak_ptr(_alive), adUnitIdentifier](std::shared_ptr<const IAd> shown,
                                                                          const AdAction* action) {
        if (!alive.expired())
            FinishAd(adUnitIdentifier, *shown, action);
    };
    bool shown = false;
    if (auto text = std::dynamic_pointer_cast<const TextAd>(ad))
        shown = _interfaceProvider.ShowTextAd(text, finish);
    else if (auto image = std::dynamic_pointer_cast<const ImageAd>(ad))
        shown = _interfaceProvider.ShowImageAd(image, finish);
    else if (auto video = std::dynamic_pointer_cast<const VideoAd>(ad))
        shown = _interfaceProvider.ShowVideoAd(video, finish);
    // The start is reported only once the provider says that the advert is on screen, so a refusal
    // counts no impression. A provider should therefore call the handler after its Show method has
    // returned, or the finish would be reported before the start.
    if (shown)
        StartAd(adUnitIdentifier, *ad);
    return shown;
}

void AdCoreCenter::StartAd(const std::string& adUnitIdentifier, const IAd& ad) {
    _loader->StartAdImpression(ad);
    Metrics::Analytics::LogEvent("AdCoreStartImpression", ad.AdId(), adUnitIdentifier);
}

void AdCoreCenter::FinishAd(const std::string& adUnitIdentifier, const IAd& ad, const AdAction* action) {
    _loader->FinishAdImpression(ad, action);
    // The label joins unit and action for AnalyticsFilter to split: "menu" left without a choice
    // becomes "menu:back".
    Metrics::Analytics::LogEvent("AdCoreFinishImpression", ad.AdId(),
                                 adUnitIdentifier + ":" + (action ? action->Id : "back"));
    // The link opens last, after both reports have been handed over.
    if (action && !action->TargetURL.empty())
        OpenURLManager::OpenURL(Apps::AppIds::Instance().ReplaceSelfScheme(action->TargetURL));
}

void AdCoreCenter::ApplicationPaused(bool pauseStatus) {
    const auto now = Engine::Host::Current().clock->UtcNow();
    if (pauseStatus) {
        _pauseTime = now;
        return;
    }
    // The whole time away counts, not only its minutes past the hour.
    if (_pauseTime && now - *_pauseTime > REFRESH_AFTER) {
        // Clearing the time lets one absence cause one refetch at most. An absence of exactly ten
        // minutes causes none, as the comparison is strict.
        _pauseTime.reset();
        Refetch();
    }
}

// The spacing counts from the request, not from its answer, so a failed fetch also holds back the
// next. After one at 12:00:00, a call at 12:00:40 is dropped and one at 12:01:00 goes through.
void AdCoreCenter::Refetch() {
    const auto now = Engine::Host::Current().clock->UtcNow();
    if (_lastRefetch && now - *_lastRefetch < REFETCH_SPACING)
        return;
    _lastRefetch = now;
    _loader->FillAdUnits();
}

} // namespace Orvane::Service::AdCore
