/*
 * Checks UTF-8 conversion, strict number parsing, the confinement of paths to a folder and atomic
 * file writing. Bad text is replaced, while bad numbers and paths give an empty result.
 */
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(Strings, Utf8RoundTripsAndMalformedBytesAreReplaced) {
    const std::string text = "aé☉🪐";
    EXPECT_EQ(Strings::DecodeUtf8(text), U"aé☉🪐");
    EXPECT_EQ(Strings::EncodeUtf8(Strings::DecodeUtf8(text)), text);
    // In order: a lone continuation byte, an overlong slash, a character cut short, an encoded
    // surrogate and a byte that UTF-8 never uses. Each gives a single replacement character.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE2\x98", "\xED\xA0\x80", "\xFF"})
        EXPECT_EQ(Strings::DecodeUtf8(bad), U"\uFFFD");
}

TEST(Strings, ParseTakesOnlyWholeFiniteNumbers) {
    EXPECT_EQ(Strings::Parse<double>(" +1.5E+003 "), 1500);
    for (const char* bad : {"", "1,5", "nan", "inf", "1e999", "+-1"})
        EXPECT_FALSE(Strings::Parse<double>(bad)) << bad;
}

TEST(Files, PathsCannotEscapeTheirFolder) {
    EXPECT_EQ(Files::Inside("/data", "a/../b"), "/data/b");
    for (const char* bad : {"", ".", "..", "a/../..", "a/..", "/etc/passwd"})
        EXPECT_FALSE(Files::Inside("/data", bad)) << bad;
}

TEST(Files, FailedWriteLeavesNothingBehind) {
    const Testing::TemporaryFolder folder;
    // WriteAtomically returns an error, so false means success.
    ASSERT_FALSE(Files::WriteAtomically(folder / "sub/file", "kept"));
    EXPECT_TRUE(Files::WriteAtomically(folder / "sub", "a folder is in the way"));
    EXPECT_EQ(Files::ReadText(folder / "sub/file"), "kept");
    // Only "sub" may remain; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

} // namespace
