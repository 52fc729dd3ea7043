#include "app/run_application.h"

#include "app/skyloom_app.h"
#include "core/device/orientation_lock.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr int LOADING_FRAME_RATE = 10;
/// Opacity per second, with a frame counting as no longer than this, so that a stall does not swallow the fade.
constexpr float FADE_RATE = 2, MAX_FADE_FRAME = 0.01f;

Handle<RunApplication>& Running() {
    return Application::Service<Handle<RunApplication>>();
}

} // namespace

bool RunApplication::IsActive() {
    return Running() != nullptr;
}

void RunApplication::Step() {
    if (RunApplication* bootstrap = Running())
        Log::Info("instance.currentStep = {}", ++bootstrap->_currentStep);
}

void RunApplication::OnCreate() {
    _loadingScreen = Scene::Instantiate<LoadingCamera>(LoadingCamera::TEMPLATE);
    OrientationLock::DisablePortrait_IOS();
}

void RunApplication::Start() {
    Log::Info("RunApplication Start");
    Running() = this;
    Time::SetTargetFrameRate(LOADING_FRAME_RATE);
}

void RunApplication::Update() {
    if (!std::exchange(_loading, true)) {
        Log::Info("RunApplication.Step on loading start");
        Step();
        StartRoutine(LoadMainScene());
    }
    if (_currentStep >= STEP_COUNT)
        FadeOut();
}

Routine RunApplication::LoadMainScene() {
    co_await EndOfFrame();
    Scene::LoadAdditive(std::string(MAIN_SCENE));
}

void RunApplication::FadeOut() {
    if (_splashAlpha == 0) {
        if (_loadingScreen)
            _loadingScreen->Object().Destroy();
        Log::Info("The loading screen is gone after {:.1f} s", Time::RealtimeSinceStartup());
        Object().DestroyImmediate();
        return;
    }
    _splashAlpha = Mathf::MoveTowards(_splashAlpha, 0, FADE_RATE * std::min(Time::DeltaTime(), MAX_FADE_FRAME));
    if (_loadingScreen)
        _loadingScreen->SetAlpha(_splashAlpha);
}

} // namespace Orvane::Skyloom
