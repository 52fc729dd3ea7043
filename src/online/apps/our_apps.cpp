/*
 * Builds the list of installable apps on the first lookup, then answers each lookup by index from
 * that one list.
 */
#include "online/apps/our_apps.h"

#include "engine/runtime/application.h"
#include "mathlib/numeric/random/shuffle.h"
#include "online/apps/app_ids.h"

#include <algorithm>
#include <optional>

namespace Orvane::Service::Apps::OurApps {
namespace {

/// Drawn from the catalogue when first asked for, as the catalogue itself is read.
struct Offered {
    const std::vector<AppInfo>& Apps() {
        // A list that is drawn but empty counts as drawn, so a catalogue with nothing to offer is
        // not read again.
        if (!apps) {
            apps = AppIds::Instance().CanBeInstalledApps();
            const std::vector<AppInfo> installed = AppIds::Instance().InstalledApps();
            std::erase_if(*apps, [&](const AppInfo& app) {
                return app.IconName.empty() || std::ranges::count(installed, app.BaseScheme, &AppInfo::BaseScheme) > 0;
            });
            MathLib::ListExtension::Shuffle(*apps);
        }
        return *apps;
    }

    std::optional<std::vector<AppInfo>> apps;
};

} // namespace

const AppInfo* GetAppInfo(int index) {
    const std::vector<AppInfo>& apps = Engine::Application::Service<Offered>().Apps();
    // The pointer leads into the kept list, which does not change once it is drawn, so it stays
    // good as long as Offered does.
    return index >= 0 && index < std::ssize(apps) ? &apps[index] : nullptr;
}

void MakeOurAppsParts() {
    Engine::Application::Make<Offered>();
}

} // namespace Orvane::Service::Apps::OurApps
