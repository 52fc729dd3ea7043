/*
 * Tests the two work queues and the archive extractor, with frames stepped by hand and no
 * graphics. The queue tests note in a shared list which works ran, and use latches or stored
 * completion callbacks to fix the moment at which works are canceled, cleared or finished. The
 * extraction tests write damaged or oversized archives and wait for the reported result, with a
 * zip writer of their own for archives that contradict themselves.
 */
#include "loading/archives/threaded_extractor.h"
#include "loading/queues/async_work_queue.h"
#include "loading/queues/background_work_queue.h"
#include "support/basics/logged_errors.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>
#include <latch>
#include <memory>
#include <zlib.h>

namespace {

using namespace Orvane;
using testing::ElementsAre;

/// A zip archive written by hand, so that its entries may lie: several may point at one stream, and a checksum may be
/// wrong.
class HandMadeZip {
public:
    // The checksum and the size describe the uncompressed bytes. They are kept beside the data so
    // that several directory entries can share one stream.
    struct Stream {
        std::string compressed;
        std::uint32_t crc = 0, size = 0;
    };

    /// Deflated `size` zero bytes, a few at a time.
    static Stream Zeros(std::size_t size) {
        Stream stream{.size = std::uint32_t(size)};
        z_stream z{};
        // The negative window size makes zlib write raw deflate data without its own header and
        // trailer, as a zip entry needs it.
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        // One chunk is fed again and again, so a gigabyte of input never has to be in memory.
        const std::string chunk(std::size_t{1} << 20, '\0');
        std::string out(std::size_t{1} << 16, '\0');
        for (std::size_t left = size; left > 0 || z.avail_in > 0;) {
            const std::size_t take = std::min(left, chunk.size());
            stream.crc = std::uint32_t(crc32(stream.crc, reinterpret_cast<const Bytef*>(chunk.data()), uInt(take)));
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
            z.avail_in = uInt(take);
            // Subtracted before deflate is called, because nothing left is what selects Z_FINISH.
            // Two MiB take two passes: the first leaves 1 MiB and goes on, the second leaves 0 and
            // ends the stream.
            left -= take;
            // A full output buffer means that more may be pending, so the loop repeats until some
            // room is left; by then the chunk is used up.
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                deflate(&z, left ? Z_NO_FLUSH : Z_FINISH);
                stream.compressed.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        return stream;
    }

    /// Writes the stream under its local header; answers where it starts.
    std::uint32_t Add(const std::string& name, const Stream& stream) {
        // Taken before anything is written, since the directory must point at the local header and
        // not at the data behind it.
        const auto at = std::uint32_t(_data.size());
        Word(0x04034b50);
        Half(20), Half(0), Half(8), Half(0), Half(0x21);
        Word(stream.crc), Word(std::uint32_t(stream.compressed.size())), Word(stream.size);
        Half(std::uint16_t(name.size())), Half(0);
        _data += name + stream.compressed;
        return at;
    }
    /// An entry of the directory, pointing at a stream added before.
    void Name(const std::string& name, const Stream& stream, std::uint32_t at, std::uint32_t crc) {
        // The checksum is passed separately from the stream's own, which is how a test makes the
        // directory disagree with the contents.
        _directory.push_back({name, stream.size, std::uint32_t(stream.compressed.size()), crc, at});
    }

    std::string Bytes() {
        // Moving the streams out leaves _data empty, so that the directory can be built with the
        // same Half and Word, and its length is simply the size of _data. Call this once, after
        // everything is added: the streams are gone afterwards, while the directory entries stay.
        std::string text = std::exchange(_data, {});
        const auto start = std::uint32_t(text.size());
        for (const Entry& entry : _directory) {
            Word(0x02014b50);
            Half(20), Half(20), Half(0), Half(8), Half(0), Half(0x21);
            Word(entry.crc), Word(entry.compressed), Word(entry.size);
            Half(std::uint16_t(entry.name.size())), Half(0), Half(0), Half(0), Half(0);
            Word(0), Word(entry.at);
            _data += entry.name;
        }
        const auto size = std::uint32_t(_data.size());
        Word(0x06054b50);
        Half(0), Half(0), Half(std::uint16_t(_directory.size())), Half(std::uint16_t(_directory.size()));
        Word(size), Word(start), Half(0);
        return text + std::exchange(_data, {});
    }

private:
    struct Entry {
        std::string name;
        std::uint32_t size, compressed, crc, at;
    };
    // Low byte first, as zip requires: 0x1234 becomes 0x34, 0x12.
    void Half(std::uint16_t value) { _data += {char(value & 0xff), char(value >> 8)}; }
    void Word(std::uint32_t value) { Half(std::uint16_t(value & 0xffff)), Half(std::uint16_t(value >> 16)); }

    std::string _data;
    std::vector<Entry> _directory;
};

class Queues : public testing::Test {
protected:
    Queues() { Testing::Runs::Loading(); }

