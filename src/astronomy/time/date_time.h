/// A clock reading without a zone, to the millisecond, in the proleptic Gregorian calendar. It stays within the years
/// 1 to 9999: whatever would leave them stops at the limit.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace Orvane {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static constexpr DateTime Min() { return {}; }
    static constexpr DateTime Max() { return {9999, 12, 31, 23, 59, 59, 999}; }
    /// Where UtcNow gets the present from; null is the system clock.
    using TimeSource = std::chrono::system_clock::time_point (*)();
    static void SetTimeSource(TimeSource source);
    static DateTime UtcNow();
    /// In the device's zone.
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    /// Reading this as UTC.
    std::int64_t UnixMilliseconds() const;
    std::int64_t UnixSeconds() const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }

    /// Seconds by which the device's zone is ahead of UTC at this UTC instant, daylight saving included.
    int LocalOffsetSeconds() const;
    DateTime ToLocalTime() const { return AddSeconds(LocalOffsetSeconds()); }
    /// Reading this as the device's local time.
    DateTime ToUniversalTime() const;

    auto operator<=>(const DateTime&) const = default;
};

} // namespace Orvane
