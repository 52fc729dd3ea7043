/*
 * Checks that images and meshes come back from their encoded bytes as they went in, and that
 * cut-off, oversized or damaged bytes are refused. TwoBands and Triangle build small known values,
 * which the tests encode, alter and decode. The last test also mutates packaged files and gives
 * each result to both decoders, so the mesh decoder meets pictures and the image decoder meets
 * meshes.
 */
#include "engine/resources/image.h"
#include "engine/resources/mesh_data.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

/// Half-clear red below, opaque blue above.
Image TwoBands() {
    Image image = Image::Filled(24, 32, {0, 0, 255, 255});
    std::fill_n(image.pixels.begin(), 24 * 16, Color32{255, 0, 0, 128});
    return image;
}

// The empty second submesh counts as valid and has to survive the round trip too.
MeshData Triangle() {
    return {.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
            .uv = {{0, 0}, {0, 1}, {1, 0}},
            .colors = {{1, 2, 3, 4}, {}, {}},
            .subMeshes = {{0, 1, 2}, {}}};
}

TEST(Image, SurvivesPngExactlyAndJpegNearly) {
    EXPECT_EQ(Image::Decode(TwoBands().EncodePng()), TwoBands());

    const auto jpeg = Image::Decode(TwoBands().EncodeJpeg(95));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(std::pair(jpeg->width, jpeg->height), std::pair(24, 32));
    // Row 0 is the bottom one, so y = 2 lies in the red band and y = 29 in the blue. JPEG holds no
    // alpha, so the 128 of the red band comes back as 255.
    EXPECT_GT(jpeg->At(3, 2).r, 240);
    EXPECT_GT(jpeg->At(3, 29).b, 240);
    EXPECT_EQ(jpeg->At(3, 2).a, 255);

    EXPECT_TRUE(Image().EncodePng().empty());
    EXPECT_TRUE(Image().EncodeJpeg().empty());
}

TEST(Image, KeepsFineColourInJpegOnlyWhenAsked) {
    // Columns that alternate in red but not in brightness, as the slopes of a normal map do.
    Image stripes = Image::Filled(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            stripes.At(x, y) = x % 2 == 0 ? Color32{200, 100, 128, 255} : Color32{60, 157, 128, 255};
    // Red differs by 140 between neighbouring columns, brightness by JPEG's weights by only about
    // 8. Columns 8 and 9 share a colour sample once the colour resolution is halved, which blends
    // their reds.
    const auto contrast = [&](bool fullColour) {
        const Image jpeg = *Image::Decode(stripes.EncodeJpeg(95, fullColour));
        return std::abs(jpeg.At(8, 8).r - jpeg.At(9, 8).r);
    };
    EXPECT_GT(contrast(true), 110);
    EXPECT_LT(contrast(false), 40);
}

TEST(Image, RefusesCutOffAndOversizedFiles) {
    for (const Bytes& file : {TwoBands().EncodePng(), TwoBands().EncodeJpeg()}) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{9}, file.size() / 2, file.size() - 30})
            EXPECT_FALSE(Image::Decode(std::span(file).first(size))) << size;
    }
    // One row keeps the pixel count low, so that the side alone is over its limit.
    const Image tooWide = Image::Filled(Image::MAX_SIDE + 1, 1);
    EXPECT_FALSE(Image::Decode(tooWide.EncodePng()));
    EXPECT_FALSE(Image::Decode(tooWide.EncodeJpeg()));
}

TEST(MeshData, SurvivesItsFileButNotACutOffOne) {
    const Bytes file = Triangle().Encode();
    EXPECT_EQ(MeshData::Decode(file), Triangle());
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_FALSE(MeshData::Decode(std::span(file).first(size))) << size;
}

TEST(MeshData, RefusesWhatWouldMakeTheDriverReadOutOfBounds) {
    // Triangle has three vertices, so index 3 is the first one out of range.
    void (*const faults[])(MeshData&) = {
        [](MeshData& mesh) { mesh.subMeshes[0][1] = 3; },
        [](MeshData& mesh) {
            // Two indices do not make a whole triangle.
            mesh.subMeshes[1] = {0, 1};
        },
        [](MeshData& mesh) { mesh.uv.pop_back(); },
        [](MeshData& mesh) { mesh.vertices[0].y = NAN; },
    };
    for (const auto fault : faults) {
        MeshData mesh = Triangle();
        fault(mesh);
        EXPECT_FALSE(MeshData::Decode(mesh.Encode()));
    }
}

TEST(FileForms, DamagedFilesDecodeToSomethingWholeOrToNothing) {
    Testing::Mutator mutate(5);
    const auto packaged = [](const char* name) { return Files::ReadBytes(Testing::DataDir() / name).value(); };
    // A mesh, a gallery picture as the server sends it, and an icon.
    const Bytes mesh = packaged("resources/Models/DeimosLo.mesh");
    const Bytes jpeg = packaged("server/orvane-gallery-v2/medium_2_Earth_map/256x128");
    const Bytes png = packaged("resources/Textures/Interface/Icons/Moon@2.png");
    ASSERT_TRUE(MeshData::Decode(mesh) && Image::Decode(jpeg) && Image::Decode(png));
    int refused = 0;
    for (const Bytes& valid : {TwoBands().EncodePng(), TwoBands().EncodeJpeg(), Triangle().Encode(), mesh, jpeg, png}) {
        for (int round = Testing::MutationRounds(200); round > 0; --round) {
            const Bytes file = mutate(valid);
            const auto image = Image::Decode(file);
            if (image) {
                EXPECT_LE(std::size_t(image->width) * image->height, Image::MAX_PIXELS);
                EXPECT_EQ(image->pixels.size(), std::size_t(image->width) * image->height);
            }
            // Hides the packaged bytes of the same name, which the list being looped over has
            // already copied.
            const auto mesh = MeshData::Decode(file);
            // A refused file stands in as an empty mesh, which must itself be valid.
            EXPECT_TRUE(mesh.value_or(MeshData()).IsValid());
            refused += !image && !mesh;
        }
    }
    EXPECT_GT(refused, Testing::MutationRounds(300));
}

} // namespace
} // namespace Engine
