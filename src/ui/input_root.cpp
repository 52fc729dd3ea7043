/*
 * Lets the toolkit's input run at most once a frame, by comparing the frame and the scene count
 * with those of the last pump.
 */
#include "ui/input_root.h"

#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "ui/hardware_input_manager.h"
#include "ui/mouse_manager.h"

namespace Orvane::Interface::InputRoot {
namespace {

struct Pumped {
    int frame = -1;
    /// Engine::Scene::LoadCount at the last pump.
    int scene = 0;
};

} // namespace

void Pump() {
    Pumped& last = Engine::Application::Service<Pumped>();
    const int frame = Engine::Time::FrameCount();
    // The new frame is stored before any hook runs, so a Pump called from within a hook returns
    // here.
    if (std::exchange(last.frame, frame) == frame)
        return;
    if (std::exchange(last.scene, Engine::Scene::LoadCount()) != Engine::Scene::LoadCount())
        MouseManager::CancelGesture();
    MouseManager::PollInput();
    HardwareInputManager::PollInput();
}

void MakeInputRootParts() {
    Engine::Application::Make<Pumped>();
}

} // namespace Orvane::Interface::InputRoot
