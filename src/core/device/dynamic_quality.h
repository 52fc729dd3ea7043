/// Measures the frame rate while the target is 60, and says when a step in quality would fit.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace Orvane {

class DynamicQuality final : public Engine::Component {
public:
    /// On the root object "DynamicQuality", which is made when it is missing.
    static DynamicQuality& Instance();

    /// Starts measuring afresh.
    void Reset() { _frameTimes.clear(); }

    /// 1 above 55 frames a second, -1 below 15.
    Engine::Event<int> QualityChange;

private:
    void Update() override;

    std::vector<double> _frameTimes;
    double _previousFrameTime = 0;
};

} // namespace Orvane
