/// Work that its owner can call off.
#pragma once

#include <atomic>
#include <utility>

namespace Orvane {

class ICancelable {
public:
    virtual ~ICancelable() = default;

    virtual bool IsCanceled() const = 0;
    virtual void Cancel() = 0;
};

/// An entry of a work queue. Canceling keeps it from starting, and does not interrupt it.
template <class Callable>
class QueuedWork final : public ICancelable {
public:
    explicit QueuedWork(Callable action) : Action(std::move(action)) {}

    bool IsCanceled() const override { return _canceled; }
    void Cancel() override { _canceled = true; }

    const Callable Action;

private:
    std::atomic<bool> _canceled = false;
};

} // namespace Orvane
