/*
 * Checks jobs as families add them and gives a running job its way to write files and to find
 * those of the jobs it needs. A misnamed or undeclared need is a programming mistake and throws
 * `std::logic_error`, while trouble with files or packages throws a runtime error.
 */
#include "bake/framework/job.h"

#include <algorithm>
#include <fmt/core.h>

namespace Bake {

void Output::Write(const std::string& name, std::span<const std::uint8_t> content) const {
    const auto path = Engine::Files::Inside(_folder, name);
    if (!path)
        throw std::runtime_error(name + " lies outside the data folder");
    if (const std::error_code error = Engine::Files::WriteAtomically(*path, content))
        throw std::system_error(error, path->string());
}

void Output::Write(const std::string& name, std::string_view content) const {
    Write(name, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

const Path& Output::Needed(const std::string& job) const {
    const auto found = _needed.find(job);
    if (found == _needed.end())
        throw std::logic_error(job + " is not among the job's needs");
    return found->second;
}

void JobList::Add(Job job, std::source_location caller) {
    const auto exists = [this](const std::string& name) { return std::ranges::count(_jobs, name, &Job::name) > 0; };
    if (exists(job.name))
        throw std::logic_error("two jobs are named " + job.name);
    // As a need must already be in the list, jobs cannot wait for each other in a circle, nor a
    // job for itself, and the list's order is one in which they can run.
    if (!std::ranges::all_of(job.needs, exists))
        throw std::logic_error(job.name + " needs a job that was not added before it");

    // The compiler may have been given a path relative to the build folder.
    const std::string_view file = caller.file_name();
    // Cuts off whatever precedes the last "tools/bake/": "../tools/bake/sky.cpp" becomes
    // "tools/bake/sky.cpp". A path without it makes `substr` throw.
    if (job.generator.empty())
        job.generator = file.substr(file.rfind("tools/bake/"));
    _jobs.push_back(std::move(job));
}

bool JobList::HasPackage(const std::string& package, const Path& file) {
    if (std::filesystem::exists(file))
        return true;
    const std::string problem =
        fmt::format("{} of the package {} is missing; run scripts/setup", file.string(), package);
    if (_settings.strict)
        throw std::runtime_error(problem);
    // Warns once for each package, however many of its files are missing.
    if (_missingPackages.insert(package).second)
        fmt::print(stderr, "\n*** bake: WARNING: {}.\n*** The app will show generated stand-ins.\n\n", problem);
    return false;
}

} // namespace Bake
