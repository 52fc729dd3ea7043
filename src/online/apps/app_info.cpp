/*
 * Builds an app's record from its catalogue entry and answers whether the app is installed and
 * where its store page is. A missing required text or an unknown platform throws out of the
 * constructor, and the catalogue then skips that entry.
 */
#include "online/apps/app_info.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/host/host.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Orvane::Service::Apps {
namespace {

using namespace JsonDocument;

constexpr std::string_view MAKER_PACKAGE_PREFIX = "com.orvane";

// The position of the name becomes the enumerator, so NAMES must keep the order of PlatformType:
// "wsa" at index 2 gives WSA.
AppInfo::PlatformType ParsePlatform(std::string_view name) {
    constexpr std::array NAMES = {"ios", "android", "wsa", "editor"};
    const auto* found = std::ranges::find(NAMES, name);
    if (found == NAMES.end())
        throw std::runtime_error("Platform is wrong");
    return AppInfo::PlatformType(found - NAMES.begin());
}

std::vector<AppItem> ParseItems(const Json& inapps) {
    std::vector<AppItem> items;
    for (const Json& json : inapps) {
        Engine::Log::Guarded("Can't parse inapp", [&] {
            AppItem item;
            item.Identifier = RequiredText(json, "id", "Identifier is empty");
            item.AdCoreIdentifier = RequiredText(json, "adcore_id", "AdCore identifier is empty");
            item.Title = Text(json, "title").value_or("");
            // Reached only when both required texts were read, so an item that lacks one leaves no
            // half-filled entry.
            items.push_back(std::move(item));
        });
    }
    return items;
}

} // namespace

// BaseScheme falls back on Scheme, which works because the class declares Scheme first and members
// are initialised in that order.
AppInfo::AppInfo(const Json& json)
    : BundleIdentifier(RequiredText(json, "bundle_id", "Bundle identifier is empty")),
      Name(RequiredText(json, "name", "Name is empty")),
      Platform(ParsePlatform(RequiredText(json, "platform", "Platform is empty"))),
      Title(Text(json, "title").value_or("")), Identifier(Text(json, "identifier").value_or("")),
      Scheme(Text(json, "scheme").value_or("")), BaseScheme(Text(json, "base_scheme").value_or(Scheme)),
      MarketIdentifier(Text(json, "market_id").value_or("")), IconName(Text(json, "icon_name").value_or("")),
      AdCoreIdentifier(Text(json, "adcore_id").value_or("")), Items(ParseItems(Array(json, "inapps"))) {}

// Both sides are lowered, so "Com.Orvane.Quiz" finds the package "com.orvane.quiz"; the prefix
// must therefore stay in lower case. An id without that prefix, the empty one included, answers
// false even if the device has the package.
bool AppInfo::IsAppInstalledByIDFast(std::string_view appid) {
    using Engine::Strings::ToLowerAscii;
    const std::string wanted = ToLowerAscii(appid);
    const auto& packages = Engine::Host::Current().system->Facts().installedPackages;
    return wanted.starts_with(MAKER_PACKAGE_PREFIX) && std::ranges::count(packages, wanted, ToLowerAscii) > 0;
}

std::string AppInfo::MarketURL() const {
    const std::string host = Engine::Host::Current().settings.Text("storeHost");
    if (!IsCurrentPlatform() || host.empty())
        return {};
    return "https://" + host + "/store/apps/details?id=" + MarketIdentifier;
}

} // namespace Orvane::Service::Apps
