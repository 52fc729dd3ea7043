/*
 * Keeps counters of launches, days and opened content, and tests them against the rule that the
 * last answer selected. A rule holds when one of its conditions does, and a condition when all its
 * entries do. Rules come from a cached file and again from a download, both through LoadRules.
 * Opened content is counted in memory and reaches the state file with the next Save, which the
 * constructor and ChangeState call.
 */
#include "online/rate_notification_center.h"

#include "core/lifecycle/versions.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "online/network/download_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Orvane::Service {
namespace {

using namespace JsonDocument;
using Condition = RateNotificationCenter::Condition;
using ConditionType = RateNotificationCenter::ConditionType;
using Rule = RateNotificationCenter::Rule;
using RuleType = RateNotificationCenter::RuleType;
using enum ConditionType;

/// A few rules take a kilobyte; a longer answer holds no rules.
constexpr std::size_t MAX_RULES_BYTES = std::size_t{1} << 20;

constexpr std::string_view RULES_FILE_NAME = "RateRules.json";
constexpr std::string_view CURRENT_STATE_FILE_NAME = "RateState.json";

/// In the order of their enumerations.
constexpr std::array CONDITION_NAMES = {"TimeAfterUpdate",     "TimeAfterLastShow", "LaunchAfterUpdateCount",
                                        "LaunchAfterLastShow", "OpenContentCount",  "IsNewVersion"};
// RuleNamed turns a position here into a RuleType, and ChangeState uses a UserActionType as the
// index, so a new name must keep all three in step.
constexpr std::array RULE_NAMES = {"None", "Update", "Ignore", "Like", "Feedback", "NoFeedback", "Native"};

/// Far beyond any real count, and small enough that sums cannot overflow.
constexpr std::int64_t LARGEST_VALUE = std::int64_t{1} << 60;

void PrintError(std::string_view name, std::string_view message) {
    Engine::Log::Error("RateNotificationCenter.{}: {}", name, message);
}

/// Days since 1 January of year 1.
std::int64_t Today() {
    using namespace std::chrono;
    // Whole UTC days are counted, so the number moves at midnight UTC and not 24 hours after an
    // event. 1 January of year 1 is 0 and the next day is 1.
    return (floor<days>(Engine::Host::Current().clock->UtcNow()) - sys_days(year(1) / January / 1)).count();
}

// An unknown name gives None just as "None" does, and both LoadState and ReadRules pass over None.
RuleType RuleNamed(std::string_view name) {
    const auto* found = std::ranges::find(RULE_NAMES, name);
    return found == RULE_NAMES.end() ? RuleType::None : RuleType(found - RULE_NAMES.begin());
}

// Every condition type needs its entry here, because CheckCondition reads the state with at(),
// which throws for one that is missing.
Condition CreateNowCondition() {
    return {{TimeAfterUpdate, Today()}, {TimeAfterLastShow, Today()}, {LaunchAfterUpdateCount, 0},
            {LaunchAfterLastShow, 0},   {OpenContentCount, 0},        {IsNewVersion, 1}};
}

/// What `json` gives, laid over `condition`.
Condition ParseCondition(const Json& json, Condition condition = {}) {
    // A name that is absent or holds no integer leaves the entry of the given condition as it was.
    for (std::size_t type = 0; type < CONDITION_NAMES.size(); ++type)
        if (const auto value = Integer(json, CONDITION_NAMES[type]))
            condition[ConditionType(type)] = std::clamp(*value, -LARGEST_VALUE, LARGEST_VALUE);
    return condition;
}

/// Throws for a place that is not a text.
std::optional<Rule> ParseRule(const Json& json) {
    if (!Member(json, "whereToShow").is_array()) {
        PrintError("ParseRule", "Can't find whereToShow tag");
        return std::nullopt;
    }
    if (!Member(json, "conditions").is_array()) {
        PrintError("ParseRule", "Can't find conditions");
        return std::nullopt;
    }
    Rule rule{.whereToShow = json["whereToShow"].get<std::vector<std::string>>()};
    // An element without a known name is left out. As an empty condition it would hold for every
    // state, since all_of over nothing is true.
    for (const Json& element : json["conditions"])
        if (Condition condition = ParseCondition(element); !condition.empty())
            rule.conditions.push_back(std::move(condition));
    return rule;
}

// Times and counts must be passed, not just reached. With TimeAfterUpdate 3 and an update on day
// 100, day 103 fails (103 < 103) and day 104 holds; LaunchAfterUpdateCount 5 holds from the sixth
// launch. IsNewVersion must be equal.
bool CheckCondition(const Condition& state, const Condition& condition) {
    return std::ranges::all_of(condition, [&](const auto& entry) {
        const auto [type, value] = entry;
        switch (type) {
        case TimeAfterUpdate:
        case TimeAfterLastShow: return state.at(type) + value < Today();
        case IsNewVersion: return state.at(type) == value;
        default: return state.at(type) > value;
        }
    });
}

// A rule whose list of conditions is empty never holds, since any_of over nothing is false.
bool CheckRule(const Condition& state, const Rule& rule) {
    return std::ranges::any_of(rule.conditions,
                               [&](const Condition& condition) { return CheckCondition(state, condition); });
}

/// An object, or null after logging why not.
Json ReadDocument(std::string_view fileName, std::string_view step) {
    const auto path = Utils::PersistentDataPath() / fileName;
    if (!Utils::IsFileExists(path)) {
        Engine::Log::Info("RateNotificationCenter.{} error: File doesn't exist", step);
        return nullptr;
    }
    // A file that cannot be read becomes an empty text, so it ends at the same log line as a text
    // that does not parse, and only the message differs.
    const std::string text = Utils::ReadAllTextSafe(path).value_or("");
    Json document = Parse(text);
    if (document.is_object())
        return document;
    PrintError(step, text.empty() ? "Can't load file" : "Can't parce file");
    return nullptr;
}

} // namespace

