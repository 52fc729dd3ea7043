/// What a broken or malicious server can do to the app.
#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"
#include "online/gallery/gallery_provider.h"
#include "online/network/base_connection_pool.h"
#include "online/news/news_feed_loader.h"
#include "online/pack_fixture.h"
#include "online/server_notification_center.h"

#include <algorithm>
#include <httplib.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace Testing {
namespace {

using namespace Orvane;
using httplib::Request;
using httplib::Response;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum DownloadStatus;

/// The lines logged while it lives, at every level.
class LoggedLines {
public:
    /// Those since the last call.
    std::vector<std::string> Take() {
        // Lines can be logged from other threads, hence the lock. The exchange leaves an empty
        // list, so no line is handed out twice.
        const std::lock_guard lock(_mutex);
        return std::exchange(_lines, {});
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    // Declared last, so it starts to listen when the mutex and the list exist and stops before
    // they are destroyed.
    Engine::Log::Listener _listener{[this](Engine::Log::Level, std::string_view line) {
        const std::lock_guard lock(_mutex);
        _lines.emplace_back(line);
    }};
};

// A server whose conduct each test chooses. GET and POST requests for any path go to Answer, which
// runs the handler that Behave set last. A new handler holds for the requests that follow, while
// an answer whose body is already being sent goes on as it began.
class HostileServer : public PackTest {
protected:
    HostileServer() {
        std::signal(SIGPIPE, SIG_IGN);
        // Each connection carries one request, so no idle connection keeps a server thread busy.
        server.set_keep_alive_max_count(1);
        url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        // The packs, the gallery and its files all come from this one server, so a single handler
        // sees all their requests.
        for (const char* name : {"servers.packs", "servers.gallery", "servers.galleryFiles"})
            Settings().Set(name, url);
        server.Get("/.*", [this](const Request& request, Response& response) { Answer(request, response); });
        server.Post("/.*", [this](const Request& request, Response& response) { Answer(request, response); });
        // The library writes a truthful Content-Range, so a lie has to be put in afterwards.
        server.set_post_routing_handler([](const Request&, Response& response) {
            // The true header has to be erased first, because set_header adds a value beside one
            // that is already there. Answers without a Content-Range are left as they are.
            if (response.has_header("X-Claimed-Range") && response.headers.erase("Content-Range"))
                response.set_header("Content-Range", response.get_header_value("X-Claimed-Range"));
        });
        // Started once all routes are in place, as the thread reads them without a lock.
        _thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    ~HostileServer() override {
        // Set before the server stops: a stalled answer leaves its loop only when it sees this
        // flag, and the server's thread could not end before that.
        _ending = true;
        server.stop();
    }

    void Behave(httplib::Server::Handler handler) {
        // Answer holds the same lock while a handler runs, so a handler is not replaced in the
        // middle of its work.
        const std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }

    /// Announces all of `content`, sends only what lies before `cut`, and then hangs up or falls silent.
    void SendPart(const std::string& content, std::size_t cut, bool stall) {
        Behave([=, this](const Request&, Response& response) {
            // The provider runs after the handler has returned, so it keeps its own copy of the
            // content. It also runs outside the lock, which lets several stalled answers hang at
            // the same time.
            response.set_content_provider(content.size(), "a/b", [=, this](std::size_t offset, auto, auto& sink) {
                // For a request that resumes, the offset starts at the range asked for: with a cut
                // of 200 and an offset of 100, the bytes 100 to 199 are sent. Past the cut nothing
                // is sent, and the unsigned difference would wrap around.
                if (offset < cut)
                    sink.write(content.data() + offset, cut - offset);
                // Polls the flag every 5 milliseconds, so that the destructor does not have to
                // wait long.
                while (stall && !_ending)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return false;
            });
        });
    }

    void Send(const std::string& content, const httplib::Headers& headers = {}) {
        Behave([=](const Request&, Response& response) {
            // Replaces all headers, so it has to come before set_content, which adds the content
            // type.
            response.headers = headers;
            response.set_content(content, "a/b");
        });
    }

    void Redirect(const std::string& target) {
        Behave([=](const Request&, Response& response) { response.set_redirect(target); });
    }

    /// Frames and time enough for a download that has ended to be taken in.
    void Settle() {
        // Twenty rounds of 20 milliseconds give about 0.4 seconds of real time for the other
        // threads, with a frame after each round in which the app can act on what they did.
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            app.Step();
        }
    }

    /// Answers that a news list, an active-message list or a message must not replace a good one with.
    std::vector<std::pair<std::string, std::function<void()>>> RefusedAnswers();

    httplib::Server server;
    std::string url;
    std::atomic<int> gets = 0;

private:
    void Answer(const Request& request, Response& response) {
        // The library hands HEAD requests to the GET route as well, so the method is checked to
        // count real GETs only.
        gets += request.method == "GET";
        const std::lock_guard lock(_mutex);
        _handler(request, response);
    }

