/*
 * Checks how texture, mesh and material data get from raw bytes to what is shown, and what is
 * shared or copied afterwards. The texture cases mostly go through Shown, which draws into a
 * target of the same size and reads it back, so upload, sampling and reading are tested together.
 * The fixture's driver runs the small engine that drawing and object counts need; the mipmap case
 * works on plain data without it. Expected errors are announced before the step that logs them.
 */
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture_data.h"
#include "engine/resources/resources.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"

#include <array>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Testing;

namespace {

class AssetTest : public testing::Test {
protected:
    static Image Shown(const TexturePtr& texture) {
        const auto target = RenderTexture::Create(texture->Width(), texture->Height());
        Graphics::Blit(texture, target);
        return target->ReadPixels();
    }

    EngineDriver driver{{.width = 16, .height = 16}};
};

TEST(TextureDataTest, MipmapsAreTheLevelAboveFilteredAtEachTexelsCentre) {
    struct Case {
        int width, height;
        TextureFormat format;
        Bytes top;
        std::vector<Bytes> levels;
    };
    // In the 5 x 1 row the two new texels are centred at 1.25 and 3.75. The first is a quarter of
    // texel 0 and three quarters of texel 1, so its red is 0.75 x 100 = 75. The next level
    // averages 75 and 10 to 42.5, rounded up to 43.
    const Case cases[] = {
        // Even sides: the rounded mean of four, down to one texel.
        {4, 2, TextureFormat::Alpha8, {0, 10, 20, 30, 40, 50, 61, 70}, {{25, 45}, {35}}},
        {2,
         2,
         TextureFormat::RGBA32,
         {0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255},
         {{64, 64, 64, 255}}},
        // Odd sides fall between texels; a side of one stays one.
        {3, 1, TextureFormat::Alpha8, {10, 20, 90}, {{20}}},
        {5,
         1,
         TextureFormat::RGB24,
         {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 200, 0, 40, 0, 0},
         {{75, 0, 0, 10, 150, 0}, {43, 75, 0}}},
        {1, 2, TextureFormat::Alpha8, {7, 8}, {{8}}},
    };
    for (const Case& test : cases) {
        TextureData data{test.width, test.height, test.format, test.top};
        data.PrepareForUpload(true);
        EXPECT_EQ(data.mipmaps, test.levels) << test.width << " x " << test.height;
    }
    TextureData compressed{4, 4, TextureFormat::DXT1, Bytes(8)};
    compressed.MakeMipmaps();
    EXPECT_TRUE(compressed.mipmaps.empty());
}

TEST_F(AssetTest, DxtBlocksDecodeInAllTheirModes) {
    // The first end colour is the greater number, which in DXT1 selects four colours: both ends
    // and the two steps between them. Texels 0 to 3 take entries 0 to 3, lowest bits first, so
    // texel 2 has 255 x 2/3 = 170 red.
    const Bytes redToBlue{0x00, 0xf8, 0x1f, 0x00, 0b11'10'01'00, 0, 0, 0x55};
    const Image four = Shown(Texture::Create({4, 4, TextureFormat::DXT1, redToBlue}));
    EXPECT_EQ(four.At(0, 0), (Color32{255, 0, 0}));
    EXPECT_EQ(four.At(2, 0), (Color32{170, 0, 85}));
    EXPECT_EQ(four.At(3, 0), (Color32{85, 0, 170}));
    EXPECT_EQ(four.At(0, 3), (Color32{0, 0, 255}));

    // With the ends swapped the first is the smaller, which selects three colours and black: entry
    // 2 is the halfway mix.
    const Image three = Shown(Texture::Create({4, 1, TextureFormat::DXT1, {0x1f, 0, 0, 0xf8, 0b11'10'01'00, 0, 0, 0}}));
    EXPECT_EQ(three.At(2, 0), (Color32{127, 0, 127}));
    EXPECT_EQ(three.At(3, 0), (Color32{0, 0, 0}));

    // As 210 is greater than 0, the alpha palette has six steps between the ends, and index 2
    // gives 210 x 6/7 = 180. A 3 x 3 picture still takes a whole 4 x 4 block.
    Bytes withAlpha{210, 0, 0b10'001'000, 0, 0, 0, 0, 0};
    withAlpha.insert(withAlpha.end(), redToBlue.begin(), redToBlue.end());
    const Image alpha = Shown(Texture::Create({3, 3, TextureFormat::DXT5, withAlpha}));
    EXPECT_EQ(alpha.At(0, 0), (Color32{255, 0, 0, 210}));
    EXPECT_EQ(alpha.At(1, 0).a, 0);
    EXPECT_EQ(alpha.At(2, 0).a, 180);
}

TEST_F(AssetTest, DataThatDoesNotFitIsRefused) {
    EXPECT_EQ(Texture::Create({8, 8, TextureFormat::DXT1, Bytes(31)}), nullptr);
    EXPECT_EQ(Texture::Create({0, 8, TextureFormat::RGBA32, Bytes(32)}), nullptr);
    // 2^30 x 2^30 x 4 is 2^62 bytes; in 32-bit arithmetic that wraps to 0 and would match the
    // empty data.
    EXPECT_EQ(Texture::Create({1 << 30, 1 << 30, TextureFormat::RGBA32, {}}), nullptr);
    EXPECT_THROW(Texture::White()->Update(1, 0, 1, 1, Bytes(4)), std::invalid_argument);

    ExpectError("index beyond");
    const Mesh mesh({.vertices = {{}, {}, {}}, .subMeshes = {{0, 1, 3}}});
    Graphics::DrawMesh(mesh, {}, *Material::Create("Unlit/Texture"));
}

TEST_F(AssetTest, AnAlphaTextureIsWhiteAndCanBePatched) {
    const auto atlas = Texture::Create({3, 2, TextureFormat::Alpha8, Bytes(6)});
    // 100 goes to (1, 1) and 200 to (2, 1), while row 0 keeps its zeros.
    atlas->Update(1, 1, 2, 1, Bytes{100, 200});
    const Image shown = Shown(atlas);
    EXPECT_EQ(shown.At(2, 1), (Color32{255, 255, 255, 200}));
    EXPECT_EQ(shown.At(2, 0).a, 0);
}

TEST_F(AssetTest, APackagedPictureWithLevelsShowsItsMeanColourWhenDrawnOneTexelBig) {
    const auto file = Resources::LoadBytes("Textures/Flares", {".png"});
    ASSERT_TRUE(file);
    const Image picture = *Image::Decode(*file);
    std::array<double, 4> sum{};
    for (const Color32 texel : picture.pixels) {
        sum[0] += texel.r;
        sum[1] += texel.g;
        sum[2] += texel.b;
        sum[3] += texel.a;
    }
    const TexturePtr texture = Texture::Load("Textures/Flares", {.mipmaps = true});
    // Squeezed into one pixel, the picture is sampled from its smallest level, which should be
    // near the mean; the tolerance of 3 allows for rounding on the way down.
    const auto target = RenderTexture::Create(1, 1);
    Graphics::Blit(texture, target);
    const Color32 shown = target->ReadPixels().At(0, 0);
    const double count = double(picture.pixels.size());
    EXPECT_NEAR(shown.r, sum[0] / count, 3);
    EXPECT_NEAR(shown.g, sum[1] / count, 3);
    EXPECT_NEAR(shown.b, sum[2] / count, 3);
    EXPECT_NEAR(shown.a, sum[3] / count, 3);
}

TEST_F(AssetTest, PicturesLoadedTogetherAreThoseThatLoadGivesInTheirOrder) {
    const TexturePtr loaded = Texture::Load("Textures/Sky/xp");
    // The missing picture must leave a null in its place, not shorten the list, or later results
    // would no longer match their requests.
    const std::vector<Texture::Request> requests{
        {"Textures/Sky/xp"}, {"Textures/NoSuchPicture"}, {"Textures/Sky/xm"}, {"Textures/Flares", {.mipmaps = true}}};
    const std::vector<TexturePtr> all = Texture::LoadAll(requests);
    ASSERT_EQ(all.size(), requests.size());
    EXPECT_EQ(all[0], loaded);
    EXPECT_EQ(all[1], nullptr);
    ASSERT_TRUE(all[2] && all[3]);
    EXPECT_EQ(all[2], Texture::Load("Textures/Sky/xm"));
    EXPECT_EQ(all[3]->Name(), "Flares");
    EXPECT_EQ(Shown(all[2]).At(5, 7),
              Shown(Texture::Decode(*Resources::LoadBytes("Textures/Sky/xm", {".jpg"}))).At(5, 7));
}

TEST_F(AssetTest, TemporariesAreReusedOnlyOnceFreeAndGoWhenIdle) {
    driver.StepRendered();
    const int before = Graphics::GetStatistics().glObjects;
    RenderTexturePtr first = RenderTexture::GetTemporary(8, 8);
    const RenderTexture* address = first.get();
    // The first texture is still held, so another must be handed out; that one is released when
    // this statement ends.
    EXPECT_NE(RenderTexture::GetTemporary(8, 8), first);
    first.reset();
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8).get(), address);
    driver.StepRendered(20);
    EXPECT_EQ(Graphics::GetStatistics().glObjects, before);
}

TEST_F(AssetTest, ClonesShareWhatIsSharedAndCopyWhatIsOwn) {
    Material::Register("Materials/Plain", [] { return Material::Create("Unlit/Transparent"); });
    const MaterialPtr plain = Material::Load("Materials/Plain");
    EXPECT_EQ(plain->Name(), "Plain");
    EXPECT_EQ(Material::Load("Materials/Other"), nullptr);

    auto& original = SceneObject::Create("a").AddComponent<MeshRenderer>(Mesh::Create(), plain);
    EXPECT_EQ(MeshRenderer::On(original.Object().Clone()).SharedMaterial(), Material::Load("Materials/Plain"));

    // OwnMaterial gives this renderer a material apart from the shared one, so the plain one stays
    // white. The clone made next copies the black colour and four corners as they are then; later
    // edits to the original do not reach it.
    original.OwnMaterial()->SetColor(Color::Black());
    original.OwnMesh().SetQuad({0, 0, 1, 1});
    const MeshRenderer& copy = MeshRenderer::On(original.Object().Clone());
    original.OwnMaterial()->SetColor(Color::Clear());
    original.OwnMesh().Clear();
    EXPECT_EQ(plain->GetColor(), Color::White());
    EXPECT_EQ(copy.SharedMaterial()->GetColor(), Color::Black());
    EXPECT_EQ(copy.SharedMesh()->VertexCount(), 4);
}

TEST_F(AssetTest, ATextureThatOutlivesTheApplicationIsReportedAndHarmless) {
    TexturePtr leaked = Texture::Create(Image::Filled(1, 1));
    ExpectError("GL textures still alive at shutdown: 1");
    driver.Restart();
    // The handle is released after the engine it was made in has shut down; the count must stay at
    // 0, not fall below it.
    leaked.reset();
    EXPECT_EQ(Graphics::GetStatistics().textures, 0);
}

} // namespace
