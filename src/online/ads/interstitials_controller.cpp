/*
 * Runs the app's interstitial places: it turns the remote rules into ad infos, keeps a waterfall
 * of adverts per requested place, and shows one when the pacing allows. LoadInfos runs at
 * construction and on rules updates, and rebuilds the waterfalls when it finds a change. An
 * ordinary show passes CanShowAd, then goes to the waterfall, to a panel, or into a routine that
 * waits for the close; a close queues a fresh request. Adverts are owned here by unit id and only
 * borrowed by waterfalls. Quitting is held back for a limited time while a load is running.
 */
#include "online/ads/interstitials_controller.h"

#include "core/device/device.h"
#include "core/lifecycle/application_extensions.h"
#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/preferences.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "platform/analytics/analytics.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Orvane::Service {
namespace {

using Metrics::Analytics;
using Types = InterstitialsController::AdUnit::Types;

/// The Android version from which the chartboost network's units are left out.
constexpr int CHARTBOOST_LAST_API = 26;

// Upper case throughout, because ReadUnits raises the configured text to upper case before the
// lookup: "google" finds GOOGLE.
constexpr std::pair<const char*, Types> TYPE_NAMES[] = {
    {"GOOGLE", Types::GOOGLE}, {"OGURY", Types::OGURY}, {"ENGINE", Types::ENGINE}, {"INMOBI", Types::INMOBI}};

std::string_view NameOf(Types type) {
    for (const auto& [name, value] : TYPE_NAMES)
        if (value == type)
            return name;
    return "UNKNOWN";
}

/// Throws for a member that is there but is not text.
std::string TextOf(const Json& value, std::string_view what) {
    if (!value.is_string())
        throw std::runtime_error(fmt::format("{} is not text", what));
    return value.get<std::string>();
}

double SinceStart() {
    return Engine::Time::RealtimeSinceStartup() - Engine::Time::START;
}

/// Seconds; a stored value that no run could have given counts as none.
float StoredSessionLength() {
    const float stored = Engine::Preferences::Main().GetFloat(InterstitialsController::mediumSessionKey,
                                                              InterstitialsController::DEFAULT_SESSION_LENGTH);
    return std::isfinite(stored) && stored >= 0 ? stored : InterstitialsController::DEFAULT_SESSION_LENGTH;
}

/// The units of one block, leaving out those that are faulty or not wanted on this device.
std::vector<InterstitialsController::AdUnit> ReadUnits(const std::string& id, const Json& units) {
    if (!units.is_array())
        throw std::runtime_error("adUnits of " + id + " is not a list");
    std::vector<InterstitialsController::AdUnit> result;
    for (const Json& unit : units) {
        if (!unit.is_object())
            continue;
        if (!unit.contains("type") || unit["type"].is_null()) {
            Engine::Log::Error("{}: ad unit has no type", id);
            continue;
        }
        // A type that is not text throws, which ends the whole read in LoadInfos; the faults that
        // are only logged cost just this unit.
        const std::string typeText = TextOf(unit["type"], "an ad unit's type");
        const auto type = std::ranges::find(TYPE_NAMES, Engine::Strings::ToUpperAscii(typeText),
                                            [](const auto& entry) { return std::string_view(entry.first); });
        if (type == std::end(TYPE_NAMES)) {
            Engine::Log::Error("Unknown ad type: {}", typeText);
            continue;
        }
        if (!unit.contains("value")) {
            Engine::Log::Error("{}: ad unit has no id", id);
            continue;
        }
        const Json& value = unit["value"];
        // An id that is not text is kept as its JSON form, so the number 123 becomes "123".
        const std::string unitId = value.is_string() ? value.get<std::string>() : value.dump();
        const std::string name = unit.contains("unitID") ? TextOf(unit["unitID"], "an ad unit's unitID") : "";
        const bool usePanel =
            unit.contains("usePanel") && unit["usePanel"].is_boolean() && unit["usePanel"].get<bool>();
        const std::optional<int> api = Device::GetAndroidSDKInt();
        // Level 25 keeps such a unit and 26 drops it; with no level known it is kept.
        if (Engine::Strings::ToLowerAscii(name).find("chartboost") != std::string::npos && api &&
            *api >= CHARTBOOST_LAST_API) {
            Engine::Log::Warning("ADS: Skipping chartboost adUnit");
            continue;
        }
        result.push_back({type->second, unitId, name, usePanel});
    }
    return result;
}

} // namespace

