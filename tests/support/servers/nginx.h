/// A real nginx on a free loopback port, run by scripts/serve for as long as this object lives.
#pragma once

#include "engine/host/settings.h"
#include "support/basics/test_paths.h"

#include <sys/types.h>
#include <vector>

namespace Testing {

class Nginx {
public:
    /// `directives` go into its server block, such as "limit_rate 100k;". Throws when it does not start.
    explicit Nginx(const std::filesystem::path& tree = DataDir() / "server", const std::string& directives = {});
    ~Nginx();
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    /// `path` begins with a slash.
    std::string Url(const std::string& path = {}) const;
    /// Points the app at this server, with the settings that the script prints, all but the advert server.
    void Configure(Engine::Settings& settings) const;
    /// The finished requests, each as "METHOD path status range encoding", with "-" for none.
    std::vector<std::string> Requests() const;

private:
    /// False when it ended by itself, as it does when the port was taken meanwhile.
    bool Start(const std::filesystem::path& tree);

    TemporaryFolder _state;
    int _port = 0;
    pid_t _process = 0;
};

} // namespace Testing
