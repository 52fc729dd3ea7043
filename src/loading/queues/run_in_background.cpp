/*
 * Runs blocking work on its own thread while a routine polls once a frame for its end.
 */
#include "loading/queues/run_in_background.h"

#include <atomic>
#include <thread>

namespace Orvane {
namespace {

std::atomic<int> running = 0;

} // namespace

int BackgroundWorksRunning() {
    return running;
}

Engine::Routine RunInBackground(std::function<void(const std::stop_token&)> work) {
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    ++running;
    // Declared last, so its destructor requests a stop and joins before the captured locals are
    // destroyed.
    const std::jthread thread([&](const std::stop_token& stop) {
        try {
            work(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        // Set after failure, which the routine reads only once this is true.
        done = true;
        --running;
    });
    while (!done)
        co_await Engine::NextFrame();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Orvane
