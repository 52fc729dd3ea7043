/*
 * Turns the remote list of ad blocks into per-place pacing and answers from it whether a place
 * must wait or skip. Each completed fetch of the configuration runs LoadRules again, which
 * announces the raw list first and then rebuilds the blocks, window counts included. The delay
 * test only reads; the skip test draws a random number and may advance the window, so it should be
 * asked once per chance.
 */
#include "online/ads/ad_center.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "online/remote_config.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Orvane::Service {
namespace {

/// Seconds since this run of the app began.
double SinceStart() {
    return Engine::Time::RealtimeSinceStartup() - Engine::Time::START;
}

float NumberOf(const Json& block, const char* name) {
    const auto number = JsonDocument::ToNumber(block[name]);
    if (!number || !std::isfinite(*number))
        throw std::runtime_error(fmt::format("\"{}\" is not a number", name));
    return float(*number);
}

} // namespace

AdCenter::AdCenter(float sessionLength) : _mediumSessionLength(sessionLength) {
    Engine::Log::Info("Create AdCenter");
    LoadRules();
    _configLoaded = RemoteConfig::Instance()->OnFetchComplete.Connect([this] { LoadRules(); });
}

void AdCenter::SetRules(Json rules) {
    _rules = std::move(rules);
    if (!_rules.is_null())
        OnRulesUpdated.Raise();
}

void AdCenter::LoadRules() {
    Engine::Log::Info("Getting rules");
    _rules = nullptr;
    RemoteConfig& config = *RemoteConfig::Instance();
    config.Init();
    // Not GetValue, which cannot tell a missing list from an empty one.
    Json option = config.GetOption("ads_config_json");
    // Listeners run inside this call, before the blocks are rebuilt, so they can rely on Rules()
    // but not yet on Ads().
    SetRules(option.is_array() ? std::move(option) : Json());
    // The blocks of an earlier load stay in force here, since the clearing comes later.
    if (_rules.is_null()) {
        Engine::Log::Info("AdCenter.LoadAds: No ad rules found");
        return;
    }
    _ads.clear();
    // A throw ends the read at the faulty block; those before it stay in use.
    try {
        ReadBlocks(_rules);
    } catch (const std::exception& failure) {
        PrintError("LoadAds", failure.what());
        return;
    }
    Engine::Log::Info("AdCenter: Rules loaded. {} adBlocks found.", _ads.size());
}

void AdCenter::ReadBlocks(const Json& list) {
    for (const Json& element : list) {
        if (!element.is_object())
            throw std::runtime_error("an ad block is not an object");
        if (!element.contains("adID") || !element["adID"].is_string())
            throw std::runtime_error("an ad block has no adID");
        AdBlock block{.adId = element["adID"].get<std::string>()};
        if (element.contains("adProbability"))
            block.adProbability = std::clamp(NumberOf(element, "adProbability"), 0.0f, 1.0f);
        if (element.contains("adDelayInSeconds"))
            block.adDelayInSeconds = NumberOf(element, "adDelayInSeconds");
        if (element.contains("adDelayInPercents"))
            block.adDelayInPercents = NumberOf(element, "adDelayInPercents");
        if (element.contains("coef")) {
            block.coef = NumberOf(element, "coef");
            // The mere presence of coef picks the windowed rule, even when its value is 1.
            block.simpleIgnore = false;
        }
        const std::string id = block.adId;
        if (!_ads.emplace(id, std::move(block)).second)
            throw std::runtime_error("ad block " + id + " is given twice");
    }
}

bool AdCenter::ShouldDelayAd(const std::string& id) const {
    const auto found = _ads.find(id);
    if (found == _ads.end())
        return false;
    const AdBlock& block = found->second;
    const double since = SinceStart();
    if (block.adDelayInSeconds != -1 && since < block.adDelayInSeconds)
        return true;
    if (block.adDelayInPercents == -1)
        return false;
    // With both limits set the later one rules. A fraction of 0.5 and a mean of 600 s hold the
    // place back for 300 s.
    return since < double(block.adDelayInPercents) * _mediumSessionLength;
}

bool AdCenter::ShouldIgnoreAd(const std::string& id) {
    const auto found = _ads.find(id);
    if (found == _ads.end())
        return false;
    AdBlock& block = found->second;
    Engine::Random& random = Engine::Random::Shared();
    if (block.simpleIgnore)
        return random.NextDouble() > block.adProbability;

    const float share = std::clamp(1 - block.adProbability, 0.0f, 1.0f);
    // Skips still owed in this window: at a probability of 0.7 the share is 0.3, so 3 of 10 tries,
    // less those already made.
    const int remaining = int(std::lround(share * float(_length))) - block.blocks;
    float chance = float(remaining) / float(_length - block.tries);
    // A chance of 1 means that the tries left must all be skips, and coef must not weaken it or
    // the window would miss its share. With 3 owed after 7 tries it is 3 / 3; at the start it is 3
    // / 10, and a coef of 0.5 makes that 0.3 * 0.125 = 0.0375.
    if (chance < 1)
        chance *= std::pow(block.coef, float(remaining));
    chance = std::clamp(chance, 0.0f, 1.0f);
    ++block.tries;
    const bool skip = random.NextDouble() < chance;
    if (skip)
        ++block.blocks;
    // Starting a new window here also keeps the divisor above from reaching zero.
    if (block.tries >= _length)
        block.tries = block.blocks = 0;
    return skip;
}

void AdCenter::Destroy() {
    Engine::Log::Info("ads : Destroy adcenter");
    _configLoaded.Disconnect();
}

void AdCenter::PrintError(std::string_view name, std::string_view message) {
    Engine::Log::Error("AdCenter.{}: {}", name, message);
}

} // namespace Orvane::Service
