/// Opens pages of the app store.
#pragma once

#include "online/apps/app_info.h"

namespace Orvane::Service::Market {

/// The maker's name in the store (the setting "storePublisher"), escaped for an address.
std::string OrvaneApps();
/// By name, or else by bundle id.
std::optional<Apps::AppInfo> AppByIndentifier(std::string_view identifier);

/// `path` is an app of the catalogue, a web address, or else a publisher to search for; "%BUNDLE_ID%" and
/// "%ORVANE_APPS%" in it stand for this app and its maker. Given both, `source` and `campaign` tell the store where
/// the visit to an app's page came from.
void OpenMarket(std::string_view path, std::string_view source = {}, std::string_view campaign = {});
/// The store has no address for its rating form, so this opens the app's page.
inline void OpenMarketToRate(std::string_view path, std::string_view source = {}, std::string_view campaign = {}) {
    OpenMarket(path, source, campaign);
}

} // namespace Orvane::Service::Market
