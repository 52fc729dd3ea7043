/*
 * Turns a JSON text into lists of names by category and draws names from them, remembering the
 * last draw of each category.
 */
#include "core/sound/sound_catalog.h"

#include "engine/base/log.h"
#include "engine/base/random.h"

#include <nlohmann/json.hpp>

namespace Orvane {

SoundCatalog SoundCatalog::Parse(std::string_view json) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object() || !std::ranges::all_of(document, &nlohmann::json::is_array)) {
        Engine::Log::Error("The sound catalogue is not a JSON object of arrays; there will be no sound");
        return {};
    }
    SoundCatalog catalog;
    // A category gets its entry with its first string, so Pick never meets an empty list.
    for (const auto& [category, names] : document.items())
        for (const auto& name : names)
            if (name.is_string())
                catalog._categories[category].names.push_back(name.get<std::string>());
    return catalog;
}

int SoundCatalog::RandomIndexWithoutRepeat(int count, int lastIndex) {
    if (count == 1 || lastIndex < 0)
        return Engine::Random::Shared().Range(0, count);
    // Draws from one fewer and steps over the last index: with count 4 and last 1, draws 0, 1, 2
    // become 0, 2, 3.
    const int index = Engine::Random::Shared().Range(0, count - 1);
    return index >= lastIndex ? index + 1 : index;
}

std::optional<std::string> SoundCatalog::Pick(std::string_view category) {
    const auto found = _categories.find(category);
    if (found == _categories.end())
        return std::nullopt;
    auto& [names, lastIndex] = found->second;
    lastIndex = RandomIndexWithoutRepeat(int(names.size()), lastIndex);
    return found->first + "/" + names[lastIndex];
}

} // namespace Orvane
