/// What every request to the house-advert service says about this client.
#pragma once

#include <string>
#include <vector>

namespace Orvane::Service::Core {

class IServiceStates {
public:
    virtual ~IServiceStates() = default;

    /// The GraphQL endpoint's absolute address.
    virtual std::string ServerUrl() = 0;
    virtual std::string Language() = 0;
    virtual std::string ViewerId() = 0;
    /// Minutes east of UTC.
    virtual int TimeZoneOffset() = 0;
    virtual std::vector<std::string> InstalledApps() = 0;
    virtual std::vector<std::string> ItemTags() = 0;
};

} // namespace Orvane::Service::Core
