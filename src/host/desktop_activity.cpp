#include "host/desktop_activity.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Desktop {
namespace {

constexpr std::string_view STORE_PREFIX = "market://";

/// In lower case; empty when the text is no address, so that it can never be taken for an option or a file.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || std::ranges::any_of(url, [](unsigned char c) { return c < ' '; }))
        return {};
    const std::string scheme = Engine::Strings::ToLowerAscii(url.substr(0, colon));
    const bool wellFormed = scheme[0] >= 'a' && scheme[0] <= 'z' &&
                            scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") == std::string::npos;
    return wellFormed ? scheme : std::string();
}

} // namespace

bool DesktopActivity::OpenUrl(const std::string& url, Addressee addressee, FoundNothing foundNothing) {
    std::string address = url;
    if (url.starts_with(STORE_PREFIX) && !_storeHost.empty())
        address = "https://" + _storeHost + "/store/apps/" + url.substr(STORE_PREFIX.size());

    const std::string scheme = SchemeOf(address);
    const bool isCommon = scheme == "http" || scheme == "https" || scheme == "mailto";
    const bool isKnownApp = addressee == Addressee::KnownApp && !scheme.empty() && scheme != "file";
    return (isCommon || isKnownApp) && Launch({"xdg-open", address}, std::move(foundNothing));
}

bool DesktopActivity::ComposeEmail(const Engine::Email& email) {
    std::vector<std::string> arguments{"xdg-email", "--utf8"};
    const auto add = [&](const char* option, const std::string& value) {
        if (!value.empty())
            arguments.insert(arguments.end(), {option, value});
    };
    add("--subject", email.subject);
    add("--body", email.body);
    add("--attach", email.attachment.string());
    arguments.push_back("mailto:" + email.addressee);
    return Launch(std::move(arguments));
}

bool DesktopActivity::Launch(std::vector<std::string> arguments, FoundNothing foundNothing) {
    std::vector<char*> argv(arguments.size() + 1);
    std::ranges::transform(arguments, argv.begin(), [](std::string& argument) { return argument.data(); });
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Engine::Log::Warning("Cannot run {}: {}", arguments[0], std::generic_category().message(error));
        return false;
    }
    // The helper may take seconds to find a program, or stay as long as the one that it opened: a thread of its own
    // waits for it, holding only its id, its name and whom to tell, so that the frame never does.
    std::thread([child, program = std::move(arguments[0]), foundNothing = std::move(foundNothing)] {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return;
        Engine::Log::Warning("{} found nothing to open it with", program);
        if (foundNothing)
            foundNothing();
    }).detach();
    return true;
}

} // namespace Desktop
