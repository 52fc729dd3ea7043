/*
 * Opens the store at an app or a publisher, or opens a given web address. OpenMarket fills the
 * placeholders, lets AddressOf turn the result into an address, reports that address to analytics
 * and opens it.
 */
#include "online/apps/market.h"

#include "core/lifecycle/versions.h"
#include "core/utils/uri_helper.h"
#include "engine/base/strings.h"
#include "online/apps/app_ids.h"
#include "platform/analytics/analytics.h"
#include "platform/open_url_manager.h"

#include <fmt/core.h>

namespace Orvane::Service::Market {
namespace {

// The referrer is added only when both source and campaign are given. A source "a b" is "a%20b"
// within the referrer and "a%2520b" in the address.
std::string AddressOf(const std::string& path, std::string_view source, std::string_view campaign) {
    if (const auto app = AppByIndentifier(path)) {
        std::string url = "market://details?id=" + app->MarketIdentifier;
        // The values are server text (a link's title, a message's id): each is escaped within the referrer, and the
        // referrer again as one value of the address.
        if (!source.empty() && !campaign.empty())
            url += "&referrer=" + UriHelper::EscapeDataString(fmt::format("utm_source={}&utm_campaign={}",
                                                                          UriHelper::EscapeDataString(source),
                                                                          UriHelper::EscapeDataString(campaign)));
        return url;
    }
    // What is neither an app nor a web address is taken for a publisher's name and appended as it
    // is, so it must come escaped, as it does from OrvaneApps().
    return path.starts_with("http://") || path.starts_with("https://") ? path : "market://search?q=pub:" + path;
}

} // namespace

std::string OrvaneApps() {
    return UriHelper::EscapeDataString(Engine::Host::Current().settings.Text("storePublisher", "Orvane Works"));
}

std::optional<Apps::AppInfo> AppByIndentifier(std::string_view identifier) {
    const Apps::AppIds& apps = Apps::AppIds::Instance();
    auto app = apps.AppByName(identifier);
    return app ? app : apps.AppByBundleIdentifier(identifier);
}

void OpenMarket(std::string_view path, std::string_view source, std::string_view campaign) {
    using Engine::Strings::ReplaceAll;
    // Filling comes first because AddressOf looks up the result: "%BUNDLE_ID%" becomes this app's
    // bundle id, which the catalogue can match.
    const std::string filled =
        ReplaceAll(ReplaceAll(path, "%BUNDLE_ID%", Versions::BundleId()), "%ORVANE_APPS%", OrvaneApps());
    const std::string url = AddressOf(filled, source, campaign);
    Metrics::Analytics::LogEvent("Market", "OpenURL", url);
    OpenURLManager::OpenURL(url);
}

} // namespace Orvane::Service::Market
