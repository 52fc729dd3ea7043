/*
 * Gathers what the advert service needs to know about this client from the app's state, the store,
 * the localization and the list of apps, and hands it out on request. Publish builds a provider
 * with its two delegates and makes it the shared one. The time zone and the tag lists go through
 * optionals: the first read fills them, UpdateStates recomputes only those already filled, and
 * listeners are told when one differs.
 */
#include "online/adcore/states_provider.h"

#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "core/state/states.h"
#include "engine/base/strings.h"
#include "online/adcore/viewer_state.h"
#include "online/apps/app_ids.h"
#include "online/packs/store_provider.h"

#include <algorithm>
#include <ctime>
#include <set>

namespace Orvane::Service::AdCore {
namespace {

bool SameAsSets(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Order and repeats do not count: {a, b, a} equals {b, a}, so a source that merely lists its
    // entries differently causes no update.
    return std::set(a.begin(), a.end()) == std::set(b.begin(), b.end());
}

} // namespace

std::shared_ptr<StatesProvider>& StatesProvider::Published() {
    static std::shared_ptr<StatesProvider> provider;
    return provider;
}

void StatesProvider::Publish() {
    auto provider = std::make_shared<StatesProvider>(States::AdCoreUrl());
    provider->GetAdUnitIds = [] {
        return std::vector<std::string>(States::AD_UNIT_IDS.begin(), States::AD_UNIT_IDS.end());
    };
    // The content packs that are not installed yet: adverts may be about them.
    provider->GetItemIds = [] {
        std::vector<std::string> ids;
        for (const StoreEntry& entry : StoreProvider::Instance().StoreEntries())
            if (!StoreProvider::Instance().ItemInstalled(entry.Id()))
                ids.push_back(entry.Id());
        return ids;
    };
    // Holders of the earlier pointer keep the earlier provider with its kept values and listeners;
    // none of that moves to the new one.
    Published() = std::move(provider);
}

std::string StatesProvider::ChannelId() {
    return AppIdentifier::ApplicationIdentifier();
}

std::vector<std::string> StatesProvider::AdUnitIds() {
    return GetAdUnitIds ? GetAdUnitIds() : std::vector<std::string>();
}

std::string StatesProvider::Language() {
    return Engine::Strings::ReplaceAll(Localization::SystemLanguage(), "_", "-");
}

std::string StatesProvider::ViewerId() {
    return Core::ViewerState::Id();
}

int StatesProvider::TimeZoneOffset() {
    if (!_timeZoneOffset)
        _timeZoneOffset = CalculatedTimeZoneOffset();
    return *_timeZoneOffset;
}

std::vector<std::string> StatesProvider::InstalledApps() {
    if (!_installedAppAdCoreIdentifiers)
        _installedAppAdCoreIdentifiers = CalculateInstalledApps();
    return *_installedAppAdCoreIdentifiers;
}

std::vector<std::string> StatesProvider::ItemTags() {
    // An empty result is kept like any other, so a delegate set after the first read shows only
    // after UpdateStates.
    if (!_itemTagIdentifiers)
        _itemTagIdentifiers = CalculateItemTags();
    return *_itemTagIdentifiers;
}

int StatesProvider::CalculatedTimeZoneOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Whole minutes, the sign kept in both the hours and the minutes.
    const long seconds = local.tm_gmtoff;
    // Division and remainder both truncate towards zero: -12600 s gives -3 * 60 = -180 and -1800 /
    // 60 = -30, together -210 minutes.
    return int(seconds / 3600 * 60 + seconds % 3600 / 60);
}

std::vector<std::string> StatesProvider::CalculateInstalledApps() {
    std::vector<std::string> tags;
    for (const Apps::AppInfo& app : Apps::AppIds::Instance().InstalledApps())
        tags.push_back(app.AdCoreIdentifier);
    return tags;
}

std::vector<std::string> StatesProvider::CalculateItemTags() const {
    const std::optional<Apps::AppInfo> self = Apps::AppIds::Instance().SelfApp();
    if (!GetItemIds || !self)
        return {};
    const std::vector<std::string> ids = GetItemIds();
    std::vector<std::string> tags;
    // Walking the items keeps their own order; an id with no matching item adds nothing.
    for (const Apps::AppItem& item : self->Items)
        if (std::ranges::find(ids, item.Identifier) != ids.end())
            tags.push_back(item.AdCoreIdentifier);
    return tags;
}

void StatesProvider::UpdateStates() {
    bool changed = false;
    // A value that was not read yet stays unset: there is nothing to compare and no change to
    // tell.
    if (_timeZoneOffset) {
        if (const int offset = CalculatedTimeZoneOffset(); offset != *_timeZoneOffset) {
            _timeZoneOffset = offset;
            changed = true;
        }
    }
    const auto refresh = [&changed](std::optional<std::vector<std::string>>& kept, std::vector<std::string> fresh) {
        // Dereferences the optional, so callers check first that it is filled.
        if (!SameAsSets(*kept, fresh)) {
            kept = std::move(fresh);
            changed = true;
        }
    };
    if (_installedAppAdCoreIdentifiers)
        refresh(_installedAppAdCoreIdentifiers, CalculateInstalledApps());
    if (_itemTagIdentifiers)
        refresh(_itemTagIdentifiers, CalculateItemTags());
    if (changed)
        StatesUpdated.Raise();
}

} // namespace Orvane::Service::AdCore
