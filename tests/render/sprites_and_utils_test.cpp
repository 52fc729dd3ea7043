/*
 * Checks small drawing helpers against results worked out by hand: the mesh of an atlas sprite,
 * the key for the screen's shape, the lookup of numbered textures, and anaglyphs written to files.
 * Only the anaglyph test draws; the others run without graphics and read the data straight from
 * the objects.
 */
#include "engine/graphics/graphics.h"
#include "render/const_sprite.h"
#include "render/graphics_utils.h"
#include "support/basics/runs.h"
#include "support/basics/test_paths.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Testing;

namespace {

TEST(ConstSprite, CutsItsRectangleFromTheTopLeftOfTheAtlas) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    auto& sprite = SceneObject::Create("Flare").AddComponent<ConstSprite>();
    sprite.uv_width = 16;
    sprite.uv_height = 8;
    sprite.xy_width = 2;
    sprite.material = Material::Create("Unlit/Additive");
    driver.Step();
    sprite.SetColors(Color::Black());
    EXPECT_EQ(sprite.meshRenderer().SharedMesh(), nullptr) << "there is no atlas yet";

    sprite.material->SetMainTexture(Texture::Create(Image::Filled(64, 64)));
    // The texture was put on the material without the sprite's knowledge, so the flag has to ask
    // for a new mesh at the next step.
    sprite.IsDirty = true;
    driver.Step();
    // A reference into the sprite's own mesh: the checks after UpdateMesh read the refilled data
    // through it.
    const MeshData& data = sprite.meshRenderer().OwnMesh().Data();
    EXPECT_EQ(data.vertices, (std::vector<Vector3>{{-1, -0.5f}, {-1, 0.5f}, {1, -0.5f}, {1, 0.5f}}));
    // In a 64 by 64 atlas 16 / 64 = 0.25 and 8 / 64 = 0.125. V grows upwards, so the top left
    // rectangle runs from 0.875 to 1.
    EXPECT_EQ(data.uv, (std::vector<Vector2>{{0, 0.875f}, {0, 1}, {0.25f, 0.875f}, {0.25f, 1}}));

    sprite.SetColors(Color::Black());
    sprite.material = Material::Create("Unlit/Black");
    sprite.uv_width = sprite.uv_height = 1;
    sprite.UpdateMesh();
    EXPECT_EQ(data.uv, (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(data.colors, std::vector<Color32>(4));
}

TEST(GraphicsUtils, NamesTheScreensProportions) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    // Portrait keeps the digit of its landscape shape and changes only the letter; a square counts
    // as portrait.
    for (const auto& [width, height, key] :
         {std::tuple(2048, 1536, "0l"), {2560, 1600, "1l"}, {1920, 1080, "2l"}, {1080, 1920, "2p"}, {500, 500, "0p"}}) {
        driver.Host().displays.Resize(width, height);
        EXPECT_EQ(lib::Utils::ScreenProportionsAndOrientation(), key);
    }
}

TEST(GraphicsUtils, NumberedTexturesStopAtAGapAndFallBackToCoarserOnes) {
    const TemporaryFolder packaged;
    for (const std::string name : {"t00", "t01", "t03", "t00_L0", "t00_L1", "t02_L2"})
        ASSERT_FALSE(
            Files::WriteAtomically(packaged / ("resources/" + name + ".png"), Image::Filled(1, 1).EncodePng()));
    // The folder is declared before the driver and so outlives it, and its files are written
    // before the engine starts.
    const EngineDriver driver({.graphics = false,
                               .prepare = [&](ScriptedHost& host) { host.services.folders.packaged = packaged.Path(); },
                               .makeRun = Testing::Runs::Render});

    // Without t02 the count ends at two, although t03 exists.
    EXPECT_EQ(lib::Utils::LoadTextures("t").size(), 2);
    EXPECT_EQ(lib::Utils::LoadTexture("t", 2, 1)->Name(), "t00_L1");
    EXPECT_EQ(lib::Utils::LoadTexture("t", 3, -1), nullptr);
    // This overload keeps the size it is given and leaves null where it finds nothing; slot 2
    // stays null even though t02_L2 exists.
    std::vector<TexturePtr> slots(3);
    lib::Utils::LoadTextures("t", slots);
    EXPECT_EQ(slots, (std::vector<TexturePtr>{Texture::Load("t00_L1"), nullptr, nullptr}));
}

TEST(GraphicsUtils, AnAnaglyphIsSavedInPlaceOfALongerFile) {
    const EngineDriver driver({.width = 8, .height = 8, .makeRun = Testing::Runs::Render});
    Image dot = Image::Filled(4, 1);
    dot.At(1, 0) = {255, 255, 255};
    const auto picture = RenderTexture::Create(4, 1);
    // A shift of 0.25 of 4 pixels is one pixel: the white dot at 1 leaves its red at 2 and its
    // green and blue at 0.
    Graphics::Blit(lib::Utils::MakeTextureAnaglyph(Texture::Create(dot), 0.25f), picture);

    const TemporaryFolder folder;
    // Far longer than the new PNG, so a tail left from the old file would break the comparison.
    ASSERT_FALSE(Files::WriteAtomically(folder / "a.png", Bytes(5000)));
    lib::Utils::Texture2File(*picture, folder / "a.png");
    EXPECT_EQ(Files::ReadBytes(folder / "a.png"), (Image{4, 1, {{0, 255, 255}, {}, {255, 0, 0}, {}}}).EncodePng());
    // A file stands where the path needs a folder, so opening must fail and be reported.
    EXPECT_THROW(lib::Utils::Texture2File(*picture, folder / "a.png/b.png"), std::system_error);
}

} // namespace
