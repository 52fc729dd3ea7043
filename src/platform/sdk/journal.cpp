/*
 * Appends JSON records to a size-limited file, one per line. Write prepares the line outside the
 * lock; under it, the file's tail is mended once per Journal, a full file is moved aside, and
 * Append adds the line.
 */
#include "platform/sdk/journal.h"

#include "astronomy/time/date_time.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"

#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Orvane {
namespace {

/// Cuts off a last line without its end, which an interrupted write leaves. Answers the file's new size.
std::uintmax_t DropTornTail(const fs::path& file, std::uintmax_t size) {
    std::ifstream in(file, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    if (content.empty() || content.back() == '\n')
        return content.size();
    const std::size_t lastEnd = content.rfind('\n');
    // With a 10-byte line and 4 torn bytes, the last line end is at 9 and 10 bytes stay. Without a
    // line end nothing stays.
    const std::uintmax_t whole = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    std::error_code error;
    fs::resize_file(file, whole, error);
    return error ? size : whole;
}

/// Adds `line` in one piece; what a failed write left behind is taken off again.
void Append(const fs::path& file, std::string_view line) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    // The old end is where a partly written line gets cut off again, for example when the disk
    // fills up.
    const off_t before = ::lseek(descriptor, 0, SEEK_END);
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t count = ::write(descriptor, line.data() + written, line.size() - written);
        if (count <= 0)
            break;
        written += std::size_t(count);
    }
    if (written < line.size() && (before < 0 || ::ftruncate(descriptor, before) != 0))
        Engine::Log::Warning("{}: a record was cut short", file.string());
    ::close(descriptor);
}

} // namespace

Journal::Journal(std::string_view name) : _file(Utils::PersistentDataPath() / "Reports" / name += ".jsonl") {}

void Journal::Write(nlohmann::ordered_json record) {
    if (!record.contains("time"))
        record["time"] = DateTime::UtcNow().UnixSeconds();
    // Compact output escapes line breaks inside strings, so a record is one line; invalid UTF-8 is
    // replaced instead of throwing.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (line.size() > MAX_BYTES)
        return;

    const std::lock_guard lock(_mutex);
    std::error_code error;
    std::uintmax_t size = fs::file_size(_file, error);
    if (error) {
        // This overwrites `error`: once the folder exists, the record goes on to Append, which
        // creates the file.
        fs::create_directories(_file.parent_path(), error);
    } else {
        if (!std::exchange(_tailChecked, true))
            size = DropTornTail(_file, size);
        // At 262,000 bytes, a 200-byte line would pass the limit of 262,144, so the file replaces
        // the older one. If the rename fails, the record is dropped and the limit holds.
        if (size + line.size() > MAX_BYTES)
            fs::rename(_file, fs::path(_file).replace_extension(".old.jsonl"), error);
    }
    if (!error)
        Append(_file, line);
}

std::string KeyHint(std::string_view key) {
    constexpr std::size_t SHOWN = 4;
    // At most half the key shows: 12 characters give the last 4, 6 give 3, and 1 gives none.
    return "..." + std::string(key.substr(key.size() - std::min(SHOWN, key.size() / 2)));
}

} // namespace Orvane