RateNotificationCenter::RateNotificationCenter(const std::string& applicationIdentifier, const std::string& serverURL)
    : _currentState(CreateNowCondition()) {
    // The stored state comes first, because UpdateState adds this launch to it. In the other order
    // the loaded counters would overwrite the one just counted.
    LoadState();
    UpdateState();
    LoadRules();
    if (!applicationIdentifier.empty() && !serverURL.empty())
        RequestNewRules(applicationIdentifier, serverURL);
    // This writes the counted launch, so that it is not lost if the user gives no answer in this
    // run.
    Save();
}

bool RateNotificationCenter::TryShow(const std::string& identifier, const std::function<void()>& action) {
    if (!action || !AvailableToShow(identifier))
        return false;
    action();
    return true;
}

bool RateNotificationCenter::AvailableToShow() {
    // The first result is kept, so content opened or rules downloaded later in the run do not
    // change it.
    if (!_availableToShow)
        _availableToShow = RuleHolds(_activeRuleType);
    return *_availableToShow;
}

bool RateNotificationCenter::AvailableToShow(const std::string& identifier) {
    return AvailableToShow() && RuleLists(_activeRuleType, identifier);
}

void RateNotificationCenter::ChangeState(UserActionType type) {
    Engine::Log::Info("RateNotificationCenter.ChangeState: from: {} to: {}", ActiveRuleString(), RULE_NAMES[int(type)]);
    _activeRuleType = RuleType(type);
    // Only what is measured since the last prompt starts again. TimeAfterUpdate and
    // LaunchAfterUpdateCount go on, and IsNewVersion stays 0 until UpdateState meets the launch of
    // a new version.
    _currentState[OpenContentCount] = 0;
    _currentState[LaunchAfterLastShow] = 0;
    _currentState[TimeAfterLastShow] = Today();
    _currentState[IsNewVersion] = 0;
    Save();
    // This is set to false and not reset: an empty value would make AvailableToShow ask the newly
    // selected rule within the same run.
    _availableToShow = false;
}

// The Native rule is asked whatever rule is active, and without the kept decision of
// AvailableToShow. As IsNativeRateSupported() is false, the first test ends the call here.
bool RateNotificationCenter::TryShowNativeRate(const std::string& identifier, const std::function<void()>& action) {
    if (!IsNativeRateSupported() || !action || !RuleHolds(RuleType::Native) || !RuleLists(RuleType::Native, identifier))
        return false;
    action();
    ChangeState(UserActionType::Native);
    return true;
}

