/// A job makes some of the app's data from declared inputs. It must be deterministic and may run on any thread.
///
/// Its result is cached under a key made of its name, `inputs`, `variant`, the keys of the jobs it `needs`, and its
/// code: the file that added it, every project header which that includes, and the source beside each such header.
#pragma once

#include "bake/framework/io.h"

#include <functional>
#include <map>
#include <set>
#include <source_location>

namespace Bake {

/// What a running job writes to. Its files reach the data folder only when the whole job has succeeded.
class Output {
public:
    Output(Path folder, std::map<std::string, Path> needed) : _folder(std::move(folder)), _needed(std::move(needed)) {}

    /// `name` is relative to the data folder, such as "resources/Models/Ring.mesh" or "streaming/Stars.dat".
    void Write(const std::string& name, std::span<const std::uint8_t> content) const;
    void Write(const std::string& name, std::string_view content) const;

    /// A folder, laid out like the data folder, that holds just what a job named in `Job::needs` wrote.
    const Path& Needed(const std::string& job) const;

private:
    Path _folder;
    std::map<std::string, Path> _needed;
};

struct Job {
    /// Unique; by custom "family/item".
    std::string name;
    /// Every file or folder that `run` reads. One that does not exist counts as such.
    std::vector<Path> inputs;
    /// Jobs, added before this one, whose files `run` reads through `Output::Needed`.
    std::vector<std::string> needs;
    /// Anything else the result depends on, such as today's date.
    std::string variant;
    std::function<void(const Output&)> run;
    /// Its files serve only the jobs that need it: they are cached, but not installed in the data folder.
    bool intermediate = false;
    /// The file that added the job, relative to the repository; `JobList::Add` sets it.
    Path generator;
};

/// What a family adds its jobs to. Adding must be quick: the work belongs in `Job::run`.
class JobList {
public:
    explicit JobList(Settings settings) : _settings(std::move(settings)) {}

    void Add(Job job, std::source_location caller = std::source_location::current());
    std::vector<Job> Take() { return std::move(_jobs); }

    const Settings& GetSettings() const { return _settings; }
    /// A path under assets/source.
    Path Source(const Path& relative) const { return _settings.source / "assets/source" / relative; }
    /// Whether `file`, which comes from a Debian package, is there. If not, warns loudly, or throws in a strict bake.
    bool HasPackage(const std::string& package, const Path& file);

private:
    Settings _settings;
    std::vector<Job> _jobs;
    std::set<std::string> _missingPackages;
};

} // namespace Bake
