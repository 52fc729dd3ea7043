/*
 * Turns a JSON settings file into a flat map from dotted names to flags, numbers and texts, and
 * reads typed values back from it. Load fills the map; a missing or malformed file leaves it
 * empty, so callers get their fallbacks. Check then corrects the map in place against a list of
 * known settings, so it must run before the values are read for its corrections to count. The
 * getters go through Find, which never changes the map.
 */
#include "engine/host/settings.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <vector>

namespace Engine {
namespace {

// Bounds the recursion: the root is depth 0, so a name joins at most nine keys.
constexpr int MAX_DEPTH = 8;

// Joins nested keys with dots: {"audio": {"volume": 1}} sets "audio.volume" to 1.0. Arrays, nulls
// and objects nested too deep match no branch and are dropped without a warning.
void Flatten(const nlohmann::json& object, const std::string& prefix, int depth, Settings& settings) {
    for (const auto& [key, value] : object.items()) {
        if (value.is_object() && depth < MAX_DEPTH)
            Flatten(value, prefix + key + ".", depth + 1, settings);
        else if (value.is_boolean())
            settings.Set(prefix + key, value.get<bool>());
        else if (value.is_number())
            settings.Set(prefix + key, value.get<double>());
        else if (value.is_string())
            settings.Set(prefix + key, value.get<std::string>());
    }
}

/// Line and column, from 1, of the character at `offset`.
std::pair<std::size_t, std::size_t> Place(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + std::size_t(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    return {line, lineStart == std::string_view::npos ? offset + 1 : offset - lineStart};
}

// Levenshtein distance in one row: before step i, row[j] is the cost of turning the first i - 1
// characters of a into the first j of b. "cat" against "cart" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Saves the upper-left value, which the new row overwrites.
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])}));
    }
    return row[b.size()];
}

// The dot stays in the compared prefix: "audio.*" matches "audio.volume" but neither "audio" nor
// "audiobook".
bool Matches(std::string_view pattern, std::string_view name) {
    if (pattern.ends_with(".*"))
        return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == name;
}

std::string_view KindName(Settings::Known::Kind kind) {
    switch (kind) {
    case Settings::Known::Kind::Flag: return "true or false";
    case Settings::Known::Kind::Number: return "a number";
    case Settings::Known::Kind::Text: return "a text";
    }
    return "";
}

bool HasKind(const Settings::Value& value, Settings::Known::Kind kind) {
    switch (kind) {
    case Settings::Known::Kind::Flag: return std::holds_alternative<bool>(value);
    case Settings::Known::Kind::Number: return std::holds_alternative<double>(value);
    case Settings::Known::Kind::Text: return std::holds_alternative<std::string>(value);
    }
    return false;
}

} // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    Settings settings;
    const auto text = Files::ReadText(file);
    if (!text)
        return settings;
    try {
        const auto document = nlohmann::json::parse(*text);
        if (document.is_object())
            Flatten(document, "", 0, settings);
        else
            Log::Warning("{}: line 1, column 1: the settings must be one JSON object {{ ... }}; using the defaults",
                         file.string());
    } catch (const nlohmann::json::parse_error& error) {
        // The library's own message quotes the file, which may hold a service key.
        const auto [line, column] = Place(*text, error.byte > 0 ? error.byte - 1 : 0);
        Log::Warning("{}: line {}, column {}: this is not valid JSON; using the defaults", file.string(), line, column);
    } catch (const nlohmann::json::exception&) {
        // Other library errors, such as a number too large for a double, carry no position to
        // report.
        Log::Warning("{}: this is not valid JSON; using the defaults", file.string());
    }
    return settings;
}

void Settings::Check(std::span<const Known> known) {
    for (auto entry = _values.begin(); entry != _values.end();) {
        const std::string& name = entry->first;
        const auto found = std::ranges::find_if(known, [&](const Known& key) { return Matches(key.name, name); });
        if (found == known.end()) {
            const Known* closest = nullptr;
            // One more than the largest distance worth suggesting: "volme" finds "volume" at 1,
            // while three edits find nothing. On a tie the earlier known name stays.
            std::size_t distance = 3;
            for (const Known& key : known) {
                if (key.name.ends_with(".*"))
                    continue;
                if (const std::size_t d = EditDistance(name, key.name); d < distance)
                    distance = d, closest = &key;
            }
            if (closest)
                Log::Warning("The setting \"{}\" is unknown and ignored: did you mean \"{}\"?", name, closest->name);
            else
                Log::Warning("The setting \"{}\" is unknown and ignored", name);
            // An unknown entry stays in the map.
            ++entry;
            continue;
        }
        if (!HasKind(entry->second, found->kind)) {
            Log::Warning("The setting \"{}\" is ignored: it must be {}; the default is used", name,
                         KindName(found->kind));
            // Erasing invalidates the iterator and `name`, so the warning comes first and the loop
            // goes on from the returned iterator.
            entry = _values.erase(entry);
            continue;
        }
        if (const double* number = std::get_if<double>(&entry->second)) {
            // Needs lowest <= highest. With 0 to 1, a value of 1.5 becomes 1 and is written back
            // for later reads.
            const double used = std::clamp(*number, found->lowest, found->highest);
            if (used != *number) {
                Log::Warning("The setting \"{}\" is {}, outside {} to {}: {} is used", name, *number, found->lowest,
                             found->highest, used);
                entry->second = used;
            }
        }
        ++entry;
    }
}

// An absent name gives none silently; a value of another kind gives none with a warning at every
// call, so the getters treat both as unset.
template <class T>
std::optional<T> Settings::Find(std::string_view name, std::string_view kind) const {
    const auto found = _values.find(name);
    if (found == _values.end())
        return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second))
        return *value;
    Log::Warning("The setting \"{}\" is ignored: it must be {}", name, kind);
    return std::nullopt;
}

std::string Settings::Text(std::string_view name, std::string_view fallback) const {
    return Find<std::string>(name, "a text").value_or(std::string(fallback));
}

std::optional<double> Settings::Number(std::string_view name) const {
    return Find<double>(name, "a number");
}

bool Settings::Flag(std::string_view name, bool fallback) const {
    return Find<bool>(name, "true or false").value_or(fallback);
}

} // namespace Engine
