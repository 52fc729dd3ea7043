/// Connects the layers that report and ask to the platform's services.
#pragma once

namespace Orvane::Interface {
class AlertManager;
}
namespace Orvane::Service {
class ServerNotificationCenter;
}

namespace Orvane::Skyloom {

/// Once, before anything else can fail or report.
void StartPlatform();
/// For each main interface: its rating flow and its settings button, and the notifications.
void ConnectToPlatform(Interface::AlertManager& alerts);
/// Offers the server's alerts at the places where no rating prompt was due, while the centre lives. A place is not
/// counted while another alert is open, since its alert could not be shown. The app makes no centre yet.
void ConnectServerAlerts(Interface::AlertManager& alerts, Service::ServerNotificationCenter& center);

} // namespace Orvane::Skyloom
