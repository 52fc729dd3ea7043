/*
 * Reads whole files into memory, replaces files through a temporary one, and checks names by their
 * text alone. Both readers share one template, and the text form of WriteAtomically passes its
 * bytes to the other. Failures come back as an empty optional or an error code.
 */
#include "engine/base/files.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace Engine::Files {
namespace {

// The size is taken before the file is opened, and exactly that many bytes must arrive. A file
// that shrinks in between gives none; one that grows is cut at the old size.
template <class Container>
std::optional<Container> Read(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file)
        return std::nullopt;
    // Parentheses matter: braces would make a container of two elements, `size` and 0.
    Container content(size, 0);
    if (size > 0 && std::fread(content.data(), 1, size, file.get()) != size)
        return std::nullopt;
    return content;
}

// One write may take only part of the content, so the rest is offered again; an interrupted call
// is repeated.
bool WriteAll(int file, std::span<const std::uint8_t> content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written > 0)
            content = content.subspan(std::size_t(written));
        else if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

std::optional<Bytes> ReadBytes(const std::filesystem::path& path) {
    return Read<Bytes>(path);
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    return Read<std::string>(path);
}

std::error_code WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> content) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);

    // Beside the target, so that the rename stays within one file system. The thread id keeps two
    // threads that save the same path out of each other's temporary file.
    const std::string temporary = path.string() + "." + std::to_string(gettid()) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wbe");
    if (!file)
        return {errno, std::generic_category()};
    // A failure to create the folder has shown itself in fopen by now, so its code is dropped.
    error.clear();
    // The content must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data. Writing to the descriptor bypasses the stdio buffer, so fclose has nothing
    // left to flush.
    if (!WriteAll(fileno(file), content) || fdatasync(fileno(file)) != 0)
        error = {errno, std::generic_category()};
    std::fclose(file);
    if (!error)
        std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return error;
    }
    // The rename itself lasts through a power cut only once the folder is on disk too.
    if (const int folder =
            open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return error;
}

std::error_code WriteAtomically(const std::filesystem::path& path, std::string_view content) {
    return WriteAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

bool IsPlainName(std::string_view name) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the NUL in the set of separators; a plain literal would end before it.
    // Two dots are refused anywhere, so "a..b" fails too.
    return !name.empty() && name != "." && name.find("..") == name.npos && name.find_first_of("/\\\0"sv) == name.npos;
}

std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view relative) {
    // Normalizing first folds inner steps: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused by its first element.
    const std::filesystem::path normal = std::filesystem::path(relative).lexically_normal();
    if (relative.find('\0') != relative.npos || normal.empty() || normal.is_absolute() || normal == "." ||
        *normal.begin() == "..")
        return std::nullopt;
    return folder / normal;
}

} // namespace Engine::Files
