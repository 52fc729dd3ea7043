/*
 * Maps names to files in two folders of the host's packaged data and reads them afresh on each
 * call, with no cache. Resources go through Find, which tries extensions in turn; streaming assets
 * use the path as given. A name that yields no path gives none, without a read.
 */
#include "engine/resources/resources.h"

#include "engine/host/host.h"

namespace Engine {

std::optional<std::filesystem::path> Resources::Find(std::string_view name,
                                                     std::initializer_list<std::string_view> extensions) {
    const std::filesystem::path folder = Host::Current().folders.packaged / "resources";
    // The order decides between files of one name: LoadText prefers "menu.txt" to "menu.json". The
    // error overload of is_regular_file keeps a failed lookup from throwing, so the search goes
    // on.
    for (const std::string_view extension : extensions) {
        std::error_code error;
        auto path = Files::Inside(folder, std::string(name).append(extension));
        if (path && std::filesystem::is_regular_file(*path, error))
            return path;
    }
    return std::nullopt;
}

std::optional<Bytes> Resources::LoadBytes(std::string_view name, std::initializer_list<std::string_view> extensions) {
    const auto path = Find(name, extensions);
    return path ? Files::ReadBytes(*path) : std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const auto path = Find(name, {".txt", ".json", ".strings"});
    return path ? Files::ReadText(*path) : std::nullopt;
}

std::filesystem::path StreamingAssets::Folder() {
    return Host::Current().folders.packaged / "streaming";
}

std::optional<Bytes> StreamingAssets::LoadBytes(std::string_view path) {
    const auto file = Files::Inside(Folder(), path);
    return file ? Files::ReadBytes(*file) : std::nullopt;
}

std::optional<std::string> StreamingAssets::LoadText(std::string_view path) {
    const auto file = Files::Inside(Folder(), path);
    return file ? Files::ReadText(*file) : std::nullopt;
}

} // namespace Engine
