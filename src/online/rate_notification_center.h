/// Decides whether the prompt to rate the app may be shown at a place in the interface. The user's last answer selects
/// one of the server's rules, which is checked against stored counters. Making a centre counts as a launch.
#pragma once

#include "engine/base/handle.h"
#include "online/json_document.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Orvane::Service {

class RateNotificationCenter : public Engine::Tracked {
public:
    enum class ConditionType {
        TimeAfterUpdate,
        TimeAfterLastShow,
        LaunchAfterUpdateCount,
        LaunchAfterLastShow,
        OpenContentCount,
        IsNewVersion
    };
    enum class RuleType { None, Update, Ignore, Like, Feedback, NoFeedback, Native };
    /// Numbered like the rules that they select.
    enum class UserActionType { Ignore = 2, Like, Feedback, NoFeedback, Native };

    /// The state has every entry, with day numbers for times; a rule's condition has only those that it tests.
    using Condition = std::map<ConditionType, std::int64_t>;
    struct Rule {
        /// One of them must hold.
        std::vector<Condition> conditions;
        std::vector<std::string> whereToShow;
    };

    struct Rules {
        std::map<RuleType, Rule> rules;
        /// Whether low ratings go to a feedback e-mail; none when the document does not say.
        std::optional<bool> filtering;
    };
    /// The rules of a document as the server sends them, leaving out those it cannot read; throws for a document
    /// that is malformed.
    static Rules ReadRules(const Json& document);

    /// Pass Paths::RateServerURL(). If either text is empty, only the cached rules apply.
    RateNotificationCenter(const std::string& applicationIdentifier, const std::string& serverURL);

    /// Runs `action` if the prompt may be shown at that place, and answers whether it did.
    bool TryShow(const std::string& identifier, const std::function<void()>& action);
    /// Decided at the first question of a run; false after any answer.
    bool AvailableToShow();
    bool AvailableToShow(const std::string& identifier);
    /// Records the user's answer.
    void ChangeState(UserActionType type);

    /// This platform has no rating dialog of its own.
    static constexpr bool IsNativeRateSupported() { return false; }
    bool TryShowNativeRate(const std::string& identifier, const std::function<void()>& action);

    /// Counts one opened content.
    void ShowContent() { ++_currentState[ConditionType::OpenContentCount]; }
    void Save() const;
    std::string_view ActiveRuleString() const;

    /// Whether low ratings go to a feedback e-mail and not to the store; none when the rules do not say.
    std::optional<bool> filteringEnabled;

private:
    bool RuleHolds(RuleType type) const;
    bool RuleLists(RuleType type, const std::string& identifier) const;
    void LoadState();
    void UpdateState();
    void LoadRules();
    void RequestNewRules(const std::string& applicationIdentifier, const std::string& serverURL);

    RuleType _activeRuleType = RuleType::Update;
    Condition _currentState;
    std::map<RuleType, Rule> _rules;
    std::optional<bool> _availableToShow;
};

} // namespace Orvane::Service
