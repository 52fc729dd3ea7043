#include "scene/core/time_machine_manager.h"

#include "astronomy/time/time_utils.h"
#include "engine/runtime/application.h"
#include "engine/scene/time.h"
#include "scene/core/scene_links.h"

namespace Orvane::Skyloom::TimeMachineManager {
namespace {

struct Present {
    int frame = -1;
    double jd = 0;
};

ISceneClock* Clock() {
    return SceneLinks::Get().clock;
}

} // namespace

double NowJD() {
    auto& present = Engine::Application::Service<Present>();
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
    return Clock() ? Clock()->JDPerSec() : 0;
}

double TouchJDPerSec() {
    return Clock() ? Clock()->TouchJDPerSec() : 0;
}

float SliderSpeed() {
    return Clock() ? Clock()->SliderSpeed() : 0;
}

float MaxJDPerSec() {
    return Clock() ? Clock()->MaxJDPerSecond() : -1;
}

int JDMode() {
    return Clock() ? Clock()->SelectedTimeUnit() : 0;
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
    if (Clock())
        Clock()->SetJDPerSec(jdPerSec, unit);
}

void SetSliderSpeed(float speed) {
    if (Clock())
        Clock()->SetSliderSpeed(speed);
}

void SetMaxJDPerSec(float limit) {
    if (Clock())
        Clock()->SetMaxJDPerSecond(limit);
}

void SetSelectedTimeUnit(int unit) {
    if (Clock())
        Clock()->SetSelectedTimeUnit(unit);
}

void Pause() {
    if (Clock())
        Clock()->Pause();
}

void Resume() {
    if (Clock())
        Clock()->Resume();
}

} // namespace Orvane::Skyloom::TimeMachineManager