    std::mutex _mutex;
    httplib::Server::Handler _handler;
    std::atomic<bool> _ending = false;
    // The last member, so it is destroyed first, and its destructor waits for the thread while the
    // server, the handler and the lock still exist.
    std::jthread _thread;
};

TEST_F(HostileServer, NoFailedDownloadTouchesTheGoodFile) {
    const Path file = Data() / "doc";
    Write(file, "good");
    Write(tree / "secret", "secret");
    // Checks the same three things after each failure: the status, the unchanged good file, and a
    // cache folder without temporaries.
    const auto expect = [&](DownloadStatus status, const char* what, const std::string& address) {
        EXPECT_EQ(Download(address, file), status) << what;
        EXPECT_EQ(Read(file), "good") << what;
        EXPECT_THAT(FilesIn(Cache()), IsEmpty()) << what;
    };

    // Announces ten bytes and sends five, so only a comparison with the announced length can tell
    // that the body is short.
    SendPart("0123456789", 5, false);
    expect(LoadingError, "short body", url);
    Redirect(url + "/again");
    expect(LoadingError, "endless redirect", url);
    // The file exists and can be read, so the refusal cannot come from a missing file.
    Redirect("file://" + (tree / "secret").native());
    expect(LoadingError, "redirect to a local file", url);
    expect(LoadingError, "local file", "file://" + (tree / "secret").native());
    expect(LoadingError, "no address", "");
    // A body that arrives whole but cannot be unpacked counts as a WriteError, unlike the network
    // failures above.
    Send("plain text", {{"Content-Encoding", "gzip"}});
    expect(WriteError, "not gzip", url);
    // The length 12 has to be given, because the literal holds zero bytes and would otherwise end
    // at the first of them.
    Send(std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03\x4b\x4c", 12), {{"Content-Encoding", "gzip"}});
    expect(WriteError, "gzip cut short", url);
    // Shortened only for the last case, in which the server keeps the connection open and sends
    // nothing more.
    Settings().Set("servers.stallSeconds", 0.3);
    SendPart("0123456789", 5, true);
    expect(LoadingError, "stall", url);
}

/// A certificate of its own for 127.0.0.1, made for the test and signed by nobody.
struct SelfSigned {
    explicit SelfSigned(const Path& folder) : key(folder / "key.pem"), certificate(folder / "cert.pem") {
        const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                                 "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                 key + " -out " + certificate + " 2>/dev/null";
        // The constructor does not fail when openssl is absent or reports an error. The tests have
        // to check this flag before they use the files.
        made = std::system(make.c_str()) == 0;
    }

    // The certificate is its own issuer, so handing this text to a request as an authority makes
    // the request trust the server.
    std::string PemText() const { return Read(certificate); }

    const std::string key, certificate;
    bool made = false;
};

TEST_F(HostileServer, ACertificateThatNobodyVouchesForIsRefused) {
    const SelfSigned own(tree.Path());
    ASSERT_TRUE(own.made);
    httplib::SSLServer secure(own.certificate.c_str(), own.key.c_str());
    secure.Get("/", [](const Request&, Response& response) { response.set_content("text", "a/b"); });
    const int port = secure.bind_to_any_port("127.0.0.1");
    const std::jthread thread([&] { secure.listen_after_bind(); });

    const Engine::WebRequest request({.url = "https://127.0.0.1:" + std::to_string(port)});
    // Waits for the server too, because stop() needs a running server to act on, and the thread's
    // destructor then waits for listening to end.
    EXPECT_TRUE(app.StepUntil([&] { return request.IsDone() && secure.is_running(); }));
    secure.stop();
    // Looks for the word in the error, so that a refused connection or a timeout does not pass for
    // a rejected certificate.
    EXPECT_THAT(request.Response().networkError, testing::HasSubstr("certificate"));
}

/// A secure server that the request trusts sends it on to a plain address, with a secure detour first to show that
/// the trust holds; the plain server never hears of it.
TEST_F(HostileServer, ASecureAddressIsNeverLeftForAPlainOne) {
    const SelfSigned own(tree.Path());
    ASSERT_TRUE(own.made);
    std::atomic<int> plainRequests = 0;
    Behave([&](const Request&, Response& response) {
        ++plainRequests;
        response.set_content("plain", "a/b");
    });
    httplib::SSLServer secure(own.certificate.c_str(), own.key.c_str());
    const int port = secure.bind_to_any_port("127.0.0.1");
    const std::string secureUrl = "https://127.0.0.1:" + std::to_string(port);
    secure.Get("/.*", [&](const Request& request, Response& response) {
        // /near leads to /here on the same secure server, and any other path leads to the plain
        // one.
        if (request.path == "/here")
            response.set_content("secure", "a/b");
        else
            response.set_redirect(request.path == "/near" ? secureUrl + "/here" : url + "/plain");
    });
    const std::jthread thread([&] { secure.listen_after_bind(); });
    while (!secure.is_running())
        std::this_thread::yield();
    const auto get = [&](const std::string& path) {
        // With the certificate as its authority the request gets through the handshake, so what
        // stops /far can only be the redirect.
        const Engine::WebRequest request({.url = secureUrl + path, .authorities = own.PemText()});
        EXPECT_TRUE(app.StepUntil([&] { return request.IsDone(); }));
        return request.Response();
    };

    const Engine::WebResponse near = get("/near");
    EXPECT_EQ(near.networkError, "");
    EXPECT_EQ(near.body, "secure");
    const Engine::WebResponse far = get("/far");
    EXPECT_THAT(far.networkError, HasSubstr("from a secure address"));
    // The response that is left is the redirect itself: status 302, no body, and an error that
    // names the reason.
    EXPECT_EQ(far.status, 302);
    EXPECT_EQ(far.body, "");
    secure.stop();
    // The count would rise with the first request to arrive, so zero shows that the plain address
    // was not even asked.
    EXPECT_EQ(plainRequests, 0);
}

/// The viewer's id and the tags that a post carries are meant for the origin it was sent to, not for another host or
/// another port of the same host that it is redirected to; the headers of the protocol go on.
TEST_F(HostileServer, ARedirectTakesOurHeadersOnlyToTheirOwnOrigin) {
    httplib::Server elsewhere;
    std::mutex mutex;
    std::vector<std::string> landed;
    elsewhere.Post("/.*", [&](const Request& request, Response& response) {
        const std::lock_guard lock(mutex);
        // The id and the tags stand between two spaces. When both are missing the line shows a
        // double space, as in "/host  a/b query".
        landed.push_back(request.path + " " + request.get_header_value("X-udtag") + request.get_header_value("X-Tags") +
                         " " + request.get_header_value("Accept") + " " + request.body);
        response.set_content("landed", "a/b");
    });
    // On every local address, so that it is both another host and another port of ours.
    const int port = elsewhere.bind_to_any_port("0.0.0.0");
    // A failed bind gives a negative number, which would otherwise end up in the addresses below.
    ASSERT_GT(port, 0);
    const std::jthread thread([&] { elsewhere.listen_after_bind(); });
    while (!elsewhere.is_running())
        std::this_thread::yield();
    const std::string awayHost = "http://127.0.0.2:" + std::to_string(port) + "/host";
    const std::string awayPort = "http://127.0.0.1:" + std::to_string(port) + "/port";
    Behave([&](const Request& request, Response& response) {
        // /here returns the id and the body that reached it, so the test can see what a redirect
        // within the origin keeps. The others use status 307, which preserves the method and the
        // body; after a 302 a client may turn the post into a GET.
        if (request.path == "/here")
            response.set_content(request.get_header_value("X-udtag") + " " + request.body, "a/b");
        else
            response.set_redirect(request.path == "/near"  ? url + "/here"
                                  : request.path == "/far" ? awayHost
                                                           : awayPort,
                                  307);
    });
    const auto post = [&](const std::string& path) {
        const Engine::WebRequest request({.url = url + path,
                                          .method = Engine::WebRequestOptions::Method::Post,
                                          .headers = {{"X-udtag", "viewer"}, {"X-Tags", "tags"}, {"Accept", "a/b"}},
                                          .body = "query"});
        EXPECT_TRUE(app.StepUntil([&] { return request.IsDone(); }));
        return request.Response();
    };
    const Engine::WebResponse near = post("/near");
    EXPECT_EQ(near.status, 200);
    EXPECT_EQ(near.body, "viewer query") << "a redirect within the origin keeps them";
    // Both requests succeed, so the redirect is followed and only the headers are held back. The
    // url of the response is the address where it ended.
    for (const auto& [path, away] : {std::pair("/far", awayHost), {"/otherPort", awayPort}}) {
        const Engine::WebResponse far = post(path);
        EXPECT_EQ(far.status, 200) << path;
        EXPECT_EQ(far.body, "landed") << path;
        EXPECT_EQ(far.url, away);
    }
    elsewhere.stop();
    const std::lock_guard lock(mutex);
    // Accept and the body went along, while the place of the id and the tags is empty.
    EXPECT_THAT(landed, ElementsAre("/host  a/b query", "/port  a/b query"));
}

TEST(Redirects, NeverLeaveASecureAddressForOneThatIsNot) {
    using Engine::WebRequest;
    // RedirectRefusal gives an empty text when the redirect may be followed. Going from http to
    // https is allowed and the reverse is not, whatever the case of the scheme's letters. Schemes
    // other than these two are refused even from a plain address.
    for (const auto& [from, to, followed] : {std::tuple("https://a.example/x", "https://b.example/y", true),
                                             {"http://a.example/x", "https://a.example/x", true},
                                             {"http://a.example/x", "http://b.example/y", true},
                                             {"https://a.example/x", "http://a.example/x", false},
                                             {"HTTPS://a.example/x", "Http://b.example/", false},
                                             {"http://a.example/x", "file:///etc/passwd", false},
                                             {"http://a.example/x", "ftp://a.example/x", false}})
        EXPECT_EQ(WebRequest::RedirectRefusal(from, to).empty(), followed) << from << " " << to;
    for (const auto& [url, other, same] : {std::tuple("http://A.example:8080/x", "http://a.example:8080/y", true),
                                           {"http://a.example/x", "http://a.example:80/y", true},
                                           {"https://a.example/x", "https://a.example:443/y", true},
                                           {"http://a.example:8080/x", "http://a.example:9999/x", false},
                                           {"http://a.example/x", "https://a.example/x", false},
                                           {"http://a.example/x", "http://a.example.evil/x", false},
                                           {"http://a.example/x", "http://b@c.example/a.example", false},
                                           {"", "", false}})
        EXPECT_EQ(WebRequest::IsSameOrigin(url, other), same) << url << " " << other;
}

TEST_F(HostileServer, AStoredTagCannotSmuggleHeaders) {
    Write(Data() / "doc", "old");
    // The line break in the stored tag would start a new header if the tag were sent as it is.
    Write(Data() / "doc.etag", "\"a\"\r\nX-Smuggled: 1");
    Behave([](const Request& request, Response& response) {
        // Answers "clean" only when If-None-Match is missing too, so a damaged tag has to be left
        // out entirely and not merely cut at the line break.
        response.body = request.has_header("X-Smuggled") || request.has_header("If-None-Match") ? "bad" : "clean";
    });
    EXPECT_EQ(Download(url, Data() / "doc"), Complete);
    EXPECT_EQ(Read(Data() / "doc"), "clean");
}

TEST_F(HostileServer, APackKeepsItsGoodBytesThroughEveryFailure) {
    const std::string content = Noise(1000);
    Catalogue(OneFile("a.data", content.size()));
    // Each failure has to leave exactly the first kept bytes of the content on disk, so a byte
    // that is lost, doubled or misplaced is noticed.
    const auto expectPause = [&](std::size_t kept, const char* what) {
        EXPECT_EQ(Fetch(), Button::Pause) << what;
        EXPECT_TRUE(Engine::Files::ReadText(Storage() / "a.data").value_or("") == content.substr(0, kept)) << what;
    };
    // Nothing but the test restarts it.
    app.Host().system.reachability = Engine::NetworkReachability::NotReachable;

    Behave([](const Request&, Response& response) { response.status = 500; });
    expectPause(0, "failed HEAD");
    SendPart(content, 100, false);
    expectPause(100, "short body");
    // Ignores the range and sends everything from the start with status 200. Appended to the 100
    // bytes already there, it would spoil the file.
    Behave([=](const Request&, Response& response) {
        response.status = 200;
        response.set_content(content, "a/b");
    });
    expectPause(100, "range ignored");
    // The answer claims to begin at byte 0, although the request resumes at byte 100. The length
    // of 900 bytes fits, so only the claimed start gives the mismatch away.
    Behave([=](const Request&, Response& response) {
        response.set_header("X-Claimed-Range", "bytes 0-899/1000");
        response.set_content(content, "a/b");
    });
    expectPause(100, "another range");
    Settings().Set("servers.stallSeconds", 1.0);
    // Resumes at 100 and receives the bytes up to 200 before the silence. What arrived before a
    // stall is kept, so 200 bytes remain.
    SendPart(content, 200, true);
    expectPause(200, "stall");

    Send(content);
    EXPECT_EQ(Fetch(), Button::Open);
    // The last fetch completes the kept 200 bytes, and the whole has to equal the content.
    EXPECT_TRUE(Read(Storage() / "a.data") == content);
}

TEST_F(HostileServer, ArchiveEntriesStayInThePacksFolder) {
    // Three names climb out with dots, one of them only after a folder that looks harmless, and
    // one is an absolute path. Each would land outside the pack's folder if it were used as it
    // stands.
    const std::string archive = ZipOf({{"../beside", "x"},
                                       {"../../../outside", "x"},
                                       {"a/../../../up", "x"},
                                       {(app.Host().home / "absolute").native(), "x"},
                                       {"good", "x"}});
    Catalogue(OneFile("a.zip", archive.size()));
    Send(archive);
    // Taken before the fetch, so the comparison covers the app's whole home folder and shows a
    // stray file wherever it lands. The pack still opens with its one good entry, and the archive
    // itself is gone afterwards.
    auto expected = FilesIn(app.Host().home.Path());
    expected.insert({"data/Storage/P/good", "data/preferences.json"});
    EXPECT_EQ(Fetch(), Button::Open);
    EXPECT_EQ(FilesIn(app.Host().home.Path()), expected);
}

TEST_F(HostileServer, ACorruptArchiveIsFetchedTwiceAndThenLeftAlone) {
    std::string archive = ZipOf({{"first", "fine"}, {"second", "payload"}});
    // The text can be found because the archive holds it uncompressed. Changing one letter keeps
    // the size right, so the download succeeds and the damage shows only in the unpacking.
    archive[archive.find("payload")] = 'X';
    Catalogue(OneFile("a.zip", archive.size()));
    Send(archive);
    EXPECT_EQ(Fetch(), Button::Pause);
    // A long wait in which a further attempt would show. The count of GETs stays at two, the first
    // fetch and one repeat.
    app.Wait(130);
    EXPECT_EQ(Pack().ButtonState(), Button::Pause);
    EXPECT_EQ(gets, 2);
    // The undamaged first entry is not left behind either.
    EXPECT_THAT(FilesIn(Storage()), IsEmpty());
}

TEST_F(HostileServer, GalleryNamesStayInTheCacheFolder) {
    using namespace Service::Gallery;
    GalleryProvider& gallery = GalleryProvider::Instance();
    // The extension of a cached picture comes from its content type, so this one tries to lead out
    // of the folder by way of the extension.
    Send(R"({"_id": "m", "data": {}, "_attachments": {"1x1": {"content_type": "image/../../../../evil"}}})");
    int answers = 0;
    for (const std::string id : {"../../evil", "..", "/tmp/evil", ""}) {
        gallery.RequestMediaData(id, [&](const MediaItem* item) { answers += !item; });
        gallery.RequestGalleryFolderMedia(id, [&](const auto& ids) { answers += ids.empty(); });
    }
    // Four ids with two calls each give eight answers. They are counted without a step of the app,
    // so each call answers at once.
    EXPECT_EQ(answers, 8);

    gallery.RequestMediaData("m", nullptr);
    ASSERT_TRUE(app.StepUntil([&] { return gallery.getMedia("m") != nullptr; }));
    // The callback must not run for an attachment whose content type gives no usable extension.
    gallery.RequestMediaAttachment("m", "1x1", [](const Path&) { ADD_FAILURE(); });
    EXPECT_FALSE(gallery.ImagePath("m", "1x1"));
    EXPECT_FALSE(gallery.ImagePath("m", "/../../x"));

    // A document too deep to read is not kept, so that a mended one can take its place.
    Send(R"({"a": )" + std::string(200'000, '[') + std::string(200'000, ']') + R"(, "b": 1, "c": 2})");
    const MediaItem* deep = nullptr;
    // The success callback stays queued after the failure, and only the failure callback raises
    // the count from 8 to 9.
    gallery.RequestMediaData(
        "deep", [&](const MediaItem* item) { deep = item; }, [&] { ++answers; });
    ASSERT_TRUE(app.StepUntil([&] { return answers == 9; }));
    // One GET for "m" and one for "deep": none of the refused ids reached the server.
    EXPECT_EQ(gets, 2);
    EXPECT_THAT(FilesIn(Cache()), ElementsAre("Gallery/m"));
    Send(R"({"_id": "deep", "data": {"name": "Mended"}, "_attachments": {}})");
    // This call brings no callback of its own. It is the one queued by the earlier call that
    // receives the mended document.
    gallery.RequestMediaData("deep", nullptr);
    ASSERT_TRUE(app.StepUntil([&] { return deep != nullptr; }));
    EXPECT_EQ(deep->Name, "Mended");
}

TEST_F(HostileServer, ASignInPageLeavesTheGalleryListInUse) {
    using namespace Service::Gallery;
    const auto tags = [&] {
        std::optional<std::size_t> count;
        GalleryProvider::Instance().RequestGalleryTags([&](const auto& list) { count = list.size(); });
        EXPECT_TRUE(app.StepUntil([&] { return count.has_value(); }));
        return count.value_or(0);
    };
    Send(R"({"rows": [{"key": "Mars", "id": "folder_2_f"}]})");
    EXPECT_EQ(tags(), 1u);
    for (const char* answer : {"<html>Sign in</html>", "", R"({"rows": {}})"}) {
        // Drops what the app holds in memory, so the one tag has to come from the copy on disk.
        Restart();
        Settings().Set("servers.gallery", url);
        Send(answer);
        EXPECT_EQ(tags(), 1u) << answer;
    }
    // One good answer and three refused ones: the server was asked each time, and the stored list
    // did not merely hide the bad answers.
    EXPECT_EQ(gets, 4);
}

// Pairs a name for the messages with a function that makes the server behave that way. Nothing
// changes until the function is called, so a test can restart the app in between.
std::vector<std::pair<std::string, std::function<void()>>> HostileServer::RefusedAnswers() {
    // Made once and then reused: 64 MiB of zeros that gzip packs into a small fraction of that
    // size.
    static const std::string bomb = [] {
        TemporaryFolder folder;
        const std::string command = "head -c 64M /dev/zero | gzip -c >" + (folder / "bomb").native();
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Read(folder / "bomb");
    }();
    const auto status = [this](int code) {
        return [this, code] { Behave([code](const Request&, Response& response) { response.status = code; }); };
    };
    const auto send = [this](std::string body, httplib::Headers headers = {}) {
        return [=, this] { Send(body, headers); };
    };
    return {
        {"500", status(500)},
        {"404", status(404)},
        {"empty", send("")},
        {"HTML", send("<html><body>Sign in</body></html>")},
        {"truncated", send(R"({"rows": [{"doc": {"_id": "medium_2_x")")},
        {"deep", send(std::string(100'000, '[') + std::string(100'000, ']'))},
        {"rows not an array", send(R"({"rows": {"doc": 1}, "current_ids": "x", "_id": 5})")},
        {"endless",
         [this] {
             // Sends chunks of 64 KiB without end and without announcing a length. Only the
             // receiver's own limit can stop it; the write then fails, and that ends the provider.
             Behave([](const Request&, Response& response) {
                 response.set_chunked_content_provider("a/b", [](std::size_t, httplib::DataSink& sink) {
                     const std::string chunk(1 << 16, ' ');
                     return sink.write(chunk.data(), chunk.size());
                 });
             });
         }},
        {"stall",
         [this] {
             // This changes a setting as well, so the callers put a longer time back after each
             // case.
             Settings().Set("servers.stallSeconds", 0.3);
             SendPart(R"({"rows": [], "current_ids": []})", 10, true);
         }},
        {"another scheme", [this] { Redirect("file:///etc/passwd"); }},
        {"gzip bomb", send(bomb, {{"Content-Encoding", "gzip"}})},
    };
}

TEST_F(HostileServer, TheNewsListKeepsItsLastGoodCopy) {
    using namespace Service::NewsFeed;
    AllowErrors();
    // Also gives a late second list time to arrive.
    const auto refresh = [&](std::size_t expected) {
        Settings().Set("servers.documents", url);
        // The last argument is the number of entries asked for. The list of a thousand rows below
        // is cut to these 20.
        NewsFeedLoader loader("skyloom-google", url, {}, 20);
        std::vector<std::optional<NewsFeedLoader::Items>> delivered;
        // The wait below asks for a new GET as well, because the stored list alone could satisfy
        // it before the server has been reached.
        const int before = gets;
        loader.Load([&](auto items) { delivered.push_back(std::move(items)); });
        EXPECT_TRUE(app.StepUntil([&] { return gets > before && delivered.size() >= expected; }));
        Settle();
        return delivered;
    };
    const std::string good = R"({"rows": [{"doc": {"_id": "medium_2_a", "data": {"timestamp": "2019-05-01"},
        "_attachments": {}}}]})";
    Send(good);
    // A good fetch delivers two lists. After a refused one only the stored copy is delivered,
    // hence the single list in the loop.
    ASSERT_EQ(refresh(2).size(), 2u);
    LoggedLines log;
    for (const auto& [what, behave] : RefusedAnswers()) {
        Restart();
        behave();
        // Discards the lines logged so far, so that a refusal from the case before cannot count
        // for this one.
        log.Take();
        const auto delivered = refresh(1);
        EXPECT_THAT(log.Take(), Contains(HasSubstr("NewsFeedLoader.Request: the list was not fetched"))) << what;
        ASSERT_EQ(delivered.size(), 1u) << what;
        ASSERT_TRUE(delivered[0]) << what;
        EXPECT_EQ(delivered[0]->size(), 1u) << what;
        EXPECT_EQ(Read(Cache() / "NewsFeed.json"), good) << what;
        Settings().Set("servers.stallSeconds", 30.0);
    }

