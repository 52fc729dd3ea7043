#include "loading/archives/zip.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

#include <array>
#include <fstream>
#include <mutex>
#include <zip.h>
#include <zlib.h>

namespace Orvane::Zip {
namespace {

namespace fs = std::filesystem;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
/// Fills some of the buffer and answers how much; 0 at the end.
using Source = std::function<std::size_t(std::span<char>)>;

[[noreturn]] void Fail(const fs::path& file, std::string_view reason) {
    throw std::runtime_error(fmt::format("{}: {}", file.native(), reason));
}

/// Without a sink the data is only read. `bytesLeft` counts down what the sink may still take.
void Drain(const Source& read, std::ostream* sink, const std::stop_token& stop, std::size_t& bytesLeft) {
    std::array<char, 65536> buffer;
    while (const std::size_t count = read(buffer)) {
        if (stop.stop_requested())
            throw std::runtime_error("stopped");
        if (count > bytesLeft)
            throw TooLarge("unpacks to more than its cap");
        bytesLeft -= count;
        if (sink && !sink->write(buffer.data(), std::streamsize(count)))
            return;
    }
}

void WriteFile(const Source& read, const fs::path& target, const std::stop_token& stop, std::size_t& bytesLeft) {
    if (target.has_parent_path())
        fs::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary);
    Drain(read, &file, stop, bytesLeft);
    if (!file.flush())
        Fail(target, "cannot be written");
}

[[noreturn]] void FailTooLarge(const fs::path& file, std::size_t maxBytes) {
    throw TooLarge(fmt::format("{}: unpacks to more than {} bytes", file.native(), maxBytes));
}

Archive Open(const fs::path& path) {
    // Opening turns the entries' dates into local time through mktime, which with TZ unset frees and copies the
    // zone's name each time under a lock of the C library that the thread checker cannot see. One open at a time
    // keeps the check meaningful, and costs little beside reading the archive.
    static std::mutex opening;
    std::unique_lock lock(opening);
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    lock.unlock();
    if (!archive)
        Fail(path, "cannot be opened as a zip archive");
    return archive;
}

zip_uint64_t EntryCount(const Archive& archive) {
    return zip_uint64_t(zip_get_num_entries(archive.get(), 0));
}

Source OpenEntry(const Archive& archive, zip_uint64_t index) {
    zip_file_t* opened = zip_fopen_index(archive.get(), index, 0);
    if (!opened)
        throw std::runtime_error(zip_strerror(archive.get()));
    return [entry = std::shared_ptr<zip_file_t>(opened, zip_fclose)](std::span<char> buffer) {
        const zip_int64_t count = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (count < 0)
            throw std::runtime_error(zip_file_strerror(entry.get()));
        return std::size_t(count);
    };
}

/// Where an entry would be written, or none for one that extraction passes over.
std::optional<fs::path> TargetOf(std::string_view name, const fs::path& outputFolder) {
    if (name.ends_with('/') || name.find(".ini") != name.npos)
        return std::nullopt;
    return Engine::Files::Inside(outputFolder, name);
}

} // namespace

void UnzipFile(const fs::path& srcFile, const fs::path& dstFile, std::size_t maxBytes, const std::stop_token& stop) {
    const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(srcFile.c_str(), "rbe"), gzclose);
    if (!file || gzdirect(file.get()))
        Fail(srcFile, "cannot be opened as a gzip file");
    const Source read = [&](std::span<char> buffer) {
        const int count = gzread(file.get(), buffer.data(), unsigned(buffer.size()));
        int status = Z_OK;
        // A file that ends early shows only here, not in the count.
        if (const char* message = gzerror(file.get(), &status); status != Z_OK)
            throw std::runtime_error(message);
        return std::size_t(count);
    };
    std::size_t bytesLeft = maxBytes;
    // What was written of a file that could not be unpacked whole is of no use to anyone.
    const auto removePart = [&] {
        std::error_code ignored;
        fs::remove(dstFile, ignored);
    };
    try {
        WriteFile(read, dstFile, stop, bytesLeft);
    } catch (const TooLarge&) {
        removePart();
        FailTooLarge(srcFile, maxBytes);
    } catch (...) {
        removePart();
        throw;
    }
}

void ExtractFiles(const fs::path& zipPathAndFile, const fs::path& outputFolder, std::size_t maxBytes,
                  const std::stop_token& stop) try {
    const Archive archive = Open(zipPathAndFile);
    fs::create_directories(outputFolder);
    std::size_t bytesLeft = maxBytes;
    for (zip_uint64_t index = 0; index < EntryCount(archive); ++index) {
        const char* stored = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        const std::string_view name = stored ? stored : "";
        if (name.ends_with('/') || name.find(".ini") != name.npos)
            continue;
        if (const auto target = TargetOf(name, outputFolder))
            WriteFile(OpenEntry(archive, index), *target, stop, bytesLeft);
        else
            Engine::Log::Warning("{}: skipped \"{}\", which lies outside the folder", zipPathAndFile.native(), name);
    }
} catch (const TooLarge&) {
    FailTooLarge(zipPathAndFile, maxBytes);
}

struct EntryReader::Opened {
    Archive archive;
};

EntryReader::EntryReader(const fs::path& zipPathAndFile)
    : _file(zipPathAndFile), _opened(std::make_unique<Opened>(Open(zipPathAndFile))) {}

EntryReader::~EntryReader() = default;

Engine::Bytes EntryReader::Read(const std::string& name, std::size_t maxBytes) const {
    zip_t* archive = _opened->archive.get();
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0)
        Fail(_file, fmt::format("has no \"{}\"", name));
    const Source read = OpenEntry(_opened->archive, zip_uint64_t(index));
    Engine::Bytes bytes;
    // Room for what the archive says the entry holds, up to the cap: the count read is what is believed.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        bytes.reserve(std::size_t(std::min<zip_uint64_t>(stat.size, maxBytes)) + 1);
    constexpr std::size_t CHUNK_BYTES = 65536;
    while (true) {
        const std::size_t filled = bytes.size();
        // One byte past the cap shows an entry that is too large.
        const std::size_t spare = bytes.capacity() - filled;
        const std::size_t room = std::min(spare > 0 ? spare : CHUNK_BYTES, maxBytes - filled + 1);
        bytes.resize(filled + room);
        const std::size_t count = read({reinterpret_cast<char*>(bytes.data() + filled), room});
        bytes.resize(filled + count);
        if (count == 0)
            break;
        if (bytes.size() > maxBytes)
            Fail(_file, fmt::format("\"{}\" is too large", name));
    }
    return bytes;
}

Engine::Bytes ReadEntry(const fs::path& zipPathAndFile, const std::string& name, std::size_t maxBytes) {
    return EntryReader(zipPathAndFile).Read(name, maxBytes);
}

bool TestArchive(const fs::path& zipPathAndFile, std::size_t maxBytes, const std::stop_token& stop) {
    if (!fs::is_regular_file(zipPathAndFile))
        Fail(zipPathAndFile, "does not exist");
    try {
        const Archive archive = Open(zipPathAndFile);
        std::size_t bytesLeft = maxBytes;
        for (zip_uint64_t index = 0; index < EntryCount(archive); ++index) {
            const char* stored = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
            if (TargetOf(stored ? stored : "", "pack"))
                Drain(OpenEntry(archive, index), nullptr, stop, bytesLeft);
        }
        return true;
    } catch (const TooLarge&) {
        FailTooLarge(zipPathAndFile, maxBytes);
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace Orvane::Zip
