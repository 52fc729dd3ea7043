/// What follows a rating: the store's page or a feedback e-mail, and the answer that the rules centre records. The app
/// connects the toolkit's rating prompt and star alerts to it, and its events to the store and to sharing. One serves
/// a run. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "online/rate_notification_center.h"

namespace Orvane::Service {

class RatingFlow {
public:
    static RatingFlow& Instance();

    /// The app's own page in the store; the flag asks for its rating form.
    Engine::Event<bool> OpenMarket;
    /// Message, subject and addressee (the setting "supportEmail"). Answer with EmailFinished.
    Engine::Event<const std::string&, const std::string&, const std::string&> ShareEmail;
    void EmailFinished(bool success);

    /// Made at its first use, which counts as a launch.
    RateNotificationCenter& RateCenter();

    /// Runs `prompt`, or `nativePrompt` where the system has a rating dialog of its own, if the rules ask for a rating
    /// at that place ("launch", or the tag of a panel that has closed). Answers whether the place was taken by a
    /// prompt, even one that could not be shown.
    bool OfferPrompt(const std::string& place, const std::function<void()>& prompt,
                     const std::function<void()>& nativePrompt);
    /// The user agreed to rate the app.
    void RateResult();
    /// 4 or 5 stars lead to the store; 1 to 3 to an e-mail if `filtering`, which the server may overrule; anything
    /// else, 0 for a dismissal among them, only to the answer Ignore.
    void RateResultWithValue(int rating, bool filtering);

private:
    void WriteFeedback(int rating);

    std::optional<RateNotificationCenter> _rateCenter;
    bool _waitRateFeedback = false;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeRatingFlowParts();

} // namespace Orvane::Service