    // 100,000 rows are more than a list may hold; rows beyond the limit asked for are passed over.
    std::string many = R"({"rows": [)";
    // Every row ends with a comma, so the empty object added afterwards is needed to make the text
    // valid JSON.
    for (int i = 0; i < 100'000; ++i)
        many += R"({"doc": {"_id": "medium_2_)" + std::to_string(i) +
                R"(", "data": {"timestamp": "2019-05-01"}, "_attachments": {}}},)";
    many += R"({}]})";
    const std::string strange = R"({"rows": [
        {"doc": {"_id": "medium_2_../x", "data": {"timestamp": "2019-05-01"}, "_attachments": {}}},
        {"doc": {"_id": "medium_2_a\nb", "data": {"timestamp": "2019-05-01"}, "_attachments": {}}},
        {"doc": {"_id": "medium_2_a\u0000b", "data": {"timestamp": "2019-05-01"}, "_attachments": {}}},
        {"doc": {"_id": "medium_2_far", "data": {"timestamp": "9999-12-31T23:59:59Z"}, "_attachments": {}}}]})";
    // Cuts in front of row 1000, which leaves the rows 0 to 999, and closes the list again with an
    // empty object.
    const std::string thousand = many.substr(0, many.find(R"({"doc": {"_id": "medium_2_1000")")) + "{}]}";
    // The order matters, as each case starts from what the one before has stored. The huge list is
    // refused and the one good entry stays. Of the strange rows only the one with the far date is
    // taken, since the other ids hold a path, a line break or a zero character.
    for (const auto& [answer, lists, entries] : {std::tuple(many, 1u, 1u), {strange, 2u, 1u}, {thousand, 2u, 20u}}) {
        Restart();
        Send(answer);
        const auto delivered = refresh(lists);
        ASSERT_EQ(delivered.size(), lists);
        EXPECT_EQ(delivered.back()->size(), entries);
    }
    EXPECT_THAT(FilesIn(Cache() / "Gallery"), testing::Contains("medium_2_far"));
    EXPECT_THAT(FilesIn(Cache()), testing::Not(testing::Contains("x")));
}

