/// Runs a benchmark program once for each of its measurements, each in a process of its own, so that none inherits
/// another's memory or warmed caches.
#pragma once

#include <span>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvane::Bench {

/// Starts `self` with each name as its one argument, in turn; 0 when every run ended well, else 1 at the first that
/// did not.
inline int MeasureApart(char* self, std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        std::string argument(name);
        char* arguments[] = {self, argument.data(), nullptr};
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, self, nullptr, nullptr, arguments, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}

} // namespace Orvane::Bench
