/// The baked files in the app's data folder, which it shares with hand-written ones.
#pragma once

#include "bake/framework/settings.h"

#include <map>
#include <set>

namespace Bake {

class DataFolder {
public:
    /// `records` is a file that lists everything baked into `folder` so far.
    DataFolder(Path folder, Path records);

    /// Links, or else copies, a finished job's files into place, each in one step. Throws if another job has
    /// installed a file of the same name.
    void Install(const std::string& job, const Path& files);
    /// Deletes what earlier bakes installed and this one has not.
    void RemoveLeftovers();

private:
    void WriteRecords() const;

    Path _folder, _records;
    std::set<Path> _recorded;
    std::map<Path, std::string> _owners;
};

} // namespace Bake
