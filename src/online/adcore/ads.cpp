/*
 * Decides whether an advert has expired and writes adverts, actions and units out as text, each
 * kind of advert adding its own fields after the common ones.
 */
#include "online/adcore/ads.h"

#include "engine/host/host.h"

#include <fmt/format.h>

namespace Orvane::Service::AdCore {

std::string AdAction::ToString() const {
    return fmt::format("Id: {0}\nTitle: {2}\nTargetURL: {1}", Id, TargetURL, Title);
}

// The clock is cut to the milliseconds of expiresAt and the comparison is strict: an advert that
// expires at 12:00:00.000 is still good at that instant and expired at 12:00:00.001.
bool BaseAd::IsExpired() const {
    return std::chrono::floor<std::chrono::milliseconds>(Engine::Host::Current().clock->UtcNow()) > expiresAt;
}

std::string BaseAd::ToString() const {
    // Rounding down, not towards zero, keeps the time of day from going negative for dates before
    // 1970.
    const auto days = std::chrono::floor<std::chrono::days>(expiresAt);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(expiresAt - days));
    std::string text = fmt::format("Id: {}\nExpiresAt: {:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z\nActions: ", id,
                                   int(date.year()), unsigned(date.month()), unsigned(date.day()), time.hours().count(),
                                   time.minutes().count(), time.seconds().count());
    for (const AdAction& action : actions)
        text += "\n" + action.ToString();
    return text;
}

std::string TextAd::ToString() const {
    return fmt::format("{0}\nType: Text\nTitle: {1}\nText: {2}", BaseAd::ToString(), Title, Text);
}

std::string ImageAd::ToString() const {
    return fmt::format("{0}\nType: Image\nImageURL: {1}", BaseAd::ToString(), ImageURL);
}

std::string VideoAd::ToString() const {
    return fmt::format("{0}\nType: Video\nVideoURL: {1}", BaseAd::ToString(), VideoURL);
}

std::string AdUnit::ToString() const {
    return fmt::format("Id: {0}\nAd: {1}", Id, Ad ? Ad->ToString() : "null");
}

} // namespace Orvane::Service::AdCore
