/// What the outside services know this build by. Each value can be replaced by the setting "keys.<name>", as in
/// "keys.flurryID". A text is never empty: a placeholder stands for one that the build does not have.
#pragma once

#include <string>

namespace Orvane {

/// "major.minor.build".
std::string ReportedVersion();

struct FlurryIdentifier {
    static std::string FlurryID();
};

struct GoogleAnalyticsIdentifier {
    static std::string ID();
    static bool EnableIDFA();
};

struct OneSignalIdentifier {
    static std::string AppID();
};

struct PWIdentifier {
    static std::string PushwooshID();
    static std::string PushwooshGCM();
};

struct AdWordsIdentifier {
    static std::string InstallConversionID();
    static std::string InstallLabel();
    static std::string InstallValue();
};

/// Of an ad network that no ad unit of this build uses.
struct ApplovinIdentifier {
    static std::string ApplovinSDK();
};

struct AppIndexingDomainIdentifier {
    static std::string AppIndexingDomain();
};

} // namespace Orvane
