/// Parsing JSON that came from outside: a server, a push message or a file that anyone may have changed.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

/// Copying and printing a value recurse through it, so a document nested deeper than this is refused.
inline constexpr int MAX_JSON_DEPTH = 64;

/// Null for a text that is malformed or nested too deeply.
template <class Json = nlohmann::ordered_json>
Json ParseBoundedJson(std::string_view text) {
    try {
        return Json::parse(text, [](int depth, typename Json::parse_event_t, Json&) {
            if (depth > MAX_JSON_DEPTH)
                throw std::length_error("too deep");
            return true;
        });
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Engine
