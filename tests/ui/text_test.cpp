/*
 * Checks how labels lay out, cut, link, scroll and colour their text, along with the helpers
 * beneath them: tag processing, Arabic joining, bidirectional reordering and styles. Most tests
 * share one small rich-text label in the middle of a stage without graphics; they set its text,
 * step a frame and read the layout back. Two tests feed it damaged markup and ask mainly that the
 * layout stays finite. The rest call the helpers directly and compare exact strings, positions or
 * colours.
 */
#include "engine/resources/resources.h"
#include "engine/text/text_mesh.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/ui/ui_driver.h"
#include "ui/builder.h"
#include "ui/style/styles.h"
#include "ui/text/arabic.h"
#include "ui/text/bidi_convert.h"
#include "ui/text/scrolling_text.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <random>

namespace Orvane::Interface {
namespace {

using namespace Testing;

class Labels : public testing::Test {
protected:
    // The frame stepped here lets the layout catch up with the new text. The result is the
    // fixture's own label, so settings made by one call, such as wrapping, still hold for the
    // next.
    SpriteText& Lay(std::string_view text) {
        label->SetText(text);
        stage.Step();
        return *label;
    }

    UiStage stage{{.dpi = DESKTOP_DPI, .graphics = false}};
    Node<SpriteText> label = AddLabel(stage.Root(), "Label", "").CenterX().CenterY().Size(100, 42).Rich().TakesInput();
};

TEST_F(Labels, WrapCutAndShrinkToFit) {
    EXPECT_THAT(Lay("Supercalifragilistic").DisplayString(), testing::MatchesRegex("Superca[a-z]*\\.\\.\\."));
    EXPECT_LE(label->RealTextWidth(), 100);
    // The tags still open at the cut are closed after the dots, so the markup stays balanced.
    EXPECT_THAT(Lay("<b><i>Supercalifragilistic</i></b>").DisplayString(), testing::EndsWith("...</i></b>"));
    label.Wrapped();
    EXPECT_EQ(Lay("Olympus Monster").DisplayString(), "Olympus\nMonster");
    EXPECT_THAT(Lay("Olympus Monster Tharsis Montes").DisplayString(),
                testing::MatchesRegex("Olympus\nMonster[^\n]*\\.\\.\\."));
    // Shrinking is tried before cutting: the text that was cut above now keeps its last word, in
    // characters smaller than 15.
    label.ShrinksTo(8);
    EXPECT_THAT(Lay("Olympus Monster Tharsis Montes").DisplayString(), testing::EndsWith("Montes"));
    EXPECT_LT(label->RealCharacterSize(), 15);
    // A short text returns to the full size, so the shrinking is worked out afresh for each text.
    EXPECT_EQ(Lay("Io").RealCharacterSize(), 15);
    label.AutoSized();
    EXPECT_EQ(Lay("OK").DesignSize, label->GetTextSizeSimple("OK"));
    // A key between double percent signs stands for the entire string: the x and y around it are
    // dropped. Without a pair of signs the text stays as it is.
    EXPECT_EQ(SpriteText::LocalizeString("x %%HELP_RATE%% y"), "Rate Skyloom");
    EXPECT_EQ(SpriteText::LocalizeString("100%%"), "100%%");
}

TEST_F(Labels, OpenTheLinkUnderTheFingerOnEitherLine) {
    std::vector<std::string> opened;
    label->OpenHref.Connect(*label, [&](SpriteText&, const std::string& href) { opened.push_back(href); });
    label.Wrapped();
    // The link wraps after "Valles", so it owns one frame on each line.
    ASSERT_EQ(Lay("<b>See</b> <a href=\"m\">Valles Marineris</a>").Hrefs().at(0).Frames.size(), 2u);
    const Vector2 corner = label->ScreenRect().Position();
    // Screen y grows upward, so 32 lies on the upper line and 10 on the lower. The first two taps
    // hit "Valles" and "Marineris"; the third lands on "See" and the fourth past the end of the
    // lower line, so two openings are expected.
    for (const Vector2 offset : {Vector2{50, 32}, Vector2{3, 10}, Vector2{10, 32}, Vector2{95, 10}})
        stage.Tap(corner + offset);
    EXPECT_THAT(opened, testing::ElementsAre("m", "m"));
    // An empty link is still listed, but with no frame that a finger could hit.
    EXPECT_THAT(Lay("<a href=\"m\"></a>").Hrefs(),
                testing::ElementsAre(testing::Field(&TagProcessing::HrefInfo::Frames, testing::IsEmpty())));
    label->SetRichText(false);
    EXPECT_TRUE(Lay("plain").Hrefs().empty());
}

TEST_F(Labels, SurviveMutatedMarkup) {
    // Halves of tags, sizes that are huge or negative, a byte that is invalid in UTF-8 and a lone
    // combining accent, to be strung together in any order.
    const std::vector<std::string> pieces{"<b>",      "</b>",     "<i>",          "</i>", "<a href=\"", "\">",
                                          "</a>",     "<a ",      "<size=",       "1e9",  "-4",         "</size>",
                                          "<color=#", "</color>", "<quad width=", "/>",   ">",          "<",
                                          " ",        "\n",       "\t",           "Mars", "é",          "\xff",
                                          "لا",       "\xcc\x81"};
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(1);
    for (int round = Testing::MutationRounds(1500); round > 0; --round) {
        std::string text;
        for (auto count = random() % 24; count > 0; --count)
            text += pieces[random() % pieces.size()];
        label->multiline = random() % 2;
        // Width and height can be 0 here, so the layout also has to cope with a label that has no
        // room at all.
        label->size = {float(random() % 120), float(random() % 60)};
        label->SetText(text);
        label->HrefHitTest({640, 360});
        ASSERT_TRUE(std::isfinite(label->TextMesh().Layout().Size().x)) << text;
    }
    // Then a real text, cut, doubled and overwritten a few bytes at a time, as a damaged download would be.
    const std::string article = "<b>Io</b> has <a href=\"volcano\">400 <i>active</i> volcanoes</a> and "
                                "<color=#ff8000ff>sulphur</color> plains.<size=20>\u00B2</size>";
    Testing::Mutator mutate(1);
    for (int round = Testing::MutationRounds(1500); round > 0; --round) {
        const std::string text = mutate(article);
        // A label holds a line or a paragraph; nesting deep enough to exhaust a stack is tried on web pages.
        if (text.size() > 20000)
            continue;
        label->multiline = random() % 2;
        label->size = {float(random() % 200), float(random() % 60)};
        label->SetText(text);
        label->HrefHitTest({float(random() % 1280), float(random() % 720)});
        ASSERT_TRUE(std::isfinite(label->TextMesh().Layout().Size().x)) << text;
    }
}

TEST_F(Labels, ScrollOnlyWhenTooLongAndAfterAPause) {
    const Node text = AddLabel<ScrollingText>(stage.Root(), "Ticker", "Short").CenterX().Width(100);
    stage.Step(2);
    EXPECT_FALSE(text->IsScrolling());
    text->SetText("Far too long for a hundred points");
    // Just short of the pause, nothing has moved. At 3 seconds in all the shift is about 30, which
    // fits a pause of 2 seconds followed by 30 points a second.
    stage.Wait(1.9);
    EXPECT_EQ(text->Shift(), 0);
    stage.Wait(1.1);
    EXPECT_NEAR(text->Shift(), 30, 1);
}

TEST(TagProcessing, CountsLinksInVisibleCharacters) {
    // The first link's tag ends at the first closing bracket, inside its quotes, so the rest of it
    // shows as text and it is no link. The second anchor has a name but no address. That leaves
    // the third.
    const auto result =
        TagProcessing::Process("<b>big</b> <a href=\"<b>\">y</a><a name=\"n\">z</a><a href=\"<i\">w</a>");
    EXPECT_EQ(result.StringWithoutNonEngineTags, U"<b>big</b> \">yzw");
    ASSERT_EQ(result.Hrefs.size(), 1u);
    // Start counts what is seen, without the bold tags: "big", a space, the two leftover signs, y
    // and z make 8 characters before the w.
    EXPECT_EQ(std::tie(result.Hrefs[0].Href, result.Hrefs[0].Start, result.Hrefs[0].Length), std::tuple("<i", 8, 1));
    // The bold and italic tags cross. The map marks the italic pair with 1, as tags, and leaves
    // the bold pair at 0, as text.
    EXPECT_THAT(TagProcessing::Process("<b><i>x</b></i>").IsTagMapWithoutNonEngineTags,
                testing::ElementsAre(0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1));
    // Half of 255 is 127.5, cut to 127, which is 7f. The unfinished tag at the end passes through
    // untouched.
    EXPECT_EQ(UIUtils::ColorizeHrefs("<a href=\"x\">Moon</a><a ",
                                     [](std::string_view) {
                                         return Color{1, 0.5f, 0, 1};
                                     }),
              "<a href=\"x\"><color=#ff7f00ff>Moon</color></a><a ");
}

TEST_F(Labels, RightToLeftTextIsJoinedAndReordered) {
    // Beh, yeh and teh take their initial, medial and final forms.
    EXPECT_EQ(Arabic::LinkText(U"\u0628\u064A\u062A"), U"\uFE91\uFEF4\uFE96");
    // The vowel mark does not break the join, and lam with alef becomes one sign, so five
    // characters turn into four. Alef does not join onward, which leaves the last beh in its
    // isolated form.
    EXPECT_EQ(Arabic::LinkText(U"\u0628\u064E\u0644\u0627\u0628"), U"\uFE91\u064E\uFEFC\uFE8F");
    EXPECT_EQ(Arabic::LinkText(U"\u0628\u0640\u0628"), U"\uFE91\u0640\uFE90");
    EXPECT_EQ(Arabic::UnlinkChar(0xFEF4), U'\u064A');
    // This sign stands for two letters, so no single character could replace it, and it comes back
    // unchanged.
    EXPECT_EQ(Arabic::UnlinkChar(0xFEFB), U'\uFEFB');
    // Each line is ordered by itself. The Hebrew line is turned round, while the digits of 12 keep
    // their own order.
    EXPECT_EQ(BidiConvert::Instance().Convert("a (b)\n\u05D0\u05D1 12"), "a (b)\n12 \u05D1\u05D0");

    // Any mixture keeps its letters: reordering moves them, and joining merges only lam and alef.
    constexpr std::u32string_view POOL = U"\u0644\u0627\u0623\u0628\u064E\u0640\u0621\u05D0 a1(]\u200F\uFEFB";
    std::mt19937 random(2);
    for (int round = 0; round < 500; ++round) {
        std::u32string text;
        for (auto count = random() % 12; count > 0; --count)
            text += POOL[random() % POOL.size()];
        const std::u32string joined = Arabic::LinkText(text);
        EXPECT_LE(joined.size(), text.size());
        // Both strings are sorted before they are compared, so order is ignored but a lost,
        // doubled or changed character fails. With brackets in the pool, swapping one for its
        // mirror image would fail too.
        std::u32string reordered = BidiConvert::Instance().ConvertParagraph(joined), sorted = joined;
        std::ranges::sort(reordered);
        std::ranges::sort(sorted);
        EXPECT_EQ(reordered, sorted);
    }
}

TEST_F(Labels, BothStyleModesListEveryKey) {
    const auto modes = nlohmann::json::parse(*Engine::StreamingAssets::LoadText("styles.json")).at("modes");
    // Equal counts, together with each normal key being found in the other mode, mean that the two
    // sets of keys are the same.
    EXPECT_EQ(modes.at("normal").size(), modes.at("anaglyph").size());
    for (const auto& entry : modes.at("normal").items())
        EXPECT_TRUE(modes.at("anaglyph").contains(entry.key())) << entry.key();
    Styles::Instance().SetCurrentModeTag("anaglyph");
    UIUtils::ChangeStyleRecursively(stage.Root().Object());
    EXPECT_EQ(label->color.r, label->color.b);
}

TEST_F(Labels, OneColourReachesEveryColouredControlOfATree) {
    SceneObject& plain = stage.Root().Object().AddChild("Plain");
    // Its parent has no coloured control, so the walk has to go on through objects that have
    // nothing to colour.
    auto& deep = plain.AddChild("Deep").AddComponent<Colored>();
    UIUtils::ColorizeRecursively(&stage.Root().Object(), Color::Clear());
    UIUtils::ColorizeRecursively(nullptr, Color::White());
    EXPECT_EQ(label->color, Color::Clear());
    EXPECT_EQ(deep.color, Color::Clear());
}

TEST(Styles, ResolveTagsAndAnswerFaultsWithFallbacks) {
    for (const char* error : {"tag short isn't color", "there isn't tag nothing", "color tag red not exist"})
        ExpectError(error);
    Styles styles;
    styles.LoadFromText(R"({"colors": {"red": [255, 0, 0, 255], "short": [1]}, "fontSizes": {"big": 28.5, "12": 3},
                            "modes": {"normal": {"Title": "red", "Body": "big", "Digits": "12", "Bad": "nothing"}}})");
    // No mode is chosen yet, so the key leads nowhere and the fallback size 100 comes back.
    EXPECT_EQ(styles.FontSizeByKey("Body"), 100);
    styles.SetCurrentModeTag("normal");
    EXPECT_EQ(styles.ColorByKey("Title"), (Color{1, 0, 0, 1}));
    // The size 28.5 is cut to a whole number.
    EXPECT_EQ(styles.FontSizeByKey("Body"), 28);
    // A tag that is itself a number is taken as the size, ahead of the entry of 3 under the same
    // name.
    EXPECT_EQ(styles.FontSizeByKey("Digits"), 12);
    // "red" is a tag in the colour table, not a key of the mode, so the lookup ends in the
    // fallback colour.
    EXPECT_EQ(styles.ColorByKey("red"), Color::FromBytes(255, 235, 4));
}

} // namespace
} // namespace Orvane::Interface
