/*
 * Takes content packs through download, resumption, unpacking and removal against an nginx server,
 * and compares the bytes on disk with those served. A test writes the catalogue before it first
 * uses the store or restarts the app, then activates packs and steps until their state changes.
 * Interrupted transfers come from a throttled server; the log of the server that replaces it shows
 * where the resumption began.
 */
#include "engine/scene/scene.h"
#include "online/pack_fixture.h"
#include "online/packs/remote_file.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Packs : public PackTest {
protected:
    // A second call replaces the server and its request log, so a test then sees just the requests
    // made after a restart.
    void Serve(const std::string& directives = {}) {
        server.emplace(tree.Path(), directives);
        Settings().Set("servers.packs", server->Url("/packs"));
    }
    // The catalogue gives a version to P alone; the files of other packs lie under -1, as in
    // packs/Q/Android/-1/q.data.
    Path Served(const std::string& file, const std::string& id = "P", int version = 1) {
        return tree / "packs" / id / "Android" / std::to_string(id == "P" ? version : -1) / file;
    }
    void AwaitFirstBytes() {
        ASSERT_TRUE(app.StepUntil([&] { return Pack().LoadedSize() > 0; }));
    }

    // The first 20 KiB come at full speed and the rest at 1 KiB a second. 300,000 bytes would need
    // over four minutes, so an interruption falls inside the transfer.
    static constexpr const char* SLOWLY = "limit_rate_after 20k; limit_rate 1k;";
    const std::string content = Noise(300'000);
    std::optional<Nginx> server;
};

TEST_F(Packs, APackCutOffByQuittingResumesByItselfToIdenticalBytes) {
    Write(Served("a.data"), content);
    Catalogue(OneFile("a.data", content.size()));
    Serve(SLOWLY);
    EXPECT_FALSE(Store().ItemInstalled("P"));
    EXPECT_TRUE(Store().ItemInstalled("unknown"));
    Pack().Activate();
    AwaitFirstBytes();

    Restart();
    Serve();
    // Measured before the app steps on, since resuming makes the file grow. The requested range
    // must start at this size and end at 299999, the last byte of 300,000.
    const auto kept = file_size(Storage() / "a.data");
    ASSERT_LT(kept, content.size());
    ASSERT_TRUE(app.StepUntil([&] { return Store().ItemInstalled("P"); }));
    EXPECT_TRUE(Read(Storage() / "a.data") == content);
    EXPECT_EQ(Pack().Progress(), 1);
    EXPECT_THAT(Requests(*server, 2),
                ElementsAre("HEAD /packs/P/Android/1/a.data 200 - -",
                            "GET /packs/P/Android/1/a.data 206 bytes=" + std::to_string(kept) + "-299999 -"));
}

