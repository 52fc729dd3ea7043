/*
 * Defers the completion callback through the dispatcher and records each activation through a
 * short-lived Journal, which checks the file's tail anew.
 */
#include "platform/sdk/social_sdk.h"

#include "core/lifecycle/dispatcher.h"
#include "platform/sdk/journal.h"

#include <nlohmann/json.hpp>

namespace Orvane::SocialSdk {

void Init(std::function<void()> completed) {
    Dispatcher::Add(std::move(completed));
}

void ActivateApp() {
    Journal("social").Write({{"type", "activate"}});
}

} // namespace Orvane::SocialSdk