InterstitialsController::InterstitialsController() : InterstitialsController(Settings{}) {}

InterstitialsController::InterstitialsController(Settings settings) : _settings(std::move(settings)) {
    // Without ad support there are no rules, no waterfalls and no quit check, and CanShowAd
    // refuses at once.
    if (AdSupported())
        CreateAdCenter();
}

void InterstitialsController::CreateAdCenter() {
    _adCenter = std::make_unique<AdCenter>(StoredSessionLength());
    // AdCenter has already read its rules in its constructor, before anyone could listen, so the
    // first load is called by hand.
    LoadInfos();
    _rulesUpdated = _adCenter->OnRulesUpdated.Connect([this] { LoadInfos(); });
    ApplicationExtensions::AddCanQuitCheck(*this, [this] { return AdQuitCheck(); });
}

const InterstitialWaterfall* InterstitialsController::Waterfall(const std::string& adId) const {
    return FindWaterfall(adId);
}

InterstitialWaterfall* InterstitialsController::FindWaterfall(const std::string& adId) const {
    const auto found = _interstitials.find(adId);
    return found == _interstitials.end() ? nullptr : found->second.get();
}

void InterstitialsController::LoadInfos() {
    // Null rules leave the present places and their adverts running.
    if (!_adCenter || !_adCenter->Rules().is_array())
        return;
    // Filled aside, so the places in use are untouched until the comparison below has found a
    // change.
    std::map<std::string, AdInfo> infos;
    std::string error;
    try {
        for (const Json& block : _adCenter->Rules()) {
            if (!block.is_object())
                throw std::runtime_error("an ad block is not an object");
            if (!block.contains("adID")) {
                Engine::Log::Error("No Ad ID set");
                continue;
            }
            const std::string id = block["adID"].is_string() ? block["adID"].get<std::string>() : "";
            if (!block.contains("adUnits")) {
                Engine::Log::Error("Ad {} has no adUnits tag", id);
                continue;
            }
            std::vector<AdUnit> units = ReadUnits(id, block["adUnits"]);
            if (id.empty()) {
                error = "No Ad ID";
                continue;
            }
            if (!infos.emplace(id, AdInfo{id, std::move(units)}).second)
                throw std::runtime_error("ad " + id + " is given twice");
        }
    } catch (const std::exception& failure) {
        // Blocks gathered before the fault are still compared and used below.
        error = std::string("Exception: ") + failure.what();
        Engine::Log::Error("{}", failure.what());
    }

    if (!error.empty() || infos.empty())
        Analytics::LogEvent("Ad", "Error", error.empty() ? "No infos" : error);
    // Only new or differing entries count. An empty result, or one that merely lacks a place now
    // in use, is no change and keeps everything as it is: with A and B in use, an unchanged A
    // alone leaves both.
    const bool changed = std::ranges::any_of(infos, [&](const auto& entry) {
        const auto current = _adInfos.find(entry.first);
        return current == _adInfos.end() || !(current->second == entry.second);
    });
    if (!changed) {
        Engine::Log::Info("Ads: Interstital controller [Same AdInfos were found]");
        return;
    }
    // Destroy releases the network adverts; the waterfalls are then dropped before _adUnitToAd,
    // which owns the adverts they point to.
    for (const auto& [id, waterfall] : _interstitials)
        waterfall->Destroy();
    _interstitials.clear();
    // A destroyed advert would not load again, so the new waterfalls get new ones.
    _adUnitToAd.clear();
    _adInfos = std::move(infos);
    RequestInterstitials();
}

