#include "loading/queues/run_in_background.h"

#include <atomic>
#include <thread>

namespace Orvane {

Engine::Routine RunInBackground(std::function<void(const std::stop_token&)> work) {
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    const std::jthread thread([&](const std::stop_token& stop) {
        try {
            work(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    while (!done)
        co_await Engine::NextFrame();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Orvane
