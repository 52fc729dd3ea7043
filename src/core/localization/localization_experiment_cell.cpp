/*
 * Reads one experiment from JSON, checks it, and hands out its texts by key. One index serves the
 * whole experiment, which is why FromJson refuses tags with differing numbers of variants.
 * GetValue settles that index when it first finds a key: it takes the one in the preferences, or
 * else draws one and stores it, so that later runs show the same variant.
 */
#include "core/localization/localization_experiment_cell.h"

#include "core/localization/localization.h"
#include "core/utils/dictionary_extensions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/resources/preferences.h"

#include <nlohmann/json.hpp>

namespace Orvane {
namespace {

using Json = nlohmann::ordered_json;
using Variant = LocalizationExperimentCell::Variant;

// Also the front part of the preferences key, so another value here would lose the stored choices:
// experiment "intro" is kept under "TextExperimentintro".
constexpr const char* CATEGORY = "TextExperiment";

Variant TextMembers(const Json& object) {
    Variant texts;
    for (const auto& [name, value] : object.items())
        if (value.is_string())
            texts[name] = value.get<std::string>();
    return texts;
}

} // namespace

std::optional<LocalizationExperimentCell> LocalizationExperimentCell::FromJson(const Json& json) {
    // contains() is false for anything but an object, and reading a missing member of a const
    // value is undefined, so this test comes first.
    if (!json.contains("tags") || !json["tags"].is_object())
        return std::nullopt;
    LocalizationExperimentCell cell;
    cell._experiment = DictionaryExtensions::GetOrElse(TextMembers(json), "experiment");
    for (const auto& [key, variants] : json["tags"].items()) {
        if (!variants.is_array() || !std::ranges::all_of(variants, &Json::is_object)) {
            Engine::Log::Error("LocalizationExperimentCell error: the variants of {} are not an array of objects", key);
            return std::nullopt;
        }
        cell._tags.push_back({key});
        std::ranges::transform(variants, std::back_inserter(cell._tags.back().variants), TextMembers);
    }
    // Counts of 3, 3 and 2 are refused, since index 2 would run past the last list. The lambda
    // looks at the first tag, so the test for an empty list must stay in front of it.
    const auto differs = [&](const Tag& tag) { return tag.variants.size() != cell._tags[0].variants.size(); };
    if (cell._tags.empty() || std::ranges::any_of(cell._tags, differs)) {
        Engine::Log::Error(
            "LocalizationExperimentCell error: all tags for experiment {}  must have same options list size!",
            cell._experiment);
        return std::nullopt;
    }
    if (cell._experiment.empty() || cell._tags[0].variants.empty())
        return std::nullopt;
    return cell;
}

const LocalizationExperimentCell::Tag* LocalizationExperimentCell::Find(std::string_view key) const {
    const auto found = std::ranges::find(_tags, key, &Tag::key);
    return found != _tags.end() && !key.empty() ? &*found : nullptr;
}

std::optional<std::string> LocalizationExperimentCell::GetValue(std::string_view key, const EventLogger& logEvent) {
    const Tag* tag = Find(key);
    if (!tag)
        return std::nullopt;
    if (!_chosenIndex)
        Choose(*tag, logEvent);
    // The language is asked anew on each call, so after a change of language the same variant
    // answers in the new one.
    const Variant& variant = tag->variants[*_chosenIndex];
    for (const auto& language : {Localization::ActiveLanguageShort(), std::string(Localization::DEFAULT_LANGUAGE)})
        if (const auto text = variant.find(language); text != variant.end())
            return text->second;
    return std::nullopt;
}

void LocalizationExperimentCell::Choose(const Tag& tag, const EventLogger& logEvent) {
    Engine::Preferences& preferences = Engine::Preferences::Main();
    const int count = int(tag.variants.size());
    int index = preferences.GetInt(CATEGORY + _experiment, -1);
    // -1 stands for nothing stored. A stored 2 is drawn again once the experiment has just 2
    // variants.
    if (index < 0 || index >= count) {
        index = Engine::Random::Shared().Range(0, count);
        preferences.SetInt(CATEGORY + _experiment, index);
        preferences.Save();
    }
    _chosenIndex = index;
    if (logEvent)
        logEvent(CATEGORY, _experiment,
                 DictionaryExtensions::GetOrElse(tag.variants[index], "identifier", std::to_string(index)));
}

} // namespace Orvane
