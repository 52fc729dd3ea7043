/// A notification that the app means to show at a later date, and its form in the store's file.
#pragma once

#include "astronomy/time/date_time.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Orvane {

struct LocalNotification {
    /// Below 1 until it is scheduled.
    int Id = 0;
    /// UTC.
    DateTime FireDate;
    std::string AlertBody, Title;
    std::map<std::string, std::string> UserInfo;

    /// None without an id, a body and a date.
    static std::optional<LocalNotification> Parse(const nlohmann::ordered_json& entry);
    /// Ticks are units of 100 ns since the year 1 began. None, and an error line, outside the years 1 to 9999.
    static std::optional<DateTime> UtcDateTimeFromTicks(std::int64_t ticks);
    static DateTime FireDateFromJd(double jd);

    nlohmann::ordered_json ToDictionary() const;
    std::string ToString() const;
};

} // namespace Orvane
