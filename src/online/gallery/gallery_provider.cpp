/*
 * Answers gallery requests from memory where it can and otherwise through files in the cache
 * folder, which downloads fill. Indexes go through RequestIndex, which asks the server again when
 * memory holds nothing, whereas media documents and pictures already on disk are used as they are.
 * Requests join a WaitingList before any loading, and only a caller that Join lets through does
 * the work whose Deliver answers the rest. A picture can be requested only after RequestMediaData
 * has loaded its document, since the file name depends on it.
 */
#include "online/gallery/gallery_provider.h"

#include "core/utils/file_utils.h"
#include "core/utils/uri_helper.h"
#include "engine/base/strings.h"
#include "engine/runtime/application.h"
#include "online/network/download_file.h"
#include "online/network/paths.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace Orvane::Service::Gallery {
namespace {

namespace DownloadFile = Network::DownloadFile;
namespace Log = Engine::Log;
using DownloadFile::DownloadStatus;
using JsonDocument::Text;
using Path = GalleryProvider::Path;

/// A list of tags or folders, or a media document with its translations, is at most a few hundred kilobytes.
constexpr std::size_t MAX_DOCUMENT_BYTES = std::size_t{8} << 20;
/// A picture of the largest size that the gallery asks for, as JPEG or PNG.
constexpr std::size_t MAX_PICTURE_BYTES = std::size_t{48} << 20;
/// The index files of the gallery's folder.
constexpr std::string_view TAGS_FILE = "tags", FOLDERS_FILE = "folders";

constexpr std::string_view CANNOT_PARSE_TAGS = "Gallery provider: can't parse tags";
constexpr std::string_view CANNOT_PARSE_FOLDER = "Gallery provider: can't parse folder json";

/// Stops with `complaint` at the first thing that is malformed, or for which `take` throws.
void ForEachRow(const Path& file, std::string_view complaint, const std::function<void(const Json&)>& take) {
    // A failure ends the walk but not the caller: the rows taken before it stay in the result, so
    // a list can come back cut short.
    try {
        const Json document = JsonDocument::Read(file);
        if (!document.is_object())
            throw std::runtime_error("not a JSON object");
        for (const Json& row : JsonDocument::Array(document, "rows")) {
            if (!row.is_object())
                throw std::runtime_error("a row is not an object");
            take(row);
        }
    } catch (const std::exception& error) {
        Log::Warning("{}: {}", complaint, error.what());
    }
}

// For the id "folder_2_a/b" this gives "a%2Fb": the prefix goes and the slash is escaped, which
// lets the id serve as one address segment and one file name. A row without a text "id" throws,
// which ends ForEachRow.
std::string EscapedFolderId(const Json& row) {
    constexpr std::string_view PREFIX = "folder_2_";
    const std::string id = row.at("id");
    return UriHelper::EscapeDataString(id.substr(id.starts_with(PREFIX) ? PREFIX.size() : 0));
}

GalleryProvider::Tags ParseTagsJSON(const Path& file) {
    GalleryProvider::Tags tags;
    // If two rows share a key, the later one wins.
    ForEachRow(file, CANNOT_PARSE_TAGS, [&](const Json& row) { tags[row.at("key")] = EscapedFolderId(row); });
    return tags;
}

GalleryProvider::Folders ParseFoldersJSON(const Path& file) {
    GalleryProvider::Folders folders;
    ForEachRow(file, CANNOT_PARSE_TAGS, [&](const Json& row) {
        // Only the id is required here; a missing key or value becomes empty text.
        folders.emplace_back(EscapedFolderId(row), Text(row, "key").value_or(""), Text(row, "value").value_or(""));
    });
    return folders;
}

GalleryProvider::MediaIds ParseFolderJSON(const Path& file) {
    GalleryProvider::MediaIds ids;
    ForEachRow(file, CANNOT_PARSE_FOLDER, [&](const Json& row) { ids.push_back(Text(row, "id").value_or("")); });
    return ids;
}

std::optional<MediaItem> ParseMediaJSON(const Path& file) {
    try {
        return MediaItem(JsonDocument::Read(file));
    } catch (const std::exception& error) {
        Log::Error("{} {}", CANNOT_PARSE_FOLDER, error.what());
        return std::nullopt;
    }
}

// Looks up without inserting, and the pointer stays valid while the entry exists, as std::map does
// not move its nodes.
template <class Value>
const Value* FindIn(const std::map<std::string, Value>& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

// The id stays escaped for requests, while the components come from its unescaped form: "a%2Fb"
// gives "a" and "b". The body reads the member `id`, since the argument has been moved from.
GalleryFolderData::GalleryFolderData(std::string escapedId, std::string sortOrderValue, std::string name)
    : id(std::move(escapedId)), sortOrderValue(std::move(sortOrderValue)), name(std::move(name)) {
    const std::string path = UriHelper::UnescapeDataString(id);
    for (const std::string_view component : Engine::Strings::Split(path, '/'))
        pathComponents.emplace_back(component);
}

namespace {

/// Made when first asked for, with the servers that the settings name then, as a test may set them after its run has
/// started.
struct Galleries {
    std::optional<GalleryProvider> provider;
};

} // namespace

GalleryProvider& GalleryProvider::Instance() {
    std::optional<GalleryProvider>& provider = Engine::Application::Service<Galleries>().provider;
    if (!provider)
        provider.emplace();
    return *provider;
}

// Both addresses are read once, so settings changed after the first Instance() do not reach that
// object.
GalleryProvider::GalleryProvider()
    : _newServerUrl(Paths::GalleryServerURL()), _cdnUrl(Paths::GalleryAttachmentsURL()) {}

template <class Index>
void GalleryProvider::RequestIndex(const std::string& address, const Path& file, Index& index,
                                   Index (*parse)(const Path&), WaitingList<const Index&>& waiting,
                                   const std::function<void(const Index&)>& callback) {
    if (!waiting.Join(callback))
        return;
    // Memory answers only if the index holds something, so one that came out empty is asked for
    // again next time. Without a server the empty index itself is the answer.
    if (!index.empty() || !HasServer()) {
        waiting.Deliver(index);
        return;
    }
    // The status does not matter: after a failed download the file of an earlier run still fills
    // the index. `index` and `waiting` are captured by reference, which works because they are
    // members or elements of a std::map, which keeps its elements in place.
    const auto onDownloaded = [file, parse, &index, &waiting](DownloadStatus) {
        if (Utils::IsFileExists(file))
            waiting.Deliver(index = parse(file));
        else
            waiting.Fail();
    };
    // A sign-in page or an empty answer must not take the place of a list that works offline.
    const auto isUsable = [](const Path& received) {
        return JsonDocument::Member(JsonDocument::Read(received), "rows").is_array();
    };
    DownloadFile::LoadWithEtag(_newServerUrl + "/" + address, file, MAX_DOCUMENT_BYTES,
                               Engine::Bind(*this, onDownloaded), isUsable);
}

void GalleryProvider::RequestGalleryTags(const std::function<void(const Tags&)>& tagsUpdated) {
    RequestIndex("tags/", GalleryDir() / TAGS_FILE, _galleryTags, ParseTagsJSON, _tagsDownloaded, tagsUpdated);
}

void GalleryProvider::RequestGalleryFolders(const std::function<void(const Folders&)>& foldersUpdated) {
    RequestIndex("folders", GalleryDir() / FOLDERS_FILE, _galleryFolders, ParseFoldersJSON, _foldersDownloaded,
                 foldersUpdated);
}

void GalleryProvider::RequestGalleryFolderMedia(const std::string& folderId,
                                                const std::function<void(const MediaIds&)>& folderUpdated) {
    // The id goes into the address as it is, so it must already be escaped, as EscapedFolderId
    // leaves it. The [] on both maps creates missing entries, so from then on getFolderMedia
    // returns an empty list instead of null until the answer arrives.
    if (const auto file = FolderPath(folderId))
        RequestIndex("folders/" + folderId, *file, _galleryFolderMedia[folderId], ParseFolderJSON,
                     _folderMediaDownloaded[folderId], folderUpdated);
    else if (folderUpdated)
        folderUpdated({});
}

void GalleryProvider::RequestMediaData(const std::string& mediaId,
                                       const std::function<void(const MediaItem*)>& mediaDataUpdated,
                                       const std::function<void()>& errorLoading) {
    auto& waiting = _mediaDataDownloaded[mediaId];
    if (!waiting.Join(mediaDataUpdated))
        return;
    const auto file = ImagePath(mediaId);
    // An entry in _media may hold none, for a document that could not be parsed; it counts as
    // loaded, so the callback gets null and the document is not parsed again. A name that cannot
    // be a file also ends in null.
    if (!file || _media.contains(mediaId)) {
        waiting.Deliver(getMedia(mediaId));
        return;
    }
    // A document on disk is taken without asking the server, so later changes there are not picked
    // up.
    if (Utils::IsFileExists(*file)) {
        DeliverMedia(mediaId, *file);
        return;
    }
    // errorLoading belongs to the request that starts the download; one that merely joins has
    // returned before this point and gets no error call.
    const auto onDownloaded = [this, mediaId, file = *file, errorLoading, &waiting](DownloadStatus status) {
        waiting.Fail();
        if (status == DownloadStatus::LoadingError && errorLoading)
            errorLoading();
        if (status != DownloadStatus::WriteError && Utils::IsFileExists(file))
            DeliverMedia(mediaId, file);
    };
    const std::string url = HasServer() ? _newServerUrl + "/" + UriHelper::EscapeDataString(mediaId) : "";
    // Media documents are kept for good, so one that cannot be read is not kept at all.
    const auto isUsable = [](const Path& received) { return JsonDocument::Read(received).is_object(); };
    DownloadFile::LoadWithEtag(url, *file, MAX_DOCUMENT_BYTES, Engine::Bind(*this, onDownloaded), isUsable);
}

void GalleryProvider::DeliverMedia(const std::string& mediaId, const Path& file) {
    // try_emplace keeps an item that is already there, so pointers handed out by getMedia stay
    // valid.
    _media.try_emplace(mediaId, ParseMediaJSON(file));
    _mediaDataDownloaded[mediaId].Deliver(getMedia(mediaId));
}

void GalleryProvider::RequestMediaAttachment(const std::string& imageId, const std::string& attachmentId,
                                             const std::function<void(const Path&)>& mediaAttachmentUpdated) {
    // The name with its extension needs the loaded media document; without it the request ends
    // here with no callback.
    const auto file = ImagePath(imageId, attachmentId), legacy = ImagePathLegacy(imageId, attachmentId);
    if (!file || !legacy)
        return;
    // The legacy name lacks the extension: for an "image/png" attachment "640x480" of item "a",
    // "a_640x480" becomes "a_640x480.png". With an empty extension both names are equal, and the
    // deletion below would hit the very file that is wanted.
    if (legacy != file && Utils::IsFileExists(*legacy)) {
        if (Utils::IsFileExists(*file))
            Utils::DeleteFileSafe(*legacy);
        else
            Utils::MoveFileSafe(*legacy, *file);
    }

    auto& waiting = _mediaAttachmentDownloaded[*file];
    if (!waiting.Join(mediaAttachmentUpdated))
        return;
    if (Utils::IsFileExists(*file)) {
        waiting.Deliver(*file);
        return;
    }
    // A file under the final name counts as complete in the check above, so the download must not
    // write there until it has finished.
    const Path temporary = file->native() + "_tmp";
    const auto onDownloaded = [file = *file, temporary, &waiting](DownloadStatus status) {
        waiting.Fail();
        if (status != DownloadStatus::Complete)
            return;
        // The tag file would otherwise stay behind, describing a file that has moved away.
        Utils::DeleteFileSafe(temporary.native() + ".etag");
        if (Utils::MoveFileSafe(temporary, file))
            waiting.Deliver(file);
        else
            Log::Error("RequestMediaAttachment: {}", temporary.native());
    };
    DownloadFile::Load(ImageUrl(imageId, attachmentId), temporary, MAX_PICTURE_BYTES,
                       Engine::Bind(*this, onDownloaded));
}

const std::string* GalleryProvider::getFolderId(const std::string& tag) const {
    return FindIn(_galleryTags, tag);
}

const GalleryProvider::MediaIds* GalleryProvider::getFolderMedia(const std::string& folderId) const {
    return FindIn(_galleryFolderMedia, folderId);
}

const MediaItem* GalleryProvider::getMedia(const std::string& mediaId) const {
    const auto* item = FindIn(_media, mediaId);
    // Not loaded and unusable both give null here; the first dereference reaches the optional, the
    // second its item.
    return item && *item ? &**item : nullptr;
}

Path GalleryProvider::GalleryDir() const {
    Path folder = Engine::Host::Current().folders.cache / "Gallery";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::optional<Path> GalleryProvider::ImagePath(const std::string& imageId, const std::string& attachmentId) const {
    const MediaItem* item = getMedia(imageId);
    return item ? CacheFile(imageId + "_" + attachmentId + item->Extension(attachmentId)) : std::nullopt;
}

std::optional<Path> GalleryProvider::ImagePathLegacy(const std::string& imageId,
                                                     const std::string& attachmentId) const {
    return CacheFile(imageId + "_" + attachmentId);
}

std::string GalleryProvider::ImageUrl(const std::string& imageId, const std::string& attachmentId) const {
    using UriHelper::EscapeDataString;
    return _cdnUrl.empty() ? "" : _cdnUrl + "/" + EscapeDataString(imageId) + "/" + EscapeDataString(attachmentId);
}

std::optional<Path> GalleryProvider::CacheFile(const std::string& name) const {
    return CacheFileIn(GalleryDir(), name);
}

std::optional<Path> GalleryProvider::CacheFileIn(const Path& folder, std::string_view name) {
    // The index files lie beside the documents; no document may take their place.
    if (Engine::Files::IsPlainName(name) && name != TAGS_FILE && name != FOLDERS_FILE)
        return folder / name;
    // Callers get none rather than a substitute name: RequestGalleryFolderMedia then answers with
    // an empty list, RequestMediaData with null and RequestMediaAttachment not at all.
    Log::Warning("Gallery provider: \"{}\" cannot be the name of a file", name);
    return std::nullopt;
}

void MakeGalleryProviderParts() {
    Engine::Application::Make<Galleries>();
}

} // namespace Orvane::Service::Gallery
