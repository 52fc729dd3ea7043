/// What the house-advert service is told about this client: the endpoint, the channel and the ad units asked for, the
/// language, the viewer id, the time zone, and the maker's apps and items that concern it. The time zone and the two
/// tag lists are worked out when first read and kept; UpdateStates works them out again. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "online/graphql/service_states.h"

#include <functional>
#include <memory>
#include <optional>

namespace Orvane::Service::AdCore {

class IStatesProvider : public Core::IServiceStates {
public:
    virtual std::string ChannelId() = 0;
    virtual std::vector<std::string> AdUnitIds() = 0;
    /// Raised once by an UpdateStates that changed something.
    Engine::Event<> StatesUpdated;
    virtual void UpdateStates() = 0;
};

class StatesProvider : public IStatesProvider {
public:
    using AdUnitIdsDelegate = std::function<std::vector<std::string>()>;
    using ItemIdsDelegate = std::function<std::vector<std::string>()>;

    explicit StatesProvider(std::string serverURL) : _serverURL(std::move(serverURL)) {}

    /// The one that the app's state made last; null until then.
    static std::shared_ptr<StatesProvider>& Published();
    /// Made at each load of the app's state, from the advert server's address, with the app's delegates.
    static void Publish();

    std::string ChannelId() override;
    std::vector<std::string> AdUnitIds() override;
    void UpdateStates() override;

    std::string ServerUrl() override { return _serverURL; }
    std::string Language() override;
    std::string ViewerId() override;
    int TimeZoneOffset() override;
    std::vector<std::string> InstalledApps() override;
    std::vector<std::string> ItemTags() override;

    static int CalculatedTimeZoneOffset();
    static std::vector<std::string> CalculateInstalledApps();
    std::vector<std::string> CalculateItemTags() const;

    ItemIdsDelegate GetItemIds;
    AdUnitIdsDelegate GetAdUnitIds;

private:
    std::string _serverURL;
    std::optional<int> _timeZoneOffset;
    std::optional<std::vector<std::string>> _installedAppAdCoreIdentifiers;
    std::optional<std::vector<std::string>> _itemTagIdentifiers;
};

} // namespace Orvane::Service::AdCore