TEST_F(HostileServer, ASingleNewsEntryKeepsItsLastGoodCopy) {
    using namespace Service::NewsFeed;
    AllowErrors();
    const std::string good = R"({"_id": "medium_2_a", "data": {"timestamp": "2019-05-01"}, "_attachments": {}})";
    LoggedLines log;
    std::vector<std::string> lines;
    const auto refused = [&] {
        // Take empties the log, so the lines are gathered here. The check can then be repeated and
        // still finds a refusal that an earlier call has seen.
        std::ranges::move(log.Take(), std::back_inserter(lines));
        return std::ranges::any_of(lines, [](const std::string& line) {
            return line.find("NewsFeedLoader.Load: the entry was not fetched") != std::string::npos;
        });
    };
    const auto fetch = [&] {
        NewsFeedLoader loader("skyloom-google", url, {}, 20);
        std::vector<std::optional<NewsFeedLoader::Items>> delivered;
        const int before = gets;
        // The name "a" is completed to the id medium_2_a, under which the entry comes back.
        loader.Load("a", [&](auto items) { delivered.push_back(std::move(items)); });
        EXPECT_TRUE(app.StepUntil([&] { return gets > before; }));
        // However long a busy machine takes to answer, the entry is either delivered or said to be refused.
        EXPECT_TRUE(app.StepUntil([&] { return !delivered.empty() || refused(); }));
        Settle();
        return delivered;
    };
    Send(good);
    const auto first = fetch();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(first[0]);
    EXPECT_EQ(first[0]->at(0).ID, "medium_2_a");
    auto answers = RefusedAnswers();
    // Valid JSON with the right id, refused only because the date is missing.
    answers.emplace_back("no timestamp", [this] { Send(R"({"_id": "medium_2_a", "data": {}, "_attachments": {}})"); });
    for (const auto& [what, behave] : answers) {
        Restart();
        behave();
        log.Take();
        // Both the log and the gathered lines have to be emptied, or the refusal of the previous
        // case would be found again.
        lines.clear();
        // Nothing is delivered, so the model learns nothing false, and the good copy stays.
        EXPECT_THAT(fetch(), IsEmpty()) << what;
        EXPECT_TRUE(refused()) << what;
        EXPECT_EQ(Read(Cache() / NewsFeedLoader::FileNameSingle), good) << what;
        Settings().Set("servers.stallSeconds", 30.0);
    }
}

