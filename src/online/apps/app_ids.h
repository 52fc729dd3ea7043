/// The catalogue of the maker's apps: the cached copy or else the packaged one, refreshed once a run. All but
/// AnalyzeURL consider only this platform's apps. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "online/apps/app_info.h"

namespace Orvane::Service::Apps {

class AppIds : public Engine::Tracked {
public:
    struct Analysis {
        /// The app that the address concerns.
        std::optional<AppInfo> app;
        /// What to open in its place.
        std::string updatedURL;
        bool isMarketLink = false;
    };

    static AppIds& Instance();
    static std::filesystem::path ConfigPath();
    static std::filesystem::path LocalConfigPath();
    /// Whether it names the web site of either app store.
    static bool IsMarketURL(std::string_view url);

    AppIds();

    /// The first that matches exactly.
    std::optional<AppInfo> AppByName(std::string_view name) const { return Find(&AppInfo::Name, name); }
    std::optional<AppInfo> AppByTitle(std::string_view title) const { return Find(&AppInfo::Title, title); }
    std::optional<AppInfo> AppByURLScheme(std::string_view scheme) const { return Find(&AppInfo::Scheme, scheme); }
    std::optional<AppInfo> AppByBundleIdentifier(std::string_view id) const {
        return Find(&AppInfo::BundleIdentifier, id);
    }
    std::optional<AppInfo> AppByMarketIdentifier(std::string_view id) const {
        return Find(&AppInfo::MarketIdentifier, id);
    }

    std::vector<AppInfo> InstalledApps() const;
    /// Those with a scheme that are not installed.
    std::vector<AppInfo> CanBeInstalledApps() const;
    std::vector<std::string> SupportedSchemes() const;
    std::optional<AppInfo> SelfApp() const;
    /// Empty for none.
    std::string SelfScheme() const;
    /// Gives a "self://" address this app's scheme.
    std::string ReplaceSelfScheme(const std::string& url) const;
    Analysis AnalyzeURL(const std::string& url) const;

    /// Answers whether the file replaced the catalogue.
    bool LoadConfig(const std::filesystem::path& path);
    /// Does nothing without a server.
    void UpdateConfig();

    /// After a refreshed catalogue was loaded.
    Engine::Event<> AppListUpdated;

private:
    std::optional<AppInfo> Find(std::string AppInfo::*property, std::string_view value) const;
    /// The one with the longest store identifier that occurs in the address.
    const AppInfo* AppInMarketURL(std::string_view url) const;

    std::vector<AppInfo> _apps;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeAppIdsParts();

} // namespace Orvane::Service::Apps
