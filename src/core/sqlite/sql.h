/// Pieces of SQL that carry their values apart from their text, so that no value is ever parsed as SQL:
///
///     Field("moons") > 2 && !(Field("name") == "Mars")
#pragma once

#include "astronomy/time/date_time.h"
#include "engine/base/files.h"

#include <stdexcept>
#include <variant>

namespace Orvane::SQLite {

using Value = std::variant<std::monostate, std::int64_t, double, std::string, Engine::Bytes, DateTime>;
using Values = std::vector<Value>;

class SQLiteError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

struct Sql {
    std::string text;
    /// One for each "?".
    Values args;

    Sql& Append(const Sql& more);
};

/// A name of a table or column, safe to put into SQL.
std::string Quote(std::string_view identifier);

Sql operator&&(const Sql& a, const Sql& b);
Sql operator||(const Sql& a, const Sql& b);
Sql operator!(const Sql& condition);

/// A column in a condition or an ordering.
class Field {
public:
    explicit Field(std::string_view column) : _quoted(Quote(column)) {}

    const std::string& Quoted() const { return _quoted; }

    /// These two also work with an empty value, which is NULL.
    Sql operator==(Value value) const { return Compare("IS", std::move(value)); }
    Sql operator!=(Value value) const { return Compare("IS NOT", std::move(value)); }
    Sql operator<(Value value) const { return Compare("<", std::move(value)); }
    Sql operator<=(Value value) const { return Compare("<=", std::move(value)); }
    Sql operator>(Value value) const { return Compare(">", std::move(value)); }
    Sql operator>=(Value value) const { return Compare(">=", std::move(value)); }
    Sql Like(std::string pattern) const { return Compare("LIKE", std::move(pattern)); }

private:
    Sql Compare(const char* comparison, Value value) const;

    std::string _quoted;
};

/// A date is stored as ISO 8601 text, or as ticks of 100 ns since the start of year 1. Either form reads back.
Value StoredDate(const DateTime& date, bool asTicks);
DateTime ReadDate(const Value& stored);

/// NULL gives T's default; a value of another kind throws.
template <class T>
T ValueAs(const Value& value) {
    if (std::holds_alternative<std::monostate>(value))
        return T{};
    if constexpr (std::is_same_v<T, DateTime>)
        return ReadDate(value);
    else if constexpr (std::is_floating_point_v<T>)
        return std::holds_alternative<double>(value) ? T(std::get<double>(value)) : T(std::get<std::int64_t>(value));
    else if constexpr (std::is_integral_v<T>)
        return T(std::get<std::int64_t>(value));
    else
        return std::get<T>(value);
}

} // namespace Orvane::SQLite
