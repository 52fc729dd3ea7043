/*
 * Selects jobs, works out their keys, obtains their folders on several threads and then installs
 * the results from the calling thread. The keys and the task map are completed before a worker
 * starts; after that the workers share only atomic counters and one promise for each job. A job
 * waits for those it needs through their futures, and only when it must really be made, so a
 * cached job waits for none of them.
 */
#include "bake/framework/runner.h"

#include "bake/framework/data_folder.h"
#include "bake/framework/job_cache.h"
#include "bake/framework/job_keys.h"

#include <algorithm>
#include <atomic>
#include <fmt/core.h>
#include <future>
#include <thread>
#include <unistd.h>

namespace Bake {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pattern "mars" matches "mars" and "mars/height" but not "marsh".
bool Matches(const Job& job, const std::string& pattern) {
    return job.name == pattern || job.name.starts_with(pattern + "/");
}

/// Keeps the order of `jobs`, in which every job follows those it needs.
std::vector<const Job*> Select(const std::vector<Job>& jobs, std::vector<std::string> patterns) {
    for (const std::string& pattern : patterns) {
        if (std::ranges::none_of(jobs, [&](const Job& job) { return Matches(job, pattern); }))
            throw std::runtime_error("no job is named " + pattern + "; --list shows them");
    }
    // Has to be settled before the loop, which adds needs to `patterns` and would make an empty
    // selection look like a chosen one.
    const bool all = patterns.empty();
    std::vector<const Job*> selected;
    // Going backwards, every job that needs this one has already added its name to `patterns`, so
    // a single pass also finds indirect needs.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
        if (all || std::ranges::any_of(patterns, [&](const std::string& pattern) { return Matches(*job, pattern); })) {
            // The pointers lead into the caller's vector, which must stay alive and unchanged
            // until the run ends.
            selected.push_back(&*job);
            patterns.insert(patterns.end(), job->needs.begin(), job->needs.end());
        }
    }
    std::ranges::reverse(selected);
    return selected;
}

/// One pass over the selected jobs. Workers take them in order, so whatever a job needs is already under way.
class Batch {
public:
    Batch(const Settings& settings, const JobCache& cache, std::vector<const Job*> jobs)
        : _cache(cache), _jobs(std::move(jobs)) {
        // JobKeys has no lock, so the keys are computed here on one thread, in an order that puts
        // needs first.
        JobKeys keys(settings);
        for (const Job* job : _jobs) {
            Task& task = _tasks[job->name];
            task.key = keys.Of(*job);
            task.folder = task.promise.get_future();
        }
    }

    void Work() {
        // Each index goes to exactly one worker, and a worker ends when it draws one past the last
        // job.
        for (std::size_t index = _next++; index < _jobs.size(); index = _next++) {
            const Job& job = *_jobs[index];
            Task& task = _tasks.at(job.name);
            try {
                task.promise.set_value(_cache.Obtain(task.key, [&](const Path& folder) { Make(job, folder); }));
            } catch (const std::exception& error) {
                // The error is stored, so those waiting for this job wake up and fail too. Their
                // own names are put in front in turn, as in "b: a: message".
                task.promise.set_exception(std::make_exception_ptr(std::runtime_error(job.name + ": " + error.what())));
            }
            ++_finished;
        }
    }

    /// Waits for a job, and throws if it failed.
    Path FolderOf(const std::string& job) const { return std::shared_future(_tasks.at(job).folder).get(); }
    int Made() const { return _made; }

private:
    struct Task {
        std::string key;
        std::promise<Path> promise;
        // Shared because several jobs and the final loop may wait for the same folder. FolderOf
        // copies it, so that each thread calls `get` on an object of its own.
        std::shared_future<Path> folder;
    };

    void Make(const Job& job, const Path& folder) {
        std::map<std::string, Path> needed;
        // This may block a worker, but needs have lower indices and so were taken earlier. With a
        // single thread they have already ended.
        for (const std::string& need : job.needs)
            needed[need] = FolderOf(need);
        const auto start = Clock::now();
        job.run(Output(folder, std::move(needed)));
        ++_made;
        // On a terminal each progress line overwrites the last one; in a log each gets a line of
        // its own.
        const char* ending = isatty(STDOUT_FILENO) ? "\x1b[K\r" : "\n";
        // Work counts this job only after Obtain returns, hence the + 1.
        fmt::print("[{}/{}] {} ({:.1f} s){}", _finished + 1, _jobs.size(), job.name, SecondsSince(start), ending);
        std::fflush(stdout);
    }

    const JobCache& _cache;
    std::vector<const Job*> _jobs;
    std::map<std::string, Task> _tasks;
    std::atomic<std::size_t> _next = 0;
    std::atomic<int> _finished = 0, _made = 0;
};

} // namespace

int RunJobs(const Settings& settings, const std::vector<Job>& jobs, const std::vector<std::string>& selection) {
    const auto start = Clock::now();
    const std::vector<const Job*> selected = Select(jobs, selection);
    const JobCache cache(settings.cache / "jobs");
    Batch batch(settings, cache, selected);
    // Declared after `batch`, so that if an exception unwinds this function the threads are joined
    // before the batch they use is destroyed.
    std::vector<std::jthread> workers;
    workers.reserve(std::size_t(settings.threads));
    for (int i = 0; i < settings.threads; ++i)
        workers.emplace_back([&batch] { batch.Work(); });
    // Destroying a jthread joins it, so from here on every promise is settled and the counters are
    // final.
    workers.clear();

    DataFolder data(settings.output, settings.records);
    // A failed job throws here in job order, whichever failed first in time, and so the clean-up
    // and pruning below are skipped.
    for (const Job* job : selected) {
        const Path folder = batch.FolderOf(job->name);
        if (!job->intermediate)
            data.Install(job->name, folder);
    }
    // After a partial run, the files of jobs that were not selected would look like leftovers.
    if (selection.empty())
        data.RemoveLeftovers();
    if (batch.Made() > 0) {
        cache.Prune();
        fmt::print("Baked {} of {} jobs in {:.1f} s; the rest were cached.\n", batch.Made(), selected.size(),
                   SecondsSince(start));
    }
    return batch.Made();
}

} // namespace Bake
