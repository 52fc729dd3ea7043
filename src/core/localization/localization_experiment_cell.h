/// One text experiment: variants of some texts, of which an installation draws one and keeps it.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace Orvane {

class LocalizationExperimentCell {
public:
    /// Texts by two-letter language code, and an optional "identifier".
    using Variant = std::map<std::string, std::string>;
    struct Tag {
        std::string key;
        std::vector<Variant> variants;
    };
    using EventLogger =
        std::function<void(const std::string& category, const std::string& action, const std::string& label)>;

    /// None unless it has a name and every key has the same number of variants, one or more.
    static std::optional<LocalizationExperimentCell> FromJson(const nlohmann::ordered_json& json);

    const std::string& Experiment() const { return _experiment; }
    /// In the order of the file.
    const std::vector<Tag>& Tags() const { return _tags; }
    const Tag* Find(std::string_view key) const;

    /// In the active language, or else in English. The first call chooses the variant and reports the choice.
    std::optional<std::string> GetValue(std::string_view key, const EventLogger& logEvent);

private:
    void Choose(const Tag& tag, const EventLogger& logEvent);

    std::string _experiment;
    std::vector<Tag> _tags;
    std::optional<int> _chosenIndex;
};

} // namespace Orvane
