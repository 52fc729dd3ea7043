/*
 * Keeps the values in a sorted map, filled from a JSON object by the constructor and written back
 * whole by Save. Setting and deleting touch only the map and raise `_changed`, which lets Save
 * skip the disk when there is nothing new. A value's type comes from its JSON form on loading, and
 * a getter must ask for that same type.
 */
#include "engine/resources/preferences.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Engine {
namespace {

// Not owned. The application sets it when it starts and clears it after its last save.
Preferences* mainStore = nullptr;

/// None for anything but an integer that an int holds.
std::optional<int> ToInt(const nlohmann::json& value) {
    constexpr std::int64_t LOWEST = std::numeric_limits<int>::min(), HIGHEST = std::numeric_limits<int>::max();
    // The parser keeps non-negative integers as unsigned, and they count as integers below too, so
    // they must be handled first: a huge one read as signed could wrap into range. 2147483647 is
    // accepted and 2147483648 is not.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(HIGHEST) ? std::optional(int(value.get<std::uint64_t>()))
                                                                    : std::nullopt;
    if (!value.is_number_integer())
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    return number >= LOWEST && number <= HIGHEST ? std::optional(int(number)) : std::nullopt;
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    std::error_code error;
    if (!std::filesystem::exists(_file, error))
        return;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and so takes the same path as a file holding, say, a list.
    const auto document = nlohmann::json::parse(Files::ReadText(_file).value_or(""), nullptr, false);
    if (!document.is_object()) {
        const std::string aside = _file.string() + ".damaged";
        std::filesystem::rename(_file, aside, error);
        Log::Warning("The preferences in {} are damaged; {}", _file.string(),
                     error ? error.message() : "they were set aside as " + aside);
        return;
    }
    std::string dropped;
    // Integers are tried first. A float saved as 3.0 keeps its decimal point in the file and so
    // comes back as a float. Booleans, nulls, nested values, integers beyond int and numbers
    // beyond float are dropped.
    for (const auto& [key, value] : document.items()) {
        if (const auto number = ToInt(value))
            _values[key] = *number;
        else if (value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
            _values[key] = value.get<float>();
        else if (value.is_string())
            _values[key] = value.get<std::string>();
        else
            dropped += (dropped.empty() ? "\"" : ", \"") + key + '"';
    }
    // The next save writes the file without them.
    if (!dropped.empty()) {
        _changed = true;
        Log::Warning("The preferences in {} hold values of no known type, which are dropped: {}", _file.string(),
                     dropped);
    }
}

Preferences& Preferences::Main() {
    if (!mainStore)
        throw std::logic_error("no application is running");
    return *mainStore;
}

void Preferences::SetMain(Preferences* store) {
    mainStore = store;
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = _values.find(key);
    // No conversion takes place: a key set to the integer 3 gives GetFloat its fallback.
    const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void Preferences::Set(std::string_view key, Value value) {
    const auto found = _values.find(key);
    // The comparison covers the type too, so replacing the integer 1 with the float 1 counts as a
    // change.
    if (found != _values.end() && found->second == value)
        return;
    _values[std::string(key)] = std::move(value);
    _changed = true;
}

void Preferences::DeleteKey(std::string_view key) {
    // Or-ed in, so that deleting a missing key does not clear an earlier unsaved change.
    _changed |= _values.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    _changed |= !_values.empty();
    _values.clear();
}

bool Preferences::Save() {
    if (!_changed)
        return true;
    auto document = nlohmann::json::object();
    for (const auto& entry : _values)
        std::visit([&](const auto& value) { document[entry.first] = value; }, entry.second);
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const auto error = Files::WriteAtomically(_file, text)) {
        // Once, rather than at every pause: nothing changes until the folder can be written again.
        if (!std::exchange(_saveFailed, true))
            Log::Warning("Cannot save the preferences to {}: {}. Changes now last until the app quits, and the "
                         "saved ones are kept",
                         _file.string(), error.message());
        // `_changed` stays set, so the next call tries again.
        return false;
    }
    // Clearing `_saveFailed` lets a later run of failures be logged anew.
    _changed = _saveFailed = false;
    return true;
}

} // namespace Engine
