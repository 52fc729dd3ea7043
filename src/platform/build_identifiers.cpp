/*
 * Looks up the build's identifiers in the host's settings, so the host must be in place before the
 * first call. Nothing is cached: each call reads the setting anew. The version text is put
 * together from the app version instead.
 */
#include "platform/build_identifiers.h"

#include "core/lifecycle/versions.h"
#include "engine/host/host.h"

#include <fmt/core.h>

namespace Orvane {
namespace {

// Two fallbacks in turn: `builtIn` goes to the settings as the default for "keys." + name, and
// `placeholder` replaces whatever comes back empty. That second step keeps the promise that no
// text is empty.
std::string Read(const std::string& name, std::string_view builtIn, std::string_view placeholder) {
    const std::string value = Engine::Host::Current().settings.Text("keys." + name, builtIn);
    return value.empty() ? std::string(placeholder) : value;
}

} // namespace

// Major 3, minor 4 and build 120 give "3.4.120". The Flurry session and the Google client both
// report this text, so a change of format shows in both.
std::string ReportedVersion() {
    const AppVersion& version = Versions::Version();
    return fmt::format("{}.{}.{}", version.Major(), version.Minor(), version.Build());
}

std::string FlurryIdentifier::FlurryID() {
    return Read("flurryID", "QHRMA7JXELZBTCV2KUGE", "defaultFlurryID");
}

std::string GoogleAnalyticsIdentifier::ID() {
    return Read("googleAnalyticsID", "UA-10203040-05", "defaultID");
}

// A flag has no placeholder, so it bypasses Read.
bool GoogleAnalyticsIdentifier::EnableIDFA() {
    return Engine::Host::Current().settings.Flag("keys.enableIDFA");
}

std::string OneSignalIdentifier::AppID() {
    return Read("oneSignalAppId", "7e20b9c4-6a31-4f07-9d52-c8e1b06a4f93", "defaultOneSignalAppId");
}

std::string PWIdentifier::PushwooshID() {
    return Read("pushwooshID", "C7E2F-9D04E", "defaultPushwooshID");
}

std::string PWIdentifier::PushwooshGCM() {
    return Read("pushwooshGCM", "802716349027", "defaultPushwooshGCM");
}

std::string AdWordsIdentifier::InstallConversionID() {
    return Read("installConversionID", "", "defaultInstallConversionID");
}

std::string AdWordsIdentifier::InstallLabel() {
    return Read("installLabel", "", "defaultInstallLabel");
}

std::string AdWordsIdentifier::InstallValue() {
    return Read("installValue", "", "defaultInstallValue");
}

std::string ApplovinIdentifier::ApplovinSDK() {
    return Read("applovinSDK", "", "defaultApplovinSDK");
}

std::string AppIndexingDomainIdentifier::AppIndexingDomain() {
    return Read("appIndexingDomain", "", "defaultAppIndexingDomain");
}

} // namespace Orvane