void InterstitialsController::RequestInterstitials() {
    // The ids are copied so that requests, whose events may reach other code, do not run while the
    // map is being walked.
    std::vector<std::string> ids;
    ids.reserve(_adInfos.size());
    for (const auto& [id, info] : _adInfos)
        ids.push_back(id);
    for (const std::string& id : ids)
        RequestInterstitial(id);
}

void InterstitialsController::RequestInterstitial(const std::string& adId) {
    InterstitialWaterfall* waterfall = FindWaterfall(adId);
    if (!waterfall) {
        const auto info = _adInfos.find(adId);
        if (info == _adInfos.end())
            return;
        auto made = CreateWaterfall(info->second);
        made->OnShowAd.Connect(*this, [this, adId](const std::string& unit) { ReportShow(adId, unit); });
        // Not inside the close itself: reloading makes a new network advert in place of the one reporting it.
        made->OnAdClosed.Connect(*this, [this, adId](IInterstitialAd&) {
            Dispatcher::Add(Engine::Bind(*this, [this, adId] { RequestInterstitial(adId); }));
        });
        made->OnAdFailedToLoad.Connect(*this, [](IInterstitialAd&, const InterstitialAdFailedToLoadEventArgs&) {
            Analytics::LogEvent("Ad", "FailedToLoad");
        });
        waterfall = made.get();
        _interstitials[adId] = std::move(made);
    }
    // Refresh must come first: LoadAd passes over adverts still marked as failed or shown.
    waterfall->Refresh();
    waterfall->LoadAd();
}

void InterstitialsController::ReportShow(const std::string& adId, const std::string& shownUnit) const {
    const auto info = _adInfos.find(adId);
    if (info == _adInfos.end())
        return;
    const auto& units = info->second.adUnits;
    const auto unit = std::ranges::find(units, shownUnit, &AdUnit::ID);
    if (unit == units.end())
        return;
    // Position in the configured list, counted from 0, not in the waterfall. With an ogury unit
    // first and a google one second, a google show reports 1 although the waterfall holds a single
    // advert.
    const auto index = unit - units.begin();
    Engine::Log::Info("AdsWaterfall {} {}", unit->Name, index);
    Analytics::LogEventWithValue("AdsWaterfall", "Show", unit->Name, index);
}

std::unique_ptr<InterstitialWaterfall> InterstitialsController::CreateWaterfall(const AdInfo& info) {
    std::vector<IInterstitialAd*> ads;
    // The configured order becomes the order of preference; units with no advert are left out, so
    // the waterfall may end up empty.
    for (const AdUnit& unit : info.adUnits)
        if (IInterstitialAd* ad = GetOrCreateAd(unit.Type, unit.ID))
            ads.push_back(ad);
    auto waterfall = std::make_unique<InterstitialWaterfall>(std::move(ads));
    waterfall->OnAdClosed.Connect(*this, [this](IInterstitialAd&) { OnAdClosed.Raise(); });
    return waterfall;
}

IInterstitialAd* InterstitialsController::GetOrCreateAd(AdUnit::Types type, const std::string& adUnit) {
    // Looked up by unit id alone, so two places naming the same unit share one advert, and the
    // type of the first to ask for it holds.
    if (const auto found = _adUnitToAd.find(adUnit); found != _adUnitToAd.end())
        return found->second.get();
    std::unique_ptr<IInterstitialAd> ad;
    switch (type) {
    case Types::GOOGLE:
        if (_settings.Network)
            ad = std::make_unique<GoogleInterstitialAd>(*_settings.Network, adUnit);
        else
            Engine::Log::Warning("Ad type \"google\" is present in config but no google ad network is available");
        break;
    case Types::OGURY:
        Engine::Log::Warning("Ad type \"ogury\" is present in config but ogury ads are not enabled in project");
        break;
    case Types::ENGINE:
        Engine::Log::Warning("Ad type \"engine\" is present in config but engine ads are not enabled in project");
        break;
    case Types::INMOBI:
        Engine::Log::Warning("Ad type \"inmobi\" is present in config but inmobi ads are not enabled in project");
        break;
    default: Engine::Log::Warning("Unsupported ad type: {}", NameOf(type)); break;
    }
    if (!ad) {
        Analytics::LogEvent("AdsWaterfall", "Error", fmt::format("Unsupported ad type: {}", NameOf(type)));
        return nullptr;
    }
    return (_adUnitToAd[adUnit] = std::move(ad)).get();
}

