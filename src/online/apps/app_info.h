/// One app of the maker's catalogue. A text that the catalogue lacks is empty.
#pragma once

#include "online/json_document.h"

#include <vector>

namespace Orvane::Service::Apps {

struct AppItem {
    std::string Identifier, AdCoreIdentifier, Title;
};

struct AppInfo {
    enum class PlatformType { iOS, Android, WSA, Editor };

    /// Throws std::runtime_error without a bundle id, a name or a known platform.
    explicit AppInfo(const Json& json);

    /// Whether the device has that package of the maker's.
    static bool IsAppInstalledByIDFast(std::string_view appid);

    bool IsCurrentPlatform() const { return Platform == PlatformType::Android; }
    bool IsInstalled() const { return IsAppInstalledByIDFast(MarketIdentifier); }
    /// With "://".
    std::string FormattedScheme() const { return Scheme.empty() ? "" : Scheme + "://"; }
    /// Its page on the store's web site; empty for another platform's app, or when no store is set.
    std::string MarketURL() const;

    std::string BundleIdentifier, Name;
    PlatformType Platform;
    std::string Title, Identifier, Scheme;
    /// Shared by all editions of one app.
    std::string BaseScheme;
    std::string MarketIdentifier, IconName, AdCoreIdentifier;
    std::vector<AppItem> Items;
};

} // namespace Orvane::Service::Apps
