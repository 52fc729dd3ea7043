/// Hands texts and pictures to the user's other apps.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

struct SharedItem {
    std::string text;
    /// May be empty.
    std::filesystem::path file;
    /// Such as "image/png".
    std::string contentType;
};

struct ShareOutcome {
    bool succeeded = false;
    /// A host that has no panel to show says here what it did, so that the app can tell the user.
    std::filesystem::path savedAs;
    bool textCopied = false;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual ShareOutcome OpenSharePanel(const SharedItem& item) = 0;
    /// `network` is "twitter", "facebook" or "instagram". Answers whether its panel opened.
    virtual bool OpenSpecificSharePanel(std::string_view network, const SharedItem& item) = 0;
    virtual ShareOutcome SaveToGallery(const std::string& title, const std::string& description,
                                       const std::string& album, const std::filesystem::path& image) = 0;
    /// For hosts that keep previews of files: this one has changed.
    virtual void UpdateThumbnail(const std::filesystem::path& /*image*/) {}
};

} // namespace Engine
