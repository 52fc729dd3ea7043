/// The first component to run. It starts the process-wide services, shows the loading screen while the main scene
/// gets ready, and then fades it out and destroys itself.
#pragma once

#include "app/loading_camera.h"

namespace Orvane::Skyloom {

class RunApplication final : public Engine::Component {
public:
    /// From its start until the loading screen has gone.
    static bool IsActive();
    /// Counts one of the four steps of loading; after the last the screen fades.
    static void Step();
    /// Makes the handle by which the steps find the bootstrap; the run's list calls it.
    static void MakeParts();

private:
    static constexpr int STEP_COUNT = 4;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    Engine::Routine LoadMainScene();
    Engine::Routine FadeOut();

    Engine::Handle<LoadingCamera> _loadingScreen;
    int _currentStep = 0;
    float _splashAlpha = 1;
    bool _fading = false;
    bool _loading = false;
};

} // namespace Orvane::Skyloom
