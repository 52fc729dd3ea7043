/*
 * Writes a small text table to a temporary folder, converts it to the binary atlas and loads it
 * back, checking which rows survive, in what order and with what positions. The tests share the
 * table and the fixture, which is built anew for each test, so each one starts with no atlas on
 * disk. Bad text must stop the conversion before the features file exists, and damaged binaries
 * must stop the load. The last test does without the fixture and checks the bytes of a single
 * record in memory.
 */
#include "scene/bodies/atlas/binary_records.h"
#include "scene/bodies/atlas/location_converter.h"
#include "scene/bodies/atlas/planet_loc.h"
#include "support/basics/test_paths.h"

#include <gmock/gmock.h>

namespace Orvane::Space::Planets {
namespace {

using namespace LocationConverter;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The first line is the smallest size taken: 9.5 is dropped and 10 is kept. "Alpha A" goes because
// Alpha itself is accepted, while "Small A" stays because "Small" was too small. A lower-case
// "approved" and the code SF are also turned away, and a tenth field is ignored.
constexpr std::string_view SOURCE = R"(10
"Zeta",20,0,90,"Mare",ME,"Approved","",""
"Alpha",20,30,0,"Crater, craters",AA,"Approved","","",ignored
"Alpha A",20,0,0,"Crater, craters",AA,"Approved","",""
"Alpha AB",20,0,0,"Another text",AA,"Approved","",""
"Small",9.5,0,0,"Crater, craters",AA,"Approved","",""
"Small A",10,0,0,"Crater, craters",AA,"Approved","",""
"Unofficial",20,0,0,"Crater, craters",AA,"approved","",""
"Lettered",20,0,0,"Satellite feature",SF,"Approved","",""
"de Sitter",20,0,0,"Crater, craters",AA,"Approved","",""
"Ångström",20,0,0,"Crater, craters",AA,"Approved","",""
"Odd, one",20,0,0,"A, b, c",XX,"Approved","",""
)";

class AtlasFiles : public testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Convert(std::string_view source) {
        ASSERT_FALSE(Engine::Files::WriteAtomically(_folder / "Moon.csv", source));
        ConvertDataTextToBinary(_folder / "Moon", _folder / "Atlas/Moon");
    }
    AtlasData Load() const { return LoadDataBinary(_folder.Path(), "Moon"); }

    // Must be declared before the path below, which is built from it.
    Testing::TemporaryFolder _folder;
    const std::filesystem::path _features = _folder / "Atlas/Moon_features.bin";
};

TEST_F(AtlasFiles, HoldTheAcceptedFeaturesByCategoryAndName) {
    Convert(SOURCE);
    const AtlasData atlas = Load();
    std::vector<std::string> listed;
    // Joining category and name shows both sort keys at once. Case does not count, so "de Sitter"
    // comes before "Small A", and Å sorts as A.
    for (const FeatureData& feature : atlas.features)
        listed.push_back(atlas.categories[std::size_t(feature.kind)].name + "/" + feature.name);
    ASSERT_THAT(listed, ElementsAre("A, b, c/Odd, one", "Craters/Alpha", "Craters/Alpha AB", "Craters/Ångström",
                                    "Craters/de Sitter", "Craters/Small A", "Mare/Zeta"));
    // Size is followed by latitude and longitude: 30 north at longitude 0 gives x = cos 30 = 0.866
    // and y = sin 30 = 0.5.
    EXPECT_LT(Engine::Vector3::Distance(atlas.features[1].loc, {0.866025f, 0.5f, 0}), 1e-5);
    EXPECT_LT(Engine::Vector3::Distance(atlas.features.back().loc, {0, 0, 1}), 1e-5);
    EXPECT_EQ(atlas.features.back().realSize, 20);
    EXPECT_EQ(atlas.features.back().drawSize, -1);
}

TEST_F(AtlasFiles, AMalformedLineIsNamedAndNothingIsWritten) {
    // In turn: a size that is no number, eight fields instead of nine, a quote left open, and a
    // latitude that parses as a float but is not finite.
    for (const std::string line : {R"("A",big,0,0,"Mare",ME,"Approved","","")", R"("A",1,0,0,"Mare",ME,"Approved","")",
                                   R"("A,1,0,0)", R"("A",1,nan,0,"Mare",ME,"Approved","","")"}) {
        EXPECT_THAT([&] { Convert("0\n" + line); }, ThrowsMessage<std::runtime_error>(HasSubstr("Moon.csv:2: ")))
            << line;
    }
    EXPECT_THAT([&] { Convert(""); }, ThrowsMessage<std::runtime_error>(HasSubstr("Moon.csv:1: ")));
    EXPECT_FALSE(std::filesystem::exists(_features));
}

TEST_F(AtlasFiles, DamageIsReportedAndTrailingBytesAreNot) {
    EXPECT_THROW(Load(), std::runtime_error);
    Convert(SOURCE);
    const std::uintmax_t size = std::filesystem::file_size(_features);
    std::filesystem::resize_file(_features, size + 9);
    EXPECT_EQ(Load().features.size(), 7u);
    // Cuts the file one byte shorter each time, down to empty, so a break inside any field is
    // tried.
    for (std::uintmax_t length = size; length-- > 0;) {
        std::filesystem::resize_file(_features, length);
        EXPECT_THROW(Load(), std::runtime_error) << length;
    }

    // Four bytes with no records behind them must still end in a runtime_error; a failed
    // allocation would throw another type and fail here.
    ASSERT_FALSE(Engine::Files::WriteAtomically(_features, Engine::Bytes{0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_THROW(Load(), std::runtime_error);
    FeatureData stray;
    // The table above yields three categories, 0 to 2, so 3 is the first index out of range.
    stray.kind = 3;
    WriteFeaturesBinary(_features, std::vector{stray});
    EXPECT_THAT([&] { Load(); }, ThrowsMessage<std::runtime_error>(HasSubstr("unknown category")));
}

TEST(AtlasRecords, ALongNameHasATwoByteLength) {
    PlanetLoc place(std::string(200, 'x'), 90, 0);
    place.importance = 7;
    RecordWriter writer;
    place.Save(writer);
    // Lengths are stored in groups of seven bits, low group first: 200 = 128 + 72, so 72 with the
    // high bit set is 0xC8, then 1. Twelve bytes come before the name.
    EXPECT_THAT(std::span(writer.Content()).subspan(12, 3), ElementsAre(0xC8, 0x01, 'x'));

    RecordReader reader(writer.Content());
    const PlanetLoc read = PlanetLoc::Load(reader);
    EXPECT_EQ(read.name, place.name);
    EXPECT_EQ(PlanetLoc::SizeComparer::Compare(read, place), 0);
    EXPECT_LT(PlanetLoc::SizeComparer::Compare(read, PlanetLoc("", 0, 0)), 0);
}

} // namespace
} // namespace Orvane::Space::Planets
