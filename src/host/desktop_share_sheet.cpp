/*
 * Shares by copying: a picture into a folder under a name made from the local time, a text to the
 * clipboard. Both public ways of saving go through CopyInto, whose empty path means failure.
 */
#include "host/desktop_share_sheet.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

#include <array>
#include <ctime>

namespace fs = std::filesystem;

namespace Desktop {

Engine::ShareOutcome DesktopShareSheet::OpenSharePanel(const Engine::SharedItem& item) {
    Engine::ShareOutcome outcome;
    if (!item.file.empty()) {
        outcome.savedAs = CopyInto(_pictures, item.file);
        // A picture that cannot be saved ends the sharing as failed, and the clipboard keeps what
        // it had.
        if (outcome.savedAs.empty())
            return outcome;
    }
    outcome.textCopied = !item.text.empty() && _clipboard.SetClipboard(item.text);
    outcome.succeeded = outcome.textCopied || !outcome.savedAs.empty();
    return outcome;
}

Engine::ShareOutcome DesktopShareSheet::SaveToGallery(const std::string& /*title*/, const std::string& /*description*/,
                                                      const std::string& album, const fs::path& image) {
    // An album that is not a plain name is ignored, and the picture goes to the Pictures folder
    // itself.
    const fs::path copy = CopyInto(Engine::Files::IsPlainName(album) ? _pictures / album : _pictures, image);
    return {.succeeded = !copy.empty(), .savedAs = copy};
}

fs::path DesktopShareSheet::CopyInto(const fs::path& folder, const fs::path& file) const {
    const std::time_t now = std::chrono::system_clock::to_time_t(_clock.UtcNow());
    std::tm local{};
    std::array<char, 64> stem{};
    std::strftime(stem.data(), stem.size(), "Skyloom %Y-%m-%d %H.%M.%S", localtime_r(&now, &local));

    std::error_code error;
    fs::path copy = folder / (stem.data() + file.extension().string());
    // A second picture within the same second gets " (2)" before its extension, the next " (3)".
    for (int number = 2; fs::exists(copy, error); ++number)
        copy = folder / fmt::format("{} ({}){}", stem.data(), number, file.extension().string());

    const auto content = Engine::Files::ReadBytes(file);
    // Replaces whatever `exists` left in `error`; a file that cannot be read counts as an
    // input/output error.
    error = content ? Engine::Files::WriteAtomically(copy, *content) : make_error_code(std::errc::io_error);
    if (!error)
        return copy;
    Engine::Log::Warning("Cannot save {} as {}: {}", file.string(), copy.string(), error.message());
    return {};
}

} // namespace Desktop
