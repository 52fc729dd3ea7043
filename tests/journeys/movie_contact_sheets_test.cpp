// Contact sheets of the packaged movies: for every movie, one picture at the middle of every cue, at a landscape and a
// portrait window and at a small old one for the subtitle band, each kept under a name that tells the movie, the
// time and the cue, and all of one movie and size laid out on one sheet with the time, the cue and its words under
// each picture. Every picture must show the stage lit and the cue's own subtitle whole on the window. One test runs
// one movie at one size: `ctest -R 'MovieContactSheets.*Movie03'` takes the pictures of movie 3 alone.
#include "core/localization/localization.h"
#include "engine/base/strings.h"
#include "engine/host/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/font_face.h"
#include "engine/text/font_library.h"
#include "journeys/movie_checks.h"
#include "movies/catalogue/shelf.h"
#include "movies/player/form_movie.h"
#include "movies/texts/movie_text_file.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/basics/test_paths.h"
#include "support/movies/ready_picture.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;

struct Sheet {
    int movie;
    int width, height;
};

/// A picture of the stage that shows nothing has fewer lit pixels than this, the subtitle band left out: a few
/// stars alone light more.
constexpr float LEAST_LIT = 0.0005f;
/// Each picture on the sheet, scaled down by this.
constexpr int SHRINK = 4;
constexpr int GAP = 12, TYPE_SIZE = 12, LINE = 15, CAPTION_LINES = 5;

/// Box-filtered to a `SHRINK`th of each side.
Image Shrunk(const Image& picture) {
    Image small = Image::Filled(picture.width / SHRINK, picture.height / SHRINK, {0, 0, 0, 255});
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < SHRINK; ++j)
                for (int i = 0; i < SHRINK; ++i) {
                    const Color32 pixel = picture.At(x * SHRINK + i, y * SHRINK + j);
                    r += pixel.r, g += pixel.g, b += pixel.b;
                }
            constexpr int n = SHRINK * SHRINK;
            small.At(x, y) = {std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 255};
        }
    return small;
}

/// Writes lines of text in the app's type onto a picture, from the top down.
class SheetType {
public:
    SheetType() : _face(FontLibrary::Current().Face("Inter-Regular")) {}

    float Width(std::u32string_view text) const {
        std::vector<ShapedGlyph> glyphs;
        _face->Shape(text, true, glyphs);
        float width = 0;
        for (const ShapedGlyph& glyph : glyphs)
            width += glyph.advance * TYPE_SIZE;
        return width;
    }

    /// Breaks `text` at spaces into lines no wider than `width`, at most `count` of them, the last cut short with
    /// an ellipsis where the words run on.
    std::vector<std::u32string> Lines(const std::string& text, float width, int count) const {
        std::vector<std::u32string> lines;
        std::u32string line;
        for (const std::string_view word : Strings::Split(text, ' ')) {
            const std::u32string next =
                line.empty() ? Strings::DecodeUtf8(word) : line + U" " + Strings::DecodeUtf8(word);
            if (Width(next) <= width || line.empty()) {
                line = next;
                continue;
            }
            lines.push_back(line);
            line = Strings::DecodeUtf8(word);
            if (int(lines.size()) == count)
                break;
        }
        if (int(lines.size()) < count && !line.empty())
            lines.push_back(line);
        else if (!line.empty())
            lines.back().append(U" …");
        return lines;
    }

    /// With the baseline `baseline` pixels from the bottom of the sheet.
    void Write(Image& sheet, std::u32string_view text, int left, int baseline, Color32 colour) const {
        std::vector<ShapedGlyph> glyphs;
        _face->Shape(text, true, glyphs);
        float pen = float(left);
        for (const ShapedGlyph& glyph : glyphs) {
            const float x = pen + glyph.offset.x * TYPE_SIZE;
            const GlyphBitmap bitmap = _face->Rasterize(glyph.id, TYPE_SIZE, x - std::floor(x));
            for (int j = 0; j < bitmap.height; ++j)
                for (int i = 0; i < bitmap.width; ++i) {
                    const int sx = int(std::floor(x)) + bitmap.left + i, sy = baseline + bitmap.bottom + j;
                    if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height)
                        continue;
                    const int cover = WeightedCoverage(bitmap.pixels[std::size_t(j) * bitmap.width + i]);
                    Color32& pixel = sheet.At(sx, sy);
                    const auto mix = [&](std::uint8_t under, std::uint8_t over) {
                        return std::uint8_t((under * (255 - cover) + over * cover) / 255);
                    };
                    pixel = {mix(pixel.r, colour.r), mix(pixel.g, colour.g), mix(pixel.b, colour.b), 255};
                }
            pen += glyph.advance * TYPE_SIZE;
        }
    }

private:
    const FontFace* _face;
};

struct Kept {
    Image small;
    double seconds;
    std::string key, words;
};

