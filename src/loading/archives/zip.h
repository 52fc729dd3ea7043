/// Unpacks gzip files and zip archives. Any thread. A missing or damaged source, a target that cannot be written and
/// a stop all throw; what was written until then stays.
#pragma once

#include "engine/base/files.h"

#include <filesystem>
#include <stop_token>

namespace Orvane::Zip {

/// Decompresses one gzip file.
void UnzipFile(const std::filesystem::path& srcFile, const std::filesystem::path& dstFile,
               const std::stop_token& stop = {});
/// Skips entries whose name contains ".ini", and those that would land outside the folder.
void ExtractFiles(const std::filesystem::path& zipPathAndFile, const std::filesystem::path& outputFolder,
                  const std::stop_token& stop = {});
/// One entry, into memory. One that unpacks to more than `maxBytes` throws too.
Engine::Bytes ReadEntry(const std::filesystem::path& zipPathAndFile, const std::string& name, std::size_t maxBytes);
/// Whether the archive opens and every entry matches its checksum. Throws only when the file is missing.
bool TestArchive(const std::filesystem::path& zipPathAndFile, const std::stop_token& stop = {});

} // namespace Orvane::Zip
