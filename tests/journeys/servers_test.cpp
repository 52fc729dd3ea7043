#include "core/localization/localization.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "journeys/online_clients.h"
#include "scene/bodies/orbits/satellite_elements.h"
#include "support/app/app_driver.h"
#include "support/servers/nginx.h"
#include "support/servers/silent_socket.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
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

TEST(Servers, WithNoneSetTheAppRequestsNothing) {
    // Every request of ours goes through a proxy named in the environment, so one that names this socket sees them all.
    const SilentSocket proxy;
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        setenv(name, proxy.Url().c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    {
        AppDriver app;
        EXPECT_TRUE(app.Host().services.settings.Text("servers.gallery").empty());
        // The news feed and the alerts too, which the app itself does not start.
        const auto alerts = StartNewsAndAlerts();
        app.Visit("Mars");
        app.Wait(70);
        app.Send(AppEvent::Paused);
        app.Send(AppEvent::Resumed);
        alerts->TryShowAlert("menu", [](auto&&...) { return true; });
        app.Wait(5);
        EXPECT_THAT(*Service::NewsFeed::NewsFeedProvider::Instance()->Items, testing::IsEmpty());
    }
    EXPECT_EQ(proxy.Accept(), 0);

    // The same with one address set shows that the proxy does see what the app asks for: the news feed's alone.
    for (const char* server : {"servers.config", "servers.documents"}) {
        AppDriver app({.prepare = [&](ScriptedHost& host) { host.services.settings.Set(server, "http://x.invalid"); }});
        const auto alerts = StartNewsAndAlerts();
        EXPECT_TRUE(app.StepUntil([&] { return proxy.Accept() > 0; })) << server;
    }
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        unsetenv(name);
}

} // namespace
