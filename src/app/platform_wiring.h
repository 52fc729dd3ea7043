/// Connects the layers that report and ask to the platform's services.
#pragma once

namespace Orvane::Interface {
class AlertManager;
}

namespace Orvane::Skyloom {

/// Once, before anything else can fail or report.
void StartPlatform();
/// For each main interface: its rating flow and its settings button, and the notifications.
void ConnectToPlatform(Interface::AlertManager& alerts);

} // namespace Orvane::Skyloom
