/*
 * Checks text at two levels: TextLayout's lines, carets and markup without graphics, then the
 * pixels of a TextMesh seen by a camera. The picture tests share a fixture that draws one large F,
 * and the last compares captures before and after the glyph atlas has been filled.
 */
#include "engine/graphics/camera.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_mesh.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::EngineDriver;

TEST(TextLayout, WrapsAtWordsAndBreaksOnlyWordsThatCannotFit) {
    const EngineDriver driver({.graphics = false});
    // The exact width of the first two words, so that they just fit and the next word must wrap.
    const float width = TextLayout("Valles Marineris", {}).Size().x;
    const TextLayout words("Valles Marineris on Mars\nRed", {.wrapWidth = width});
    ASSERT_EQ(words.Lines().size(), 3u);
    // Valles Marineris and the space after it are 17 characters, so the second line begins at 17.
    EXPECT_EQ(words.Lines()[1].begin, 17u);
    EXPECT_TRUE(words.Lines()[0].wrapped);
    EXPECT_FALSE(words.Lines()[1].wrapped);
    EXPECT_EQ(words.Size(), (Vector2{width, 3 * 21}));
    EXPECT_EQ(words.CaretPosition(17), (Vector2{0, 21}));
    EXPECT_EQ(words.CaretAt(words.CaretPosition(20) + Vector2{1, 5}), 20u);
    // No letter fits into a width of 1, so each of the four gets its own line.
    EXPECT_EQ(TextLayout("Mars", {.wrapWidth = 1}).Lines().size(), 4u);
}

TEST(TextLayout, ReadsMarkupAndFallsBackToOtherFonts) {
    const EngineDriver driver({.graphics = false});
    const TextLayout layout("a<b><size=32><color=#f00>b</color></size></b>♄</i>", {.richText = true});
    const auto& glyphs = layout.Glyphs();
    // Three glyphs for a, b and the planet sign, and four for the unmatched closing tag.
    ASSERT_EQ(glyphs.size(), 7u) << "a closing tag that closes nothing is text";
    EXPECT_EQ(glyphs[1].face, Font::Default().Face(FontStyle::Bold));
    EXPECT_EQ(glyphs[1].fontSize, 32);
    EXPECT_EQ(glyphs[1].color, (Color32{255, 0, 0}));
    EXPECT_TRUE(glyphs[2].face->Has(U'♄'));
    EXPECT_FALSE(glyphs[2].color);
    EXPECT_EQ(TextLayout("11:11", {.tabularDigits = true}).Size(), TextLayout("08:48", {.tabularDigits = true}).Size());
}

class TextPicture : public testing::Test {
protected:
    TextPicture() {
        SceneObject::Create("Camera").AddComponent<Camera>(
            CameraSettings{.orthographic = true, .orthographicSize = 50, .nearClipPlane = -1});
    }

    // Must come before the text, whose initializer already creates a scene object in the driver's
    // run.
    EngineDriver driver{{.width = 100, .height = 100}};
    TextMesh& text = SceneObject::Create("Text").AddComponent<TextMesh>("F", TextStyle{.fontSize = 80});
};

TEST_F(TextPicture, StandsUprightAndReadsFromLeftToRight) {
    const Image image = driver.Screenshot("text_upright");
    // Bright pixels by quarter, row 1 being the upper half: an F leaves its lower right nearly
    // empty, which a flipped or mirrored one would not.
    int ink[2][2] = {};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ink[y / 50][x / 50] += image.At(x, y).g > 128;
    EXPECT_GT(ink[1][0], ink[0][0]);
    EXPECT_GT(ink[1][1], 3 * ink[0][1]);
    EXPECT_GT(ink[0][0], 3 * ink[0][1]);
}

TEST_F(TextPicture, IsTheSameBetweenPixelsAndAfterTheAtlasHasFilledUp) {
    const Image before = driver.Capture();
    text.Object().SetPosition({0.3f, -0.3f, 0});
    // Each size needs new glyphs until the atlas starts a new generation; the limit of 192 turns
    // an endless loop into a failure.
    for (int size = 150; GlyphAtlas::Current().Generation() == 0; ++size) {
        ASSERT_LT(size, 192);
        const TextLayout filler("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {.fontSize = size});
        for (const TextLayout::Glyph& glyph : filler.Glyphs())
            GlyphAtlas::Current().QuadOf(glyph);
        driver.Step();
    }
    EXPECT_TRUE(driver.Capture() == before);
}

} // namespace
} // namespace Engine
