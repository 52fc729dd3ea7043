/// The client of the remote picture gallery. A tag names a folder, a folder lists media documents, and a document
/// names its image files. Each is fetched on demand, once however many wait for it, and kept in the cache folder.
///
/// A callback runs at once when the answer is at hand, later otherwise, and not at all when the download fails: bind
/// it to its owner. Main thread only.
#pragma once

#include "engine/base/handle.h"
#include "online/gallery/media_item.h"
#include "online/gallery/waiting_list.h"

namespace Orvane::Service::Gallery {

struct GalleryFolderData {
    GalleryFolderData(std::string escapedId, std::string sortOrderValue, std::string name);

    std::string id, sortOrderValue, name;
    std::vector<std::string> pathComponents;
};

class GalleryProvider : public Engine::Tracked {
public:
    using Path = std::filesystem::path;
    /// Escaped folder ids by object tag.
    using Tags = std::map<std::string, std::string>;
    using Folders = std::vector<GalleryFolderData>;
    using MediaIds = std::vector<std::string>;

    static GalleryProvider& Instance();

    GalleryProvider();

    /// Without a server the tags and the folders are empty, at once.
    bool HasServer() const { return !_newServerUrl.empty(); }

    void RequestGalleryTags(const std::function<void(const Tags&)>& tagsUpdated);
    void RequestGalleryFolders(const std::function<void(const Folders&)>& foldersUpdated);
    void RequestGalleryFolderMedia(const std::string& folderId,
                                   const std::function<void(const MediaIds&)>& folderUpdated);
    /// The item lives as long as the client; it is null for a document that cannot be used.
    void RequestMediaData(const std::string& mediaId, const std::function<void(const MediaItem*)>& mediaDataUpdated,
                          const std::function<void()>& errorLoading = {});
    /// Answers with the image's file. The media document must be loaded.
    void RequestMediaAttachment(const std::string& imageId, const std::string& attachmentId,
                                const std::function<void(const Path&)>& mediaAttachmentUpdated);

    /// These four look only at what is loaded.
    bool hasTags() const { return !_galleryTags.empty(); }
    const std::string* getFolderId(const std::string& tag) const;
    const MediaIds* getFolderMedia(const std::string& folderId) const;
    const MediaItem* getMedia(const std::string& mediaId) const;

    /// Created when missing.
    Path GalleryDir() const;
    /// Each of these is none for a name that would leave the gallery's folder.
    std::optional<Path> FolderPath(const std::string& id) const { return CacheFile(id); }
    std::optional<Path> ImagePath(const std::string& imageId) const { return CacheFile(imageId); }
    /// Also none before the media document is loaded.
    std::optional<Path> ImagePath(const std::string& imageId, const std::string& attachmentId) const;
    std::optional<Path> ImagePathLegacy(const std::string& imageId, const std::string& attachmentId) const;
    std::string ImageUrl(const std::string& imageId, const std::string& attachmentId) const;
    /// The checked path behind the ones above, for `folder` standing for GalleryDir(): none for a name that would
    /// leave the folder or that is one of the gallery's own index files ("tags", "folders"). Any thread.
    static std::optional<Path> CacheFileIn(const Path& folder, std::string_view name);

private:
    std::optional<Path> CacheFile(const std::string& name) const;
    /// Refreshes an index document, then fills `index` from it and answers those who wait.
    template <class Index>
    void RequestIndex(const std::string& address, const Path& file, Index& index, Index (*parse)(const Path&),
                      WaitingList<const Index&>& waiting, const std::function<void(const Index&)>& callback);
    void DeliverMedia(const std::string& mediaId, const Path& file);

    std::string _newServerUrl, _cdnUrl;

    Tags _galleryTags;
    Folders _galleryFolders;
    std::map<std::string, MediaIds> _galleryFolderMedia;
    std::map<std::string, std::optional<MediaItem>> _media;

    WaitingList<const Tags&> _tagsDownloaded;
    WaitingList<const Folders&> _foldersDownloaded;
    std::map<std::string, WaitingList<const MediaIds&>> _folderMediaDownloaded;
    std::map<std::string, WaitingList<const MediaItem*>> _mediaDataDownloaded;
    std::map<Path, WaitingList<const Path&>> _mediaAttachmentDownloaded;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeGalleryProviderParts();

} // namespace Orvane::Service::Gallery
