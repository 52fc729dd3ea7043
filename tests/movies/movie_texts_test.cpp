/*
 * Checks how movie texts are read and how they fade. ReadMovieTexts turns a file of numbered,
 * timed cues into a list with seconds and a key, and it is tried on written cases, packaged files
 * and damaged copies. TextAlphaCurve then turns a cue's span into an alpha curve that stays inside
 * the clip, or gives nothing when no span is left.
 */
#include "engine/base/files.h"
#include "movies/texts/movie_text_file.h"
#include "movies/texts/text_envelope.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvane::Skyloom::Movies;

namespace {

TEST(MovieTextFile, ReadsCuesAsWrittenAndStopsAtTheFirstBrokenLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<MovieCue> cues;
    };
    // Times become seconds: "00:01:05,500" is 65.5 and "01:00:01,050" is 3601.05. In the broken
    // cases the first cue is kept and the faulty one is dropped, even when a good timing line
    // follows further down.
    const std::vector<Case> cases = {
        {"no blank line after the last cue", "1\n00:01:05,500 --> 00:01:09,250\nKEY", {{65.5f, 69.25f, "KEY"}}},
        {"carriage returns",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n",
         {{1, 2, "A"}, {3, 4, "B"}}},
        {"two lines make one key", "1\n00:00:01,000 --> 00:00:02,000\nHello\nworld\n", {{1, 2, "Hello world"}}},
        {"blank lines before and between",
         "\n\n  \n1\n00:00:01,000 --> 00:00:02,000\n A \n\n\n\n2\n"
         "00:00:03,000 --> 00:00:04,000\nB\n",
         {{1, 2, "A"}, {3, 4, "B"}}},
        {"an hours field", "7\n01:00:00,000 --> 01:00:01,050\nH\n", {{3600, 3601.05f, "H"}}},
        {"a cue number that is not a whole number",
         "1\n00:00:01,000 --> 00:00:02,000\nA\n\nx2\n00:00:03,000 --> 00:00:04,000\nB\n",
         {{1, 2, "A"}}},
        {"a blank timing line",
         "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n\n00:00:03,000 --> 00:00:04,000\nB\n",
         {{1, 2, "A"}}},
        {"a timing that does not parse",
         "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:0x:03,000 --> 00:00:04\nB\n",
         {{1, 2, "A"}}},
        {"nothing", "", {}},
    };
    for (const Case& test : cases) {
        const auto cues = ReadMovieTexts(test.text);
        // The loop indexes both lists, so a different count must end the test here.
        ASSERT_EQ(cues.size(), test.cues.size()) << test.name;
        for (std::size_t i = 0; i < cues.size(); ++i) {
            EXPECT_EQ(cues[i].key, test.cues[i].key) << test.name;
            // Times such as 3601.05 have no exact float, so they are compared with a small
            // tolerance. The keys must match exactly.
            EXPECT_FLOAT_EQ(cues[i].start, test.cues[i].start) << test.name;
            EXPECT_FLOAT_EQ(cues[i].end, test.cues[i].end) << test.name;
        }
    }
}

TEST(MovieTextFile, ReadsThePackagedFilesWhole) {
    for (const char* name : {"Movie01Titles", "Movie01Subtitles", "Movie04Titles", "Movie04Subtitles"}) {
        const auto text = Engine::Files::ReadText((Testing::SourceDir() / "assets/resources/MovieTexts") /
                                                  (std::string(name) + ".txt"));
        ASSERT_TRUE(text) << name;
        const auto cues = ReadMovieTexts(*text);
        // An empty list would agree with a file that has no arrows, so it is ruled out before the
        // counts are compared.
        ASSERT_FALSE(cues.empty()) << name;
        // Every cue number of the file was read.
        std::size_t numbers = 0;
        // Counts the timing arrows without using the reader. Since reading stops at the first
        // broken line, a fault in a packaged file shows up as fewer cues than arrows.
        for (std::size_t at = text->find("-->"); at != std::string::npos; at = text->find("-->", at + 1))
            ++numbers;
        EXPECT_EQ(cues.size(), numbers) << name;
        for (const MovieCue& cue : cues)
            EXPECT_LT(cue.start, cue.end) << name << " " << cue.key;
    }
}

