/// Unpacks gzip files and zip archives. Any thread. A missing or damaged source, a target that cannot be written, an
/// output past its cap and a stop all throw; what was written until then stays.
#pragma once

#include "engine/base/files.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <stop_token>

namespace Orvane::Zip {

/// Thrown for an output that would pass its cap, before the byte that passes it is written.
class TooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Decompresses one gzip file into at most `maxBytes`.
void UnzipFile(const std::filesystem::path& srcFile, const std::filesystem::path& dstFile, std::size_t maxBytes,
               const std::stop_token& stop = {});
/// Skips entries whose name contains ".ini", and those that would land outside the folder. The entries together
/// unpack to at most `maxBytes`, whatever the archive declares.
void ExtractFiles(const std::filesystem::path& zipPathAndFile, const std::filesystem::path& outputFolder,
                  std::size_t maxBytes, const std::stop_token& stop = {});
/// An archive kept open for reading entries one after another: opening a large one costs more than reading a small
/// entry of it. One thread at a time; another thread opens its own.
class EntryReader {
public:
    /// Throws for a file that is missing or not a zip archive.
    explicit EntryReader(const std::filesystem::path& zipPathAndFile);
    ~EntryReader();
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    /// One entry, into memory, of at most `maxBytes`.
    Engine::Bytes Read(const std::string& name, std::size_t maxBytes) const;

private:
    struct Opened;
    std::filesystem::path _file;
    std::unique_ptr<Opened> _opened;
};

/// One entry, into memory, of at most `maxBytes`.
Engine::Bytes ReadEntry(const std::filesystem::path& zipPathAndFile, const std::string& name, std::size_t maxBytes);
/// Whether the archive opens and every entry that `ExtractFiles` would write matches its checksum; the others are not
/// read. Throws `TooLarge` past the same cap, and otherwise only when the file is missing.
bool TestArchive(const std::filesystem::path& zipPathAndFile, std::size_t maxBytes, const std::stop_token& stop = {});

} // namespace Orvane::Zip
