/*
 * Turns notifications into JSON entries and back. Parse checks the type of each field it needs and
 * takes the date from "jd" or from ticks, while ToDictionary writes ticks alone, so an entry read
 * by its "jd" is written back with ticks. Both directions count from DateTime::Min() in whole
 * milliseconds.
 */
#include "platform/notifications/local_notification.h"

#include "astronomy/time/time_utils.h"
#include "engine/base/log.h"
#include "engine/resources/bounded_json.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace Orvane {
namespace {

constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;

// One second after DateTime::Min() is 1,000 ms, which gives 10,000,000 ticks.
std::int64_t Ticks(const DateTime& date) {
    return (date.UnixMilliseconds() - DateTime::Min().UnixMilliseconds()) * TICKS_PER_MILLISECOND;
}

std::string GetString(const Json& entry, const char* key) {
    // Fetches the raw value first, since value() with a string default throws when the key holds
    // another type.
    const Json value = entry.value(key, Json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace

std::optional<LocalNotification> LocalNotification::Parse(const Json& entry) {
    // value() throws on anything but an object, so this test has to come before the reads.
    if (!entry.is_object())
        return std::nullopt;
    const Json id = entry.value("id", Json()), jd = entry.value("jd", Json());
    const Json ticks = entry.value("fireDateTicks", Json());
    std::string body = GetString(entry, "alertBody");
    if (!id.is_number_integer() || body.empty())
        return std::nullopt;

    std::optional<DateTime> date;
    // A "jd" with a fraction wins over the ticks. An integer is no float to the parser, so 2460000
    // is passed over and the ticks decide, while 2460000.0 is used.
    if (jd.is_number_float())
        date = FireDateFromJd(jd.get<double>());
    else if (ticks.is_number_integer())
        date = UtcDateTimeFromTicks(ticks.get<std::int64_t>());
    if (!date)
        return std::nullopt;

    LocalNotification notification{int(id.get<std::int64_t>()), *date, std::move(body), GetString(entry, "title")};
    if (const Json info = Engine::ParseBoundedJson(GetString(entry, "userInfoJson")); info.is_object())
        for (const auto& [key, value] : info.items())
            notification.UserInfo[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return notification;
}

std::optional<DateTime> LocalNotification::UtcDateTimeFromTicks(std::int64_t ticks) {
    // The bound lies one millisecond past Max, so that the ticks within the last millisecond still
    // pass; the division below cuts them off, as it turns 25,000 ticks into 2 ms.
    if (ticks < 0 || ticks >= Ticks(DateTime::Max()) + TICKS_PER_MILLISECOND) {
        Engine::Log::Error("NotificationScript.UtcDateTimeFromTicks: error: {} is out of range", ticks);
        return std::nullopt;
    }
    return DateTime::FromUnixMilliseconds(DateTime::Min().UnixMilliseconds() + ticks / TICKS_PER_MILLISECOND);
}

DateTime LocalNotification::FireDateFromJd(double jd) {
    return TimeUtils::JDToUTC(jd);
}

Json LocalNotification::ToDictionary() const {
    return {{"id", Id},
            {"fireDateTicks", Ticks(FireDate)},
            {"alertBody", AlertBody},
            {"title", Title},
            {"userInfoJson", Json(UserInfo).dump()}};
}

std::string LocalNotification::ToString() const {
    return fmt::format("LocalNotification: {}\nDate: {:02}/{:02}/{:04} {:02}:{:02}:{:02}\n"
                       "title: {}\nbody: {}\nuserInfo: {}",
                       Id, FireDate.month, FireDate.day, FireDate.year, FireDate.hour, FireDate.minute, FireDate.second,
                       Title, AlertBody, Json(UserInfo).dump());
}

} // namespace Orvane
