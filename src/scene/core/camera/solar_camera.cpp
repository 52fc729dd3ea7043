/*
 * Swaps a camera for two eyes copied from it, and back again. The left eye's handle is the only
 * record of the state.
 */
#include "scene/core/camera/solar_camera.h"

using namespace Engine;

namespace Orvane::Skyloom {

std::vector<Camera*> SolarCamera::Cameras() const {
    return IsStereo() ? std::vector{Left(), Right()} : std::vector{Main()};
}

// Asking for the present state does nothing, so no second pair is made. A real switch needs a main
// camera.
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
    // By its object, since the camera effects manager may own the camera's Enabled.
    _main->Object().SetActive(false);
}

void SolarCamera::TurnStereoOff() {
    for (Handle<Camera>& eye : _eyes) {
        // An eye may have gone already, for instance with its parent.
        if (eye) {
            eye->target = nullptr;
            eye->Object().DestroyImmediate();
        }
        // IsStereo reads the left handle, so clearing it ends the stereo state.
        eye = nullptr;
    }
    _main->Object().SetActive(true);
}

} // namespace Orvane::Skyloom
