#include "platform/sdk/journal.h"

#include "astronomy/time/date_time.h"
#include "core/utils/file_utils.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace Orvane {

Journal::Journal(std::string_view name) : _file(Utils::PersistentDataPath() / "Reports" / name += ".jsonl") {}

void Journal::Write(nlohmann::ordered_json record) {
    record["time"] = DateTime::UtcNow().UnixSeconds();
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (line.size() > MAX_BYTES)
        return;

    const std::lock_guard lock(_mutex);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(_file, error);
    if (error)
        fs::create_directories(_file.parent_path(), error);
    else if (size + line.size() > MAX_BYTES)
        fs::rename(_file, fs::path(_file).replace_extension(".old.jsonl"), error);
    if (!error)
        std::ofstream(_file, std::ios::app) << line;
}

std::string KeyHint(std::string_view key) {
    constexpr std::size_t SHOWN = 4;
    return "..." + std::string(key.substr(key.size() - std::min(SHOWN, key.size() / 2)));
}

} // namespace Orvane
