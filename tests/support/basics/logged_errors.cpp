/*
 * Turns error lines in the log into test failures unless the test announced them. A listener lives
 * from the start to the end of each test and passes lines to Judge, which compares them with the
 * announced texts. A text still awaited when the test ends fails it as well.
 */
#include "support/basics/logged_errors.h"

#include "engine/base/log.h"

#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <utility>

namespace Testing {
namespace {

struct Announced {
    std::string text;
    bool awaited;
};

std::mutex mutex;
std::vector<Announced> announced;

void Judge(Engine::Log::Level level, std::string_view message) {
    if (level != Engine::Log::Level::Error)
        return;
    const std::lock_guard lock(mutex);
    bool accepted = false;
    // There is no break at a match, so one line settles all the texts it contains. An empty text
    // is found in any message, which is how AllowErrors accepts everything by default.
    for (Announced& error : announced) {
        if (message.find(error.text) != message.npos) {
            error.awaited = false;
            accepted = true;
        }
    }
    if (!accepted)
        ADD_FAILURE() << "unexpected error in the log: " << message;
}

class Watcher : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { _listener.emplace(Judge); }

    void OnTestEnd(const testing::TestInfo&) override {
        _listener.reset();
        // Taking the list out leaves it empty, so that no announcement reaches the next test.
        for (const Announced& error : std::exchange(announced, {}))
            if (error.awaited)
                ADD_FAILURE() << "no error was logged that contains: " << error.text;
    }

    std::optional<Engine::Log::Listener> _listener;
};

} // namespace

void ExpectError(std::string text) {
    const std::lock_guard lock(mutex);
    announced.push_back({std::move(text), true});
}

void AllowErrors(std::string text) {
    const std::lock_guard lock(mutex);
    announced.push_back({std::move(text), false});
}

void WatchLoggedErrors() {
    // GoogleTest's listener list takes ownership of the watcher.
    testing::UnitTest::GetInstance()->listeners().Append(new Watcher);
}

} // namespace Testing
