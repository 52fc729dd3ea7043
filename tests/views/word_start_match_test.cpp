#include "views/search/word_start_match.h"

#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

TEST(WordStartMatch, FindsTheTextAtTheStartOfAnyWordInAnyCase) {
    const struct {
        const char *text, *name;
        bool found;
    } cases[] = {
        {"ma", "Alpha Mare", true},
        {"ma", "Mare Beta", true},
        {"ma", "Gamma", false},
        {"MAR", "mars", true},
        {"ångström", "Crater ÅNGSTRÖM", true},
        {"strasse", "Große Straße", true},
        {"everest", "Mount\u00a0Everest", true},
        {"", "Anything", true},
        {"mare beta", "Mare Beta", true},
        {"mare  beta", "Mare Beta", false},
        // Any dash for any other, as a keyboard has only the hyphen.
        {"hale-bopp", "Comet Hale\u2013Bopp", true},
        {"ikeya\u2014zhang", "Ikeya-Zhang", true},
        {"-5", "\u22125 degrees", true},
        {"hale-", "Hale Bopp", false},
    };
    for (const auto& [text, name, found] : cases)
        EXPECT_EQ(WordStartMatch(text).Matches(name), found) << text << " in " << name;
}

// A typed text is never a pattern: what has a meaning in patterns or queries only matches itself.
TEST(WordStartMatch, TakesEveryCharacterAsItself) {
    const struct {
        const char *text, *name;
        bool found;
    } cases[] = {
        {"(", "Hubble (HST)", true}, {"(", "Hubble", false}, {".", "St. Helens", false}, {".*", "Anything", false},
        {"%", "100% pure", false},   {"%", "% off", true},   {"_", "Mare_Beta", false},  {"[a]", "[a] b", true},
    };
    for (const auto& [text, name, found] : cases)
        EXPECT_EQ(WordStartMatch(text).Matches(name), found) << text << " in " << name;
}

} // namespace
} // namespace Orvane::Skyloom
