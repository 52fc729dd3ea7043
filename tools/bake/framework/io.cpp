/*
 * Turns the empty results of the engine's readers into exceptions that name the file, so callers
 * get a value without checking for one.
 */
#include "bake/framework/io.h"

#include <algorithm>

namespace Bake {
namespace {

template <class Content>
Content Required(std::optional<Content> content, const Path& file, const char* problem) {
    if (!content)
        throw std::runtime_error(file.string() + ": " + problem);
    return std::move(*content);
}

} // namespace

SourceError::SourceError(const Path& file, std::size_t line, std::string_view problem)
    : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + std::string(problem)) {}

Engine::Bytes ReadBytes(const Path& file) {
    return Required(Engine::Files::ReadBytes(file), file, "cannot be read");
}

std::string ReadText(const Path& file) {
    return Required(Engine::Files::ReadText(file), file, "cannot be read");
}

Engine::Image ReadImage(const Path& file) {
    // Two faults are told apart here: a file that cannot be read throws from `ReadBytes`, one that
    // cannot be decoded from `Required`.
    return Required(Engine::Image::Decode(ReadBytes(file)), file, "is not a sound PNG or JPEG picture");
}

std::vector<Path> FilesUnder(const Path& folder) {
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder));
    }
    // The directory iterator's order is unspecified; sorting gives the same list for the same
    // files.
    std::ranges::sort(files);
    return files;
}

} // namespace Bake
