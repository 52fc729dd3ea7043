/*
 * Prints messages from the print level up to stderr, hands them to listeners whatever their level,
 * and reports caught exceptions to one handler as well. The settings and the listener list live in
 * one Sinks object, and its mutex is held while callbacks run, so they run one at a time across
 * threads.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace Engine::Log {
namespace {

struct Sinks {
    // Recursive because a listener or the exception handler may log from inside its callback, on
    // the thread that already holds the lock.
    std::recursive_mutex mutex;
    std::vector<const Listener::Callback*> listeners;
    std::function<void(std::string_view, std::string_view)> exceptionHandler;
    Level printLevel = Level::Warning;
    bool notifying = false;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

/// Without its namespaces.
std::string TypeOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                          std::free);
    const std::string name = readable ? readable.get() : mangled;
    // Without a colon rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

} // namespace

void Write(Level level, std::string_view message) {
    Sinks& sinks = TheSinks();
    const std::lock_guard lock(sinks.mutex);
    if (level >= sinks.printLevel) {
        // Indexed by the level's value, so the order must match the enum.
        constexpr const char* NAMES[] = {"info", "warning", "error"};
        std::fprintf(stderr, "%s: %.*s\n", NAMES[int(level)], int(message.size()), message.data());
    }
    // A listener's own complaints are printed but not fed back to it.
    if (sinks.notifying)
        return;
    // Set and cleared under the lock, so only a nested call on the same thread can find it true;
    // other threads wait and are then heard in full.
    sinks.notifying = true;
    for (const Listener::Callback* listener : sinks.listeners)
        Guarded("Log listener", [&] { (*listener)(level, message); });
    sinks.notifying = false;
}

// Call only while an exception is being handled: the bare `throw` rethrows it to learn its type,
// and would end the program if there were none.
void CurrentException(std::string_view context) {
    std::string type = "Exception", what;
    try {
        throw;
    } catch (const std::exception& error) {
        type = TypeOf(error);
        what = error.what();
    } catch (...) {
        what = "unknown exception";
    }
    Error("{}: {}", context, what);
    const std::lock_guard lock(TheSinks().mutex);
    if (TheSinks().exceptionHandler)
        TheSinks().exceptionHandler(type + ": " + what, context);
}

void SetExceptionHandler(std::function<void(std::string_view, std::string_view)> handler) {
    const std::lock_guard lock(TheSinks().mutex);
    TheSinks().exceptionHandler = std::move(handler);
}

void SetPrintLevel(Level level) {
    const std::lock_guard lock(TheSinks().mutex);
    TheSinks().printLevel = level;
}

Listener::Listener(Callback callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(TheSinks().mutex);
    // The list holds the address of the member, so the listener must stay where it was built until
    // its destructor takes the address out.
    TheSinks().listeners.push_back(&_callback);
}

Listener::~Listener() {
    // Waits for a callback that is running on another thread, so `_callback` is not destroyed
    // under it.
    const std::lock_guard lock(TheSinks().mutex);
    std::erase(TheSinks().listeners, &_callback);
}

} // namespace Engine::Log
