#include "astronomy/bodies/satellites/tle_orbits.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace Orvane::Astronomy::TleOrbits {
namespace {

using Json = nlohmann::json;

std::nullopt_t Unusable(std::string_view reason) {
    Engine::Log::Warning("The satellites' element sets are unusable: {}", reason);
    return std::nullopt;
}

} // namespace

std::string OrbitKey(std::string_view noradId) {
    return "sat" + std::string(noradId);
}

std::string GetCategoryFileName(std::string_view category) {
    return Engine::Strings::ReplaceAll(category, "/", "_");
}

std::filesystem::path GetCategoryPath(const std::filesystem::path& dataFolder, std::string_view category) {
    return dataFolder / "satellites" / GetCategoryFileName(category);
}

namespace {

/// Reads the document as a stream, and keeps only what a row must be checked for: its doc's lines, until the row ends,
/// and the catalogue numbers seen. It judges as `OrbitsFromCouchDirect` does; its tree would take some thirty times
/// the document's bytes, and more for a document of empty rows. Reading the orbits goes the same way.
class StreamCheck final : public nlohmann::json_sax<Json> {
public:
    /// Of the rows usable; none with the reason why the document is not.
    std::optional<std::string> Verdict(bool parsed) const {
        if (!parsed || !_hasRows)
            return "the document has no rows";
        if (_failure)
            return _failure;
        return _usableRows ? std::nullopt : std::optional<std::string>("");
    }

    bool null() override { return Scalar(""); }
    bool boolean(bool value) override { return Scalar(Json(value).dump()); }
    bool number_integer(number_integer_t value) override { return Scalar(Json(value).dump()); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(Json(value).dump()); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(Json(value).dump()); }
    bool string(string_t& value) override { return Scalar(value); }
    bool binary(binary_t&) override { return Scalar(""); }
    bool start_object(std::size_t) override { return Enter(true); }
    bool start_array(std::size_t) override { return Enter(false); }
    bool key(string_t& name) override {
        _open.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    enum class Role { Root, Rows, Row, Doc, Other };
    struct Container {
        Role role;
        std::string key;
    };

    /// What a value placed here is; for a scalar, `isObject` and `isArray` are false.
    Role Place(bool isObject, bool isArray) {
        if (_open.empty())
            return isObject ? Role::Root : Role::Other;
        const auto& [role, key] = _open.back();
        if (role == Role::Root && key == "rows") {
            // As in a tree, the last "rows" is the one that counts.
            _hasRows = isArray;
            _failure.reset();
            _usableRows = 0;
            _numbers.clear();
            _orbits.clear();
            return isArray ? Role::Rows : Role::Other;
        }
        if (role == Role::Rows)
            return isObject ? (_row = {}, Role::Row) : Role::Other;
        if (role == Role::Row && key == "doc") {
            _row = {.hasDoc = true, .docIsObject = isObject};
            return isObject ? Role::Doc : Role::Other;
        }
        if (role == Role::Doc && (isObject || isArray))
            if (std::string* line = LineNamed(key))
                line->clear();
        return Role::Other;
    }

    bool Enter(bool isObject) {
        _open.push_back({Place(isObject, !isObject), {}});
        return true;
    }

    bool Scalar(const std::string& text) {
        if (!_open.empty() && _open.back().role == Role::Doc)
            if (std::string* line = LineNamed(_open.back().key))
                *line = text;
        Place(false, false);
        return true;
    }

    bool Close() {
        const Role role = _open.back().role;
        _open.pop_back();
        if (role == Role::Row && !_failure)
            CheckRow();
        return true;
    }

    void CheckRow() {
        if (!_row.hasDoc) {
            _failure = "a row has no doc";
            return;
        }
        if (!_row.docIsObject)
            return;
        const auto orbit = SatelliteOrbit::FromLines(_row.name, _row.tle1, _row.tle2);
        if (!orbit)
            _failure = fmt::format("the lines of \"{}\" are malformed", _row.name);
        else if (!_numbers.insert(orbit->Elements().noradId).second)
            _failure = fmt::format("satellite {} is listed twice", orbit->Elements().noradId);
        else if (_orbits.emplace(OrbitKey(orbit->Elements().noradId), *orbit).second)
            ++_usableRows;
    }

    std::string* LineNamed(std::string_view key) {
        return key == "name" ? &_row.name : key == "tle1" ? &_row.tle1 : key == "tle2" ? &_row.tle2 : nullptr;
    }

    struct Row {
        bool hasDoc = false, docIsObject = false;
        std::string name, tle1, tle2;
    };
    std::vector<Container> _open;
    Row _row;
    bool _hasRows = false;
    std::optional<std::string> _failure;
    std::size_t _usableRows = 0;
    std::set<std::string, std::less<>> _numbers;
    OrbitMap _orbits;

public:
    /// The orbits of the usable rows, once the document is read.
    OrbitMap TakeOrbits() { return std::move(_orbits); }
};

} // namespace

std::optional<OrbitMap> OrbitsFromCouchDirect(std::string_view json) {
    // As a stream, as the download's check reads it: a tree of a document of empty rows takes some thirty times its
    // bytes, and the check lets through a document with one good row among millions of empty ones.
    StreamCheck check;
    const bool parsed = Json::sax_parse(json, &check);
    if (const auto verdict = check.Verdict(parsed); verdict && !verdict->empty())
        return Unusable(*verdict);
    return check.TakeOrbits();
}

bool IsUsableDocument(std::string_view json) {
    StreamCheck check;
    const bool parsed = Json::sax_parse(json, &check);
    const auto verdict = check.Verdict(parsed);
    if (verdict && !verdict->empty())
        Unusable(*verdict);
    return !verdict;
}

std::optional<OrbitMap> ReadCachedOrbits(const std::filesystem::path& categoryPath) {
    const auto text = Engine::Files::ReadText(categoryPath);
    auto orbits = text ? OrbitsFromCouchDirect(*text) : std::nullopt;
    return orbits && !orbits->empty() ? std::move(orbits) : std::nullopt;
}

std::optional<OrbitMap> GetDefaultOrbits(const std::filesystem::path& categoryPath,
                                         std::optional<std::string_view> packagedJson) {
    auto cached = ReadCachedOrbits(categoryPath);
    auto packaged = packagedJson ? OrbitsFromCouchDirect(*packagedJson) : std::nullopt;
    if (cached && packaged)
        cached->merge(*packaged);
    if (!cached && !packagedJson)
        Engine::Log::Error("Missing settings file for satellites");
    return cached ? std::move(cached) : std::move(packaged);
}

} // namespace Orvane::Astronomy::TleOrbits
