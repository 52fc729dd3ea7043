/// Links into and out of the app. The link that started or resumed it is held until a listener takes it.
#pragma once

#include "core/lifecycle/singleton.h"
#include "engine/host/activity.h"

namespace Orvane {

class OpenURLManager final : public Singleton<OpenURLManager> {
public:
    /// Hands a web, mail or store address, or one that CanOpenURL accepts, to the system. A failure is logged; one that
    /// comes later, once the system has looked for a program to open it with, is also told to `foundNothing`, on any
    /// thread.
    static bool OpenURL(const std::string& url, Engine::Activity::FoundNothing foundNothing = {});
    /// Any thread.
    static void OnOpenedByURL(const std::string& url, std::string_view sourceApplication = {});

    /// Whether the scheme of the address belongs to an installed app of the maker's catalogue.
    bool CanOpenURL(std::string_view url) const;
    static bool CanOpenSettings() { return true; }
    /// The app's page in the system settings.
    static void OpenSettings();
    void CheckLastURL();

    Engine::Event<const std::string&> OpenedByURL;
    /// The catalogue's answer for CanOpenURL; the app connects the two.
    std::function<bool(std::string_view scheme)> IsSchemeInstalled;

private:
    void OnCreate() override;
    void Update() override { CheckLastURL(); }
    void OnPause(bool paused) override;

    std::string _lastURL;
};

} // namespace Orvane
