/*
 * Keeps two lists of names: those recorded on disk by this and earlier bakes, and those that a job
 * has installed in this run, with the job's name. `Install` adds to both, and `RemoveLeftovers`
 * deletes what is in the first but not the second. So it must run after the last `Install`, or it
 * would delete files still to be installed.
 */
#include "bake/framework/data_folder.h"

#include "bake/framework/io.h"
#include "engine/base/strings.h"

namespace Bake {
namespace fs = std::filesystem;
namespace {

// Compares size and time only, not content.
bool IsCurrent(const Path& copy, const Path& original) {
    return fs::exists(copy) && fs::file_size(copy) == fs::file_size(original) &&
           fs::last_write_time(copy) == fs::last_write_time(original);
}

void LinkOrCopy(const Path& original, const Path& target, const Path& temporary) {
    fs::create_directories(target.parent_path());
    // A temporary file left by an interrupted run would make both the link and the copy fail.
    fs::remove(temporary);
    std::error_code cannotLink;
    fs::create_hard_link(original, temporary, cannotLink);
    if (cannotLink) {
        fs::copy_file(original, temporary);
        // A copy gets a new time of its own; without the original's, `IsCurrent` would fail and
        // the file would be copied again at each bake.
        fs::last_write_time(temporary, fs::last_write_time(original));
    }
    fs::rename(temporary, target);
}

} // namespace

DataFolder::DataFolder(Path folder, Path records) : _folder(std::move(folder)), _records(std::move(records)) {
    const std::string text = Engine::Files::ReadText(_records).value_or("");
    for (const std::string_view line : Engine::Strings::Lines(text))
        _recorded.emplace(line);
}

void DataFolder::Install(const std::string& job, const Path& files) {
    const std::vector<Path> names = FilesUnder(files);
    const std::size_t recordedBefore = _recorded.size();
    _recorded.insert(names.begin(), names.end());
    // Recorded before any file is put in place, so that after an interruption a later bake still
    // knows which files to remove.
    if (_recorded.size() != recordedBefore)
        WriteRecords();

    for (const Path& name : names) {
        if (const auto [owner, isNew] = _owners.emplace(name, job); !isNew)
            throw std::runtime_error(owner->second + " and " + job + " both write " + name.string());
        if (!IsCurrent(_folder / name, files / name))
            LinkOrCopy(files / name, _folder / name, _folder / ".installing");
    }
}

void DataFolder::RemoveLeftovers() {
    const auto removeIfLeft = [this](const Path& name) {
        if (_owners.contains(name))
            return false;
        fs::remove(_folder / name);
        return true;
    };
    if (std::erase_if(_recorded, removeIfLeft) > 0)
        WriteRecords();
}

void DataFolder::WriteRecords() const {
    std::string text;
    for (const Path& name : _recorded)
        text += name.string() + '\n';
    if (const std::error_code error = Engine::Files::WriteAtomically(_records, text))
        throw std::system_error(error, _records.string());
}

} // namespace Bake
