#include "core/localization/localization.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "scene/bodies/orbits/satellite_elements.h"
#include "support/app/app_driver.h"
#include "support/servers/nginx.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

using namespace Engine;
using namespace Orvane;
using namespace Testing;

namespace {

TEST(Servers, StartUpTakesFreshOrbitsAndWordings) {
    // These sets are older than the packaged ones, and so differ from them.
    const std::string sets = Files::ReadText(SourceDir() / "assets/source/satellites/satellites.tle").value();
    const auto lines = Strings::Lines(std::string_view(sets).substr(sets.find("1 25544")));
    nlohmann::json document;
    document["rows"][0]["doc"] = {{"tle1", lines[0]}, {"tle2", lines[1]}};
    const TemporaryFolder tree;
    ASSERT_FALSE(Files::WriteAtomically(tree / "-/categories/Skyloom/satellites", document.dump()));
    ASSERT_FALSE(Files::WriteAtomically(tree / "TextExperiments/skyloom-google.json",
                                        R"([{"experiment": "e", "tags": {"name_Mars": [{"en": "Red Planet"}]}}])"));
    for (const char* folder : {"orvane-config", "orvane-rate"})
        copy(DataDir() / "server" / folder, tree / folder);

    const Nginx server(tree.Path());
    AppDriver app({.prepare = [&](ScriptedHost& host) { server.Configure(host.services.settings); }});
    const auto* station = app.Body("25544").Object().GetComponent<Skyloom::SatelliteElements>();
    EXPECT_TRUE(app.StepUntil([&] { return station->GetCurrentTLE().first == lines[0]; }));
    EXPECT_TRUE(app.StepUntil([] { return Localization::LocalizationMapper()->MapTag("name_Mars") == "Red Planet"; }));
    EXPECT_TRUE(app.StepUntil([&] { return exists(app.Host().services.folders.data / "remote_config.json"); }));
}

/// Takes every connection that reaches it into the backlog, so that any the app opens can be counted.
class ListeningSocket {
public:
    ListeningSocket() : _socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(_socket, generic, length), 0);
        EXPECT_EQ(listen(_socket, 64), 0);
        EXPECT_EQ(getsockname(_socket, generic, &length), 0);
        _port = ntohs(address.sin_port);
    }
    ~ListeningSocket() { close(_socket); }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Accept() const {
        int count = 0;
        for (int client; (client = accept(_socket, nullptr, nullptr)) >= 0; ++count)
            close(client);
        return count;
    }

private:
    int _socket;
    int _port = 0;
};

TEST(Servers, WithNoneSetTheAppRequestsNothing) {
    // Every request of ours goes through a proxy named in the environment, so one that names this socket sees them all.
    const ListeningSocket proxy;
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        setenv(name, proxy.Url().c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    {
        AppDriver app;
        EXPECT_TRUE(app.Host().services.settings.Text("servers.gallery").empty());
        app.Visit("Mars");
        app.Wait(70);
        app.Send(AppEvent::Paused);
        app.Send(AppEvent::Resumed);
        app.Wait(5);
    }
    EXPECT_EQ(proxy.Accept(), 0);

    // The same with one address set shows that the proxy does see what the app asks for.
    {
        AppDriver app(
            {.prepare = [](ScriptedHost& host) { host.services.settings.Set("servers.config", "http://x.invalid"); }});
        EXPECT_TRUE(app.StepUntil([&] { return proxy.Accept() > 0; }));
    }
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        unsetenv(name);
}

} // namespace
