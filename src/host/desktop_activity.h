/// Opens links with xdg-open and e-mails with xdg-email, by argument vector and never through a shell. Either answers
/// as soon as the helper runs; a helper that then fails is logged as a warning, and told to the caller's
/// `foundNothing`, from another thread.
#pragma once

#include "engine/host/activity.h"
#include "engine/host/settings.h"

#include <vector>

namespace Desktop {

class DesktopActivity final : public Engine::Activity {
public:
    /// "market://details?id=x" opens as a page of the web site in the setting "storeHost", and not at all without it.
    explicit DesktopActivity(const Engine::Settings& settings) : _storeHost(settings.Text("storeHost")) {}

    bool OpenUrl(const std::string& url, Addressee addressee, FoundNothing foundNothing) override;
    bool ComposeEmail(const Engine::Email& email) override;
    /// A desktop has no such page.
    bool OpenAppSettings() override { return false; }
    std::string TakeLaunchUrl() override { return {}; }
    bool AreNotificationsEnabled() const override { return true; }

private:
    static bool Launch(std::vector<std::string> arguments, FoundNothing foundNothing = {});

    std::string _storeHost;
};

} // namespace Desktop
