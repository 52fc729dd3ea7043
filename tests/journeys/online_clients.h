// The news feed and the server alerts, which nothing in the app starts, started as the journeys drive them.
#pragma once

#include "app/platform_wiring.h"
#include "core/lifecycle/versions.h"
#include "engine/scene/scene.h"
#include "online/network/paths.h"
#include "online/news/news_feed_provider.h"
#include "online/server_notification_center.h"
#include "ui/alerts/alert_manager.h"

#include <memory>

namespace Testing {

/// Starts the news feed and an alert centre tied to the app's alerts, asks the feed for an entry that it may lack,
/// and offers the place "launch". Keep the centre while the app runs.
inline std::unique_ptr<Orvane::Service::ServerNotificationCenter> StartNewsAndAlerts() {
    using namespace Orvane;
    auto& news = *Service::NewsFeed::NewsFeedProvider::Instance();
    news.Init({}, 20);
    news.Load("2026_lunar_eclipse");
    auto center = std::make_unique<Service::ServerNotificationCenter>(AppIdentifier::ApplicationIdentifier(),
                                                                      Paths::RateServerURL());
    auto& alerts = *Engine::Scene::FindComponent<Interface::AlertManager>();
    Skyloom::ConnectServerAlerts(alerts, *center);
    alerts.ShowServerAlert("launch");
    return center;
}

} // namespace Testing
