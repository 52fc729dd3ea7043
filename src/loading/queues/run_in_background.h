/// Lets a routine wait for blocking work without holding up the frame: `co_await RunInBackground(work);`.
#pragma once

#include "engine/scene/routine.h"

#include <functional>
#include <stop_token>

namespace Orvane {

/// What `work` throws is thrown in the routine. A routine that is ended meanwhile asks the work to stop and waits for
/// it, so the work may use the routine's variables.
Engine::Routine RunInBackground(std::function<void(const std::stop_token&)> work);

/// How many such works are running now, on any thread: a test that must not depend on how fast they are waits for none
/// before each frame.
int BackgroundWorksRunning();

} // namespace Orvane
