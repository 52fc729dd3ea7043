#include "core/lifecycle/dispatcher.h"
#include "engine/base/files.h"
#include "engine/scene/time.h"
#include "loading/textures/q_loader.h"
#include "loading/textures/raw_loader.h"
#include "loading/textures/texture_manager.h"
#include "support/basics/logged_errors.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace {

using Engine::Bytes;
using Engine::TexturePtr;
using Orvane::TextureManager;

void Put(Bytes& file, std::size_t offset, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        file[offset + i] = std::uint8_t(word >> (8 * i));
}

/// 16 x 16 DXT1 with its five levels.
Bytes Dds() {
    Bytes file(128 + 128 + 32 + 3 * 8);
    std::ranges::copy(std::string_view("DDS "), file.begin());
    std::ranges::copy(std::string_view("DXT1"), file.begin() + 84);
    for (const auto& [offset, word] : {std::pair(4, 124), {12, 16}, {16, 16}, {80, 4}})
        Put(file, offset, word);
    return file;
}

/// A DXT5 square of `side` pixels with its top level only, which is all that a load of that size reads.
Bytes LargeDds(int side) {
    Bytes file(128 + std::size_t(side) * std::size_t(side));
    std::ranges::copy(std::string_view("DDS "), file.begin());
    std::ranges::copy(std::string_view("DXT5"), file.begin() + 84);
    for (const auto& [offset, word] : {std::pair(4, 124), {12, side}, {16, side}, {80, 4}})
        Put(file, offset, word);
    return file;
}

/// 4 x 4 RGBA with its three levels.
Bytes Pvr() {
    Bytes file(52 + 64 + 16 + 4);
    for (const auto& [offset, word] : {std::pair(4, 4), {8, 4}, {16, 0x100 | 18}})
        Put(file, offset, word);
    return file;
}

class Textures : public testing::Test {
protected:
    /// Answers the texture's name.
    std::string Write(const std::string& file, const Bytes& content) {
        auto path = app.Host().home / file;
        EXPECT_FALSE(Engine::Files::WriteAtomically(path, content));
        return path.replace_extension();
    }

