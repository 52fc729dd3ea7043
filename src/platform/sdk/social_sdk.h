/// Stands for the social network's client, which counts the app's starts: they go to the journal "social".
#pragma once

#include <functional>

namespace Orvane::SocialSdk {

/// `completed` runs in a later frame.
void Init(std::function<void()> completed);
void ActivateApp();

} // namespace Orvane::SocialSdk