// Writes the names that LoadState looks up, as in
// {"ruleType":"Like","state":{"OpenContentCount":0}} with the other counters beside it.
void RateNotificationCenter::Save() const {
    Json document{{"ruleType", ActiveRuleString()}};
    for (const auto& [type, value] : _currentState)
        document["state"][CONDITION_NAMES[int(type)]] = value;
    // The text cannot fail to be made; a folder that cannot be written is reported by the preferences, and the state
    // is kept in memory meanwhile.
    if (!Utils::WriteAllTextSafe(Utils::PersistentDataPath() / CURRENT_STATE_FILE_NAME,
                                 document.dump(-1, ' ', false, Json::error_handler_t::replace)))
        Engine::Log::Info("RateNotificationCenter.SateState: the state is kept in memory only");
}

std::string_view RateNotificationCenter::ActiveRuleString() const {
    return RULE_NAMES[int(_activeRuleType)];
}

// A type for which no rule has been loaded does not hold, so without any rules the prompt does not
// appear.
bool RateNotificationCenter::RuleHolds(RuleType type) const {
    return _rules.contains(type) && CheckRule(_currentState, _rules.at(type));
}

bool RateNotificationCenter::RuleLists(RuleType type, const std::string& identifier) const {
    return _rules.contains(type) && std::ranges::count(_rules.at(type).whereToShow, identifier) > 0;
}

void RateNotificationCenter::LoadState() {
    const Json document = ReadDocument(CURRENT_STATE_FILE_NAME, "LoadState");
    const RuleType type = RuleNamed(Text(document, "ruleType").value_or(""));
    // Without a known ruleType the stored counters are not used either: the fresh state and the
    // rule Update stay.
    if (type == RuleType::None)
        return;
    _activeRuleType = type;
    // The stored entries are laid over a fresh state, so one that the file lacks still has a value
    // for CheckCondition.
    _currentState = ParseCondition(Member(document, "state"), CreateNowCondition());
}

void RateNotificationCenter::UpdateState() {
    ++_currentState[LaunchAfterUpdateCount];
    ++_currentState[LaunchAfterLastShow];
    // A new version sets the count to 1 after the increments above, so its first launch is number
    // 1. LaunchAfterLastShow is not reset and runs on across versions.
    if (Versions::IsNewVersionLaunch()) {
        _currentState[LaunchAfterUpdateCount] = 1;
        _currentState[TimeAfterUpdate] = Today();
        _currentState[IsNewVersion] = 1;
    }
}

void RateNotificationCenter::LoadRules() {
    const Json document = ReadDocument(RULES_FILE_NAME, "LoadRules");
    if (document.is_null())
        return;
    // A document that cannot be read whole changes nothing.
    Engine::Log::Guarded("RateNotificationCenter.LoadRules", [&] {
        // The whole document is read into a local value first, so a throw from ReadRules comes
        // before the rules in use are touched.
        Rules read = ReadRules(document);
        // Rules are replaced type by type: one that the new document leaves out stays in memory
        // for this run. The filtering flag is replaced even when the document does not say.
        for (auto& [type, rule] : read.rules)
            _rules[type] = std::move(rule);
        filteringEnabled = read.filtering;
    });
}

RateNotificationCenter::Rules RateNotificationCenter::ReadRules(const Json& document) {
    Rules read;
    // The key "filtering" and unknown keys name no rule and fall through this loop, as does a rule
    // for which ParseRule gives none.
    for (const auto& [name, value] : document.items())
        if (const RuleType type = RuleNamed(name); type != RuleType::None && value.is_object())
            if (auto rule = ParseRule(value))
                read.rules[type] = std::move(*rule);
    read.filtering = ToFlag(Member(document, "filtering"));
    return read;
}

void RateNotificationCenter::RequestNewRules(const std::string& applicationIdentifier, const std::string& serverURL) {
    using Network::DownloadFile::DownloadStatus;
    // NotModified needs no step, because the constructor loaded the cached file before it made the
    // request.
    const auto onDownloaded = [this](DownloadStatus status) {
        if (status == DownloadStatus::Complete)
            LoadRules();
        else if (status != DownloadStatus::NotModified)
            PrintError("RequestNewRules", "can't load new rules");
    };
    // LoadRules takes nothing but an object, so a received file of another kind is not usable.
    const auto isUsable = [](const std::filesystem::path& file) { return JsonDocument::Read(file).is_object(); };
    Network::DownloadFile::LoadWithEtag(serverURL + "/rate-rules-" + applicationIdentifier,
                                        Utils::PersistentDataPath() / RULES_FILE_NAME, MAX_RULES_BYTES,
                                        Engine::Bind(*this, onDownloaded), isUsable);
}

} // namespace Orvane::Service
