/*
 * Starts the app under the test driver, gets it past its loading screen and then reaches into the
 * live scene to move the selection, the clock and the camera. Visit, SetDate and LookFrom each
 * make their change and then step frames in Settle, so that a caller finds the scene still and the
 * textures in view ready. The free functions at the end fix a run's date and measure colours in a
 * picture.
 */
#include "support/app/app_driver.h"

#include "app/run.h"
#include "app/run_application.h"
#include "app/skyloom_app.h"
#include "astronomy/bodies/i_body_math.h"
#include "engine/host/screen.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/scene_parts.h"

#include <algorithm>

using namespace Engine;
using namespace Orvane::Skyloom;

namespace Testing {

AppDriver::AppDriver(const DriverOptions& options, Opening opening) : UiDriver(options) {
    // Set before the app starts, so that the scene is built with it and need not be switched
    // afterwards.
    if (opening == Opening::Proportional)
        Preferences::Main().SetInt("OrreryMode", 0);
    SkyloomRun::Start();
    if (opening != Opening::Watch)
        FinishOpening();
}

void AppDriver::Restart() {
    EngineDriver::Restart();
    SkyloomRun::Start();
    FinishOpening();
}

void AppDriver::FinishOpening() {
    if (!StepUntil([] { return Testing::LiveSelectedPlanet() && !RunApplication::IsActive(); }))
        throw std::runtime_error("the loading screen never went");
    Settle();
}

SkyloomUI& AppDriver::Interface() {
    return *Handle(LiveInterface());
}

SolarSystem& AppDriver::Scene() {
    return *Handle(LiveSolarSystem());
}

Planet& AppDriver::Body(std::string_view name) {
    return *Handle(Scene().Bodies().GetPlanetByName(name));
}

Orvane::MathLib::Vector3D AppDriver::Place(std::string_view name, double jd) {
    Orvane::MathLib::Vector3D place;
    // Adds up the chain of parents: for a moon, its place about the planet, then the planet's
    // about the Sun. A body without a parent adds nothing, so its own place is zero.
    for (const Planet* body = &Body(name); body->ParentPlanet(); body = body->ParentPlanet())
        place += body->Trajectory().ObjectMath().GetPosition(jd);
    return place;
}

Planet& AppDriver::Visit(std::string_view name) {
    Scene().Selection().SetSelectedPlanet(&Body(name), false);
    Settle();
    return Body(name);
}

void AppDriver::SetDate(double jd) {
    // The clock leaves the present and stops before the date goes in, or the frames that Settle
    // steps could carry it on.
    TimeMachineManager::SetNow(false);
    TimeMachineManager::SetSliderSpeed(0);
    TimeMachineManager::SetJD(jd);
    Scene().WaitForPlanetPositioning();
    Settle();
}

void AppDriver::LookFrom(Vector3 direction, float distance) {
    Rig().SetAlphaTheta(direction);
    Rig().MainUp = Vector3::Up();
    if (distance > 0)
        Rig().Distance = distance;
    Settle();
}

void AppDriver::LookFromDaySide(float distance) {
    const Vector3 toSun = (Scene().Bodies().sun->LastPosition() - Scene().SelectedCentre()).Normalized();
    // With the Sun level with the body, a lift of 0.2 on a length of 1 raises the camera by about
    // 11 degrees.
    LookFrom(Quaternion::AngleAxis(35, Vector3::Up()) * toSun + Vector3::Up() * 0.2f, distance);
}

void AppDriver::Settle() {
    const auto waiting = [](const Planet* body) { return body->IsAnySurfaceVisible() && !body->TexturesPrepared(); };
    while (Scene().IsAnimating())
        Step();
    // Visibility follows from the last frame's camera, and the size of the textures from that.
    Step(3);
    const BodyTree& bodies = Scene().Bodies();
    if (!StepUntil([&] {
            return std::ranges::none_of(bodies.AllPlanets(), waiting) &&
                   std::ranges::none_of(bodies.AllStars(), waiting);
        }))
        throw std::runtime_error("the textures never came");
}

void AppDriver::Rest() {
    Settle();
    if (!StepUntil([&] { return !Label().IsCaptionAnimating(); }))
        throw std::runtime_error("the label never came to rest");
    // A caption fades fully in or out in half a second.
    Wait(0.5);
}

Vector2 AppDriver::OnScreen(Vector3 world) {
    return Rig().MainCamera().WorldToScreenPoint(world).XY();
}

Vector2 AppDriver::ScreenCentre() {
    return Screen::Size() / 2;
}

DriverOptions ARecentDay(DriverOptions options) {
    options.prepare = [prepare = options.prepare](ScriptedHost& host) {
        host.clock.start = std::chrono::sys_days(std::chrono::year(2026) / 12 / 29);
        // The caller's own hook runs last, so it can still set another start.
        if (prepare)
            prepare(host);
    };
    return options;
}

Color MeanColor(const Image& image, Vector2 centre, int radius) {
    Color sum = Color::Clear();
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            sum = sum + image
                            .At(std::clamp(Mathf::ToInt(centre.x) + x, 0, image.width - 1),
                                std::clamp(Mathf::ToInt(centre.y) + y, 0, image.height - 1))
                            .ToColor();
    // A radius of 4 gives 9 by 9, or 81 samples. Near an edge the border pixels count more than
    // once, so the divisor holds there too.
    return sum * (1 / float((2 * radius + 1) * (2 * radius + 1)));
}

float Brightness(const Image& image, Vector2 centre, int radius) {
    const Color color = MeanColor(image, centre, radius);
    return (color.r + color.g + color.b) / 3;
}

} // namespace Testing
