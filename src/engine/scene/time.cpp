#include "engine/scene/time.h"

#include "engine/host/host.h"

#include <algorithm>

namespace Engine::Time {
namespace {

constexpr double MAX_DELTA = 1.0 / 3;

struct State {
    double hostStart = 0;
    double hostLastFrame = 0;
    double now = START;
    float delta = 1.0f / 60;
    int frame = 0;
    int targetFrameRate = 60;
} state;

} // namespace

double Now() {
    return state.now;
}

float DeltaTime() {
    return state.delta;
}

double RealtimeSinceStartup() {
    return START + Host::Current().clock->Seconds() - state.hostStart;
}

int FrameCount() {
    return state.frame;
}

int TargetFrameRate() {
    return state.targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    state.targetFrameRate = framesPerSecond;
}

void Reset() {
    const double seconds = Host::Current().clock->Seconds();
    state = {.hostStart = seconds, .hostLastFrame = seconds};
}

void BeginFrame() {
    const double seconds = Host::Current().clock->Seconds();
    state.delta = float(std::clamp(seconds - state.hostLastFrame, 0.0, MAX_DELTA));
    state.hostLastFrame = seconds;
    state.now += state.delta;
    ++state.frame;
}

} // namespace Engine::Time
