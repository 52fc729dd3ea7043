/// One content pack: its files are fetched one after another, an archive is unpacked, and its state is kept in the
/// preferences. A pack whose files are packaged with the app is always installed and is read in place.
/// Main thread only.
#pragma once

#include "engine/base/event.h"
#include "loading/archives/threaded_extractor.h"
#include "online/packs/pack_description.h"

namespace Orvane::Service {

/// Not installed; wanted but not complete; installed.
enum class StoreItemState { Stored, Requested, Installed };
/// What the list of packs shows. Pause stands for any stop, and offers to resume.
enum class StoreActionButtonState { Undefined, Fetch, Wait, Download, Pause, Open };

class StoreEntry : public Engine::Tracked {
public:
    using Path = std::filesystem::path;

    static constexpr std::string_view STORAGE_DIR_NAME = "Storage";

    /// Where downloaded packs lie; it is created when missing.
    static Path StorageDir();
    /// Where the packs baked with the app lie.
    static Path PackagedDir();

    explicit StoreEntry(PackDescription description);
    StoreEntry(const StoreEntry&) = delete;
    StoreEntry& operator=(const StoreEntry&) = delete;

    /// At start-up, in this order. A child must live as long as its parent.
    void AddChild(StoreEntry& child);
    void LoadState();
    /// Removes what was fetched for an older version, or into the older storage folder.
    void CheckContentVersion();

    const PackDescription& Description() const { return _description; }
    const std::string& Id() const { return _description.id; }
    StoreItemState State() const { return _state; }
    StoreActionButtonState ButtonState() const { return _buttonState; }
    /// In 0..1.
    float Progress() const { return _progress; }
    /// An older version was removed, and the pack should be fetched again.
    bool PrevInstalled() const;
    /// Automatic resumes skip it.
    bool IsUserPaused() const;

    /// Bytes, of the children if it has any.
    std::int64_t DataSize() const;
    std::int64_t LoadedSize() const;
    bool ContentDownloaded() const;
    bool NeedsExtract() const;
    Path GetDataPath(std::size_t file) const;
    std::string GetDataURL(std::size_t file) const;

    /// The user's tap: fetches, pauses, resumes or opens, by the button's state.
    void Activate();
    /// The user's request to remove it.
    void Remove();

    /// Starts or resumes the pack and its children.
    void Install(bool manually);
    void PauseDownloadingContent();
    /// Without force a plain pack's files stay on the disk.
    void Uninstall(bool forcedRemove);

    Engine::Event<StoreEntry&, float> ProgressChanged;
    Engine::Event<StoreEntry&> StateChanged;
    /// Raised with the id when the user opens the installed pack.
    Engine::Event<const std::string&> OnItemOpen;

private:
    std::size_t FilesCount() const { return _description.files.size(); }
    /// FilesCount when there is none.
    std::size_t FileToLoad() const;
    std::size_t FileAt(const Path& datapath) const;
    float CalculateProgress() const;
    int Stored(std::string_view suffix, int fallback = 0) const;
    void Store(std::string_view suffix, int value) const;

    void SetState(StoreItemState state);
    void SetButtonState(StoreActionButtonState state);
    void SetProgress(float progress);
    void SetPrevInstalled(bool installed);
    void Request();
    void ChildStateChanged();

    void DownloadContent();
    void OnCreatedRemoteFile(const Path& datapath);
    void StoreEntryProgress(std::int64_t progress, const Path& datapath);
    void StoreEntryComplete(bool complete, const Path& datapath);
    void ExtractAndInstall();
    /// What the archive of a pack that is unpacked may fill, in bytes.
    std::size_t MaxUnpackedBytes() const;
    void OnExtracted(ThreadedExtractor::ExtractResult result);

    void DeleteFile(std::size_t file);
    void DeleteExtractedFolder(const Path& storage) const;
    bool ShouldMoveFiles() const;
    void UninstallOlderFiles();

    PackDescription _description;
    std::vector<std::int64_t> _loadedSizes;
    std::vector<StoreEntry*> _children, _parents;
    StoreItemState _state = StoreItemState::Stored;
    StoreActionButtonState _buttonState = StoreActionButtonState::Undefined;
    float _progress = 0;
    bool _isPackaged = false;
    bool _extractInProgress = false;
    /// The pack was removed while it was being unpacked.
    bool _extractAbandoned = false;
    bool _archiveRetried = false;
};

} // namespace Orvane::Service
