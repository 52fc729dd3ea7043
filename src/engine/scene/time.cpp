/*
 * Turns readings of the host clock into frame times and physics step counts, all kept in one
 * shared state. Reset sets the starting point and BeginFrame measures each frame. TakeFixedSteps
 * then spends that frame's delta, so a second call in the same frame would count the time twice.
 */
#include "engine/scene/time.h"

#include "engine/host/host.h"

#include <algorithm>

namespace Engine::Time {
namespace {

constexpr double MAX_DELTA = 1.0 / 3;
constexpr double FIXED_DELTA = 0.02;

struct State {
    double hostStart = 0;
    double hostLastFrame = 0;
    double now = START;
    float delta = 1.0f / 60;
    int frame = 0;
    int targetFrameRate = 60;
    bool resting = false;
    /// Frame time that no physics step has taken yet.
    double fixedBacklog = 0;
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

float FixedDeltaTime() {
    return float(FIXED_DELTA);
}

int TargetFrameRate() {
    return state.targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    state.targetFrameRate = framesPerSecond;
}

bool Resting() {
    return state.resting;
}

void SetResting(bool resting) {
    state.resting = resting;
}

void Reset() {
    const double seconds = Host::Current().clock->Seconds();
    state = {.hostStart = seconds, .hostLastFrame = seconds};
}

void BeginFrame() {
    const double seconds = Host::Current().clock->Seconds();
    // A clock that steps back gives 0, and a stall of 2 seconds counts as a third of one, so Now
    // falls behind RealtimeSinceStartup.
    state.delta = float(std::clamp(seconds - state.hostLastFrame, 0.0, MAX_DELTA));
    state.hostLastFrame = seconds;
    state.now += state.delta;
    ++state.frame;
}

} // namespace Engine::Time

namespace Engine::Time {

int TakeFixedSteps() {
    // A small allowance keeps a frame of exactly one step from rounding down to none.
    const int steps = int((state.fixedBacklog + state.delta + 1e-9) / FIXED_DELTA);
    // From an empty backlog, a delta of 0.05 gives 2 steps and leaves 0.01. The allowance can
    // grant a step a hair early; max keeps that from leaving a negative backlog.
    state.fixedBacklog = std::max(0.0, state.fixedBacklog + state.delta - steps * FIXED_DELTA);
    return steps;
}

} // namespace Engine::Time
