/// Owns every resumable transfer, by local path, so that a file which several packs share is fetched once and stopped
/// only when none of them wants it any more.
#pragma once

#include "core/lifecycle/singleton.h"
#include "online/packs/remote_file.h"

namespace Orvane::Network {

class RemoteFileLoader final : public Singleton<RemoteFileLoader> {
public:
    using Path = std::filesystem::path;

    /// An existing transfer keeps its address.
    RemoteFile& CreateRemoteFile(const std::string& remoteFileURL, const Path& localFilePath);
    /// These two need the transfer to exist.
    void RegisterDelegates(const Engine::Tracked& pack, const Path& localFilePath,
                           RemoteFile::ProgressDelegate progress, RemoteFile::CompleteDelegate complete);
    void StartFileProcessing(const Path& localFilePath, const std::string& packId);
    void StopFileProcessing(const Path& localFilePath, const std::string& packId);
    bool IsLoadingAnyFile(const std::string& packId) const;

    Engine::Event<const Path&> RemoteFileAdded;

private:
    void Update() override;

    std::map<Path, RemoteFile> _processingFiles;
};

} // namespace Orvane::Network