bool InterstitialsController::CanShowAd(const std::string& adID) {
    if (!AdSupported())
        return false;
    const auto info = _adInfos.find(adID);
    return info != _adInfos.end() && CanShowAd(info->second);
}

bool InterstitialsController::CanShowAd(AdInfo& info) {
    const std::string id = info.adID;
    Analytics::LogEvent("Ad", "Try", id);
    // The delay is tested before the skip, so a chance lost to the delay draws no number and uses
    // up no try of the window.
    if (_adCenter && _adCenter->ShouldDelayAd(id)) {
        Analytics::LogEvent("Ad", "Delay", id);
        ++info.delayed;
        return false;
    }
    if (_adCenter && _adCenter->ShouldIgnoreAd(id)) {
        Analytics::LogEvent("Ad", "Ignore", id);
        return false;
    }
    if (const InterstitialWaterfall* waterfall = FindWaterfall(id); waterfall && waterfall->IsLoaded())
        return true;
    Analytics::LogEvent("Ad", "NotLoaded", id);
    // Rebuilds adverts that failed meanwhile; those with a request already made are not asked
    // again, so repeated tries do not pile up loads.
    RequestInterstitial(id);
    return false;
}

void InterstitialsController::TryToShowInterstitial(const std::string& adID) {
    // The check can draw at random and count a try, so it is made once and its answer used
    // straight away.
    if (CanShowAd(adID))
        TryToShowInterstitial(adID, {}, false);
}

void InterstitialsController::TryToShowInterstitial(const std::string& adID, const std::string& adUnit,
                                                    bool immediately) {
    Analytics::LogEvent("Ad", "Show", adID);
    const auto found = _adInfos.find(adID);
    InterstitialWaterfall* waterfall = FindWaterfall(adID);
    if (found == _adInfos.end() || !waterfall ||
        (!adUnit.empty() && !std::ranges::count(found->second.adUnits, adUnit, &AdUnit::ID))) {
        Engine::Log::Error("InterstitialsController: unknown ad info or ad unit passed!");
        return;
    }
    AdInfo& info = found->second;
    ++info.shown;
    if (immediately || !_settings.Caller) {
        // The panel is offered only when there is no caller for the routine, and only if the first
        // loaded unit asks for it. The waterfall is then not shown here.
        if (_settings.OpenAdPanel && !immediately) {
            const std::string loaded = waterfall->AdUnit();
            const auto unit = std::ranges::find(info.adUnits, loaded, &AdUnit::ID);
            if (!loaded.empty() && unit != info.adUnits.end() && unit->UsePanel) {
                _settings.OpenAdPanel(*this, adID, loaded);
                return;
            }
        }
        waterfall->Show(adUnit);
        return;
    }
    _settings.Caller->StartRoutine(ShowAdRoutine(adID));
}

void InterstitialsController::ShowInterstitialForced(const std::string& adID, const std::string& adUnit,
                                                     bool immediately) {
    // Goes around CanShowAd, so neither the delay nor the skip rule applies; an unknown place is
    // silently passed over.
    if (_adInfos.contains(adID) && FindWaterfall(adID))
        TryToShowInterstitial(adID, adUnit, immediately);
}

