/*
 * Works out where the app's files and the user's pictures live, from the environment, the user's
 * folder settings and the place of the running program. FindFolders also creates the data and
 * cache folders.
 */
#include "host/xdg_folders.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace Desktop {
namespace {

// An unset, empty or relative value gives the fallback, so a result never depends on the working
// directory through the variable.
fs::path FolderFromEnvironment(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? fs::path(value) : fallback;
}

} // namespace

fs::path HomeFolder() {
    return FolderFromEnvironment("HOME", "/tmp");
}

fs::path ConfigHome() {
    return FolderFromEnvironment("XDG_CONFIG_HOME", HomeFolder() / ".config");
}

fs::path PicturesFolder() {
    constexpr std::string_view ASSIGNMENT = "XDG_PICTURES_DIR=\"";
    const std::string text = Engine::Files::ReadText(ConfigHome() / "user-dirs.dirs").value_or("");
    for (std::string_view line : Engine::Strings::Lines(text)) {
        if (!line.starts_with(ASSIGNMENT))
            continue;
        line.remove_prefix(ASSIGNMENT.size());
        // With a home of /home/user, the rest $HOME/Bilder" is cut at its last quote and becomes
        // /home/user/Bilder.
        fs::path folder = Engine::Strings::ReplaceAll(line.substr(0, line.rfind('"')), "$HOME", HomeFolder().string());
        if (folder.is_absolute())
            return folder;
    }
    return HomeFolder() / "Pictures";
}

Engine::Folders FindFolders() {
    std::error_code error;
    // The program's path loses its file name and then its folder: /usr/bin/skyloom leads to
    // /usr/share/skyloom.
    const Engine::Folders folders{
        .packaged = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "share/skyloom",
        .data = FolderFromEnvironment("XDG_DATA_HOME", HomeFolder() / ".local/share") / "skyloom",
        .cache = FolderFromEnvironment("XDG_CACHE_HOME", HomeFolder() / ".cache") / "skyloom"};

    if (!fs::is_directory(folders.packaged / "resources", error) ||
        !fs::is_directory(folders.packaged / "streaming", error))
        throw std::runtime_error("the app's data is missing from " + folders.packaged.string());
    // Unlike missing packaged data, a folder that cannot be created is only logged, and its path
    // is still returned.
    for (const fs::path& folder : {folders.data, folders.cache})
        if (fs::create_directories(folder, error); error)
            Engine::Log::Warning("Cannot create {}: {}", folder.string(), error.message());
    return folders;
}

} // namespace Desktop
