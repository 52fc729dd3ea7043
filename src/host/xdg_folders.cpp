#include "host/xdg_folders.h"

#include "engine/base/log.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace Desktop {
namespace {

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

Engine::Folders FindFolders() {
    std::error_code error;
    const Engine::Folders folders{
        .packaged = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "share/skyloom",
        .data = FolderFromEnvironment("XDG_DATA_HOME", HomeFolder() / ".local/share") / "skyloom",
        .cache = FolderFromEnvironment("XDG_CACHE_HOME", HomeFolder() / ".cache") / "skyloom"};

    if (!fs::is_directory(folders.packaged / "resources", error) ||
        !fs::is_directory(folders.packaged / "streaming", error))
        throw std::runtime_error("the app's data is missing from " + folders.packaged.string());
    for (const fs::path& folder : {folders.data, folders.cache})
        if (fs::create_directories(folder, error); error)
            Engine::Log::Warning("Cannot create {}: {}", folder.string(), error.message());
    return folders;
}

} // namespace Desktop
