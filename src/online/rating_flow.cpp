#include "ui/alerts/rating_flow.h"

#include "core/device/device.h"
#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "online/network/paths.h"
#include "ui/usage_reports.h"

namespace Orvane::Interface {
namespace {

using namespace Engine;
using namespace Service;
using Answer = RateNotificationCenter::UserActionType;

constexpr int LEAST_GOOD_RATING = 4, BEST_RATING = 5;

} // namespace

RateNotificationCenter& RatingFlow::RateCenter() {
    if (!_rateCenter)
        _rateCenter.emplace(AppIdentifier::ApplicationIdentifier(), Paths::RateServerURL());
    return *_rateCenter;
}

void RatingFlow::RateResult() {
    Log::Info("RateResult");
    UsageReports::Instance().LogEvent.Raise("Rate", "Click", "Ok", false);
    OpenMarket.Raise(true);
    RateCenter().ChangeState(Answer::Like);
}

void RatingFlow::RateResultWithValue(int rating, bool filtering) {
    Log::Info("RateResultWithValue: {}", rating);
    UsageReports::Instance().LogEvent.Raise("Rate", "Click", rating != 0 ? "Ok" : "Cancel", false);
    if (rating < 1 || rating > BEST_RATING)
        return RateCenter().ChangeState(Answer::Ignore);
    const bool liked = rating >= LEAST_GOOD_RATING;
    if (!liked && RateCenter().filteringEnabled.value_or(filtering))
        return WriteFeedback(rating);
    OpenMarket.Raise(liked);
    RateCenter().ChangeState(liked ? Answer::Like : Answer::NoFeedback);
}

void RatingFlow::WriteFeedback(int rating) {
    const auto filled = [&](std::string_view key) {
        const std::string text = Strings::ReplaceAll(Localization::Localize(key), "%%APPNAME%%", PRODUCT_NAME);
        return Strings::ReplaceAll(text, "%%VALUE%%", fmt::format("{}/{}", rating, BEST_RATING));
    };
    _waitRateFeedback = true;
    ShareEmail.Raise(filled("RATE_MAIL_BODY") + "\n\n\n" + Device::GetDeviceDescription(), filled("RATE_MAIL_SUBJECT"),
                     Host::Current().settings.Text("supportEmail"));
}

void RatingFlow::EmailFinished(bool success) {
    if (std::exchange(_waitRateFeedback, false))
        RateCenter().ChangeState(success ? Answer::Feedback : Answer::NoFeedback);
}

} // namespace Orvane::Interface
