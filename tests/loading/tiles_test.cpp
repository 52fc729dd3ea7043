#include "loading/codec_threads.h"
#include "loading/tiles/obj.h"
#include "loading/tiles/obj6.h"
#include "loading/tiles/obj_utils.h"
#include "loading/tiles/polygon.h"
#include "loading/tiles/tile_pack_reader.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/basics/runs.h"
#include "support/basics/test_paths.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

using namespace Engine;
using namespace Orvane;

namespace {

TEST(TileArithmetic, IndicesAreInZOrderAndCornersInRows) {
    EXPECT_EQ(ObjUtils::XYToIndex(3, 1), 7);
    EXPECT_EQ(ObjUtils::IndexToXY(ObjUtils::XYToIndex(32767, 12345)), std::pair(32767, 12345));
    EXPECT_EQ(ObjUtils::GetArrayRange(3, 1, 3).pos, 48);
    EXPECT_EQ(ObjUtils::GetTileVertices(1, 1, 1, 3), (std::array{40, 44, 76, 80}));
}

TEST(TileArithmetic, AnOutlineCollidesOnlyWhereItTouchesTheViewport) {
    const auto box = [](float left, float side) {
        return Polygon({{{left, left}, {left + side, left}, {left, left + side}, {left + side, left + side}}});
    };
    EXPECT_FLOAT_EQ(box(0.2f, 0.5f).Square(), 0.25f);
    for (const Polygon& touching : {box(0.2f, 0.5f), box(-1, 3), box(0.5f, 1), box(1, 1)})
        EXPECT_TRUE(touching.EQuadCollision());
    EXPECT_FALSE(box(1.1f, 1).EQuadCollision());
    EXPECT_FALSE(Polygon({{{0.8f, 1.5f}, {1.5f, 0.8f}, {0.9f, 1.6f}, {1.6f, 0.9f}}}).EQuadCollision())
        << "across a corner";
}

/// A pack of the levels 0 to 2, in which the n-th tile of a face is n + 1 pixels wide, black but for the second type's
/// red, which is its number.
class Tiles : public testing::Test {
protected:
    static constexpr int TILES_PER_FACE = 21;

    Tiles() {
        Testing::Runs::Loading();
        WritePack({"_MainTex"});
    }

    void WritePack(const std::vector<std::string>& types) {
        index.clear();
        data.clear();
        const auto put = [this](std::size_t number, int bytes) {
            for (int i = 0; i < bytes; ++i)
                index.push_back(std::uint8_t(number >> 8 * i));
        };
        put(2, 4);
        for (const std::vector<std::string>& names :
             {std::vector<std::string>{"zm", "xp", "zp", "xm", "yp", "ym"}, types}) {
            put(names.size(), 4);
            for (const std::string& name : names) {
                put(name.size(), 1);
                index.insert(index.end(), name.begin(), name.end());
            }
        }
        firstEntry = index.size();
        for (int entry = 0; entry < 6 * std::ssize(types) * TILES_PER_FACE; ++entry) {
            const int tile = entry % TILES_PER_FACE, type = entry / TILES_PER_FACE % int(types.size());
            const Color32 color{std::uint8_t(type == 1 ? 10 * tile : 0), 0, 0};
            const Bytes jpeg = Image::Filled(tile + 1, entry == oversized ? 2000 : 1, color).EncodeJpeg(95, true);
            put(data.size(), 8);
            put(jpeg.size(), 8);
            data.insert(data.end(), jpeg.begin(), jpeg.end());
        }
        Write(index, data);
    }

    void Write(const Bytes& indexFile, const Bytes& dataFile) const {
        std::ofstream(base + ".index").write(reinterpret_cast<const char*>(indexFile.data()), std::ssize(indexFile));
        std::ofstream(base + ".data").write(reinterpret_cast<const char*>(dataFile.data()), std::ssize(dataFile));
    }

    Obj6& MakeSurface() {
        auto& surface = SceneObject::Create({}).AddComponent<Obj6>();
        surface.Init(base, 5, 5);
        surface.AddLayer({"_MainTex"}, "Surface/PlanetBump", "MainSurface");
        return surface;
    }

    void Load(const Obj6& surface) {
        ASSERT_TRUE(app.StepUntil([&] { return !surface.Layers()[0]->TextureRequests().IsLoading(); }));
    }

    static int Shown(const ObjTile& tile) {
        const TexturePtr texture = tile.GetMaterial()->MainTexture();
        return texture ? texture->Width() - 1 : -1;
    }

