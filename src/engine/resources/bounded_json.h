/// Parsing JSON that came from outside: a server, a push message or a file that anyone may have changed.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

/// Copying and printing a value recurse through it, so a document nested deeper than this is refused.
inline constexpr int MAX_JSON_DEPTH = 64;

namespace Detail {

/// Reads a document without keeping it, and stops at the first container too deep.
template <class Json>
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    using Number = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using Text = typename Json::string_t;
    using Binary = typename Json::binary_t;

    explicit DepthCheck(int maxDepth) : _maxDepth(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Number) override { return true; }
    bool number_unsigned(Unsigned) override { return true; }
    bool number_float(Float, const Text&) override { return true; }
    bool string(Text&) override { return true; }
    bool binary(Binary&) override { return true; }
    bool start_object(std::size_t) override { return ++_depth <= _maxDepth; }
    bool key(Text&) override { return true; }
    bool end_object() override { return --_depth, true; }
    bool start_array(std::size_t) override { return ++_depth <= _maxDepth; }
    bool end_array() override { return --_depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int _depth = 0;
    const int _maxDepth;
};

} // namespace Detail

/// Null for a text that is malformed or nested deeper than `maxDepth` arrays and objects. Both passes take time in
/// proportion to the text: a parse with a callback would look over the enclosing array again each time an object in
/// it ends.
template <class Json = nlohmann::ordered_json>
Json ParseBoundedJson(std::string_view text, int maxDepth = MAX_JSON_DEPTH) {
    try {
        Detail::DepthCheck<Json> check(maxDepth);
        if (!Json::sax_parse(text, &check))
            return nullptr;
        return Json::parse(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Engine
