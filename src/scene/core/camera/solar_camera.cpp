#include "scene/core/camera/solar_camera.h"

using namespace Engine;

namespace Orvane::Skyloom {

std::vector<Camera*> SolarCamera::Cameras() const {
    return IsStereo() ? std::vector{Left(), Right()} : std::vector{Main()};
}

void SolarCamera::SetStereo(bool stereo) {
    if (stereo && !IsStereo())
        TurnStereoOn();
    else if (!stereo && IsStereo())
        TurnStereoOff();
}

Camera& SolarCamera::CreateCamera(const Camera& source, const std::string& suffix) {
    Camera& camera =
        SceneObject::Create(source.Object().Name() + suffix, source.Object().Parent()).AddComponent<Camera>();
    camera.CopyFrom(source);
    return camera;
}

void SolarCamera::TurnStereoOn() {
    _eyes = {&CreateCamera(*_main, "Left"), &CreateCamera(*_main, "Right")};
    _main->SetEnabled(false);
}

void SolarCamera::TurnStereoOff() {
    for (Camera* eye : _eyes)
        eye->Object().DestroyImmediate();
    _main->SetEnabled(true);
}

} // namespace Orvane::Skyloom