    Testing::EngineDriver app{{.graphics = false}};
    // Background works write here from another thread, so a test reads it after the queue has
    // stopped processing.
    std::vector<int> ran;
};

TEST_F(Queues, BackgroundWorksRunInOrderUnlessCanceledOrCleared) {
    Testing::ExpectError("BackgroundWorkQueue: Exception in work: oops");
    BackgroundWorkQueue queue;
    // The first latch tells that work 1 is running, the second keeps it there, so the calls in
    // between meet a queue in a known state.
    std::latch started(1), proceed(1);
    queue.EnqueueWork([&] {
        started.count_down();
        proceed.wait();
        ran.push_back(1);
    });
    started.wait();
    queue.EnqueueWork([&] { ran.push_back(2); });
    // Work 1 has already started and still finishes; work 2 is waiting and is dropped.
    queue.Clear();
    queue.EnqueueWork([&] { ran.push_back(3); })->Cancel();
    queue.EnqueueWork([] { throw std::runtime_error("oops"); });
    queue.EnqueueWork([&] { ran.push_back(4); });
    proceed.count_down();
    ASSERT_TRUE(app.StepUntil([&] { return !queue.IsProcessing(); }));

    queue.EnqueueWork([&] { ran.push_back(5); });
    ASSERT_TRUE(app.StepUntil([&] { return !queue.IsProcessing(); }));
    // Work 2 was cleared and 3 canceled, the exception did not stop 4, and 5 shows that an idle
    // queue starts again.
    EXPECT_THAT(ran, ElementsAre(1, 4, 5));
}

TEST_F(Queues, AnAsynchronousWorkHoldsTheQueueUntilItCompletes) {
    // Optional, so that the queue can be destroyed in the middle of the test.
    std::optional<AsyncWorkQueue> queue(std::in_place);
    std::function<void()> complete;
    const auto work = [&](int number) {
        // Keeps the completion callback instead of calling it, so the work stays unfinished until
        // the test calls complete.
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
    // Work 1 must have started within EnqueueWork, or there would be nothing to call yet. The
    // repeated call must change nothing, and the next work waits for a later frame.
    complete();
    complete();
    EXPECT_THAT(ran, ElementsAre(1));
    app.Step(3);
    // The canceled and the throwing work are passed over without any completion call, then 3
    // starts and holds back 4.
    EXPECT_THAT(ran, ElementsAre(1, 3));

    complete();
    // Work 3 is complete, but the queue goes before the next frame, so 4 must not start.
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
        // Closes the file at the end of the block, so that all of it is written before extraction
        // reads it.
        const std::unique_ptr<gzFile_s, decltype(&gzclose)> gzip(gzopen((home / "bomb").c_str(), "wb9"), gzclose);
        ASSERT_EQ(gzwrite(gzip.get(), zeros.data(), unsigned(zeros.size())), int(zeros.size()));
    }
    for (const auto& [source, mode, expected] :
         {std::tuple("missing", ExtractMode::FileMode, ExtractResult::ErrorUndefined),
          {"damaged", ExtractMode::FolderMode, ExtractResult::ErrorBadArchive},
          {"bomb", ExtractMode::FileMode, ExtractResult::ErrorTooLarge}}) {
        ExtractResult result = ExtractResult::NotReady;
        // The cap is 1 MiB, and the bomb unpacks to 4 MiB.
        Extract(home / source, home / "out", mode, 1 << 20, [&](ExtractResult reported) { result = reported; });
        ASSERT_TRUE(app.StepUntil([&] { return result != ExtractResult::NotReady; }));
        EXPECT_EQ(result, expected);
        EXPECT_FALSE(exists(home / "out"));
    }
}

/// When unpacking fails for anything but size, the archive is checked: for what unpacking would read, within its cap.
TEST_F(Queues, TheArchiveCheckReadsOnlyWhatUnpackingWouldWithinItsCap) {
    using namespace ThreadedExtractor;
    Testing::AllowErrors();
    const auto& home = app.Host().home;
    constexpr std::size_t CAP = 1 << 20;
    // A file where the folder should be makes every unpacking fail before it reads anything.
    ASSERT_FALSE(Engine::Files::WriteAtomically(home / "taken", "a file"));
    const HandMadeZip::Stream small = HandMadeZip::Zeros(1000), big = HandMadeZip::Zeros(2 * CAP);

    HandMadeZip badSettings;
    // The wrong checksum sits on a settings file, which extraction skips, so the result must not
    // be a bad archive.
    badSettings.Name("settings.ini", small, badSettings.Add("settings.ini", small), small.crc + 1);
    badSettings.Name("a.txt", small, badSettings.Add("a.txt", small), small.crc);
    HandMadeZip tooLarge;
    // This archive is sound, but its 2 MiB exceed the cap of 1 MiB.
    tooLarge.Name("a.bin", big, tooLarge.Add("a.bin", big), big.crc);
    // A thousand settings entries that extraction skips, each a gigabyte, then an entry that is damaged: read whole,
    // they would keep the check busy for about an hour before it said what it says at once.
    const HandMadeZip::Stream gigabyte = HandMadeZip::Zeros(std::size_t{1} << 30);
    HandMadeZip bomb;
    // Stored once and named a thousand times, all at the same offset.
    const std::uint32_t at = bomb.Add("0.ini", gigabyte);
    for (int i = 0; i < 1000; ++i)
        bomb.Name(std::to_string(i) + ".ini", gigabyte, at, gigabyte.crc);
    bomb.Name("damaged.txt", small, bomb.Add("damaged.txt", small), small.crc + 1);
    const std::string bombBytes = bomb.Bytes();
    // Deflate shrinks zeros about a thousandfold, so the gigabyte takes about 1 MiB, and 1001
    // directory entries of some 53 bytes add about 52 KiB.
    ASSERT_LT(bombBytes.size(), std::size_t{1200} << 10);

    for (const auto& [archive, target, expected] :
         {std::tuple(badSettings.Bytes(), "taken", ExtractResult::ErrorUndefined),
          {tooLarge.Bytes(), "taken", ExtractResult::ErrorTooLarge},
          {bombBytes, "out", ExtractResult::ErrorBadArchive}}) {
        // Each round replaces the archive of the round before.
        ASSERT_FALSE(Engine::Files::WriteAtomically(home / "pack.zip", archive));
        ExtractResult result = ExtractResult::NotReady;
        Extract(home / "pack.zip", home / target, ExtractMode::FolderMode, CAP,
                [&](ExtractResult reported) { result = reported; });
        // The callback refers to this round's result, so the round must not end before the
        // callback has run.
        ASSERT_TRUE(app.StepUntil([&] { return result != ExtractResult::NotReady; }));
        EXPECT_EQ(result, expected) << target;
    }
}

} // namespace
