/*
 * Steps a chain of nested coroutines from the outermost inwards, and frees a frame with the
 * Routine that owns it.
 */
#include "engine/scene/routine.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
}

Routine::~Routine() {
    if (_frame)
        _frame.destroy();
}

bool Routine::Resume() {
    Routine* inner = _frame.promise().inner;
    // The outer frame goes on only once the inner one has ended; its awaiter then clears `inner`.
    if (!inner || inner->Resume())
        _frame.resume();
    return _frame.done();
}

Wait Routine::Waiting() const {
    const promise_type& promise = _frame.promise();
    return promise.inner ? promise.inner->Waiting() : promise.wait;
}

void Routine::RethrowFailure() const {
    if (_frame.promise().failure)
        std::rethrow_exception(_frame.promise().failure);
}

} // namespace Engine