    TexturePtr Load(const std::string& name, int size) {
        std::optional<TexturePtr> result;
        TextureManager::Instance().GetTexture(name, size, [&](TexturePtr texture) { result = texture; });
        EXPECT_TRUE(app.StepUntil([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }

    Testing::EngineDriver app{{.width = 64, .height = 64, .makeRun = Testing::Runs::Loading}};
};

TEST_F(Textures, TheLargestLevelThatFitsIsLoaded) {
    const std::string dds = Write("a.dds", Dds()), pvr = Write("b.pvr", Pvr());
    Write("a.pvr", Pvr());
    for (const auto& [name, wanted, width] :
         {std::tuple(dds, 4096, 16), {dds, 8, 8}, {dds, 7, 4}, {dds, 0, 1}, {pvr, 2, 2}}) {
        const TexturePtr texture = Load(name, wanted);
        ASSERT_TRUE(texture) << wanted;
        EXPECT_EQ(texture->Width(), width);
        EXPECT_EQ(TextureManager::Instance().LoadTextureSynch(name, wanted)->Width(), width);
    }
}

TEST_F(Textures, BrokenFilesDeliverNullAndTheQueueGoesOn) {
    Testing::ExpectError("File not found");
    Testing::ExpectError("Cannot load texture");
    EXPECT_FALSE(Load(app.Host().home / "missing", 16));
    for (const auto& [offset, word] : {std::pair(0, 0), {4, 0}, {16, 0}, {16, -1}, {12, 8192}, {80, 0}, {84, 0}}) {
        Bytes file = Dds();
        Put(file, offset, word);
        EXPECT_FALSE(Load(Write("bad.dds", file), 16)) << offset;
    }
    for (const std::size_t length : {0, 100, 200, 270}) {
        Bytes file = Dds();
        file.resize(length);
        EXPECT_FALSE(Load(Write("short.dds", file), 8)) << length;
    }
    EXPECT_TRUE(Load(Write("good.dds", Dds()), 16));
}

TEST_F(Textures, WaitersShareOneTextureThatLivesAsLongAsItsReferences) {
    TextureManager& cache = TextureManager::Instance();
    const std::string name = Write("a.dds", Dds());
    std::vector<std::weak_ptr<Engine::Texture>> received;
    const auto keep = [&](const TexturePtr& texture) {
        received.push_back(texture);
        cache.AddRef(name, 8, texture);
    };
    cache.GetTexture(name, 8, keep);
    cache.GetTexture(name, 8, keep);
    EXPECT_FALSE(cache.GetTextureSimple(name, 8));
    ASSERT_TRUE(app.StepUntil([&] { return received.size() == 2; }));
    cache.GetTexture(name, 8, keep);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_FALSE(cache.GetTextureSimple(name, 16));

    for (const auto& texture : received) {
        ASSERT_FALSE(texture.expired());
        EXPECT_EQ(texture.lock(), cache.GetTextureSimple(name, 8));
        cache.RemoveRef(name, 8);
    }
    EXPECT_TRUE(received[0].expired());
}

TEST_F(Textures, ACallbackMayAskForItsOwnKeyAgain) {
    TextureManager& cache = TextureManager::Instance();
    const std::string name = Write("a.dds", Dds());
    cache.AddRef(name, 8, nullptr);
    cache.GetTexture(name, 8, [&](const TexturePtr&) {
        cache.GetTexture(name, 8, [&](const TexturePtr& texture) { cache.AddRef(name, 8, texture); });
    });
    EXPECT_TRUE(app.StepUntil([&] { return cache.GetTextureSimple(name, 8) != nullptr; }));
}

TEST_F(Textures, SmallFilesReadMeanwhileGoUpInOneFrameAndLargeOnesInFramesOfTheirOwn) {
    constexpr int SIDE = 2048;
    static_assert(std::size_t(SIDE) * SIDE * 2 > Orvane::RawLoader::UPLOAD_BYTES_PER_FRAME);
    std::map<std::string, int> frames;
    const auto load = [&](const std::string& name, int size) {
        TextureManager::Instance().GetTexture(name, size, [&, name, size](const TexturePtr& texture) {
            EXPECT_EQ(texture ? texture->Width() : 0, size) << name;
            frames[name] = Engine::Time::FrameCount();
        });
    };

    std::vector<std::string> small;
    for (const int size : {16, 8, 4, 2}) {
        small.push_back(Write(fmt::format("small{}.dds", size), Dds()));
        load(small.back(), size);
    }
    // Time enough for the worker to read them all before the main thread looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(app.StepUntil([&] { return frames.size() == small.size(); }));
    for (const std::string& name : small)
        EXPECT_EQ(frames[name], frames[small[0]]) << name;

    const std::string first = Write("large0.dds", LargeDds(SIDE)), second = Write("large1.dds", LargeDds(SIDE));
    load(first, SIDE);
    load(second, SIDE);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(app.StepUntil([&] { return frames.size() == small.size() + 2; }));
    EXPECT_NE(frames[first], frames[second]);
}

TEST_F(Textures, QuittingDropsLoadsInFlight) {
    TextureManager::Instance().GetTexture(Write("a.dds", Dds()), 16, [](const TexturePtr&) { ADD_FAILURE(); });
    app.Restart();
    app.Step(3);
}

TEST_F(Textures, TheQueuedLoaderDeliversInOrderAndGetsPastFailuresAndWithdrawnRequests) {
    Orvane::Dispatcher::Instance()->Ensure();
    Testing::ExpectError("File not found");
    const std::string name = Write("map.dds", Dds());
    std::vector<int> widths;
    const auto note = [&](const Orvane::TextureLoadItem&, const TexturePtr& texture) {
        widths.push_back(texture ? texture->Width() : 0);
    };
    Orvane::QLoader loader;
    for (const Orvane::TextureLoadItem& item :
         {Orvane::TextureLoadItem{name, 2}, {name, 8}, {name, 8}, {"absent"}, {name}})
        loader.Load(item, note);
    loader.Unload({name, 2});
    EXPECT_EQ(loader.LoadTextureSynch({name, 4}, false)->Width(), 4);
    ASSERT_TRUE(app.StepUntil([&] { return widths.size() == 3; }));
    EXPECT_EQ(widths, std::vector({8, 0, 16}));

    Orvane::QLoader idle(std::make_unique<Orvane::NullImpl::QLoaderImpl>());
    idle.Load({name}, note);
    app.Step(2);
    EXPECT_EQ(widths, std::vector({8, 0, 16, 0}));
}

} // namespace