TEST(MovieTextFile, DamagedFilesGiveOnlyWellFormedCues) {
    const auto text =
        Engine::Files::ReadText((Testing::SourceDir() / "assets/resources/MovieTexts") / "Movie04Subtitles.txt");
    ASSERT_TRUE(text);
    const std::size_t whole = ReadMovieTexts(*text).size();
    Testing::Mutator mutate(12);
    for (int round = 0; round < Testing::MutationRounds(400); ++round) {
        const auto cues = ReadMovieTexts(mutate(*text));
        // Damage usually costs cues but may also add some, so the bound leaves room for eight more
        // than the whole file gives.
        EXPECT_LE(cues.size(), whole + 8);
        for (const MovieCue& cue : cues) {
            // The order of start and end is not asked here, because a changed digit can put a
            // well-formed end before its start.
            EXPECT_TRUE(std::isfinite(cue.start) && cue.start >= 0);
            EXPECT_TRUE(std::isfinite(cue.end) && cue.end >= 0);
            EXPECT_EQ(cue.key.find('\n'), std::string::npos);
        }
    }
}

TEST(TextAlphaCurve, FadesInAndOutWithinItsSpan) {
    // The arguments are start, end, fade in, fade out and clip length. The alpha rises from 5 to
    // 5.25, holds, and falls from 10.75 to 11.
    const auto curve = TextAlphaCurve(5, 11, 0.25f, 0.25f, 100);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->Evaluate(4.9f), 0);
    EXPECT_EQ(curve->Evaluate(5), 0);
    EXPECT_EQ(curve->Evaluate(5.25f), 1);
    EXPECT_EQ(curve->Evaluate(8), 1);
    EXPECT_EQ(curve->Evaluate(10.75f), 1);
    EXPECT_EQ(curve->Evaluate(11), 0);
    EXPECT_GT(curve->Evaluate(5.2f), curve->Evaluate(5.1f));
}

TEST(TextAlphaCurve, AShortCueSharesItselfBetweenItsFadesAndASpanIsCutToTheClip) {
    // Two fades of 0.25 s just fill the first length and do not fit into the others. A cue of 0.3
    // s peaks at 10.15 and is still partly clear at 10.075 and 10.225.
    for (const float length : {0.5f, 0.3f, 0.02f}) {
        const auto curve = TextAlphaCurve(10, 10 + length, 0.25f, 0.25f, 100);
        ASSERT_TRUE(curve) << length;
        // Where the fades meet there is no hold, and two keys at the same time would fail here.
        for (std::size_t i = 1; i < curve->keys.size(); ++i)
            EXPECT_LT(curve->keys[i - 1].time, curve->keys[i].time) << length;
        EXPECT_FLOAT_EQ(curve->Evaluate(10 + length / 2), 1) << length;
        EXPECT_LT(curve->Evaluate(10 + length / 4), 1) << "opaque only at its middle";
        EXPECT_LT(curve->Evaluate(10 + 3 * length / 4), 1);
    }
    // The span is cut from 98–120 to 98–100, and the fade-out moves with it so that the text is
    // gone at the clip's end.
    const auto late = TextAlphaCurve(98, 120, 0.25f, 0.25f, 100);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->keys.back().time, 100) << "a text never lengthens the clock";
    EXPECT_EQ(late->Evaluate(100), 0);
    EXPECT_FALSE(TextAlphaCurve(101, 120, 0.25f, 0.25f, 100)) << "wholly past the clip";
    // A cue that ends where it starts has no span and so no curve.
    EXPECT_FALSE(TextAlphaCurve(5, 5, 0.25f, 0.25f, 100));
}

} // namespace
