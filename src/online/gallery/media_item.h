/// One picture or news entry of the gallery's database: its texts, its links and the sizes it is stored in.
/// A text that the document lacks is empty.
#pragma once

#include "mathlib/numeric/vector2i.h"
#include "online/gallery/media_link.h"

#include <map>

namespace Orvane::Service::Gallery {

struct MediaItem {
    /// By two-letter language code.
    template <class T>
    using Localized = std::map<std::string, T>;

    /// Throws std::runtime_error for a document without "_id", "data" or "_attachments".
    explicit MediaItem(const Json& document);
    /// With `Name` and `Description` in `language`, or else in English; for a worker thread.
    MediaItem(const Json& document, const std::string& language);

    /// For std::string and bool.
    template <class T>
    static Localized<T> ParseLocalized(const Json& data, std::string_view tag);
    /// In the active language, or else in English.
    static std::string DefaultLocalization(const Localized<std::string>& localization);
    static std::string DefaultLocalization(const Localized<std::string>& localization, const std::string& language);
    static std::vector<MediaLink> ParseLinks(const Json& data);
    /// The blank-separated words of a member.
    static std::vector<std::string> ParseTags(const Json& data, std::string_view tag);

    bool CanBeShared() const { return !ShareURL.empty(); }
    /// With its dot; empty for what is neither an image nor a video. An attachment without a type is a JPEG.
    std::string Extension(const std::string& attachmentId) const;
    std::string ContentType(const std::string& attachmentId) const;

    std::string ID, MediaID;
    Localized<std::string> Names, Descriptions;
    /// Whether the texts were translated by machine.
    Localized<bool> AutoLocalization;
    /// In the language that was active when the item was made.
    std::string Name, Description;
    std::string Copyright;
    std::vector<MediaLink> Links;
    std::string ShareURL;
    /// Of the attachments named "<width>x<height>", in the document's order.
    std::vector<MathLib::Vector2I> Sizes;
    /// Content types by attachment name.
    std::map<std::string, std::string> Types;
};

} // namespace Orvane::Service::Gallery