    Testing::EngineDriver app{{.graphics = false}};
    const std::string base = app.Host().home / "Body";
    /// The tile (3, 3) of level 2 on the first face.
    const int oversized = TILES_PER_FACE - 1;
    Bytes index, data;
    std::size_t firstEntry = 0;
};

TEST_F(Tiles, ATileShowsItsNearestAncestorsImageUntilItsOwnArrives) {
    Obj6& surface = MakeSurface();
    Obj& face = *surface.Layers()[0]->Faces()[0];
    const ObjTile& parent = face.GetTile(1, 0, 1);
    Load(surface);
    EXPECT_EQ(Shown(parent), 1 + 2);

    const ObjTile& tile = face.GetTile(3, 1, 2);
    const ObjTile& belowThePack = face.GetTile(6, 2, 3);
    EXPECT_EQ(Shown(belowThePack), Shown(parent));
    EXPECT_EQ(belowThePack.GetMaterial()->GetTextureScale("_MainTex"), (Vector2{2, 2}));
    Load(surface);
    EXPECT_EQ(Shown(tile), 5 + 3 * 4 + 1);
    EXPECT_EQ(Shown(belowThePack), Shown(tile));
    EXPECT_EQ(belowThePack.GetMaterial()->GetTextureOffset("_MainTex"), (Vector2{-3, -1}));

    const std::weak_ptr image = tile.GetMaterial()->MainTexture();
    surface.Object().SetActive(false);
    EXPECT_TRUE(image.expired());
    EXPECT_TRUE(face.ObjReady()) << "the root stays";
}

TEST_F(Tiles, TheGlossRidesInTheAlphaOfTheReliefAndIsReadWithIt) {
    WritePack({"_BumpTex", "_WatermaskTex"});
    TilePackReader reader(base);
    Image pair = reader.ReadTile("xp", "_BumpTex", 2, 0, 1);
    reader.ReadAlpha(pair, "xp", "_WatermaskTex", 2, 0, 1);
    EXPECT_EQ(pair.width, 5 + 1 + 1);
    EXPECT_THAT(pair.pixels,
                testing::Each(testing::Field(&Color32::a, testing::AllOf(testing::Ge(58), testing::Le(62)))));
    EXPECT_THAT(pair.pixels, testing::Each(testing::Field(&Color32::r, testing::Le(2))));
    Image narrower = reader.ReadTile("xp", "_BumpTex", 2, 0, 0);
    EXPECT_THROW(reader.ReadAlpha(narrower, "xp", "_WatermaskTex", 2, 0, 1), std::runtime_error);

    // Without its gloss, a relief tile still shows.
    for (const bool withGloss : {true, false}) {
        if (!withGloss) {
            Testing::ExpectError("_WatermaskTex");
            WritePack({"_BumpTex"});
        }
        auto& surface = SceneObject::Create({}).AddComponent<Obj6>();
        surface.Init(base, 5, 5);
        surface.AddLayer({"_BumpTex", "_WatermaskTex"}, "TileShader/DayNightBumpWater", "MainSurface");
        Obj& face = *surface.Layers()[0]->Faces()[1];
        const ObjTile& tile = face.GetTile(0, 1, 2);
        const ObjTile& below = face.GetTile(0, 2, 3);
        Load(surface);
        for (const ObjTile* each : {&tile, &below}) {
            const Material& material = *each->GetMaterial();
            ASSERT_TRUE(material.GetTexture("_BumpTex"));
            EXPECT_EQ(material.GetTexture("_BumpTex")->Width(), pair.width);
            EXPECT_EQ(material.GetTexture("_WatermaskTex"), material.GetTexture("_BumpTex"));
            EXPECT_EQ(material.GetTextureOffset("_WatermaskTex"), material.GetTextureOffset("_BumpTex"));
        }
        EXPECT_TRUE(tile.MaterialReady()) << withGloss;
        surface.Object().DestroyImmediate();
    }
}

TEST_F(Tiles, TilesAreDecodedOffTheMainThread) {
    Testing::TakeDecodingThreads();
    Obj6& surface = MakeSurface();
    surface.Layers()[0]->Faces()[0]->GetTile(3, 1, 2);
    Load(surface);
    const std::vector threads = Testing::TakeDecodingThreads();
    EXPECT_FALSE(threads.empty());
    EXPECT_THAT(threads, testing::Each(testing::Ne(std::this_thread::get_id())));
}

TEST_F(Tiles, AFailedReadIsLoggedAndStallsNothing) {
    Testing::ExpectError("too large");
    Obj6& surface = MakeSurface();
    Obj& face = *surface.Layers()[0]->Faces()[0];
    const ObjTile& failed = face.GetTile(3, 3, 2);
    const ObjTile& next = face.GetTile(2, 2, 2);
    Load(surface);
    EXPECT_EQ(Shown(failed), 1 + 3);
    EXPECT_TRUE(next.MaterialReady());
}

TEST_F(Tiles, ATileThatIsRemovedWhileItsImageIsReadGetsItWhenItIsMadeAgain) {
    Obj6& surface = MakeSurface();
    Obj& face = *surface.Layers()[0]->Faces()[0];
    for (const bool afterArrival : {true, false}) {
        face.CleanData();
        face.GetTile(0, 0, 0);
        Load(surface);
        face.RemoveTileImmediately(face.GetTile(0, 1, 1));
        const ObjTile& recycled = face.GetTile(1, 1, 1);
        if (afterArrival)
            Load(surface);
        const ObjTile& again = face.GetTile(0, 1, 1);
        Load(surface);
        EXPECT_EQ(Shown(again), 1 + 1);
        EXPECT_EQ(Shown(recycled), 1 + 3);
    }
    face.GetTile(0, 0, 2);
    surface.Object().DestroyImmediate();
    app.Step(5);
}

TEST_F(Tiles, PassesRefineWhatIsInViewAndAlwaysCoverTheSphereOnce) {
    Obj6& surface = MakeSurface();
    SceneObject& eye = SceneObject::Create("Camera");
    surface.objCamera = &eye.AddComponent<Camera>();
    const std::vector<Obj*>& faces = surface.Layers()[0]->Faces();
    struct Case {
        float distance;
        int limit, deepest;
    };
    for (const auto [distance, limit, deepest] : {Case{5, 5, 0}, {4, 5, 1}, {1.1f, 5, 5}, {1.1f, 3, 3}}) {
        eye.SetPosition({0, 0, distance});
        eye.LookAt({});
        surface.distanceValue = distance;
        surface.SetDrawLevelLimit(limit);
        app.Step(42);
        EXPECT_EQ(faces[2]->Tiles().back()->Place().level, deepest) << distance;
        EXPECT_EQ(faces[0]->Tiles().size(), 1u) << "the far side";

        // In a closed mesh without overlaps, every edge is run through once in each direction.
        using Point = std::array<float, 3>;
        std::vector<std::pair<Point, Point>> edges, reversed;
        for (const Obj* face : faces) {
            const MeshData& mesh = MeshRenderer::On(face->Object()).SharedMesh()->Data();
            const auto point = [&](std::uint32_t vertex) { return std::bit_cast<Point>(mesh.vertices[vertex]); };
            for (const std::vector<std::uint32_t>& part : mesh.subMeshes) {
                for (std::size_t i = 0; i < part.size(); ++i) {
                    edges.emplace_back(point(part[i]), point(part[i / 3 * 3 + (i + 1) % 3]));
                    reversed.emplace_back(edges.back().second, edges.back().first);
                }
            }
        }
        EXPECT_EQ(edges.size(), 6u * 32 * 32 * 6);
        if (deepest == 5) {
            std::ranges::sort(edges);
            std::ranges::sort(reversed);
            EXPECT_TRUE(edges == reversed);
        }
    }
}

TEST_F(Tiles, TheReaderSurvivesTruncatedAndMutatedPacks) {
    Testing::Mutator mutate(12);
    // Only the headers are damaged, since damage further on is a damaged picture.
    const auto damageStart = [&](const Bytes& file, std::size_t range) {
        Bytes damaged = mutate(Bytes(file.begin(), file.begin() + std::ptrdiff_t(range)));
        damaged.insert(damaged.end(), file.begin() + std::ptrdiff_t(range), file.end());
        return damaged;
    };
    int refused = 0;
    const int rounds = Testing::MutationRounds(600);
    for (int round = 0; round < rounds; ++round) {
        const bool inData = round % 3 == 0;
        Write(inData ? index : damageStart(index, firstEntry + 16), inData ? damageStart(data, 600) : data);
        try {
            TilePackReader(base).ReadTile("zm", "_MainTex", 0, 0, 0);
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, rounds / 4);
}

TEST(TilePacks, TheBakedIndexSurvivesMutation) {
    Testing::AllowErrors();
    const Testing::TemporaryFolder folder;
    const std::string base = folder / "Mars";
    std::filesystem::copy_file(Testing::DataDir() / "streaming/Packs/Mars.data", base + ".data");
    const Bytes index = Files::ReadBytes(Testing::DataDir() / "streaming/Packs/Mars.index").value();
    Testing::Mutator mutate(13);
    int refused = 0;
    const int rounds = Testing::MutationRounds(400);
    for (int round = 0; round < rounds; ++round) {
        ASSERT_FALSE(Files::WriteAtomically(base + ".index", mutate(index)));
        try {
            TilePackReader reader(base);
            for (const auto& [level, x, y] : {std::tuple(0, 0, 0), {1, 1, 0}, {reader.MaxLevel(), 0, 1}}) {
                const Image tile = reader.ReadTile("xp", "_MainTex", level, x, y);
                EXPECT_LE(std::max(tile.width, tile.height), TilePackReader::MAX_TILE_SIDE);
            }
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, rounds / 4);
}

} // namespace
