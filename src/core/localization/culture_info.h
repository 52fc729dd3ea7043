/// The conventions of a language and region for writing dates and numbers and for sorting, from ICU.
#pragma once

#include "astronomy/time/date_time.h"

#include <optional>
#include <string>

namespace Orvane {

class CultureInfo {
public:
    /// From "de-AT", "de_AT" or "de"; none for a language that is not known.
    static std::optional<CultureInfo> CreateSpecificCulture(std::string_view name);
    /// English names, a decimal point.
    static CultureInfo Invariant() { return CultureInfo(""); }

    /// "de-AT"; empty for the invariant culture.
    const std::string& Name() const { return _name; }

    /// `pattern` is a Unicode date pattern, such as "MMM d, yyyy" or "h:mm a".
    std::string Format(const DateTime& time, std::string_view pattern) const;
    std::string FormatShortDate(const DateTime& time) const;
    std::string FormatShortTime(const DateTime& time) const;
    /// Negative, zero or positive, in dictionary order.
    int Compare(std::string_view a, std::string_view b) const;

private:
    explicit CultureInfo(std::string name) : _name(std::move(name)) {}

    std::string _name;
};

} // namespace Orvane