TEST_F(Packs, APackWhoseAppIsKilledHalfWayResumesToIdenticalBytes) {
    Write(Served("a.data"), content);
    Catalogue(OneFile("a.data", content.size()));
    Serve(SLOWLY);
    // A copy of this process fetches the pack until it is killed, with no chance to tidy up.
    const pid_t child = fork();
    if (child == 0) {
        Pack().Activate();
        for (;;)
            app.Step();
    }
    // On failure fork gives -1, and kill with -1 would signal every process this user may signal.
    ASSERT_GT(child, 0);
    const auto size = [&] { return Orvane::Network::RemoteFile::LocalSize(Storage() / "a.data"); };
    // Waits about 30 seconds at most. 21,000 lies just past the 20,480 unthrottled bytes, so the
    // kill lands in the slow part.
    for (int i = 0; i < 3000 && size() < 21'000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Measured again once the child is reaped, as it may have written more after the loop ended.
    const auto kept = size();
    ASSERT_GE(kept, 21'000);
    ASSERT_LT(kept, std::int64_t(content.size()));

    Restart();
    Serve();
    ASSERT_TRUE(app.StepUntil([&] { return Store().ItemInstalled("P"); }));
    EXPECT_TRUE(Read(Storage() / "a.data") == content);
    EXPECT_THAT(Requests(*server, 2),
                ElementsAre("HEAD /packs/P/Android/1/a.data 200 - -",
                            "GET /packs/P/Android/1/a.data 206 bytes=" + std::to_string(kept) + "-299999 -"));
}

TEST_F(Packs, AServerThatDiesPausesThePack) {
    Write(Served("a.data"), content);
    Catalogue(OneFile("a.data", content.size()));
    Serve(SLOWLY);
    Pack().Activate();
    AwaitFirstBytes();
    server.reset();
    EXPECT_EQ(Settle(), Button::Pause);
    EXPECT_TRUE(content.starts_with(Read(Storage() / "a.data")));
}

TEST_F(Packs, ANewVersionReplacesTheFilesOnceTheUserAsks) {
    // Has the length of the old content, so size alone cannot reveal a stale file.
    const std::string newer = Noise(content.size(), 2);
    Write(Served("a.data"), content);
    Write(Served("a.data", "P", 2), newer);
    Catalogue(OneFile("a.data", content.size()));
    Serve();
    EXPECT_EQ(Fetch(), Button::Open);

    Catalogue(OneFile("a.data", content.size()), 2);
    Restart();
    EXPECT_EQ(Pack().State(), StoreItemState::Stored);
    EXPECT_TRUE(Pack().PrevInstalled());
    EXPECT_THAT(FilesIn(Storage()), IsEmpty());
    EXPECT_EQ(Fetch(), Button::Open);
    EXPECT_TRUE(Read(Storage() / "a.data") == newer);

    std::filesystem::remove(Storage() / "a.data");
    Restart();
    EXPECT_EQ(Pack().State(), StoreItemState::Requested);
    app.Step(5);
    EXPECT_EQ(Pack().ButtonState(), Button::Pause) << "a pack whose files were deleted waits for the user";
}

TEST_F(Packs, AGroupInstallsItsChildrenAcrossASceneLoadAndRemovesThem) {
    const std::string archive = ZipOf({{"sub/b.txt", "text"}, {"x.ini.bak", ""}, {"é.txt", "accent"}});
    Write(Served("a.zip"), archive);
    Write(Served("q.data", "Q"), content);
    // A leftover one byte too long, 300,001 against 300,000, has to be replaced and not taken for
    // the finished file.
    Write(Storage() / "q.data", Noise(content.size() + 1));
    Catalogue(OneFile("a.zip", archive.size()) + "," + OneFile("q.data", content.size(), "Q") +
              R"(, {"id": "G", "children": ["P", "Q"]})");
    Serve();
    Pack("G").Activate();
    Engine::Scene::Register("Other", [] {});
    Engine::Scene::Load("Other");
    EXPECT_EQ(Settle("G"), Button::Open);
    EXPECT_THAT(FilesIn(Storage()), ElementsAre("P/sub/b.txt", "P/é.txt", "q.data"));
    EXPECT_TRUE(Read(Storage() / "q.data") == content);

    Restart();
    EXPECT_TRUE(Store().ItemInstalled("G"));
    Pack("G").Uninstall(false);
    EXPECT_THAT(FilesIn(Storage()), ElementsAre("q.data"));
    // With the server gone, Q can open only from the q.data that uninstalling the group left on
    // disk.
    server.reset();
    EXPECT_EQ(Fetch("Q"), Button::Open);
    Pack("Q").Remove();
    EXPECT_THAT(FilesIn(Storage()), IsEmpty());
}

TEST_F(Packs, ASharedFileStopsOnlyWhenNoPackWantsIt) {
    Write(Served("a.data"), content);
    // Both packs name a.data, but it is served under P's path alone, so Q depends on the transfer
    // that P started. At 300 KiB a second that lasts about a second.
    Catalogue(OneFile("a.data", content.size()) + "," + OneFile("a.data", content.size(), "Q"));
    Serve("limit_rate 300k;");
    Pack().Activate();
    Pack("Q").Activate();
    Pack().PauseDownloadingContent();
    EXPECT_EQ(Settle("Q"), Button::Open);
}

TEST_F(Packs, APauseBeforeTheSizeIsKnownStopsTheTransferForGood) {
    Write(Served("a.data"), content);
    Catalogue(OneFile("a.data", content.size()));
    Serve();
    Pack().Activate();
    // The second call pauses the pack before the app has stepped, so the server's answer has not
    // been handled yet.
    Pack().Activate();
    app.Wait(130);
    EXPECT_EQ(Pack().ButtonState(), Button::Pause);
    EXPECT_THAT(FilesIn(Storage()), IsEmpty());
    EXPECT_EQ(Fetch(), Button::Open);
}

TEST_F(Packs, RemovingAPackWhileItIsUnpackedLeavesNothing) {
    const std::string archive = ZipOf({{"b", content}});
    // An archive of the right size is already in place, so the pack can be unpacked without a
    // server.
    Write(Storage() / "a.zip", archive);
    Catalogue(OneFile("a.zip", archive.size()));
    Pack().Activate();
    app.Step();
    Pack().Remove();
    int frames = 0;
    // More than 100 frames must pass before the folder is looked at, so that unpacking still under
    // way has time to put files back.
    ASSERT_TRUE(app.StepUntil([&] { return ++frames > 100 && !exists(Storage() / "P"); }));
    EXPECT_EQ(Pack().State(), StoreItemState::Stored);
}

TEST_F(Packs, TheRemoteConfigurationMovesTheStorage) {
    Write(Data() / "remote_config.json", R"({"storage_url": {"variants": [{"variant_value": "http://other"}]}})");
    Catalogue(OneFile("a.data", 1), 3);
    Serve();
    EXPECT_EQ(Pack().GetDataURL(0), "http://other/P/Android/3/a.data");
}

TEST_F(Packs, NamesThatLeaveTheStorageAreRefused) {
    ExpectError("The catalogue of content packs");
    // Refused are the id "..", a name that climbs out, an absolute path and a group that contains
    // itself, which leaves the last entry.
    Catalogue(OneFile("a.zip", 1, "..") + "," + OneFile("../preferences.json", 1, "A") + "," +
              OneFile("/etc/x", 1, "B") + R"(, {"id": "C", "children": ["C"]},)" + OneFile("fine", 1));
    EXPECT_EQ(Store().StoreEntries().size(), 1u);
}

TEST_F(Packs, ASlimAppFetchesTheBakedSurfaceFromTheBakedServer) {
    copy(DataDir() / "streaming/Store", streaming / "Store");
    const Nginx baked;
    baked.Configure(Settings());
    EXPECT_FALSE(Store().SurfacePackFolder("Mars"));
    EXPECT_EQ(Fetch("HDmars"), Button::Open);
    EXPECT_EQ(Store().SurfacePackFolder("Mars"), Storage());
    EXPECT_TRUE(Read(Storage() / "Mars.data") == Read(DataDir() / "streaming/Packs/Mars.data"));
}

// Uses the plain fixture, so the packaged folder stays the full one. Uninstalling comes first to
// show that the packaged files can still be found afterwards.
TEST_F(OnlineTest, BakedPacksAreInstalledAndReadInPlace) {
    auto& store = Orvane::Service::StoreProvider::Instance();
    store.Find("HDearth")->Uninstall(true);
    for (const char* body : {"Earth", "moon", "Mars", "Venus"})
        EXPECT_EQ(store.SurfacePackFolder(body), DataDir() / "streaming/Packs") << body;
    EXPECT_FALSE(store.SurfacePackFolder("Jupiter"));
}

} // namespace
} // namespace Testing
