#include "bake/families.h"
#include "bake/framework/runner.h"

#include <cstdio>
#include <fmt/core.h>

namespace {

constexpr const char* USAGE = R"(Usage: bake [--list] [JOB...]
Makes the app's generated data. A JOB is a job's name, or the part of several names before a slash;
without any, everything is baked. SKYLOOM_BAKE_THREADS limits how many jobs run at once.
)";

} // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool listing = arguments == std::vector<std::string>{"--list"};
    if (!listing && !arguments.empty() && arguments.front().starts_with('-')) {
        std::fputs(USAGE, stderr);
        return 2;
    }

    const auto settings = Bake::Settings::Read(std::filesystem::canonical("/proc/self/exe").concat(".conf"));
    const std::vector<Bake::Job> jobs = Bake::AllJobs(settings);
    if (listing) {
        for (const Bake::Job& job : jobs)
            fmt::print("{}\n", job.name);
    } else {
        Bake::RunJobs(settings, jobs, arguments);
    }
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "bake: error: {}\n", error.what());
    return 1;
}
