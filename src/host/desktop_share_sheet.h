/// A desktop has no share panel: the picture goes to the user's Pictures folder, and the text to the clipboard.
#pragma once

#include "engine/host/clock.h"
#include "engine/host/input_source.h"
#include "engine/host/share_sheet.h"

namespace Desktop {

class DesktopShareSheet final : public Engine::ShareSheet {
public:
    DesktopShareSheet(std::filesystem::path pictures, Engine::InputSource& clipboard, const Engine::Clock& clock)
        : _pictures(std::move(pictures)), _clipboard(clipboard), _clock(clock) {}

    Engine::ShareOutcome OpenSharePanel(const Engine::SharedItem& item) override;
    bool OpenSpecificSharePanel(std::string_view, const Engine::SharedItem&) override { return false; }
    /// The album is a subfolder. A file has no place for the title and the description.
    Engine::ShareOutcome SaveToGallery(const std::string& title, const std::string& description,
                                       const std::string& album, const std::filesystem::path& image) override;

private:
    /// Under a name that no file has yet; empty when that fails.
    std::filesystem::path CopyInto(const std::filesystem::path& folder, const std::filesystem::path& file) const;

    std::filesystem::path _pictures;
    Engine::InputSource& _clipboard;
    const Engine::Clock& _clock;
};

} // namespace Desktop
