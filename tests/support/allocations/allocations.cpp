#include "support/allocations/allocations.h"

#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

thread_local long allocations = 0;
/// While CountAllocations runs its action on this thread.
thread_local bool counting = false;
/// With SKYLOOM_TRACE_ALLOCATIONS set, each allocation counted prints the addresses of its callers to stderr, for
/// addr2line to name.
const bool TRACING = std::getenv("SKYLOOM_TRACE_ALLOCATIONS") != nullptr;

[[maybe_unused]] void Trace() {
    // The first backtrace loads the unwinder, which allocates in its turn.
    thread_local bool inside = false;
    if (!TRACING || inside)
        return;
    inside = true;
    constexpr int DEPTH = 32;
    void* callers[DEPTH];
    const int depth = backtrace(callers, DEPTH);
    constexpr char BEGIN[] = "allocation:\n";
    if (write(STDERR_FILENO, BEGIN, sizeof BEGIN - 1) > 0)
        backtrace_symbols_fd(callers, depth, STDERR_FILENO);
    inside = false;
}

} // namespace

long Testing::CountAllocations(const std::function<void()>& action) {
    const long before = allocations;
    const bool outer = !counting;
    counting = true;
    try {
        action();
    } catch (...) {
        counting = !outer;
        throw;
    }
    counting = !outer;
    return allocations - before;
}

// The sanitizers have operators of their own, which must stay paired; nothing is counted under them.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

void* operator new(std::size_t size) {
    ++allocations;
    if (counting)
        Trace();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

#endif
