/// Reports each change in the pixel size of the camera on its object.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace Orvane::Skyloom {

class CameraSizeChanged final : public Engine::Component {
public:
    /// Width and height.
    Engine::Event<int, int> onSizeChanged;

    void Check();

private:
    /// Ahead of whatever lays out for the camera in the same frame.
    int Priority() const override { return -100; }
    void Update() override { Check(); }

    int _previousWidth = 0, _previousHeight = 0;
};

} // namespace Orvane::Skyloom
