/// Work spread over frames: a coroutine that returns Routine and is handed to Component::StartRoutine.
///
///     Routine Door::Open(float delay) { co_await Seconds(delay); co_await Swing(); }
///
/// Write routines as member functions and take arguments by value: references, and the captures of a lambda,
/// dangle after the first wait.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

/// What a routine waits for. It resumes after the Update hooks, or after rendering for EndOfFrame.
struct Wait {
    bool endOfFrame = false;
    double seconds = 0;
};

inline Wait NextFrame() {
    return {};
}
inline Wait EndOfFrame() {
    return {.endOfFrame = true};
}
inline Wait Seconds(double seconds) {
    return {.seconds = seconds};
}

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        /// The nested routine that this one waits for.
        Routine* inner = nullptr;
        std::exception_ptr failure;

        struct InnerAwaiter {
            promise_type& outer;
            Routine& routine;

            bool await_ready() { return routine.Resume(); }
            void await_suspend(Frame) { outer.inner = &routine; }
            void await_resume() {
                outer.inner = nullptr;
                routine.RethrowFailure();
            }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        std::suspend_always await_transform(Wait next) {
            wait = next;
            return {};
        }
        InnerAwaiter await_transform(Routine&& routine) { return {*this, routine}; }
    };

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Runs to the next wait; answers whether the routine has ended.
    bool Resume();
    /// What the innermost running routine waits for.
    Wait Waiting() const;
    void RethrowFailure() const;

private:
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

/// Names a started routine; 0 names none.
using RoutineId = unsigned;

} // namespace Engine
