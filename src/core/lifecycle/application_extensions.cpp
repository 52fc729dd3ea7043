/*
 * Holds the quit checks in a list made for the run and asks them in the order added before the app
 * leaves.
 */
#include "core/lifecycle/application_extensions.h"

#include "engine/runtime/application.h"

namespace Orvane {
namespace {

struct QuitCheck {
    Engine::LifeToken owner;
    std::function<bool()> canQuit;
};

std::vector<QuitCheck>& Checks() {
    return Engine::Application::Service<std::vector<QuitCheck>>();
}

} // namespace

void ApplicationExtensions::AddCanQuitCheck(const Engine::Tracked& owner, std::function<bool()> check) {
    // Removing first keeps it to one check per owner; the new one goes to the end.
    RemoveCanQuitCheck(owner);
    Checks().push_back({owner.Token(), std::move(check)});
}

void ApplicationExtensions::RemoveCanQuitCheck(const Engine::Tracked& owner) {
    std::erase_if(Checks(), [&](const QuitCheck& check) { return check.owner == owner.Token(); });
}

// The first refusal ends the attempt and leaves the list as it was. Checks of dead owners are
// skipped, not called.
void ApplicationExtensions::Quit() {
    // A copy, since a check may remove itself.
    for (const QuitCheck& check : std::vector(Checks()))
        if (check.owner.IsAlive() && !check.canQuit())
            return;
    // After DoQuit merely minimises, the app goes on without checks until owners add them again.
    Checks().clear();
    ApplicationQuit::DoQuit();
}

void ApplicationQuit::DoQuit() {
    const Engine::Host& host = Engine::Host::Current();
    if (host.system->Facts().platform == Engine::Platform::Android)
        host.displays->Minimize();
    else
        Engine::Application::Current().Quit();
}

void MakeApplicationExtensionsParts() {
    Engine::Application::Make<std::vector<QuitCheck>>();
}

} // namespace Orvane
