/// A load that is under way. The operation that it waits for owns it, so a caller may keep it or let it go; a work that
/// is kept also keeps its result. Main thread only.
#pragma once

#include "loading/queues/cancelable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvane {

template <class Result>
class LodResourceLoadWork final : public ICancelable {
public:
    using Callback = std::function<void(const Result&)>;

    bool IsCompleted() const { return _completed; }
    /// Empty when nothing was found.
    const Result& LoadedResource() const { return _result; }

    bool IsCanceled() const override { return _canceled; }
    /// Nothing is delivered from now on, and what the work depends on is canceled too.
    void Cancel() override {
        _canceled = true;
        // Canceling one dependency may let go of the next, or of this work.
        std::vector<std::shared_ptr<ICancelable>> dependencies;
        for (const std::weak_ptr<ICancelable>& each : std::exchange(_cancelables, {}))
            dependencies.push_back(each.lock());
        const Callback dropped = std::exchange(_callback, {});
        for (const auto& dependency : dependencies)
            if (dependency)
                dependency->Cancel();
    }
    void AddDependency(std::weak_ptr<ICancelable> cancelable) { _cancelables.push_back(std::move(cancelable)); }

    /// A work that is completed already never calls it.
    void SetCallback(Callback callback) {
        if (!_completed)
            _callback = std::move(callback);
    }
    /// A canceled work drops the result.
    void Complete(Result result = {}) {
        if (_canceled || std::exchange(_completed, true))
            return;
        _result = std::move(result);
        _cancelables.clear();
        if (const Callback callback = std::exchange(_callback, {}))
            callback(_result);
    }

    /// Hands the result of `inner` to `step`, now or when it comes, unless this work is canceled first.
    template <class Inner, class Step>
    void Await(const std::shared_ptr<LodResourceLoadWork<Inner>>& inner, Step step) {
        if (inner->IsCompleted()) {
            step(inner->LoadedResource());
            return;
        }
        AddDependency(inner);
        inner->SetCallback(std::move(step));
    }

private:
    Result _result;
    Callback _callback;
    std::vector<std::weak_ptr<ICancelable>> _cancelables;
    bool _completed = false, _canceled = false;
};

template <class Result>
using LoadWork = std::shared_ptr<LodResourceLoadWork<Result>>;

template <class Result>
LoadWork<Result> CreateLoadWork() {
    return std::make_shared<LodResourceLoadWork<Result>>();
}

template <class Result>
LoadWork<Result> CompletedLoadWork(Result result = {}) {
    LoadWork<Result> work = CreateLoadWork<Result>();
    work->Complete(std::move(result));
    return work;
}

/// Lets the canceling of a work run a clean-up.
class CallActionCancelable final : public ICancelable {
public:
    explicit CallActionCancelable(std::function<void()> action) : _action(std::move(action)) {}

    bool IsCanceled() const override { return !_action; }
    void Cancel() override {
        if (const auto action = std::exchange(_action, {}))
            action();
    }

private:
    std::function<void()> _action;
};

} // namespace Orvane