TEST_F(HostileServer, ServerAlertsKeepWhatTheyHold) {
    AllowErrors();
    const std::string active = R"({"current_ids": ["m"]})";
    const std::string message = R"({"_id": "m", "appear_after": ["launch_2"], "ok_button": {"title": "OK"},
        "cancel_button": {"title": "No"}})";
    Behave([&](const Request& request, Response& response) {
        // The same server gives the list of active ids and, for a path that ends in /m, the
        // message itself.
        response.set_content(request.path.ends_with("/m") ? message : active, "a/b");
    });
    const auto start = [&] {
        Settings().Set("servers.rate", url);
        const int before = gets;
        auto center = std::make_unique<Service::ServerNotificationCenter>("skyloom-google", url);
        // Waits for a request as well as for the notification, because the stored one can be back
        // before the server has been asked.
        EXPECT_TRUE(app.StepUntil([&] { return gets > before && center->Notifications().size() == 1; }));
        Settle();
        return center;
    };
    // The returned center is destroyed at once. What counts is the state that it leaves in the
    // cache folder.
    start();
    const std::string kept = Read(Cache() / "notifications.json");
    LoggedLines log;
    for (const auto& [what, behave] : RefusedAnswers()) {
        Restart();
        behave();
        log.Take();
        const auto center = start();
        // The refusal is logged once the download gives up, which a stalled one does only after its wait: on a busy
        // machine that can come after the kept notifications are already back.
        std::vector<std::string> said;
        const auto refusedLogged = [&] {
            // Each poll takes only the new lines, so they are gathered until the refusal is among
            // them.
            std::ranges::move(log.Take(), std::back_inserter(said));
            return std::ranges::any_of(said, [](const std::string& line) {
                return line.find("ServerNotificationCenter: can't load active notification identifier from server "
                                 "LoadingError") != std::string::npos;
            });
        };
        EXPECT_TRUE(app.StepUntil(refusedLogged)) << what;
        EXPECT_EQ(center->Notifications().size(), 1u) << what;
        EXPECT_EQ(Read(Cache() / "active-message-skyloom-google"), active) << what;
        EXPECT_EQ(Read(Cache() / "action-m"), message) << what;
        Settings().Set("servers.stallSeconds", 30.0);
    }
    // Compared once at the end, after all the refused answers, so none of them may have changed
    // the stored notifications.
    EXPECT_EQ(Read(Cache() / "notifications.json"), kept);
}