/// The pictures in rows, each with its time and key, then its words, under it.
Image ContactSheet(const std::vector<Kept>& pictures, const std::string& heading) {
    const SheetType type;
    const int cellWidth = pictures.front().small.width, pictureHeight = pictures.front().small.height;
    const int cellHeight = pictureHeight + LINE * (CAPTION_LINES + 1) + GAP;
    const int columns = std::max(1, 1600 / (cellWidth + GAP));
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    const int top = 2 * LINE;
    Image sheet = Image::Filled(GAP + columns * (cellWidth + GAP), top + rows * cellHeight + GAP, {24, 24, 28, 255});
    type.Write(sheet, Strings::DecodeUtf8(heading), GAP, sheet.height - LINE - 2, {255, 255, 255, 255});
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        const Kept& kept = pictures[n];
        const int left = GAP + int(n) % columns * (cellWidth + GAP);
        const int cellTop = sheet.height - top - int(n) / columns * cellHeight;
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                sheet.At(left + x, cellTop - pictureHeight + y) = kept.small.At(x, y);
        int baseline = cellTop - pictureHeight - LINE + 2;
        type.Write(sheet, Strings::DecodeUtf8(fmt::format("{:.1f} s   {}", kept.seconds, kept.key)), left, baseline,
                   {255, 214, 120, 255});
        for (const std::u32string& line : type.Lines(kept.words, float(cellWidth), CAPTION_LINES)) {
            baseline -= LINE;
            type.Write(sheet, line, left, baseline, {220, 220, 220, 255});
        }
    }
    return sheet;
}

class MovieContactSheets : public testing::TestWithParam<Sheet> {};

TEST_P(MovieContactSheets, ShowsTheStageAndTheSubtitleAtTheMiddleOfEveryCue) {
    const Sheet sheet = GetParam();
    AppDriver app({.width = sheet.width, .height = sheet.height, .dpi = DESKTOP_DPI});
    const std::string movie = fmt::format("Movie{:02}", sheet.movie);
    ASSERT_TRUE(Engine::Scene::Exists(movie));
    Engine::Scene::Load(movie);
    ASSERT_TRUE(app.StepUntil([&] { return Engine::Scene::ActiveName() == movie && Testing::LiveMovie(); }));
    app.Wait(Movies::FormMovie::OPENING_FADE_SECONDS + 0.2);
    ASSERT_EQ(Screen::Width(), sheet.width);
    // The script speaks the voice of the movie's row, not that of the movie it was copied from.
    EXPECT_EQ(RunningMovie().VoicePath, "Voice/" + std::string(MOVIE_ROWS.at(std::size_t(sheet.movie - 1)).voice));

    const auto file = Resources::LoadText("MovieTexts/" + RunningMovie().SubtitlesPath);
    ASSERT_TRUE(file) << RunningMovie().SubtitlesPath;
    const std::vector<Movies::MovieCue> cues = Movies::ReadMovieTexts(*file);
    ASSERT_GT(cues.size(), 20u);

    const std::string size = fmt::format("{}x{}", sheet.width, sheet.height);
    std::vector<Kept> kept;
    for (const Movies::MovieCue& cue : cues) {
        const double middle = (cue.start + cue.end) / 2.0;
        const std::string name = fmt::format("contact_m{}_{:06.1f}_{}_{}", sheet.movie, middle, cue.key, size);
        SeekTo(app, middle);
        const auto bodies = RunningMovie().Object().GetComponentsInChildren<PlanetFake>();
        EXPECT_TRUE(app.StepUntil([&] {
            return std::ranges::all_of(
                bodies, [](const auto* body) { return body->Surface() && body->Surface()->TexturesPrepared(); });
        })) << name;
        // Sought once more, so that the picture is of the middle, not of the frames that the maps took.
        SeekTo(app, middle);
        const Image picture = app.Screenshot(name);

        const std::string words = Localization::Localize(cue.key, "movies");
        EXPECT_NE(words, cue.key) << name << ": its words are in en_movies.strings";
        const Interface::SpriteText* subtitle = FindText(words);
        EXPECT_TRUE(subtitle) << name << ": its subtitle is showing";
        if (subtitle) {
            EXPECT_EQ(subtitle->FinalAlpha(), 1) << name;
            const Rect rect = subtitle->ScreenRect();
            EXPECT_GE(rect.x, 0) << name << ": the subtitle is whole on the window";
            EXPECT_LE(rect.x + rect.width, float(sheet.width)) << name << ": the subtitle is whole on the window";
            EXPECT_LT(rect.y, sheet.height / 4.0f) << name << ": the subtitle is at the bottom";
        }
        EXPECT_GT(StageLitShare(picture), LEAST_LIT) << name << ": the stage is not black";
        kept.push_back({Shrunk(picture), middle, cue.key, words});
    }

    const Image contact =
        ContactSheet(kept, fmt::format("{}  {}  {} cues, each at its middle", movie, size, kept.size()));
    const auto path = ScreenshotPath(fmt::format("contact_sheet_m{}_{}", sheet.movie, size));
    ASSERT_FALSE(Files::WriteAtomically(path, contact.EncodePng())) << path;
}

std::vector<Sheet> AllSheets() {
    std::vector<Sheet> sheets;
    // The rows are in the order of their numbers, from 1.
    for (int movie = 1; movie <= int(MOVIE_ROWS.size()); ++movie)
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{800, 600}})
            sheets.push_back({movie, width, height});
    return sheets;
}

INSTANTIATE_TEST_SUITE_P(EveryMovie, MovieContactSheets, testing::ValuesIn(AllSheets()),
                         [](const testing::TestParamInfo<Sheet>& info) {
                             return fmt::format("Movie{:02}_{}x{}", info.param.movie, info.param.width,
                                                info.param.height);
                         });

} // namespace
} // namespace Orvane::Skyloom
