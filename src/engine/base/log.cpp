#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine::Log {
namespace {

struct Sinks {
    std::recursive_mutex mutex;
    std::vector<const Listener::Callback*> listeners;
    Level printLevel = Level::Warning;
    bool notifying = false;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

} // namespace

void Write(Level level, std::string_view message) {
    Sinks& sinks = TheSinks();
    const std::lock_guard lock(sinks.mutex);
    if (level >= sinks.printLevel) {
        constexpr const char* NAMES[] = {"info", "warning", "error"};
        std::fprintf(stderr, "%s: %.*s\n", NAMES[int(level)], int(message.size()), message.data());
    }
    // A listener's own complaints are printed but not fed back to it.
    if (sinks.notifying)
        return;
    sinks.notifying = true;
    for (const Listener::Callback* listener : sinks.listeners)
        Guarded("Log listener", [&] { (*listener)(level, message); });
    sinks.notifying = false;
}

void SetPrintLevel(Level level) {
    const std::lock_guard lock(TheSinks().mutex);
    TheSinks().printLevel = level;
}

Listener::Listener(Callback callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(TheSinks().mutex);
    TheSinks().listeners.push_back(&_callback);
}

Listener::~Listener() {
    const std::lock_guard lock(TheSinks().mutex);
    std::erase(TheSinks().listeners, &_callback);
}

} // namespace Engine::Log
