/*
 * Runs the server script in a child process and exchanges files with it in a temporary folder:
 * directives go in; settings, errors, a pid file and the access log come out. The constructor
 * returns only once the pid file exists, so the other methods can be used at once.
 */
#include "support/servers/nginx.h"

#include "engine/base/files.h"
#include "engine/base/strings.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Testing {
namespace {

namespace Files = Engine::Files;

constexpr int ATTEMPTS = 3;

// Binds to port 0 so that the kernel picks a free port, then reads the choice back. The port is
// released on return and another process can take it before the server does, which is why the
// constructor tries more than once.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    const bool bound = bind(probe, generic, size) == 0 && getsockname(probe, generic, &size) == 0;
    close(probe);
    if (!bound)
        throw std::runtime_error("no free port");
    return ntohs(address.sin_port);
}

} // namespace

Nginx::Nginx(const std::filesystem::path& tree, const std::string& directives) {
    // The script is given this folder when it starts, so the directives must be written before the
    // first attempt.
    if (const std::error_code error = Files::WriteAtomically(_state / "local/test.conf", directives))
        throw std::system_error(error);
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt)
        if (Start(tree))
            return;
    throw std::runtime_error("nginx did not start: " + Files::ReadText(_state / "errors").value_or(""));
}

Nginx::~Nginx() {
    kill(_process, SIGKILL);
    // Reaps the killed child, which would otherwise stay as a zombie until the test program ends.
    waitpid(_process, nullptr, 0);
}

std::string Nginx::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void Nginx::Configure(Engine::Settings& settings) const {
    // Throws when the settings file is missing or is not valid JSON.
    const auto printed = nlohmann::json::parse(Files::ReadText(_state / "settings.json").value());
    // A test that wants house adverts names their server itself: their alerts would stand in the way of the others.
    for (const auto& [name, value] : printed.at("servers").items())
        if (name != "adverts")
            settings.Set("servers." + name, value.get<std::string>());
}

std::vector<std::string> Nginx::Requests() const {
    const std::string log = Files::ReadText(_state / "access.log").value_or("");
    const auto lines = Engine::Strings::Lines(log);
    return {lines.begin(), lines.end()};
}

bool Nginx::Start(const std::filesystem::path& tree) {
    _port = FreePort();
    const std::string script = SourceDir() / "scripts/serve", port = std::to_string(_port);
    const std::string output = _state / "settings.json", errors = _state / "errors";
    // The death signal set in the child follows the thread that forks, so construct this on a
    // thread that lives as long as the server is needed.
    _process = fork();
    if (_process < 0)
        throw std::system_error(errno, std::system_category(), "fork");
    if (_process == 0) {
        // A test that crashes must not leave its server behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(creat(output.c_str(), 0600), STDOUT_FILENO);
        // Creating the file empties it, so the constructor's exception carries the errors of the
        // last attempt only.
        dup2(creat(errors.c_str(), 0600), STDERR_FILENO);
        execl(script.c_str(), "serve", port.c_str(), tree.c_str(), _state.Path().c_str(), nullptr);
        // Reached only when the script could not be executed; the parent then sees an ended child
        // and Start returns false.
        _exit(EXIT_FAILURE);
    }
    // It writes this file once it listens.
    while (!std::filesystem::exists(_state / "nginx.pid")) {
        // Zero means the child still runs. Any other answer means there is nothing left to wait
        // for, and an ended child is reaped here.
        if (waitpid(_process, nullptr, WNOHANG) != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace Testing
