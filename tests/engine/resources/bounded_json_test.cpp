#include "engine/resources/bounded_json.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace Engine {
namespace {

std::size_t arrayEndsAsked = 0;

/// An array that counts how often its end is asked for: reading a document looks for it as it goes.
template <class Value, class Allocator = std::allocator<Value>>
class CountingArray : public std::vector<Value, Allocator> {
public:
    using std::vector<Value, Allocator>::vector;
    auto end() noexcept { return ++arrayEndsAsked, std::vector<Value, Allocator>::end(); }
    auto end() const noexcept { return ++arrayEndsAsked, std::vector<Value, Allocator>::end(); }
};

using CountingJson = nlohmann::basic_json<std::map, CountingArray>;

std::string Repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(BoundedJson, RefusesWhatIsMalformedOrNestedTooDeeply) {
    const auto nested = [](int depth, std::string_view inside = "") {
        return Repeated("[", std::size_t(depth)) + std::string(inside) + Repeated("]", std::size_t(depth));
    };
    EXPECT_EQ(ParseBoundedJson(R"({"a": [1, "two", null, {"b": 2.5}]})")["a"][3]["b"], 2.5);
    EXPECT_EQ(ParseBoundedJson(nested(MAX_JSON_DEPTH, "7")).dump(), nested(MAX_JSON_DEPTH, "7"));
    for (const std::string& refused :
         {nested(MAX_JSON_DEPTH + 1), nested(MAX_JSON_DEPTH + 1, "7"), nested(100'000), std::string(R"({"a": )"),
          std::string(R"([1, 2] 3)"), std::string(""), std::string(R"({"a": {"b": [}})")})
        EXPECT_TRUE(ParseBoundedJson(refused).is_null()) << refused.substr(0, 40);
}

/// A megabyte of empty objects in one array, as a server sent it: each value costs the same, however many came before.
TEST(BoundedJson, ReadsAManyObjectArrayInTimeInProportionToItsLength) {
    constexpr std::size_t COUNT = 349'000;
    const std::string text = R"({"apps":[],"current_ids":[],"rows":[)" + Repeated("{},", COUNT - 1) + "{}]}";
    ASSERT_GT(text.size(), std::size_t{1'000'000});
    arrayEndsAsked = 0;
    const CountingJson document = ParseBoundedJson<CountingJson>(text);
    ASSERT_TRUE(document.is_object());
    EXPECT_EQ(document["rows"].size(), COUNT);
    EXPECT_LT(arrayEndsAsked, 10 * COUNT);
}

} // namespace
} // namespace Engine
