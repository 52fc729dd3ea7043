/*
 * Turns a media document into texts, links and picture sizes, and refuses one that lacks its basic
 * parts by throwing. The constructor first gathers the texts in all languages and then picks one
 * from them for Name and Description. Attachments named by size fill Types and Sizes, and Types
 * later decides the content type and the file extension that callers ask for.
 */
#include "online/gallery/media_item.h"

#include "core/localization/localization.h"
#include "engine/base/strings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Orvane::Service::Gallery {

using namespace JsonDocument;
namespace Strings = Engine::Strings;

template <class T>
MediaItem::Localized<T> MediaItem::ParseLocalized(const Json& data, std::string_view tag) {
    Localized<T> values;
    // A value of the wrong type is skipped, not reported. The document's own member counts as
    // English and is taken first, so an "en" entry in "localization" replaces it.
    const auto take = [&](const std::string& language, const Json& value) {
        if (!language.empty() && (std::is_same_v<T, bool> ? value.is_boolean() : value.is_string()))
            values[language] = value.get<T>();
    };
    take("en", Member(data, tag));
    for (const Json& entry : Array(data, "localization"))
        take(Text(entry, "language").value_or(""), Member(entry, tag));
    return values;
}

// The template's body is in this source file, so other files can link only to the versions
// instantiated here.
template MediaItem::Localized<std::string> MediaItem::ParseLocalized(const Json&, std::string_view);
template MediaItem::Localized<bool> MediaItem::ParseLocalized(const Json&, std::string_view);

MediaItem::MediaItem(const Json& document) : MediaItem(document, Localization::ActiveLanguageShort()) {}

MediaItem::MediaItem(const Json& document, const std::string& language)
    : ID(RequiredText(document, "_id", "Document id is null")), MediaID(ID) {
    const Json& data = Member(document, "data");
    const Json& attachments = Member(document, "_attachments");
    if (!data.is_object() || !attachments.is_object())
        throw std::runtime_error(ID + " lacks its data or its attachments");

    Names = ParseLocalized<std::string>(data, "name");
    Descriptions = ParseLocalized<std::string>(data, "description");
    AutoLocalization = ParseLocalized<bool>(data, "auto");
    Name = DefaultLocalization(Names, language);
    Description = DefaultLocalization(Descriptions, language);
    Copyright = Text(data, "copyright").value_or("");
    Links = ParseLinks(data);
    // With several canonical links the last one sets ShareURL.
    for (const MediaLink& link : Links)
        if (link.IsCanonical())
            ShareURL = link.Url;

    for (const auto& [name, attachment] : attachments.items()) {
        const auto sides = Strings::Split(name, 'x');
        if (sides.size() != 2)
            continue;
        if (!attachment.is_object())
            throw std::runtime_error(ID + " has a malformed attachment");
        Types[name] = Text(attachment, "content_type").value_or("");
        // A picture is asked for by its size, so only a name that the size spells again is one.
        const auto width = Strings::Parse<int>(sides[0]), height = Strings::Parse<int>(sides[1]);
        // "640x480" gives a size; "0640x480" does not, since 640 is spelled back without the zero.
        // Its type stays in Types all the same.
        if (width && height && fmt::format("{}x{}", *width, *height) == name)
            Sizes.emplace_back(*width, *height);
    }
}

std::string MediaItem::DefaultLocalization(const Localized<std::string>& localization) {
    return DefaultLocalization(localization, Localization::ActiveLanguageShort());
}

std::string MediaItem::DefaultLocalization(const Localized<std::string>& localization, const std::string& language) {
    // A text found for the language is returned even if it is empty; English is tried only when
    // the language has no entry.
    for (const std::string& choice : {language, std::string("en")})
        if (const auto found = localization.find(choice); found != localization.end())
            return found->second;
    return {};
}

std::vector<MediaLink> MediaItem::ParseLinks(const Json& data) {
    std::vector<MediaLink> links;
    for (const Json& element : Array(data, "links"))
        if (auto link = MediaLink::FromJson(element))
            links.push_back(std::move(*link));
    return links;
}

std::vector<std::string> MediaItem::ParseTags(const Json& data, std::string_view tag) {
    const std::string text = Text(data, tag).value_or("");
    if (text.empty())
        return {};
    const auto words = Strings::Split(text, ' ');
    // The words are copied into strings, because `text` ends with this call.
    return {words.begin(), words.end()};
}

std::string MediaItem::Extension(const std::string& attachmentId) const {
    const std::string type = ContentType(attachmentId);
    // "image/png" gives ".png", and an attachment without a known type gives ".jpeg" through
    // ContentType.
    return type.starts_with("image/") || type.starts_with("video/") ? "." + type.substr(type.find('/') + 1) : "";
}

std::string MediaItem::ContentType(const std::string& attachmentId) const {
    const auto found = Types.find(attachmentId);
    return found == Types.end() || found->second.empty() ? "image/jpeg" : found->second;
}

} // namespace Orvane::Service::Gallery
