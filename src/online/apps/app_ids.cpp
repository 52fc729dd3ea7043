/*
 * Keeps the list of the maker's apps and finds the one that a name, identifier or address belongs
 * to. The first Instance() call builds the object, which fills _apps from the cached file or else
 * the packaged one and then asks the server for a newer file. A completed download goes through
 * LoadConfig again, which replaces _apps as a whole before AppListUpdated is raised. The public
 * lookups hand out copies, which a later reload does not touch.
 */
#include "online/apps/app_ids.h"

#include "core/lifecycle/dispatcher.h"
#include "core/lifecycle/versions.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "online/network/download_file.h"
#include "online/network/paths.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace Orvane::Service::Apps {
namespace {

constexpr std::string_view SELF_SCHEME = "self";
/// The maker's apps, with their names and links, take a few kilobytes.
constexpr std::size_t MAX_CATALOGUE_BYTES = std::size_t{1} << 20;

std::string WithScheme(const std::string& url, const std::string& scheme) {
    return scheme.empty() ? url : scheme + url.substr(url.find(':'));
}

/// Read when first asked for, from the cache and the package that the host has then, as a test may write either after
/// its run has started.
struct Catalogue {
    std::optional<AppIds> apps;
};

} // namespace

AppIds& AppIds::Instance() {
    std::optional<AppIds>& apps = Engine::Application::Service<Catalogue>().apps;
    // The optional stays empty until the constructor has finished, so nothing that construction
    // calls may come back to Instance().
    if (!apps)
        apps.emplace();
    return *apps;
}

std::filesystem::path AppIds::ConfigPath() {
    return Engine::Host::Current().folders.cache / "apps";
}

std::filesystem::path AppIds::LocalConfigPath() {
    return Engine::StreamingAssets::Folder() / "apps";
}

bool AppIds::IsMarketURL(std::string_view url) {
    return std::ranges::any_of(std::array{"storeHost", "iosStoreHost"}, [&](const char* setting) {
        const std::string host = Engine::Host::Current().settings.Text(setting);
        // An empty text is found in every string, so without the first test an unset host would
        // turn every address into a store link.
        return !host.empty() && url.find(host) != url.npos;
    });
}

AppIds::AppIds() {
    if (!LoadConfig(ConfigPath()))
        LoadConfig(LocalConfigPath());
    UpdateConfig();
}

std::vector<AppInfo> AppIds::InstalledApps() const {
    std::vector<AppInfo> apps = _apps;
    std::erase_if(apps, [](const AppInfo& app) { return !app.IsCurrentPlatform() || !app.IsInstalled(); });
    return apps;
}

std::vector<AppInfo> AppIds::CanBeInstalledApps() const {
    std::vector<AppInfo> apps = _apps;
    std::erase_if(
        apps, [](const AppInfo& app) { return !app.IsCurrentPlatform() || app.Scheme.empty() || app.IsInstalled(); });
    return apps;
}

std::vector<std::string> AppIds::SupportedSchemes() const {
    std::vector<std::string> schemes;
    for (const AppInfo& app : _apps)
        if (app.IsCurrentPlatform() && !app.Scheme.empty() && std::ranges::count(schemes, app.Scheme) == 0)
            schemes.push_back(app.Scheme);
    return schemes;
}

std::optional<AppInfo> AppIds::SelfApp() const {
    return AppByBundleIdentifier(Versions::BundleId());
}

std::string AppIds::SelfScheme() const {
    const auto self = SelfApp();
    return self ? self->Scheme : "";
}

std::string AppIds::ReplaceSelfScheme(const std::string& url) const {
    return url.starts_with("self://") ? WithScheme(url, SelfScheme()) : url;
}

AppIds::Analysis AppIds::AnalyzeURL(const std::string& url) const {
    if (const AppInfo* app = IsMarketURL(url) ? AppInMarketURL(url) : nullptr)
        return {*app, url, true};
    const auto colon = url.find(':');
    // Apps without a scheme hold an empty one, so an address that begins with a colon would match
    // them below.
    if (colon == url.npos || colon == 0)
        return {.updatedURL = url};

    const std::string scheme = url.substr(0, colon);
    if (const auto self = scheme == SELF_SCHEME ? SelfApp() : std::nullopt)
        return {self, WithScheme(url, self->Scheme)};
    if (std::ranges::count(_apps, scheme, &AppInfo::Scheme) == 0)
        return {.updatedURL = url};
    const AppInfo& app = *std::ranges::find_if(
        _apps, [&](const AppInfo& other) { return other.Scheme == scheme || other.BaseScheme == scheme; });
    return app.IsInstalled() ? Analysis{app, WithScheme(url, app.Scheme)} : Analysis{app, app.MarketURL(), true};
}

bool AppIds::LoadConfig(const std::filesystem::path& path) {
    if (!Utils::IsFileExists(path))
        return false;
    const Json document = JsonDocument::Read(path);
    const Json& apps = JsonDocument::Member(document, "apps");
    if (!apps.is_array()) {
        Engine::Log::Warning("AppCenter.LoadConfig: can't load json: {} has no list of apps", path.native());
        return false;
    }
    // The old list goes only once the file has proved to hold an array, so a refused file leaves
    // the catalogue as it was.
    _apps.clear();
    for (const Json& app : apps) {
        try {
            _apps.emplace_back(app);
        } catch (const std::runtime_error& error) {
            Engine::Log::Warning("AppCenter.LoadConfig: can't parse app: {}", error.what());
        }
    }
    return true;
}

void AppIds::UpdateConfig() {
    using Network::DownloadFile::DownloadStatus;
    const std::string server = Paths::ConfigServerURL();
    if (server.empty() || !Dispatcher::Instance())
        return;
    const auto onDownloaded = [this](DownloadStatus status) {
        if (status == DownloadStatus::Complete && LoadConfig(ConfigPath()))
            AppListUpdated.Raise();
    };
    const auto isUsable = [](const std::filesystem::path& file) {
        return JsonDocument::Member(JsonDocument::Read(file), "apps").is_array();
    };
    Network::DownloadFile::LoadWithEtag(server + "/apps", ConfigPath(), MAX_CATALOGUE_BYTES,
                                        Engine::Bind(*this, onDownloaded), isUsable);
}

// Apps that lack a text store it as empty, so without the check an empty value would match the
// first of them.
std::optional<AppInfo> AppIds::Find(std::string AppInfo::*property, std::string_view value) const {
    for (const AppInfo& app : _apps)
        if (app.IsCurrentPlatform() && !value.empty() && app.*property == value)
            return app;
    return std::nullopt;
}

const AppInfo* AppIds::AppInMarketURL(std::string_view url) const {
    const AppInfo* best = nullptr;
    for (const AppInfo& app : _apps) {
        // Starting from zero keeps out apps without a store identifier. The longest wins because
        // one may begin another: an address with "com.orvane.quiz2" also contains
        // "com.orvane.quiz", and 16 characters beat 15 in whichever order the two are listed.
        const std::size_t toBeat = best ? best->MarketIdentifier.size() : 0;
        if (app.MarketIdentifier.size() > toBeat && url.find(app.MarketIdentifier) != url.npos)
            best = &app;
    }
    return best;
}

// Makes only the empty holder; no file is read before the first Instance().
void MakeAppIdsParts() {
    Engine::Application::Make<Catalogue>();
}

} // namespace Orvane::Service::Apps
