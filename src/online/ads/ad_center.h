/// The pacing of interstitials, from the remote option "ads_config_json": per ad place, whether an advert must wait
/// because the app started too recently, and whether this chance to show is skipped, either by a plain probability
/// or by a rule that spreads a fixed share of skips over a window of ten chances. Main thread.
#pragma once

#include "engine/base/event.h"
#include "online/json_document.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Orvane::Service {

class AdCenter {
public:
    /// One place's pacing.
    struct AdBlock {
        std::string adId;
        /// Seconds since start-up; -1 for none.
        float adDelayInSeconds = -1;
        /// A fraction of the mean session length since start-up; -1 for none.
        float adDelayInPercents = -1;
        /// The chance that a try shows, 0 to 1.
        float adProbability = 1;
        /// The plain probability rule, or else the windowed one.
        bool simpleIgnore = true;
        /// Of the current window.
        int tries = 0;
        int blocks = 0;
        /// Below 1 the owed skips tend to come late in the window, above 1 early.
        float coef = 1;
    };

    /// The mean session length is in seconds. Reads the rules now and after every load of the configuration.
    explicit AdCenter(float sessionLength);
    AdCenter(const AdCenter&) = delete;
    AdCenter& operator=(const AdCenter&) = delete;

    /// The list last read, or null when the option was missing or not a list.
    const Json& Rules() const { return _rules; }
    /// Raises OnRulesUpdated unless the rules are null.
    void SetRules(Json rules);
    void LoadRules();

    /// A place without a block is neither delayed nor skipped.
    bool ShouldDelayAd(const std::string& id) const;
    /// Draws anew at each call, and counts the windowed rule's tries.
    bool ShouldIgnoreAd(const std::string& id);
    const std::map<std::string, AdBlock>& Ads() const { return _ads; }

    /// Stops reading the configuration.
    void Destroy();
    static void PrintError(std::string_view name, std::string_view message);

    /// After each read that found a list.
    Engine::Event<> OnRulesUpdated;

private:
    void ReadBlocks(const Json& list);

    int _length = 10;
    std::map<std::string, AdBlock> _ads;
    float _mediumSessionLength;
    Json _rules;
    Engine::Connection _configLoaded;
};

} // namespace Orvane::Service
