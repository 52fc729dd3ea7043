/// The process's log. Lines go to stderr, or to whoever listens; any thread may write.
#pragma once

#include <exception>
#include <fmt/core.h>
#include <functional>
#include <string_view>

namespace Engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Lines below this level are not printed (listeners still get them). Warning by default.
void SetPrintLevel(Level level);

/// Receives every line while it lives, on the writer's thread and one line at a time.
class Listener {
public:
    using Callback = std::function<void(Level, std::string_view)>;

    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Callback _callback;
};

/// Logs the exception that is being handled as an error under `context`, and tells the exception handler.
void CurrentException(std::string_view context);
/// It gets "type: what" and the context, on the thread that caught the exception. Null for none.
void SetExceptionHandler(std::function<void(std::string_view message, std::string_view context)> handler);

/// Runs `action`; what it throws is logged as an error under `context`. Answers whether it finished.
template <class Action>
bool Guarded(std::string_view context, Action&& action) {
    try {
        action();
        return true;
    } catch (...) {
        CurrentException(context);
    }
    return false;
}

} // namespace Engine::Log
