/*
 * Checks that a saved view comes out of a parse and a write as the same text, and that damaged
 * text gives no view. Both tests start from one sample and spoil or extend it by plain string
 * edits, so a change to the sample has to keep the pieces they replace.
 */
#include "engine/base/strings.h"
#include "scene/core/saved_view.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom;

namespace {

const std::string TEXT = R"(Saturn
True
2.4515450000E+006
-1.1574074074E-005
5.0000000E-001
-2.5000000E-001
9.0000000E+001
(0.000000E+000, 1.000000E+000, 0.000000E+000)
(0.000000E+000, 0.000000E+000, 0.000000E+000, 1.000000E+000)
2.500000E+000
0.0000000E+000
1.2500000E-001
0.0000000E+000
(0.0000000E+000, 1.0000000E+000, 0.0000000E+000)
False
True
3
)";

TEST(SavedView, ReadsAndWritesTheSameText) {
    const auto view = SavedView::Parse(Strings::ReplaceAll(TEXT, "\n", "\r\n"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->jd, 2451545);
    EXPECT_TRUE(view->orrery && view->fling.on);
    EXPECT_EQ(view->ToText(), TEXT);
    EXPECT_EQ(SavedView::Parse(TEXT + "first\nsecond\n")->ToText(), TEXT + "first\nsecond\n");
    // Cutting two characters takes the closing "3" and its line break: a view without a time unit
    // still loads, with unit 0.
    EXPECT_EQ(SavedView::Parse(TEXT.substr(0, TEXT.size() - 2))->timeUnit, 0);
}

TEST(SavedView, RefusesWhatNoCameraCouldTakeUp) {
    const std::pair<const char*, const char*> damages[] = {{"True", "yes"},
                                                           {"9.0000000E+001", "0"},
                                                           {"9.0000000E+001", "NaN"},
                                                           {"2.4515450000E+006", "1E+300"},
                                                           {"1.000000E+000, 0.000000E+000)", "0, 0)"},
                                                           {", 1.000000E+000)", ")"},
                                                           {"\n3\n", "\n7\n"}};
    for (const auto& [good, bad] : damages)
        EXPECT_FALSE(SavedView::Parse(Strings::ReplaceAll(TEXT, good, bad))) << bad;
    // 120 characters end inside the first vector, after "(0.000000E+000, 1.000000E".
    EXPECT_FALSE(SavedView::Parse(TEXT.substr(0, 120)));
}

} // namespace
