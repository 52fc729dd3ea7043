#include "app/run_application.h"

#include "app/skyloom_app.h"
#include "core/device/orientation_lock.h"
#include "engine/base/log.h"
#include "engine/graphics/graphics.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "platform/android_permissions.h"
#include "platform/embedding/external_functions.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr int LOADING_FRAME_RATE = 10;
/// Opacity per second, with a frame counting as no longer than this, so that a stall does not swallow the fade.
constexpr float FADE_RATE = 2, MAX_FADE_FRAME = 0.01f;
/// The longest that the loading screen waits for the rehearsals of the draws under it, in seconds.
constexpr double LONGEST_REHEARSAL_WAIT = 3;

Handle<RunApplication>& Running() {
    return Application::Service<Handle<RunApplication>>();
}

/// Null, with a line in the log, while the storage is away.
ExpansionFile* AvailableExpansion() {
    ExpansionFile* expansion = Host::Current().expansionFile;
    if (expansion->Folder())
        return expansion;
    Log::Info("External storage is not available!");
    return nullptr;
}

/// Asks once for each thing that is missing, and waits for the permissions for as long as it takes.
Routine AskForData() {
    using namespace AndroidPermissions;
    if (!HasPermissions(READ_STORAGE))
        Host::Current().expansionFile->CheckPermissionsAndShowAlert();
    while (!HasPermissions(READ_STORAGE)) {
        Log::Info("Waiting for the read permission");
        co_await EndOfFrame();
    }
    if (!HasPermissions(WRITE_STORAGE))
        RequestPermissions(STORAGE, RequestCode::STORAGE);
    while (!HasPermissions(WRITE_STORAGE)) {
        Log::Info("Waiting for the write permission");
        co_await EndOfFrame();
    }
    if (ExpansionFile* expansion = AvailableExpansion()) {
        const auto file = expansion->MainFile();
        Log::Info("Main = ...{}", file ? "/" + file->filename().string() : " NOT AVAILABLE");
        if (!file)
            expansion->Fetch();
    }
}

bool IsDataReady() {
    const ExpansionFile* expansion = AvailableExpansion();
    return expansion && expansion->MainFile() && AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE);
}

} // namespace

bool RunApplication::IsActive() {
    return Running() != nullptr;
}

void RunApplication::Step() {
    RunApplication* bootstrap = Running();
    if (!bootstrap)
        return;
    const int step = ++bootstrap->_currentStep;
    SSystem::ExternalFunctions::SetProgress(float(step) / STEP_COUNT);
    Log::Info("instance.currentStep = {}", step);
    if (step >= STEP_COUNT)
        SSystem::ExternalFunctions::SetProgress(1);
}

void RunApplication::OnCreate() {
    _loadingScreen = Scene::Instantiate<LoadingCamera>(LoadingCamera::TEMPLATE);
    OrientationLock::DisablePortrait_IOS();
}

void RunApplication::Start() {
    Log::Info("RunApplication Start");
    Running() = this;
    Time::SetTargetFrameRate(LOADING_FRAME_RATE);
    // Under the opaque screen, workers get the driver's code for the main scene's draws built at the same time.
    Graphics::RehearseHiddenDraws(true);
    StartRoutine(AskForData());
}

void RunApplication::Update() {
    if (!_loading && IsDataReady()) {
        _loading = true;
        Log::Info("RunApplication.Step on loading start");
        Step();
        StartRoutine(LoadMainScene());
    }
    if (_currentStep >= STEP_COUNT && !std::exchange(_fading, true))
        StartRoutine(FadeOut());
    else if (_splashAlpha == 0) {
        if (_loadingScreen)
            _loadingScreen->Object().Destroy();
        Log::Info("The loading screen is gone after {:.1f} s", Time::RealtimeSinceStartup());
        Object().DestroyImmediate();
    }
}

Routine RunApplication::LoadMainScene() {
    co_await EndOfFrame();
    Scene::LoadAdditive(std::string(MAIN_SCENE));
}

// A routine that waits for each frame, so that the frames keep coming at the full rate while the picture changes
// too little from one to the next to be seen as moving.
Routine RunApplication::FadeOut() {
    // The screen stays opaque while draws under it wait for their rehearsals, which end as it begins to fade.
    // However many new kinds of draw keep coming, it waits for them only so long: those left are then built on the
    // main thread, as without workers.
    const double deadline = Time::RealtimeSinceStartup() + LONGEST_REHEARSAL_WAIT;
    while (Graphics::IsRehearsing() && Time::RealtimeSinceStartup() < deadline)
        co_await NextFrame();
    Graphics::RehearseHiddenDraws(false);
    // Update destroys the screen in the frame after the one that made it clear, which stops this routine.
    while (true) {
        _splashAlpha = Mathf::MoveTowards(_splashAlpha, 0, FADE_RATE * std::min(Time::DeltaTime(), MAX_FADE_FRAME));
        if (_loadingScreen)
            _loadingScreen->SetAlpha(_splashAlpha);
        co_await NextFrame();
    }
}

void RunApplication::MakeParts() {
    Application::Make<Handle<RunApplication>>();
}

} // namespace Orvane::Skyloom
