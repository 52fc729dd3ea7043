#include "online/json_document.h"

#include "core/utils/file_utils.h"
#include "engine/base/strings.h"
#include "engine/resources/bounded_json.h"

#include <nlohmann/json.hpp>

namespace Orvane::Service::JsonDocument {

Json Parse(std::string_view text) {
    return Engine::ParseBoundedJson<Json>(text);
}

Json Read(const std::filesystem::path& file) {
    return Parse(Utils::ReadAllTextSafe(file).value_or(""));
}

const Json& Member(const Json& object, std::string_view name) {
    static const Json NONE;
    const auto found = object.find(name);
    return found == object.end() ? NONE : *found;
}

const Json& Array(const Json& object, std::string_view name) {
    static const Json EMPTY = Json::array();
    const Json& member = Member(object, name);
    return member.is_array() ? member : EMPTY;
}

std::optional<std::string> Text(const Json& object, std::string_view name) {
    const Json& member = Member(object, name);
    return member.is_string() ? std::optional(member.get<std::string>()) : std::nullopt;
}

std::optional<std::int64_t> Integer(const Json& object, std::string_view name) {
    const Json& member = Member(object, name);
    return member.is_number_integer() ? std::optional(member.get<std::int64_t>()) : std::nullopt;
}

std::string RequiredText(const Json& object, std::string_view name, const char* complaint) {
    std::string text = Text(object, name).value_or("");
    if (text.empty())
        throw std::runtime_error(complaint);
    return text;
}

std::optional<double> ToNumber(const Json& value) {
    if (value.is_string())
        return Engine::Strings::Parse<double>(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}

std::optional<bool> ToFlag(const Json& value) {
    if (value.is_string()) {
        const std::string word = Engine::Strings::ToLowerAscii(value.get<std::string>());
        return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
    }
    const auto number = ToNumber(value);
    return number ? std::optional(*number != 0) : std::nullopt;
}

} // namespace Orvane::Service::JsonDocument
