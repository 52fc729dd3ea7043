/// Adds up the time between Start and Stop over a span of frames.
#pragma once

#include "engine/scene/time.h"

#include <functional>
#include <optional>
#include <utility>

namespace Orvane {

class StopwatchInfo {
public:
    /// The measurement spans that many frames.
    explicit StopwatchInfo(int maxCallCount) : _maxCallCount(maxCallCount) {}

    void Start() {
        if (!_startedAt)
            _startedAt = Engine::Time::RealtimeSinceStartup();
    }
    /// Once the span is complete, hands the result over and starts a new one.
    void Stop(const std::function<void(const StopwatchInfo&)>& completion = {}) {
        if (const auto startedAt = std::exchange(_startedAt, std::nullopt))
            _elapsedSeconds += Engine::Time::RealtimeSinceStartup() - *startedAt;
        if (!IsComplete())
            return;
        if (completion)
            completion(*this);
        Reset();
    }
    void Reset() { *this = StopwatchInfo(_maxCallCount); }

    bool IsComplete() const { return Engine::Time::FrameCount() - _startFrame >= _maxCallCount - 1; }
    /// Up to the last Stop.
    double ElapsedSeconds() const { return _elapsedSeconds; }

private:
    int _maxCallCount;
    int _startFrame = Engine::Time::FrameCount();
    std::optional<double> _startedAt;
    double _elapsedSeconds = 0;
};

} // namespace Orvane
