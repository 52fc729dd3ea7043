/// What follows a rating: the store's page or a feedback e-mail, and the answer that the rules centre records.
#pragma once

#include "engine/base/event.h"
#include "online/rate_notification_center.h"

namespace Orvane::Interface {

class RatingFlow {
public:
    static constexpr const char* PRODUCT_NAME = "Skyloom";

    /// The app's own page in the store; the flag asks for its rating form.
    Engine::Event<bool> OpenMarket;
    /// Message, subject and addressee (the setting "supportEmail"). Answer with EmailFinished.
    Engine::Event<const std::string&, const std::string&, const std::string&> ShareEmail;
    void EmailFinished(bool success);

    /// Made at its first use, which counts as a launch.
    Service::RateNotificationCenter& RateCenter();

    /// The user agreed to rate the app.
    void RateResult();
    /// 4 or 5 stars lead to the store; 1 to 3 to an e-mail if `filtering`, which the server may overrule.
    void RateResultWithValue(int rating, bool filtering);

private:
    void WriteFeedback(int rating);

    std::optional<Service::RateNotificationCenter> _rateCenter;
    bool _waitRateFeedback = false;
};

} // namespace Orvane::Interface
