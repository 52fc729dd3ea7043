/// Where the stand-ins for outside services leave their reports: a file of JSON lines under "Reports" in the data
/// folder. Nothing leaves the machine. A full file becomes "<name>.old.jsonl", so the two never pass twice MAX_BYTES.
/// Every line is whole: a record goes down in one write or not at all, and the end of a line that a crash cut short
/// is dropped before the next record is added.
#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json_fwd.hpp>

namespace Orvane {

class Journal {
public:
    static constexpr std::uintmax_t MAX_BYTES = std::uintmax_t{256} << 10;

    /// The file is "<name>.jsonl".
    explicit Journal(std::string_view name);

    /// Adds the present time to a record that has none. Any thread; a record that cannot be written is dropped.
    void Write(nlohmann::ordered_json record);

private:
    std::mutex _mutex;
    std::filesystem::path _file;
    bool _tailChecked = false;
};

/// Enough of a service key to tell two apart, and too little to use it.
std::string KeyHint(std::string_view key);

} // namespace Orvane
