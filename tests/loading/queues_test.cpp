#include "core/start_core.h"
#include "loading/archives/threaded_extractor.h"
#include "loading/queues/async_work_queue.h"
#include "loading/queues/background_work_queue.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>
#include <latch>
#include <memory>
#include <zlib.h>

namespace {

using namespace Orvane;
using testing::ElementsAre;

class Queues : public testing::Test {
protected:
    Queues() { StartCore(); }

    Testing::EngineDriver app{{.graphics = false}};
    std::vector<int> ran;
};

TEST_F(Queues, BackgroundWorksRunInOrderUnlessCanceledOrCleared) {
    Testing::ExpectError("BackgroundWorkQueue: Exception in work: oops");
    BackgroundWorkQueue queue;
    std::latch started(1), proceed(1);
    queue.EnqueueWork([&] {
        started.count_down();
        proceed.wait();
        ran.push_back(1);
    });
    started.wait();
    queue.EnqueueWork([&] { ran.push_back(2); });
    queue.Clear();
    queue.EnqueueWork([&] { ran.push_back(3); })->Cancel();
    queue.EnqueueWork([] { throw std::runtime_error("oops"); });
    queue.EnqueueWork([&] { ran.push_back(4); });
    proceed.count_down();
    ASSERT_TRUE(app.StepUntil([&] { return !queue.IsProcessing(); }));

    queue.EnqueueWork([&] { ran.push_back(5); });
    ASSERT_TRUE(app.StepUntil([&] { return !queue.IsProcessing(); }));
    EXPECT_THAT(ran, ElementsAre(1, 4, 5));
}

TEST_F(Queues, AnAsynchronousWorkHoldsTheQueueUntilItCompletes) {
    std::optional<AsyncWorkQueue> queue(std::in_place);
    std::function<void()> complete;
    const auto work = [&](int number) {
        return [&, number](std::function<void()> done) {
            ran.push_back(number);
            complete = std::move(done);
        };
    };
    queue->EnqueueWork(work(1));
    queue->EnqueueWork(work(2))->Cancel();
    queue->EnqueueWork([](const auto&) { throw std::runtime_error("oops"); });
    queue->EnqueueWork(work(3));
    queue->EnqueueWork(work(4));
    complete();
    complete();
    EXPECT_THAT(ran, ElementsAre(1));
    app.Step(3);
    EXPECT_THAT(ran, ElementsAre(1, 3));

    complete();
    queue.reset();
    app.Step();
    EXPECT_THAT(ran, ElementsAre(1, 3));
}

TEST_F(Queues, ExtractionTellsAMissingSourceFromADamagedOneAndABomb) {
    using namespace ThreadedExtractor;
    const auto& home = app.Host().home;
    ASSERT_FALSE(Engine::Files::WriteAtomically(home / "damaged", "PK and nothing more"));
    {
        const std::string zeros(std::size_t{4} << 20, '\0');
        const std::unique_ptr<gzFile_s, decltype(&gzclose)> gzip(gzopen((home / "bomb").c_str(), "wb9"), gzclose);
        ASSERT_EQ(gzwrite(gzip.get(), zeros.data(), unsigned(zeros.size())), int(zeros.size()));
    }
    for (const auto& [source, mode, expected] :
         {std::tuple("missing", ExtractMode::FileMode, ExtractResult::ErrorUndefined),
          {"damaged", ExtractMode::FolderMode, ExtractResult::ErrorBadArchive},
          {"bomb", ExtractMode::FileMode, ExtractResult::ErrorTooLarge}}) {
        ExtractResult result = ExtractResult::NotReady;
        Extract(home / source, home / "out", mode, 1 << 20, [&](ExtractResult reported) { result = reported; });
        ASSERT_TRUE(app.StepUntil([&] { return result != ExtractResult::NotReady; }));
        EXPECT_EQ(result, expected);
        EXPECT_FALSE(exists(home / "out"));
    }
}

} // namespace
