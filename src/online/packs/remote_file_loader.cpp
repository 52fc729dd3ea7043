/*
 * Keeps one transfer per local path and, inside it, the ids of the packs that want it.
 * CreateRemoteFile must come first, as its event lets listeners register their handlers;
 * StartFileProcessing then adds the pack's id and starts the transfer, which Update drives each
 * time it is called.
 */
#include "online/packs/remote_file_loader.h"

#include <algorithm>

namespace Orvane::Network {
namespace {

bool IsWantedBy(const RemoteFile& file, const std::string& packId) {
    return std::ranges::find(file.loaderIDs, packId) != file.loaderIDs.end();
}

} // namespace

RemoteFile& RemoteFileLoader::CreateRemoteFile(const std::string& remoteFileURL, const Path& localFilePath) {
    // For a known path the URL is ignored and no event is raised. The entry exists before the
    // event, because a listener's RegisterDelegates looks it up with at, which throws for a
    // missing path.
    const auto [entry, isNew] = _processingFiles.try_emplace(localFilePath, remoteFileURL, localFilePath);
    if (isNew)
        RemoteFileAdded.Raise(localFilePath);
    return entry->second;
}

void RemoteFileLoader::RegisterDelegates(const Engine::Tracked& pack, const Path& localFilePath,
                                         RemoteFile::ProgressDelegate progress, RemoteFile::CompleteDelegate complete) {
    _processingFiles.at(localFilePath).RegisterDelegates(pack, std::move(progress), std::move(complete));
}

void RemoteFileLoader::StartFileProcessing(const Path& localFilePath, const std::string& packId) {
    RemoteFile& file = _processingFiles.at(localFilePath);
    if (!IsWantedBy(file, packId))
        file.loaderIDs.push_back(packId);
    file.Download();
}

void RemoteFileLoader::StopFileProcessing(const Path& localFilePath, const std::string& packId) {
    const auto found = _processingFiles.find(localFilePath);
    if (found == _processingFiles.end())
        return;
    RemoteFile& file = found->second;
    // With two packs listed, the first stop only removes its id and the second ends the transfer.
    if (std::erase(file.loaderIDs, packId) > 0 && file.loaderIDs.empty())
        file.StopLoading();
}

bool RemoteFileLoader::IsLoadingAnyFile(const std::string& packId) const {
    return std::ranges::any_of(_processingFiles, [&](const auto& entry) { return IsWantedBy(entry.second, packId); });
}

void RemoteFileLoader::Update() {
    // A handler may create another transfer during this loop; inserting into a std::map leaves its
    // iterators valid.
    for (auto& [path, file] : _processingFiles)
        file.Update();
}

} // namespace Orvane::Network
