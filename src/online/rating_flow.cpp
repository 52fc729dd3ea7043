/*
 * Turns a star rating into an event for the app and an answer for the rules centre. Ratings
 * outside 1 to 5 only record an answer, and the others lead to the store or to an e-mail. The
 * store paths record their answer at once. The e-mail path leaves it open, with _waitRateFeedback
 * set, until EmailFinished brings the result.
 */
#include "online/rating_flow.h"

#include "core/device/device.h"
#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/runtime/application.h"
#include "online/network/paths.h"
#include "platform/analytics/analytics.h"

namespace Orvane::Service {
namespace {

using namespace Engine;
using Answer = RateNotificationCenter::UserActionType;
using Metrics::Analytics;

constexpr int LEAST_GOOD_RATING = 4, BEST_RATING = 5;

} // namespace

RatingFlow& RatingFlow::Instance() {
    return Application::Service<RatingFlow>();
}

RateNotificationCenter& RatingFlow::RateCenter() {
    // The centre counts a launch in its constructor, so it is built once and then reused.
    if (!_rateCenter)
        _rateCenter.emplace(AppIdentifier::ApplicationIdentifier(), Paths::RateServerURL());
    return *_rateCenter;
}

bool RatingFlow::OfferPrompt(const std::string& place, const std::function<void()>& prompt,
                             const std::function<void()>& nativePrompt) {
    // Where the system has a rating dialog of its own, the rules choose between it and nothing.
    const bool native = RateCenter().TryShowNativeRate(place, nativePrompt);
    if constexpr (RateNotificationCenter::IsNativeRateSupported())
        return native;
    return native || RateCenter().TryShow(place, prompt);
}

void RatingFlow::RateResult() {
    Log::Info("RateResult");
    Analytics::LogEvent("Rate", "Click", "Ok");
    OpenMarket.Raise(true);
    RateCenter().ChangeState(Answer::Like);
}

void RatingFlow::RateResultWithValue(int rating, bool filtering) {
    Log::Info("RateResultWithValue: {}", rating);
    Analytics::LogEvent("Rate", "Click", rating != 0 ? "Ok" : "Cancel");
    if (rating < 1 || rating > BEST_RATING)
        return RateCenter().ChangeState(Answer::Ignore);
    const bool liked = rating >= LEAST_GOOD_RATING;
    // The server's flag wins over the caller's. With 3 stars and `filtering` true, a server value
    // of false leads to the store, raised with false, and to the answer NoFeedback.
    if (!liked && RateCenter().filteringEnabled.value_or(filtering))
        return WriteFeedback(rating);
    OpenMarket.Raise(liked);
    RateCenter().ChangeState(liked ? Answer::Like : Answer::NoFeedback);
}

void RatingFlow::WriteFeedback(int rating) {
    // Fills the placeholders of a localized text; for a rating of 2, "%%VALUE%%" becomes "2/5".
    const auto filled = [&](std::string_view key) {
        const std::string text =
            Strings::ReplaceAll(Localization::Localize(key), "%%APPNAME%%", AppIdentifier::PRODUCT_NAME);
        return Strings::ReplaceAll(text, "%%VALUE%%", fmt::format("{}/{}", rating, BEST_RATING));
    };
    // This is set before the event, because a listener may call EmailFinished while it is being
    // raised, and that result would otherwise be ignored.
    _waitRateFeedback = true;
    ShareEmail.Raise(filled("RATE_MAIL_BODY") + "\n\n\n" + Device::GetDeviceDescription(), filled("RATE_MAIL_SUBJECT"),
                     Host::Current().settings.Text("supportEmail"));
}

void RatingFlow::EmailFinished(bool success) {
    // The exchange lets one result through for each request. A second result, or one for an e-mail
    // that this flow did not ask for, records nothing.
    if (std::exchange(_waitRateFeedback, false))
        RateCenter().ChangeState(success ? Answer::Feedback : Answer::NoFeedback);
}

void MakeRatingFlowParts() {
    Engine::Application::Make<RatingFlow>();
}

} // namespace Orvane::Service
