/*
 * Passes the scene's time calls on to the current SimulationClock and to the interface's controls,
 * looking them up at the time of the call, since either may be absent. Dates and limits go to the
 * clock, the slider and the unit to the controls. What is kept here, the frame's present and the
 * handed controls, lives in application services made by MakeTimeMachineManagerParts.
 */
#include "scene/core/time_machine_manager.h"

#include "astronomy/time/time_utils.h"
#include "core/clock/simulation_clock.h"
#include "engine/runtime/application.h"
#include "engine/scene/time.h"
#include "scene/core/scene_links.h"

namespace Orvane::Skyloom::TimeMachineManager {
namespace {

struct Present {
    int frame = -1;
    double jd = 0;
};

/// Handed by the main interface; null once its scene is gone.
struct HandedControls {
    Engine::Handle<ISceneTimeMachine> controls;
};

SimulationClock* Clock() {
    return SimulationClock::Current();
}

ISceneTimeMachine* Controls() {
    return Engine::Application::Service<HandedControls>().controls;
}

} // namespace

double NowJD() {
    auto& present = Engine::Application::Service<Present>();
    // The time is read once per frame number, so two calls in one frame give equal dates.
    if (present.frame != Engine::Time::FrameCount())
        present = {Engine::Time::FrameCount(), TimeUtils::GetNowJD()};
    return present.jd;
}

double JD() {
    return Clock() ? Clock()->JD() : NowJD();
}

bool ClampJD(double jd) {
    return Clock() && Clock()->ClampJD(jd);
}

bool Now() {
    return !Clock() || Clock()->Now();
}

double JDPerSec() {
    // SetJDSpeedAndMode turns the sign back for the clock: a clock rate of 2 reads as -2 here, and
    // -2 set there makes it 2 again.
    return Clock() ? -Clock()->Rate() : 0;
}

double TouchJDPerSec() {
    return -std::abs(JDPerSec());
}

float SliderSpeed() {
    return Controls() ? Controls()->SliderSpeed() : 0;
}

float MaxJDPerSec() {
    return Clock() ? Clock()->MaxJDPerSecond() : -1;
}

int JDMode() {
    return Controls() ? Controls()->SelectedTimeUnit() : 0;
}

void SetJD(double jd) {
    if (Clock())
        Clock()->SetJD(jd);
}

void SetDateLimits(double minDate, double maxDate) {
    if (Clock())
        Clock()->SetDateLimits(minDate, maxDate);
}

void SetNow(bool now) {
    if (Clock())
        Clock()->SetNow(now);
}

void SetJDSpeedAndMode(double jdPerSec, int unit) {
    // The controls get the rate with its sign unchanged, along with the unit; the clock alone
    // takes no unit, so there it is dropped.
    if (Controls())
        Controls()->SetJDPerSec(jdPerSec, unit);
    else if (Clock())
        Clock()->SetRate(-jdPerSec, true);
}

void SetSliderSpeed(float speed) {
    if (Controls())
        Controls()->SetSliderSpeed(speed);
}

void SetMaxJDPerSec(float limit) {
    if (Clock())
        Clock()->SetMaxJDPerSecond(limit);
}

void SetSelectedTimeUnit(int unit) {
    if (Controls())
        Controls()->SetSelectedTimeUnit(unit);
}

void Pause() {
    if (Clock())
        Clock()->Pause();
}

void Resume() {
    if (Clock())
        Clock()->Resume();
}

void SetControls(Engine::Handle<ISceneTimeMachine> controls) {
    Engine::Application::Service<HandedControls>().controls = controls;
}

void MakeTimeMachineManagerParts() {
    Engine::Application::Make<Present>();
    Engine::Application::Make<HandedControls>();
}

} // namespace Orvane::Skyloom::TimeMachineManager
