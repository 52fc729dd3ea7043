/*
 * Loads small pictures, written on the spot, through the texture loader and checks what is
 * delivered, when, and on which thread it was decoded. Answers come through callbacks that store
 * into optionals, so that no answer yet and an answer of null stay apart. Numbered pictures are
 * instead combined by a call that returns its texture directly.
 */
#include "core/utils/file_utils.h"
#include "engine/base/files.h"
#include "engine/graphics/texture.h"
#include "loading/asset_fixture.h"
#include "loading/codec_threads.h"
#include "loading/textures/texture_loader.h"

#include <gmock/gmock.h>
#include <thread>

namespace {

using Engine::Image;
using Engine::TexturePtr;
using namespace Orvane;

class PictureLoader : public Testing::AssetTest {
protected:
    // Returns the path with the file scheme, which the loader treats as an address and not as a
    // plain path.
    std::string Picture(const std::string& name, const Engine::Bytes& content) {
        Write(app.Host().home / name, content);
        return Utils::AddFileScheme((app.Host().home / name).string());
    }
};

TEST_F(PictureLoader, LoadsPicturesInALaterFrameAndNullForWhatIsNoPicture) {
    std::map<std::string, std::optional<TexturePtr>> results;
    const auto load = [&](const std::string& name, const std::string& path) {
        // The name is copied because the callback runs after this lambda has returned; the map
        // outlives all the loads.
        TextureLoader::LoadTextureDirect(path, [&results, name](TexturePtr texture) { results[name] = texture; });
    };
    // The record spans the whole program, so entries left by earlier tests are thrown away first.
    Testing::TakeDecodingThreads();
    load("png", Picture("a.png", Image::Filled(4, 2).EncodePng()));
    load("jpeg", Picture("b.jpg", Image::Filled(16, 8).EncodeJpeg()));
    load("text", Picture("c.png", Engine::Bytes{'n', 'o'}));
    load("missing", Utils::AddFileScheme((app.Host().home / "d.png").string()));
    load("unreachable", "http://127.0.0.1:9/e.png");
    EXPECT_TRUE(results.empty()) << "nothing is answered within the call";
    ASSERT_TRUE(app.StepUntil([&] { return results.size() == 5; }));
    EXPECT_EQ(results["png"].value()->Width(), 4);
    EXPECT_EQ(results["jpeg"].value()->Height(), 8);
    for (const char* failure : {"text", "missing", "unreachable"})
        EXPECT_EQ(results[failure].value(), nullptr) << failure;
    // Two entries for five loads: the text file never gets as far as a wrapped codec function.
    EXPECT_THAT(Testing::TakeDecodingThreads(),
                testing::AllOf(testing::SizeIs(2), testing::Each(testing::Ne(std::this_thread::get_id()))))
        << "the pictures are decoded off the main thread";
}

TEST_F(PictureLoader, AMissingPlainPathIsAnsweredAtOnceAndAnAddressIsNotTested) {
    std::optional<TexturePtr> missing, address;
    TextureLoader::LoadTexture((app.Host().home / "none.png").string(), [&](TexturePtr texture) { missing = texture; });
    // No frame has been stepped, so the callback ran inside the call.
    EXPECT_TRUE(missing.has_value() && *missing == nullptr);

    const std::string path = Picture("a.png", Image::Filled(2, 2).EncodePng());
    TextureLoader::LoadTexture(path, [&](TexturePtr texture) { address = texture; });
    EXPECT_FALSE(address.has_value());
    ASSERT_TRUE(app.StepUntil([&] { return address.has_value(); }));
    EXPECT_EQ(address.value()->Width(), 2);
}

TEST_F(PictureLoader, NumberedPicturesBecomeTheLevelsOfOneTexture) {
    for (const int level : {0, 1, 2})
        Write(Resources() / ("Textures/Mip" + std::to_string(level) + ".png"),
              Image::Filled(64 << level, 64 << level).EncodePng());
    // The name is a prefix to which the level number is added. The levels are 64, 128 and 64 << 2
    // = 256 wide.
    const TexturePtr texture = TextureLoader::LoadMipMapedTexture("Textures/Mip");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256) << "the highest number is the largest level";
    EXPECT_EQ(TextureLoader::LoadMipMapedTexture("Textures/None"), nullptr);
}

} // namespace
