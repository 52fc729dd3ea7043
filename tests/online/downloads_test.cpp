/*
 * Runs the download functions against a local Nginx that serves the folder tree, then checks the
 * returned status, the file on disk, the stored tag beside it and the server's request log. A test
 * writes content into tree, starts a server on it and downloads into Data(), while an empty
 * Cache() shows that no temporary is left. The last two tests reach the same code through its
 * users: the refresh of the satellite element sets, and the repeating connectivity check, which is
 * driven by the app's reachability and by waits.
 */
#include "astronomy/bodies/satellites/tle_orbits.h"
#include "engine/scene/scene.h"
#include "online/element_sets.h"
#include "online/network/internet_checker.h"
#include "online/online_fixture.h"

namespace Testing {
namespace {

using namespace Orvane;
using namespace Orvane::Network::DownloadFile;
using enum DownloadStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Downloads = OnlineTest;

TEST_F(Downloads, AFileArrivesCompressedAndIsThenNotModified) {
    // 100,000 equal letters shrink well, so the log can show gzip while the file still has to hold
    // the full decoded text.
    const std::string text(100'000, 'a');
    Write(tree / "doc", text);
    const Nginx server(tree.Path());
    const Path file = Data() / "new folder/doc";

    EXPECT_EQ(Download(server.Url("/doc"), file), Complete);
    EXPECT_EQ(Download(server.Url("/doc"), file), NotModified);
    EXPECT_EQ(Read(file), text);
    EXPECT_THAT(Requests(server, 2), ElementsAre("GET /doc 200 - gzip", "GET /doc 304 - -"));

    Write(tree / "doc", "changed");
    EXPECT_EQ(Download(server.Url("/doc"), file), Complete);
    // The tag file stays behind here. Sent without its file it would bring a 304 and leave nothing
    // on disk, so Complete proves that it was held back.
    std::filesystem::remove(file);
    EXPECT_EQ(Download(server.Url("/doc"), file), Complete) << "a tag without its file must not be sent";
    EXPECT_EQ(Download(server.Url("/gone"), file), LoadingError);
    EXPECT_EQ(Read(file), "changed");
    EXPECT_THAT(FilesIn(Cache()), IsEmpty());
}

/// An answer past the cap of its kind, as sent or once decoded, is refused and leaves the good copy and no temporary.
TEST_F(Downloads, AnAnswerPastItsCapKeepsTheGoodCopy) {
    constexpr std::size_t CAP = 1 << 20;
    // 64 MiB of spaces travel as far less than 1 MiB of gzip, so only a count of the decoded bytes
    // can refuse them. The file of exactly CAP bytes shows that the cap itself is still allowed.
    Write(tree / "expands", std::string(64 * CAP, ' '));
    Write(tree / "long", Noise(2 * CAP));
    Write(tree / "fits", std::string(CAP, ' '));
    const Nginx server(tree.Path());
    const Path file = Data() / "doc";
    for (const char* path : {"/expands", "/long"}) {
        Write(file, "good");
        EXPECT_EQ(Download(server.Url(path), file, CAP), LoadingError) << path;
        EXPECT_TRUE(Read(file) == "good") << path;
        EXPECT_THAT(FilesIn(Cache()), IsEmpty()) << path;
    }
    EXPECT_THAT(Requests(server, 2), ElementsAre("GET /expands 200 - gzip", "GET /long 200 - gzip"));
    EXPECT_EQ(Download(server.Url("/fits"), file, CAP), Complete);
    EXPECT_EQ(std::filesystem::file_size(file), CAP);
}

TEST_F(Downloads, TheTagIsKeptOnlyWithItsFile) {
    Write(tree / "doc", "text");
    const Nginx server(tree.Path());
    // A file inside Data()/doc makes the target a folder that is not empty, so the finished
    // download cannot take its place.
    Write(Data() / "doc/in the way", "");
    EXPECT_EQ(Download(server.Url("/doc"), Data() / "doc"), WriteError);
    EXPECT_FALSE(exists(Data() / "doc.etag"));

    const Path file = Data() / "other";
    EXPECT_EQ(Download(server.Url("/doc"), file), Complete);
    EXPECT_TRUE(exists(Data() / "other.etag"));
    Write(tree / "doc", "new text");
    // The second server offers the changed text without a tag. Were the old tag kept, it would sit
    // beside content that it does not describe.
    const Nginx untagged(tree.Path(), "etag off;");
    EXPECT_EQ(Download(untagged.Url("/doc"), file), Complete);
    EXPECT_FALSE(exists(Data() / "other.etag")) << "an answer without a tag leaves none of the old content's";
    EXPECT_EQ(Read(file), "new text");
}

TEST_F(Downloads, QueuedVariantsLookAtTheDiskFirst) {
    Write(tree / "doc", "text");
    // With this setting Nginx answers 304 when the served file is no newer than the date asked
    // about, where its default wants the two dates equal.
    const Nginx server(tree.Path(), "if_modified_since before;");
    const auto run = [&](auto enqueue) {
        return Await([&](const auto& done) { enqueue(server.Url("/doc"), Data() / "doc", 1 << 20, done); });
    };
    EXPECT_EQ(run(EnqueueLoadWithDate), Complete);
    EXPECT_EQ(run(EnqueueLoadWithCheck), NotModified);
    EXPECT_EQ(run(EnqueueLoadWithDate), NotModified);
    EXPECT_EQ(run(EnqueueLoadWithEtag), NotModified);
    EXPECT_EQ(run(EnqueueLoad), Complete);
    // Five runs leave four requests. Both Complete results need the server, so one of the
    // NotModified results was settled from the disk alone.
    EXPECT_EQ(Requests(server, 4).size(), 4u);
}

TEST_F(Downloads, OnlyUsableElementSetsReplaceTheCache) {
    namespace TleOrbits = Astronomy::TleOrbits;
    const Path served = tree / "-/categories/Skyloom/satellites", cached = TleOrbits::GetCategoryPath(Data());
    const std::string publish = "'" + (SourceDir() / "scripts/element-sets").native() + "' '" +
                                (SourceDir() / "assets/source/satellites/satellites.tle").native() + "' >" +
                                served.native();
    // The shell's redirection creates the file but not its folders, so they have to exist first.
    Write(served, "");
    ASSERT_EQ(std::system(publish.c_str()), 0);
    const Nginx server(tree.Path());
    server.Configure(Settings());

    int changes = 0;
    Service::RefreshElementSets([&] { ++changes; });
    ASSERT_TRUE(app.StepUntil([&] { return changes == 1; }));
    EXPECT_EQ(TleOrbits::ReadCachedOrbits(cached).value().size(), 9u);

    const std::string good = Read(cached);
    std::size_t requests = 1;
    for (const char* answer : {"<html>Sign in</html>", R"({"rows": []})", R"({"rows": [{"doc": {"tle1": "x"}}]})"}) {
        Write(served, answer);
        Service::RefreshElementSets([&] { ++changes; });
        // The 200 in the log shows that the request itself worked, so the refusal rests on what
        // the answer holds. A refused answer does not run the callback, hence the wait for an
        // empty cache folder below.
        EXPECT_THAT(Requests(server, ++requests).back(), HasSubstr(" 200 "));
        ASSERT_TRUE(app.StepUntil([&] { return std::filesystem::is_empty(Cache()); }));
        EXPECT_EQ(Read(cached), good);
    }
    EXPECT_EQ(changes, 1);
}

TEST_F(Downloads, TheConnectivityCheckRepeatsAndSurvivesSceneLoads) {
    int confirmed = 0;
    const auto connection = Network::InternetChecker::Instance()->InternetAvailableAction.Connect([&] { ++confirmed; });
    app.Host().system.reachability = Engine::NetworkReachability::NotReachable;
    app.Wait(70);
    EXPECT_EQ(confirmed, 0);
    app.Host().system.reachability = Engine::NetworkReachability::ViaCarrierDataNetwork;
    // The earlier wait of 70 without a network confirmed nothing. Once the network is back, a wait
    // of 59 is enough for exactly one confirmation.
    app.Wait(59);
    EXPECT_EQ(confirmed, 1);

    Engine::Scene::Register("Other", [] {});
    Engine::Scene::Load("Other");
    Settings().Set("servers.ping", "no address");
    app.Wait(10);
    EXPECT_EQ(confirmed, 1);

    // The checker has outlived the scene change: with a good address again, pausing and resuming
    // leads to a new confirmation within 1.5.
    Settings().Set("servers.ping", "127.0.0.1");
    app.Send(Engine::AppEvent::Paused);
    app.Send(Engine::AppEvent::Resumed);
    app.Wait(1.5);
    EXPECT_EQ(confirmed, 2);
}

} // namespace
} // namespace Testing
