/// Integers, floats and texts under text keys, kept in one JSON file. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine {

class Preferences {
public:
    /// A damaged file is renamed to "<file>.damaged" and the store starts empty.
    explicit Preferences(std::filesystem::path file);

    /// The running application's store, which is saved when it pauses and quits.
    static Preferences& Main();
    static void SetMain(Preferences* store);

    /// A key that is missing or holds another type gives the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const { return _values.contains(key); }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file if anything changed. The first of a run of failures is logged; the values stay in memory.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    template <class T>
    T Get(std::string_view key, T fallback) const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
    bool _saveFailed = false;
};

} // namespace Engine
