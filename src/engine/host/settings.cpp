#include "engine/host/settings.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

constexpr int MAX_DEPTH = 8;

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
            Log::Error("{}: line 1, column 1: not a JSON object; using the default settings", file.string());
    } catch (const nlohmann::json::exception& error) {
        // The rest of the message quotes the file, which may hold a service key.
        const std::string_view message = error.what();
        Log::Error("{}: {}; using the default settings", file.string(), message.substr(0, message.find("; last read")));
    }
    return settings;
}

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
