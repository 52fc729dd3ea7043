#include "app/platform_wiring.h"

#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "online/apps/market.h"
#include "platform/analytics/analytics.h"
#include "platform/crashlytics_singleton.h"
#include "platform/notifications/notification_script.h"
#include "platform/open_url_manager.h"
#include "platform/sdk/social_sdk.h"
#include "platform/sharing/sharing.h"
#include "ui/alerts/alert_manager.h"
#include "ui/usage_reports.h"

using Orvane::Metrics::Analytics;

namespace Orvane::Skyloom {

void StartPlatform() {
    CrashlyticsSingleton::Create();
    CrashlyticsSingleton::SetKey("systemLanguage", Localization::SystemLanguage());
    SocialSdk::Init(SocialSdk::ActivateApp);

    const Analytics& analytics = *Analytics::Instance();
    Interface::UsageReports& reports = Interface::UsageReports::Instance();
    reports.LogScreen.Connect(analytics, Analytics::LogScreen);
    reports.LogEvent.Connect(analytics, [](const auto& category, const auto& action, const auto& label, bool) {
        Analytics::LogEvent(category, action, label);
    });
}

void ConnectToPlatform(Interface::AlertManager& alerts) {
    alerts.rating.OpenMarket.Connect(alerts, [](bool) { Service::Market::OpenMarketToRate(Versions::BundleId()); });
    alerts.rating.ShareEmail.Connect(alerts, [](const auto& message, const auto& subject, const auto& addressee) {
        Sharing::Instance().ShareEmail(message, {}, subject, addressee);
    });
    Sharing::Instance().onSharingFinished.Connect(alerts, [&alerts](auto mode, auto result) {
        if (mode == Sharing::SharingMode::Email)
            alerts.rating.EmailFinished(result == Sharing::SharingResult::Success);
    });
    if (OpenURLManager::CanOpenSettings())
        alerts.OpenSettings.Connect(alerts, OpenURLManager::OpenSettings);
    NotificationScript::Instance()->RegisterForNotifications();
}

} // namespace Orvane::Skyloom
