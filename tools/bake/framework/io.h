/// Reading for jobs. Whatever goes wrong throws, which stops the bake with the message.
#pragma once

#include "bake/framework/settings.h"
#include "engine/resources/image.h"

#include <stdexcept>

namespace Bake {

/// A fault in a source file, reported as "file:line: problem". Lines count from 1.
class SourceError : public std::runtime_error {
public:
    SourceError(const Path& file, std::size_t line, std::string_view problem);
};

Engine::Bytes ReadBytes(const Path& file);
std::string ReadText(const Path& file);
Engine::Image ReadImage(const Path& file);

/// Every file under `folder`, relative to it and sorted.
std::vector<Path> FilesUnder(const Path& folder);

} // namespace Bake
