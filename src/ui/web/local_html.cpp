/*
 * Mirrors the packaged pages into a cache folder and opens pages from there. The functions that
 * give out the folder or read from it first call PrepareLocalHtmlData, which does the copying and
 * is cheap once done. MakeLocalHtmlParts must have run before any of them, since the flag for the
 * run lives in the application's State service.
 */
#include "ui/web/local_html.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "ui/web/web_address.h"
#include "ui/web/web_view.h"

#include <random>

using namespace Engine;

namespace Orvane::Interface::LocalHtmlWebViewExtensions {
namespace {

constexpr const char* FOLDER = "HTML";

struct State {
    bool copied = false;
};

std::filesystem::path Folder() {
    return Host::Current().folders.cache / FOLDER;
}

/// Leaves a copy that is up to date alone, since each write waits for the disk.
void Copy(std::string_view name) {
    const auto target = Files::Inside(Folder(), name);
    const auto content = StreamingAssets::LoadBytes(fmt::format("{}/{}", FOLDER, name));
    if (!target || !content)
        Log::Error("The packaged page file \"{}\" is missing", name);
    else if (Files::ReadBytes(*target) != content)
        Utils::WriteAllBytesSafe(*target, *content);
}

} // namespace

void PrepareLocalHtmlData(bool force) {
    std::error_code error;
    // The exchange comes first so that a forced call also counts as the first use.
    const bool isFirstUse = !std::exchange(Application::Service<State>().copied, true);
    // With the error code, a folder that cannot be examined gives false instead of throwing, and
    // is made and filled again.
    if (!force && !isFirstUse && std::filesystem::is_directory(Folder(), error))
        return;
    std::filesystem::create_directories(Folder(), error);
    // Without a list the folder is still made, and stays as it is.
    const std::string list = StreamingAssets::LoadText("html.txt").value_or("");
    for (const std::string_view name : Strings::Lines(list))
        if (!name.empty())
            Copy(name);
}

std::filesystem::path LocalHtmlPath() {
    PrepareLocalHtmlData();
    return Folder();
}

std::string LocalHtmlUrl() {
    return WebAddress::FromFile(LocalHtmlPath());
}

bool LoadLocalURL(WebView& view, const std::string& url) {
    PrepareLocalHtmlData();
    return view.LoadURL(url);
}

bool LoadHtmlStringWithLocalHtmlResources(WebView& view, std::string_view html) {
    // Asking for the path also makes the folder, so the file has a place to go. Lying there, the
    // page can reach the packaged files by relative links. The name is a random number as eight
    // hex digits: 31 gives "0000001f.html".
    const std::filesystem::path file = LocalHtmlPath() / fmt::format("{:08x}.html", std::random_device()());
    return Utils::WriteAllTextSafe(file, html) && view.LoadTemporaryPage(WebAddress::FromFile(file));
}

std::optional<std::string> ReadTextLocalHtmlResource(const std::filesystem::path& path) {
    PrepareLocalHtmlData();
    return Utils::ReadAllTextSafe(path);
}

void MakeLocalHtmlParts() {
    Engine::Application::Make<State>();
}

} // namespace Orvane::Interface::LocalHtmlWebViewExtensions
