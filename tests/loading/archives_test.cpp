/*
 * Feeds damaged and oversized archives, gzip files and textures to their readers and checks that
 * they are refused or kept within bounds. The damage tests share one shape: build a sound file in
 * memory, write a mutated copy, read it back and count the refusals, so that a run with too few
 * refusals fails too. A refusal takes three forms here: a false result from TestArchive, a
 * runtime_error from the unpacking calls, and invalid TextureData from RawLoader. The cap test
 * uses sound files whose contents are simply too long.
 */
#include "bake/bundles/bundle_writer.h"
#include "engine/base/files.h"
#include "loading/archives/zip.h"
#include "loading/textures/raw_loader.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace Engine;
using namespace Orvane;

namespace {

namespace fs = std::filesystem;

/// The names in a folder, without its subfolders.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // The iterator gives entries in no set order, so they are sorted for comparison with a fixed
    // list.
    std::ranges::sort(names);
    return names;
}

TEST(Archives, DamagedArchivesAreRefusedAndWriteNothingOutsideTheirFolder) {
    Testing::AllowErrors();
    const Testing::TemporaryFolder folder;
    const Bytes bigger(20000, 'x');
    const Bytes archive = Bake::BundleWriter::Archive(
        {{"a.txt", Bytes{'M', 'a', 'r', 's'}}, {"deep/b.bin", bigger}, {"deep/c/d.json", Bytes{'{', '}'}}});
    const fs::path file = folder / "pack.zip", out = folder / "nest/out";
    Testing::Mutator mutate(21);
    int refused = 0;
    const int rounds = Testing::MutationRounds(500);
    for (int round = 0; round < rounds; ++round) {
        ASSERT_FALSE(Files::WriteAtomically(file, mutate(archive)));
        fs::create_directories(out);
        // Only this check feeds the count; an exception from the calls below is swallowed
        // uncounted. The cap of 1,048,576 bytes is far above the 20,006 bytes packed, so sound
        // contents fit.
        refused += !Zip::TestArchive(file, 1 << 20);
        try {
            Zip::ExtractFiles(file, out, 1 << 20);
            EXPECT_LE(Zip::ReadEntry(file, "deep/b.bin", bigger.size()).size(), bigger.size());
        } catch (const std::runtime_error&) { // NOLINT(bugprone-empty-catch): refusing a damaged archive is fine
        }
        // The output folder lies two levels down so that an escape shows: an entry named "../x"
        // would land in nest, and "../../x" beside pack.zip.
        EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"nest", "pack.zip"}));
        EXPECT_EQ(Listing(folder / "nest"), std::vector<std::string>{"out"});
        fs::remove_all(out);
    }
    EXPECT_GT(refused, rounds / 4);
}