// Takes the id by value, since the caller's string may be gone when the routine resumes.
Engine::Routine InterstitialsController::ShowAdRoutine(std::string adId) {
    // The controller may be destroyed during a wait. The token lives in the routine, so it can
    // still be asked before a member is touched again.
    const Engine::LifeToken alive = Token();
    if (_settings.OnBeforeAdShow)
        _settings.OnBeforeAdShow();
    co_await Engine::Seconds(_settings.TimeoutBeforeAd);
    if (!alive.IsAlive())
        co_return;
    // The rules may have changed the place meanwhile; then there is nothing of it to show or to wait for.
    if (InterstitialWaterfall* waterfall = FindWaterfall(adId); waterfall && _adInfos.contains(adId)) {
        ++_adInfos[adId].shown;
        // With nothing loaded any more no advert will close, so the routine goes on at once.
        if (waterfall->IsLoaded()) {
            // Lives in the coroutine's frame, so the handler's reference stays valid across the
            // waits.
            bool closed = false;
            const Engine::Connection connection =
                waterfall->OnAdClosed.Connect([&closed](IInterstitialAd&) { closed = true; });
            waterfall->Show();
            // Three ways out: the advert closed, the controller went, or new rules replaced the
            // waterfall, whose close would then never come. The life check must stand before
            // FindWaterfall, which reads a member.
            while (!closed && alive.IsAlive() && FindWaterfall(adId) == waterfall)
                co_await Engine::NextFrame();
        }
    }
    if (!alive.IsAlive())
        co_return;
    // Runs also when nothing was shown, so the app can undo what OnBeforeAdShow did as long as the
    // controller lives.
    if (_settings.OnAfterAdShow)
        _settings.OnAfterAdShow();
    co_await Engine::Seconds(_settings.TimeoutAfterAd);
}

std::string InterstitialsController::LoadedAdUnit(const std::string& adID) const {
    const InterstitialWaterfall* waterfall = adID.empty() ? nullptr : FindWaterfall(adID);
    return waterfall ? waterfall->AdUnit() : std::string();
}

bool InterstitialsController::CanBeDestroyed() const {
    // A loaded or failed advert does not hold things up, only a request still under way.
    return std::ranges::none_of(_interstitials, [](const auto& entry) { return entry.second->IsPerforming(); });
}

bool InterstitialsController::AdQuitCheck() {
    if (CanBeDestroyed()) {
        _quitHeldSince.reset();
        return true;
    }
    const double now = SinceStart();
    // The first refusal starts the clock, and the limit is tested only when the check is asked
    // again.
    if (!_quitHeldSince) {
        _quitHeldSince = now;
        Engine::Log::Info("Ads: an advert is loading; the app quits once it has");
        return false;
    }
    if (now - *_quitHeldSince < QUIT_WAIT)
        return false;
    Engine::Log::Warning("Ads: an advert request has not ended after {} s; quitting anyway", QUIT_WAIT);
    _quitHeldSince.reset();
    return true;
}

void InterstitialsController::SaveSessionLength() const {
    // A running mean in which this run weighs one sixth: a stored 600 s and a run of 1200 s give
    // (3000 + 1200) / 6 = 700 s.
    Engine::Preferences::Main().SetFloat(mediumSessionKey,
                                         float((double(StoredSessionLength()) * 5 + SinceStart()) / 6));
}

void InterstitialsController::Destroy() {
    // A second pass would weigh this run into the mean twice.
    if (std::exchange(_destroyed, true))
        return;
    SaveSessionLength();
    Engine::Log::Info("Ads: Destroy controller");
    if (_adCenter) {
        // Cut off before the adverts are destroyed, so that no later rules update can build new
        // ones.
        _rulesUpdated.Disconnect();
        _adCenter->Destroy();
    }
    for (const auto& [id, waterfall] : _interstitials)
        waterfall->Destroy();
    // The check holds a pointer to this object, so it must not stay registered after it.
    ApplicationExtensions::RemoveCanQuitCheck(*this);
}

} // namespace Orvane::Service
