/*
 * Runs the opening as one routine spread over several frames. The cover goes up before a body is
 * chosen and comes down only after the waiting is done, so the steps between can move the camera
 * freely. Cold and warm starts share the beginning and the final fade and differ in what they do
 * in the middle.
 */
#include "scene/core/scene_opening.h"

#include "core/lifecycle/launch_by_url.h"
#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/texture.h"
#include "engine/scene/time.h"
#include "online/element_sets.h"
#include "render/graphics_utils.h"
#include "scene/bodies/orbits/satellite_elements.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr int FRAME_RATE = 60;
constexpr float FADE_IN_SECONDS = 0.8f;

// A launch name outranks the saved view, which is tried only on a warm start. After those come the
// only planet, if the scene has just one, then the named body, and Earth when the name is empty or
// unknown.
void SelectFirstBody(SolarSystem& scene, bool coldStart) {
    const std::string launchName = TakeLaunchName();
    if (launchName.empty() && !coldStart && scene.Views().LoadStateFromSettings())
        return;
    Planet* body = scene.Selection().TheOnlyPlanet();
    if (!body)
        body = scene.Bodies().GetPlanetByName(launchName);
    scene.Selection().SetSelectedPlanet(body ? body : scene.Bodies().earth, false);
}

Routine WaitTexturesPrepared(SolarSystem& scene) {
    // Only a body that the clock's date hides can never be prepared.
    do
        co_await EndOfFrame();
    while (scene.SelectedPlanet()->Visibility() != 0 && !scene.SelectedPlanet()->TexturesPrepared());
}

/// Has each mesh of the selected body loaded now, rather than during the flight.
Routine VisitLevelsOfDetail(SolarSystem& scene) {
    CameraManager& rig = scene.SolarCameraManager();
    for (const float screenSize : Planet::LOD) {
        // The 0.01 puts the body just past each threshold, and one frame is given to each level.
        rig.Distance = rig.GetDistanceToObjectByScreenSize(screenSize + 0.01f, scene.SelectedPlanet()->Radius());
        co_await EndOfFrame();
    }
}

} // namespace

Routine OpenScene(SolarSystem& scene) {
    SceneLinks& links = scene.Links();
    const bool coldStart = links.IsLoading();
    Service::RefreshElementSets(
        Bind(scene, [&scene] { SatelliteElements::UpdateSatellites(scene.Bodies().AllPlanets()); }));
    const std::string splash = "InterfaceTextures/skyloom" + lib::Utils::ScreenProportionsAndOrientation();
    CameraFade::Add(1, coldStart ? nullptr : Texture::Load(splash));
    if (links.interface)
        links.interface->PrepareUI();
    SelectFirstBody(scene, coldStart);
    scene.Modes().SetViewMode(States::IsOrreryMode());
    TimeMachineManager::SetNow(true);
    Time::SetTargetFrameRate(FRAME_RATE);
    // On a warm start this is the only step raised.
    links.LoadingStep.Raise();

    if (coldStart) {
        // Has to come before the flight, because it overwrites the camera's distance.
        co_await VisitLevelsOfDetail(scene);
        links.LoadingStep.Raise();
        co_await WaitTexturesPrepared(scene);
        scene.Framing().FlyIn();
        co_await EndOfFrame();
        links.LoadingStep.Raise();
    } else {
        co_await WaitTexturesPrepared(scene);
    }
    if (CameraFade* cover = CameraFade::Current())
        cover->FadeTo(0, FADE_IN_SECONDS, CameraFade::Remove);
}

// Reading the name also clears it, so the next opening of the scene does not go back to the linked
// body.
std::string TakeLaunchName() {
    std::string name = LaunchByURL::LaunchURLplanetName().value_or("");
    LaunchByURL::ResetLaunchURLplanetName();
    return name;
}

} // namespace Orvane::Skyloom
