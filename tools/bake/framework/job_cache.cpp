#include "bake/framework/job_cache.h"

#include "bake/framework/io.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Bake {
namespace fs = std::filesystem;
namespace {

constexpr std::chrono::days MAX_AGE{30};
/// Anything used more recently may belong to a bake that is still running.
constexpr std::chrono::minutes MIN_AGE{30};
constexpr std::uintmax_t MAX_SIZE = std::uintmax_t{2} << 30;

/// Holds an advisory lock on a file while it lives; the system releases it if the process dies.
class FileLock {
public:
    explicit FileLock(const Path& file) : _descriptor(open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (_descriptor < 0)
            throw std::system_error(errno, std::generic_category(), file.string());
        while (flock(_descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() { close(_descriptor); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int _descriptor;
};

/// An entry is a folder that holds these two and the lock. The lock's date is the entry's last use.
constexpr const char* FINISHED = "files";
constexpr const char* UNFINISHED = "partial";
constexpr const char* LOCK = "lock";

std::uintmax_t SizeOf(const Path& folder) {
    std::uintmax_t size = 0;
    std::error_code error; // Another bake may be pruning too.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::uintmax_t fileSize = entry->file_size(error);
        size += error ? 0 : fileSize;
    }
    return size;
}

} // namespace

JobCache::JobCache(Path folder) : _folder(std::move(folder)) {
    fs::create_directories(_folder);
}

Path JobCache::Obtain(const std::string& key, const std::function<void(const Path&)>& make) const {
    const Path entry = _folder / key;
    fs::create_directories(entry);
    const FileLock lock(entry / LOCK);
    fs::last_write_time(entry / LOCK, fs::file_time_type::clock::now());
    if (!fs::exists(entry / FINISHED)) {
        fs::remove_all(entry / UNFINISHED);
        fs::create_directory(entry / UNFINISHED);
        make(entry / UNFINISHED);
        fs::rename(entry / UNFINISHED, entry / FINISHED);
    }
    return entry / FINISHED;
}

void JobCache::Prune() const {
    std::error_code error;
    std::vector<std::pair<fs::file_time_type::duration, Path>> entries;
    for (const Path& entry : fs::directory_iterator(_folder)) {
        const auto used = fs::last_write_time(entry / LOCK, error);
        if (!error)
            entries.emplace_back(fs::file_time_type::clock::now() - used, entry);
    }
    std::ranges::sort(entries);

    std::uintmax_t size = 0;
    for (const auto& [age, entry] : entries) {
        size += SizeOf(entry / FINISHED);
        if (age > MAX_AGE || (age > MIN_AGE && size > MAX_SIZE)) {
            // Renamed first, so that an interrupted deletion leaves nothing that looks finished.
            fs::remove_all(entry / UNFINISHED, error);
            fs::rename(entry / FINISHED, entry / UNFINISHED, error);
            fs::remove_all(entry, error);
        }
    }
}

} // namespace Bake
