/// Watches the size of the screen: a device that turns, or a window that is resized.
#pragma once

#include "core/lifecycle/singleton.h"
#include "engine/host/screen.h"

namespace Orvane {

class Orientation final : public Singleton<Orientation> {
public:
    /// In the first frame of a new size.
    Engine::Event<> OrientationChanged;

private:
    void Update() override {
        if (std::exchange(_previousSize, Engine::Screen::Size()) != Engine::Screen::Size())
            OrientationChanged.Raise();
    }

    Engine::Vector2 _previousSize = Engine::Screen::Size();
};

} // namespace Orvane
