/// The house adverts that the maker's advert service hands out, one at most for each place of the app.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Service::AdCore {

/// To the millisecond, which reaches the year 9999 that servers write for "never".
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

struct AdAction {
    std::string Id, TargetURL, Title;

    std::string ToString() const;
};

class IAd {
public:
    virtual ~IAd() = default;

    virtual const std::string& Id() const = 0;
    virtual const std::string& CampaignId() const = 0;
    /// The campaign and the advert, joined by ":".
    virtual const std::string& AdId() const = 0;
    virtual const std::vector<AdAction>& Actions() const = 0;
    virtual Instant ExpiresAt() const = 0;
    /// By the host's clock.
    virtual bool IsExpired() const = 0;
    virtual std::string ToString() const = 0;
};

class BaseAd : public IAd {
public:
    const std::string& Id() const override { return id; }
    const std::string& CampaignId() const override { return campaignId; }
    const std::string& AdId() const override { return adId; }
    const std::vector<AdAction>& Actions() const override { return actions; }
    Instant ExpiresAt() const override { return expiresAt; }
    bool IsExpired() const override;
    std::string ToString() const override;

    std::string id, campaignId, adId;
    std::vector<AdAction> actions;
    Instant expiresAt;
};

class TextAd final : public BaseAd {
public:
    std::string ToString() const override;

    std::string Title, Text;
};

class ImageAd final : public BaseAd {
public:
    std::string ToString() const override;

    std::string ImageURL;
};

class VideoAd final : public BaseAd {
public:
    std::string ToString() const override;

    std::string VideoURL;
};

struct AdUnit {
    /// Also the name of the place.
    std::string Id;
    /// None when the unit has no advert now.
    std::shared_ptr<const IAd> Ad;

    std::string ToString() const;
};

} // namespace Orvane::Service::AdCore