TEST_F(HostileServer, FramesGoOnAndQuittingIsCleanWhileEverythingHangs) {
    const std::string content = Noise(1000);
    Catalogue(OneFile("a.data", content.size()));
    // An hour, so that no stall limit ends a download while the test looks on.
    Settings().Set("servers.stallSeconds", 3600.0);
    SendPart(content, 100, true);
    Pack().Activate();
    Network::DownloadFile::Load(url, Data() / "a", 1 << 20, [](DownloadStatus) { ADD_FAILURE(); });
    Network::DownloadFile::EnqueueLoad(url, Data() / "b", 1 << 20, [](DownloadStatus) { ADD_FAILURE(); });
    // Three GETs are open at once: the pack and two single downloads. Each has received its first
    // 100 bytes at most and now waits.
    ASSERT_TRUE(app.StepUntil([&] { return gets == 3 && Pack().LoadedSize() == 100; }));
    app.Step(100);

    // Queued right before the end with no frame in between, so quitting also meets a download that
    // has barely begun. None of the callbacks may run while the app quits.
    Network::DownloadFile::EnqueueLoad(url, Data() / "c", 1 << 20, [](DownloadStatus) { ADD_FAILURE(); });
    app.Quit();
    EXPECT_THAT(FilesIn(Cache()), IsEmpty());
    // The pack keeps its partial file, which a later run can resume, while the single downloads
    // leave nothing behind.
    EXPECT_THAT(FilesIn(Data()), ElementsAre("Storage/a.data", "preferences.json"));
}

