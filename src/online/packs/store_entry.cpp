/*
 * Takes a pack from Stored through Requested to Installed. DownloadContent picks the first file
 * that is not whole and hands it to RemoteFileLoader; the end of the transfer reaches
 * StoreEntryComplete, which asks for the next file or goes on to ExtractAndInstall, and the result
 * of unpacking arrives in OnExtracted. The button's state steers this path, as the next file is
 * asked for only while it is Download. Changes of button and progress climb from a child to its
 * parents, which recompute their own. Children must load their state before their parents do.
 */
#include "online/packs/store_entry.h"

#include "core/device/device.h"
#include "core/sound/audio.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "online/packs/remote_file_loader.h"
#include "online/packs/tune_store.h"

#include <algorithm>

namespace Orvane::Service {
namespace {

namespace Log = Engine::Log;
using Network::RemoteFile;
using Network::RemoteFileLoader;
using Button = StoreActionButtonState;

/// A pack's preferences are its id with these appended.
constexpr std::string_view STATE = "", VERSION = "_v", PREV_INSTALLED = "_upd", USER_PAUSED = "_userPaused",
                           EXTRACTED = "_extracted";
/// A pack's archive may unpack to this many times its declared size and a little more: far beyond what its maps and
/// meshes shrink by, and far short of what a crafted archive would fill the disk with.
constexpr std::int64_t MAX_UNPACKED_RATIO = 20, MIN_UNPACKED_BYTES = std::int64_t{64} << 20;
/// A declared size past this is taken as this.
constexpr std::int64_t MAX_ARCHIVE_BYTES = std::int64_t{1} << 30;

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

std::filesystem::path OlderStorageDir() {
    return Utils::OtherPersistentDataPath() / StoreEntry::STORAGE_DIR_NAME;
}

bool IsInstalled(const StoreEntry* pack) {
    return pack->State() == StoreItemState::Installed;
}

} // namespace

StoreEntry::Path StoreEntry::StorageDir() {
    Path folder = Utils::PersistentDataPath() / STORAGE_DIR_NAME;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

StoreEntry::Path StoreEntry::PackagedDir() {
    return Engine::StreamingAssets::Folder() / "Packs";
}

// _isPackaged is settled first because GetDataPath, used below to measure the files, picks its
// folder by it. An archive never counts as packaged, and a single missing file makes the whole
// pack a downloaded one.
StoreEntry::StoreEntry(PackDescription description) : _description(std::move(description)) {
    _isPackaged = FilesCount() > 0 && !NeedsExtract() && std::ranges::all_of(_description.files, [](const auto& file) {
                      return Utils::IsFileExists(PackagedDir() / file.name);
                  });
    for (std::size_t file = 0; file < FilesCount(); ++file)
        _loadedSizes.push_back(RemoteFile::LocalSize(GetDataPath(file)));
    RemoteFileLoader::Instance()->RemoteFileAdded.Connect(*this,
                                                          [this](const Path& path) { OnCreatedRemoteFile(path); });
}

void StoreEntry::AddChild(StoreEntry& child) {
    _children.push_back(&child);
    child._parents.push_back(this);
    SetProgress(CalculateProgress());
}

void StoreEntry::LoadState() {
    auto state = StoreItemState(Stored(STATE));
    if (_isPackaged) {
        state = StoreItemState::Installed;
    } else if (state == StoreItemState::Installed && !ContentDownloaded()) {
        // The preferences say installed but the content is gone. The pack becomes wanted again,
        // with the user's pause set so that an automatic resume does not fetch it without a tap.
        state = StoreItemState::Requested;
        Store(USER_PAUSED, true);
        SetPrevInstalled(true);
        // These children become Requested just below, and a resume checks each entry's own pause
        // flag, so the parent's flag alone would not hold them back.
        for (const StoreEntry* child : _children)
            if (child->_state == StoreItemState::Stored)
                child->Store(USER_PAUSED, true);
    }

    if (state == StoreItemState::Requested || state == StoreItemState::Installed) {
        for (StoreEntry* child : _children)
            if (child->_state == StoreItemState::Stored)
                child->SetState(StoreItemState::Requested);
        SetState(state);
    } else {
        SetState(StoreItemState::Stored);
    }
    SetProgress(CalculateProgress());
}

void StoreEntry::CheckContentVersion() {
    if (_isPackaged)
        return;
    // This comes before the version check: it zeroes the loaded sizes, so a pack without children
    // then skips the removal below and stays Requested.
    if (ShouldMoveFiles())
        UninstallOlderFiles();
    const int version = TuneStore::GetProductVersion(Id());
    // A version that was never stored reads as 1. With 1 stored, 3 current and some bytes on the
    // disk, the pack is removed and marked as previously installed; with nothing loaded, only the
    // number is updated.
    if (Stored(VERSION, 1) < version && LoadedSize() > 0) {
        Uninstall(true);
        SetPrevInstalled(true);
    }
    // Stored last, so that a removal cut short is tried again at the next start.
    Store(VERSION, version);
}

bool StoreEntry::PrevInstalled() const {
    return Stored(PREV_INSTALLED) != 0;
}

bool StoreEntry::IsUserPaused() const {
    return Stored(USER_PAUSED) != 0;
}

std::int64_t StoreEntry::DataSize() const {
    std::int64_t size = 0;
    for (const StoreEntry* child : _children)
        size += child->DataSize();
    if (_children.empty())
        for (const auto& file : _description.files)
            size += file.size;
    return size;
}

std::int64_t StoreEntry::LoadedSize() const {
    // An archive is deleted once it is unpacked, which leaves its loaded size at 0, so an
    // installed pack reports its declared size instead.
    if (_children.empty() && IsInstalled(this))
        return DataSize();
    std::int64_t size = 0;
    for (const StoreEntry* child : _children)
        size += child->LoadedSize();
    if (_children.empty())
        for (const std::int64_t loaded : _loadedSizes)
            size += loaded;
    return size;
}

bool StoreEntry::ContentDownloaded() const {
    // A pack without files is as complete as its children. With neither files nor children it
    // counts as complete, as all_of over nothing is true.
    if (FilesCount() == 0)
        return std::ranges::all_of(_children, &StoreEntry::ContentDownloaded);
    const bool allLoaded = _isPackaged || FileToLoad() == FilesCount();
    // The flag is set only after unpacking has succeeded, so a half-filled folder does not count;
    // the folder is checked too, in case it was deleted since.
    const bool extracted = Stored(EXTRACTED) && IsFolder(StorageDir() / Id());
    const bool result = extracted || (allLoaded && !NeedsExtract());
    const auto word = [](bool flag) { return flag ? "True" : "False"; };
    Log::Info("ContentDownloaded for {} AllLoaded = {}, NeedsExtract = {}, Extracted = {}, result = {}", Id(),
              word(allLoaded), word(NeedsExtract()), word(extracted), word(result));
    return result;
}

bool StoreEntry::NeedsExtract() const {
    return FilesCount() > 0 && _description.files.front().name.ends_with(".zip");
}

StoreEntry::Path StoreEntry::GetDataPath(std::size_t file) const {
    return (_isPackaged ? PackagedDir() : StorageDir()) / _description.files.at(file).name;
}

std::string StoreEntry::GetDataURL(std::size_t file) const {
    return fmt::format("{}/{}/{}/{}/{}", TuneStore::StorageURL(), Id(), Device::PlatformName(),
                       TuneStore::GetProductVersion(Id()), _description.files.at(file).name);
}

void StoreEntry::Activate() {
    if (!_description.enabled)
        return;
    Audio::PlayClick();
    switch (_buttonState) {
    case Button::Fetch:
        // The state must be Requested before the download starts, because ChildStateChanged passes
        // a child's button on to its parent only in that state.
        Request();
        Install(true);
        break;
    case Button::Download:
        // Once all bytes are here the pack is being unpacked, which a tap does not pause.
        if (LoadedSize() < DataSize())
            PauseDownloadingContent();
        break;
    case Button::Pause: Install(true); break;
    case Button::Open: OnItemOpen.Raise(Id()); break;
    case Button::Undefined:
    case Button::Wait: break;
    }
}

void StoreEntry::Remove() {
    if (!_description.enabled)
        return;
    Audio::PlayClick();
    Uninstall(true);
}

void StoreEntry::Install(bool manually) {
    if (!manually && IsUserPaused())
        return;
    SetPrevInstalled(false);
    if (manually)
        Store(USER_PAUSED, false);
    DownloadContent();
    for (StoreEntry* child : _children)
        if (!IsInstalled(child))
            child->Install(manually);
}

void StoreEntry::PauseDownloadingContent() {
    if (IsInstalled(this))
        return;
    Log::Info("StoreEntry.PauseDownloadingContent {}", Id());
    Store(USER_PAUSED, true);
    // The button changes before the transfers stop, since stopping reports at once:
    // StoreEntryComplete then finds Pause and does not go on to another file.
    SetButtonState(Button::Pause);
    for (std::size_t file = 0; file < FilesCount(); ++file)
        RemoteFileLoader::Instance()->StopFileProcessing(GetDataPath(file), Id());
    for (StoreEntry* child : _children)
        child->PauseDownloadingContent();
}

void StoreEntry::Uninstall(bool forcedRemove) {
    if (_isPackaged)
        return;
    PauseDownloadingContent();
    // A running extraction is still writing to the folder, so the folder is left alone here and
    // OnExtracted deletes it when it sees this flag.
    _extractAbandoned = _extractInProgress;
    if (NeedsExtract() && !_extractInProgress)
        DeleteExtractedFolder(StorageDir());
    for (std::size_t file = 0; file < FilesCount(); ++file)
        if (forcedRemove || _description.files[file].name.ends_with(".zip"))
            DeleteFile(file);

    // A child shared with another pack that is Requested or Installed stays; it goes only when no
    // other parent wants it.
    const auto stillWants = [this](const StoreEntry* parent) {
        return parent != this && parent->_state != StoreItemState::Stored;
    };
    for (StoreEntry* child : _children)
        if (std::ranges::none_of(child->_parents, stillWants))
            child->Uninstall(forcedRemove);
    // Cleared before the state changes, because an installed parent that hears of the change asks
    // its children for ContentDownloaded, and a folder that could not be deleted must not pass for
    // content.
    Store(EXTRACTED, false);
    SetState(StoreItemState::Stored);
    SetProgress(CalculateProgress());
}

// Sizes must match exactly. With declared sizes 10 and 20 and loaded sizes 10 and 5, the result is
// 1, the second file.
std::size_t StoreEntry::FileToLoad() const {
    std::size_t file = 0;
    while (file < FilesCount() && _loadedSizes[file] == _description.files[file].size)
        ++file;
    return file;
}

std::size_t StoreEntry::FileAt(const Path& datapath) const {
    std::size_t file = 0;
    while (file < FilesCount() && GetDataPath(file) != datapath)
        ++file;
    return file;
}

// A pack of no bytes stays at 0 rather than dividing by zero. 50 bytes of 200 give 0.25, and more
// bytes than declared are held at 1.
float StoreEntry::CalculateProgress() const {
    return DataSize() == 0 ? 0 : std::min(float(double(LoadedSize()) / double(DataSize())), 1.0f);
}

int StoreEntry::Stored(std::string_view suffix, int fallback) const {
    return Engine::Preferences::Main().GetInt(Id() + std::string(suffix), fallback);
}

// An unchanged value is not written, which spares a save. The fallback of 1 for VERSION matches
// the one CheckContentVersion reads with, so storing 1 for a new pack writes nothing and still
// reads back as 1.
void StoreEntry::Store(std::string_view suffix, int value) const {
    if (_isPackaged || Stored(suffix, suffix == VERSION ? 1 : 0) == value)
        return;
    Engine::Preferences::Main().SetInt(Id() + std::string(suffix), value);
    Engine::Preferences::Main().Save();
}

void StoreEntry::SetState(StoreItemState state) {
    // Requested turns into Installed when the content is already on the disk, so callers need not
    // check for it. The state is stored before any handler hears of it.
    _state = state == StoreItemState::Requested && ContentDownloaded() ? StoreItemState::Installed : state;
    Store(STATE, int(_state));
    ProgressChanged.Raise(*this, _progress);
    switch (_state) {
    case StoreItemState::Stored: SetButtonState(Button::Fetch); break;
    case StoreItemState::Requested: SetButtonState(Button::Pause); break;
    case StoreItemState::Installed: SetButtonState(Button::Open); break;
    }
}

void StoreEntry::SetButtonState(StoreActionButtonState state) {
    _buttonState = state;
    StateChanged.Raise(*this);
    for (StoreEntry* parent : _parents)
        parent->ChildStateChanged();
}

void StoreEntry::SetProgress(float progress) {
    _progress = progress;
    ProgressChanged.Raise(*this, progress);
    for (StoreEntry* parent : _parents)
        parent->SetProgress(parent->CalculateProgress());
}

void StoreEntry::SetPrevInstalled(bool installed) {
    if (installed == PrevInstalled())
        return;
    Store(PREV_INSTALLED, installed);
    ProgressChanged.Raise(*this, _progress);
}

void StoreEntry::Request() {
    for (StoreEntry* child : _children)
        child->Request();
    if (_state == StoreItemState::Stored)
        SetState(StoreItemState::Requested);
}

void StoreEntry::ChildStateChanged() {
    SetProgress(CalculateProgress());
    // The parent follows its children both ways: the last child installed completes it, and one
    // child lost makes it Requested again.
    const bool allInstalled = std::ranges::all_of(_children, IsInstalled);
    if (allInstalled && _state == StoreItemState::Requested)
        SetState(StoreItemState::Installed);
    else if (!allInstalled && _state == StoreItemState::Installed)
        SetState(StoreItemState::Requested);
    if (_state != StoreItemState::Requested)
        return;
    // Download wins over Pause: with children showing Pause, Download and Open, the parent shows
    // Download. When no child shows either, its button stays as it is.
    for (const Button shown : {Button::Download, Button::Pause}) {
        if (std::ranges::count(_children, shown, &StoreEntry::ButtonState) > 0) {
            SetButtonState(shown);
            break;
        }
    }
}

void StoreEntry::DownloadContent() {
    const std::size_t file = FileToLoad();
    // Asked before the file index is used: an unpacked pack has no archive left, so FileToLoad
    // returns 0 and the archive would be fetched again.
    if (ContentDownloaded()) {
        SetState(StoreItemState::Installed);
    } else if (FilesCount() == 0) {
        SetButtonState(Button::Download);
    } else if (file == FilesCount()) {
        ExtractAndInstall();
    } else if (TuneStore::StorageURL().empty()) {
        Log::Info("The pack {} cannot be fetched: no server is set", Id());
        SetButtonState(Button::Pause);
    } else {
        RemoteFileLoader& loader = *RemoteFileLoader::Instance();
        // Creating the transfer comes first, as StartFileProcessing throws for an unknown path.
        // For a new path it also raises the event through which OnCreatedRemoteFile registers the
        // handlers.
        loader.CreateRemoteFile(GetDataURL(file), GetDataPath(file));
        loader.StartFileProcessing(GetDataPath(file), Id());
        SetButtonState(Button::Download);
    }
}

// Runs for every new transfer, whichever pack asked for it, so packs that list the same file all
// follow its progress.
void StoreEntry::OnCreatedRemoteFile(const Path& datapath) {
    if (FileAt(datapath) == FilesCount())
        return;
    RemoteFileLoader::Instance()->RegisterDelegates(
        *this, datapath, std::bind_front(&StoreEntry::StoreEntryProgress, this),
        [this](RemoteFile::LoadStatus status, const Path& path) {
            StoreEntryComplete(status == RemoteFile::LoadStatus::Complete, path);
        });
}

void StoreEntry::StoreEntryProgress(std::int64_t progress, const Path& datapath) {
    if (std::exchange(_loadedSizes.at(FileAt(datapath)), progress) != progress)
        SetProgress(CalculateProgress());
}

void StoreEntry::StoreEntryComplete(bool complete, const Path& datapath) {
    const std::size_t file = FileAt(datapath);
    // A transfer may end as complete and still differ from the declared size; such a file is not
    // whole, and the pack falls back to Pause once none of its files is loading.
    const bool isWhole = complete && _loadedSizes.at(file) == _description.files[file].size;
    if (isWhole && FileToLoad() == FilesCount())
        ExtractAndInstall();
    else if (isWhole && _buttonState == Button::Download)
        DownloadContent();
    else if (_buttonState == Button::Download && !RemoteFileLoader::Instance()->IsLoadingAnyFile(Id()))
        SetButtonState(Button::Pause);
}

// Progress is put at 1 while the archive is unpacked. The exchange lets only one extraction run at
// a time; a call during it starts nothing.
void StoreEntry::ExtractAndInstall() {
    SetProgress(1);
    if (!NeedsExtract())
        SetState(StoreItemState::Installed);
    else if (!std::exchange(_extractInProgress, true))
        ThreadedExtractor::Extract(GetDataPath(0), StorageDir() / Id(), ThreadedExtractor::ExtractMode::FolderMode,
                                   MaxUnpackedBytes(),
                                   Engine::Bind(*this, std::bind_front(&StoreEntry::OnExtracted, this)));
}

// An archive declared as 10 MiB may unpack to 10 * 20 + 64 = 264 MiB. A negative size counts as 0
// and gives 64 MiB, and the cap on the declared size keeps the product from overflowing.
std::size_t StoreEntry::MaxUnpackedBytes() const {
    const std::int64_t declared = std::max<std::int64_t>(0, _description.files.at(0).size);
    return std::size_t(std::min(declared, MAX_ARCHIVE_BYTES) * MAX_UNPACKED_RATIO + MIN_UNPACKED_BYTES);
}

void StoreEntry::OnExtracted(ThreadedExtractor::ExtractResult result) {
    using ThreadedExtractor::ExtractResult;
    // Cleared before anything else, because DownloadContent below may reach ExtractAndInstall,
    // which does nothing while this is set.
    _extractInProgress = false;
    const bool abandoned = std::exchange(_extractAbandoned, false);
    // Every result clears the retry mark, so it covers only the very next extraction: a first
    // corrupt archive is fetched again, a second in a row pauses the pack, and a later start by
    // the user has one retry again.
    const bool wasRetry = std::exchange(_archiveRetried, false);
    if (result == ExtractResult::Extracted && !abandoned) {
        // Saved before the archive is deleted, so that a stop between the two leaves a pack that
        // the next start finds installed.
        Store(EXTRACTED, true);
        DeleteFile(0);
        SetState(StoreItemState::Installed);
        return;
    }

    DeleteExtractedFolder(StorageDir());
    // The user may have asked for the pack again while the old extraction ran. DownloadContent
    // then carries on from where it stands, and unpacks the new archive if that has already
    // arrived.
    if (abandoned) {
        if (_buttonState == Button::Download)
            DownloadContent();
    } else if (result == ExtractResult::ErrorTooLarge) {
        // The archive would fill the disk: fetched again, it would only do so again. The user may start it once more.
        DeleteFile(0);
        SetProgress(CalculateProgress());
        PauseDownloadingContent();
    } else if (result == ExtractResult::ErrorBadArchive) {
        DeleteFile(0);
        SetProgress(CalculateProgress());
        // Twice corrupt means corrupt on the server: only the user starts it again.
        _archiveRetried = !wasRetry;
        if (wasRetry)
            PauseDownloadingContent();
        else
            Install(true);
    } else {
        // The archive is kept, so resuming finds it whole and unpacks it again without a download.
        SetButtonState(Button::Pause);
    }
}

// The zeroed size makes FileToLoad pick the file again. Progress is not updated here; that is left
// to the caller.
void StoreEntry::DeleteFile(std::size_t file) {
    Utils::DeleteFileSafe(GetDataPath(file));
    _loadedSizes[file] = 0;
}

void StoreEntry::DeleteExtractedFolder(const Path& storage) const {
    std::error_code error;
    std::filesystem::remove_all(storage / Id(), error);
    if (error)
        Log::Info("StoreEntry.Uninstall failed {} exception: {}", (storage / Id()).native(), error.message());
}

// True when the older folder holds something that the current one lacks, or an unpacked copy of
// this pack. When both folders are the same there is nothing to do, and deleting would hit the
// live files.
bool StoreEntry::ShouldMoveFiles() const {
    const Path older = OlderStorageDir();
    if (older == StorageDir())
        return false;
    bool found = NeedsExtract() && Stored(EXTRACTED) && IsFolder(older / Id());
    for (const auto& file : _description.files)
        found |= !Utils::IsFileExists(StorageDir() / file.name) && Utils::IsFileExists(older / file.name);
    if (found)
        Log::Info("ShouldMoveFiles {}", Id());
    return found;
}

// The older files are deleted, not moved. The pack ends as Requested, so that the next automatic
// resume fetches it into the current folder, unless the user has paused it.
void StoreEntry::UninstallOlderFiles() {
    if (NeedsExtract())
        DeleteExtractedFolder(OlderStorageDir());
    for (const auto& file : _description.files)
        Utils::DeleteFileSafe(OlderStorageDir() / file.name);
    std::ranges::fill(_loadedSizes, 0);
    SetPrevInstalled(true);
    Store(EXTRACTED, false);
    SetState(StoreItemState::Requested);
}

} // namespace Orvane::Service
