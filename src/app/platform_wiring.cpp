/*
 * Joins signals and callbacks of the interface, the rating flow and the server's alerts to the
 * platform's services. StartPlatform runs once per run, while ConnectToPlatform runs for each main
 * interface that is built. The first argument of Connect is the object whose life bounds the
 * connection, so handlers made for one interface do not stay on the run-long services after it.
 */
#include "app/platform_wiring.h"

#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "interface/ad_core_provider.h"
#include "loading/scene_components/cam_control.h"
#include "online/apps/market.h"
#include "online/rating_flow.h"
#include "online/server_notification_center.h"
#include "platform/analytics/analytics.h"
#include "platform/crashlytics_singleton.h"
#include "platform/embedding/external_functions.h"
#include "platform/notifications/notification_script.h"
#include "platform/open_url_manager.h"
#include "platform/sdk/social_sdk.h"
#include "platform/sharing/sharing.h"
#include "platform/video/video_player_helper.h"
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
    reports.LogEvent.Connect(
        analytics, [](const auto& category, const auto& action, const auto& label, bool useScreenAsParameter) {
            Analytics::LogEvent(category, action, label, useScreenAsParameter);
        });
    // Loading progress goes straight to the embedding, the same receiver that RunApplication's
    // steps report to.
    CamControl::ReportProgress().Connect(analytics, SSystem::ExternalFunctions::SetProgress);
}

void ConnectToPlatform(Interface::AlertManager& alerts) {
    Service::RatingFlow& rating = Service::RatingFlow::Instance();
    // Counts this run as a launch before the first place is offered, even if alerts are ignored then.
    rating.RateCenter();
    // This returns the rating flow's answer to the alerts, so it is one assigned callback and not
    // a signal. The flow is handed both ways to ask: the alerts' own prompt and the native one.
    alerts.OfferRatePrompt = [&alerts, &rating](const std::string& place) {
        return rating.OfferPrompt(
            place, [&alerts] { alerts.ShowRatePrompt(); }, Interface::AlertManager::ShowNativeRate);
    };
    // The user's answers travel back to the rating flow, which in turn asks for the market or an
    // email through the two signals connected next.
    alerts.OnRateAccepted.Connect(alerts, [&rating] { rating.RateResult(); });
    alerts.OnRated.Connect(alerts,
                           [&rating](int stars, bool filtering) { rating.RateResultWithValue(stars, filtering); });
    rating.OpenMarket.Connect(alerts, [](bool) { Service::Market::OpenMarketToRate(Versions::BundleId()); });
    rating.ShareEmail.Connect(alerts, [](const auto& message, const auto& subject, const auto& addressee) {
        Sharing::Instance().ShareEmail(message, {}, subject, addressee);
    });
    // Other kinds of share are dropped here; any email result but Success reaches the rating flow
    // as false.
    Sharing::Instance().onSharingFinished.Connect(alerts, [&rating](auto mode, auto result) {
        if (mode == Sharing::SharingMode::Email)
            rating.EmailFinished(result == Sharing::SharingResult::Success);
    });
    // Where settings cannot be opened, the signal gets no handler here.
    if (OpenURLManager::CanOpenSettings())
        alerts.OpenSettings.Connect(alerts, OpenURLManager::OpenSettings);
    NotificationScript::Instance()->RegisterForNotifications();
    // House adverts, when an advert server is set: a unit's advert may answer a place that the alerts offer.
    alerts.Object().AddComponent<AdCoreProvider>(alerts);
    VideoPlayerHelper::CheckIsSupported(nullptr);
}

void ConnectServerAlerts(Interface::AlertManager& alerts, Service::ServerNotificationCenter& center) {
    alerts.TryToShow.Connect(center, [&alerts, &center](const std::string& place) {
        if (alerts.IsAlertOpened())
            return;
        // The centre hands the alert's texts to the inner function, which shows it through alerts
        // and passes the centre's callback on.
        center.TryShowAlert(place, [&alerts](const std::string& identifier, const std::string& title,
                                             const std::string& text, const std::string& okTitle,
                                             const std::string& cancelTitle, auto callback) {
            // The labels of alerts take no markup, so a server's tags are shown as they are written.
            return alerts.TryShowServerAlertHandler(identifier, title, text, okTitle, cancelTitle, std::move(callback));
        });
    });
}

} // namespace Orvane::Skyloom
