/*
 * Builds SQL conditions as text with "?" marks and a matching list of values, and converts dates
 * to and from their stored forms. Appending joins text and values together, so the marks and
 * values keep the same order.
 */
#include "core/sqlite/sql.h"

#include "engine/base/strings.h"

#include <fmt/core.h>

namespace Orvane::SQLite {
namespace {

constexpr std::int64_t TICKS_PER_MILLISECOND = 10000;

// The parentheses keep each side whole: "x OR y" combined with "z" gives "(x OR y) AND (z)".
Sql Combine(const Sql& a, const char* conjunction, const Sql& b) {
    return Sql{"("}.Append(a).Append({conjunction}).Append(b).Append({")"});
}

} // namespace

Sql& Sql::Append(const Sql& more) {
    text += more.text;
    args.insert(args.end(), more.args.begin(), more.args.end());
    return *this;
}

std::string Quote(std::string_view identifier) {
    // A quote inside the name is doubled: a"b becomes "a""b".
    return '"' + Engine::Strings::ReplaceAll(identifier, "\"", "\"\"") + '"';
}

Sql operator&&(const Sql& a, const Sql& b) {
    return Combine(a, ") AND (", b);
}

Sql operator||(const Sql& a, const Sql& b) {
    return Combine(a, ") OR (", b);
}

Sql operator!(const Sql& condition) {
    return {"NOT (" + condition.text + ")", condition.args};
}

Sql Field::Compare(const char* comparison, Value value) const {
    return {fmt::format("{} {} ?", _quoted, comparison), {std::move(value)}};
}

Value StoredDate(const DateTime& date, bool asTicks) {
    // Moves the origin from 1970 to DateTime::Min before scaling: one second after Min is 1000 ms,
    // or 10,000,000 ticks.
    if (asTicks)
        return (date.UnixMilliseconds() - DateTime::Min().UnixMilliseconds()) * TICKS_PER_MILLISECOND;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", date.year, date.month, date.day, date.hour,
                       date.minute, date.second, date.millisecond);
}

DateTime ReadDate(const Value& stored) {
    // The division drops anything finer than a millisecond.
    if (const auto* ticks = std::get_if<std::int64_t>(&stored))
        return DateTime::FromUnixMilliseconds(*ticks / TICKS_PER_MILLISECOND + DateTime::Min().UnixMilliseconds());
    DateTime date;
    // Three fields suffice, so a bare date such as 2024-05-01 is accepted. The skipped character,
    // a "T" or a space, is not counted.
    if (std::sscanf(std::get<std::string>(stored).c_str(), "%4d-%2d-%2d%*c%2d:%2d:%2d.%3d", &date.year, &date.month,
                    &date.day, &date.hour, &date.minute, &date.second, &date.millisecond) < 3)
        throw SQLiteError("a stored text is not a date");
    return date;
}

} // namespace Orvane::SQLite