TEST(Archives, DamagedGzipFilesThrowOrUnpackToTheirBoundedLength) {
    const Testing::TemporaryFolder folder;
    const std::string text(30000, 'g');
    {
        // The inner scope closes the file before it is read back, since gzclose writes out what
        // zlib still buffers.
        const std::unique_ptr<gzFile_s, decltype(&gzclose)> gzip(gzopen((folder / "valid.gz").c_str(), "wb"), gzclose);
        ASSERT_EQ(gzwrite(gzip.get(), text.data(), unsigned(text.size())), int(text.size()));
    }
    const Bytes valid = Files::ReadBytes(folder / "valid.gz").value();
    Testing::Mutator mutate(22);
    int refused = 0;
    const int rounds = Testing::MutationRounds(500);
    for (int round = 0; round < rounds; ++round) {
        ASSERT_FALSE(Files::WriteAtomically(folder / "damaged.gz", mutate(valid)));
        try {
            Zip::UnzipFile(folder / "damaged.gz", folder / "unpacked", 1 << 20);
            // A gzip member may be followed by another, which a repeated run can make.
            EXPECT_LE(fs::file_size(folder / "unpacked"), 4 * text.size());
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, rounds / 4);
}

/// A few kilobytes that unpack to megabytes are refused once their output passes the cap, whatever the archive says.
TEST(Archives, UnpackingStopsAtItsCap) {
    Testing::AllowErrors();
    const Testing::TemporaryFolder folder;
    constexpr std::size_t CAP = 1 << 20;
    const std::string zeros(4 * CAP, '\0');
    {
        const std::unique_ptr<gzFile_s, decltype(&gzclose)> gzip(gzopen((folder / "bomb.gz").c_str(), "wb9"), gzclose);
        ASSERT_EQ(gzwrite(gzip.get(), zeros.data(), unsigned(zeros.size())), int(zeros.size()));
    }
    ASSERT_LT(fs::file_size(folder / "bomb.gz"), 10'000u);
    EXPECT_THROW(Zip::UnzipFile(folder / "bomb.gz", folder / "unpacked", CAP), Zip::TooLarge);
    EXPECT_FALSE(fs::exists(folder / "unpacked")) << "nothing is left of a refused file";
    // The cap is inclusive: a length equal to it passes.
    Zip::UnzipFile(folder / "bomb.gz", folder / "unpacked", zeros.size());
    EXPECT_EQ(fs::file_size(folder / "unpacked"), zeros.size());

    // 524,289 bytes fit under the cap alone, but two such entries make 1,048,578, two over it, so
    // the cap has to hold for the sum of the entries.
    const Bytes half(CAP / 2 + 1, 0);
    ASSERT_FALSE(
        Files::WriteAtomically(folder / "bomb.zip", Bake::BundleWriter::Archive({{"a.bin", half}, {"b/c.bin", half}})));
    EXPECT_THROW(Zip::ExtractFiles(folder / "bomb.zip", folder / "out", CAP), Zip::TooLarge);
    std::uintmax_t written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "out"))
        written += entry.is_regular_file() ? entry.file_size() : 0;
    EXPECT_LE(written, CAP);
    Zip::ExtractFiles(folder / "bomb.zip", folder / "whole", 2 * half.size());
    EXPECT_EQ(fs::file_size(folder / "whole/b/c.bin"), half.size());
}

/// Reads the textures as the loader's worker does, from a real baked file.
TEST(RawTextures, DamagedDdsAndPvrFilesAreRefused) {
    Testing::AllowErrors("Cannot load texture");
    Testing::EngineDriver app{{.graphics = false}};
    const Bytes dds = Files::ReadBytes(Testing::DataDir() / "streaming/DDSTextures/Main/Nereid00.dds").value();
    // 8 x 8 RGBA with its levels, in the version 2 PowerVR header.
    Bytes pvr(52 + 4 * (64 + 16 + 4 + 1));
    // Writes each word with its lowest byte first: 0x100 | 18 is 0x112, so bytes 16 to 19 become
    // 0x12, 1, 0, 0. The rest of the 392 bytes stays zero.
    for (const auto& [offset, word] : {std::pair(0, 52), {4, 8}, {8, 8}, {12, 3}, {16, 0x100 | 18}})
        for (int i = 0; i < 4; ++i)
            pvr[std::size_t(offset) + std::size_t(i)] = std::uint8_t(word >> (8 * i));
    const fs::path base = app.Host().home / "texture";
    Testing::Mutator mutate(23);
    int refused = 0;
    const int rounds = Testing::MutationRounds(300);
    for (int round = 0; round < rounds; ++round) {
        const bool asDds = round % 2 == 0;
        // Both formats share one base name, and the loader is given that name without an
        // extension, so a DDS left from the round before must not lie beside the PVR under test.
        fs::remove(base.string() + ".dds");
        ASSERT_FALSE(Files::WriteAtomically(base.string() + (asDds ? ".dds" : ".pvr"), mutate(asDds ? dds : pvr)));
        // The format repeats after 2 rounds, the size after 3 and the flag after 4, so twelve
        // rounds go through the twelve combinations.
        const int size = std::array{4096, 64, 1}[std::size_t(round % 3)];
        const TextureData data = RawLoader::Read({base.string(), size}, round % 4 < 2);
        if (!data.IsValid()) {
            ++refused;
            continue;
        }
        EXPECT_LE(std::max(data.width, data.height), Image::MAX_SIDE);
    }
    EXPECT_GT(refused, rounds / 8);
}

} // namespace