TEST_F(HostileServer, APostReportsEachStage) {
    using namespace Network::BaseConnectionPool;
    using enum RequestStatus;
    std::vector<RequestStatus> stages;
    std::string text;
    const auto post = [&] {
        stages.clear();
        // The first callback receives the stages, the second the text of the answer. The second
        // one reports Parsed itself through complete.
        Dispatcher::Add(SendRequest(
            url, "é",
            [&](RequestStatus status, const nlohmann::json& details) {
                stages.push_back(status);
                if (status == Failed)
                    text = details.at("error");
            },
            [&](const std::string& message, const CompleteDelegate& complete) {
                text = message;
                complete(Parsed, nullptr);
            }));
        // Two stages are enough to end the wait: Sended and then either Failed or Received. Parsed
        // therefore has to follow Received within the same step.
        EXPECT_TRUE(app.StepUntil([&] { return stages.size() > 1; }));
    };

    Behave([](const Request& request, Response& response) {
        response.body = request.body + request.get_header_value("Content-Length");
    });
    post();
    EXPECT_THAT(stages, ElementsAre(Sended, Received, Parsed));
    // The letter é takes two bytes in UTF-8, so a length of 2 shows that bytes are counted and not
    // characters.
    EXPECT_EQ(text, "é2");
    Behave([](const Request&, Response& response) { response.status = 503; });
    post();
    EXPECT_THAT(stages, ElementsAre(Sended, Failed));
    // After an error status the text comes from the details of the Failed stage, and the second
    // callback is not run.
    EXPECT_EQ(text, "HTTP status 503");
}

} // namespace
} // namespace Testing
