/// The engine's clock, in seconds. It is above zero from the start.
#pragma once

namespace Engine::Time {

/// Both clocks read this at start-up: timers take zero to mean "not running".
inline constexpr double START = 1;

/// The time of this frame: the sum of all frame times.
double Now();
/// The length of the last frame, at most a third of a second.
float DeltaTime();
/// The time since start-up at this instant, stalls and pauses included.
double RealtimeSinceStartup();
int FrameCount();

/// The length of a physics step: FixedUpdate runs as often as the time that has passed asks, before Update.
float FixedDeltaTime();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// Whether frames come slowly because nothing on the screen changes: frame times then say nothing of the machine.
bool Resting();
void SetResting(bool resting);

/// For the runtime.
void Reset();
void BeginFrame();
/// How many physics steps are due in this frame; at most a frame's worth of the longest frame time.
int TakeFixedSteps();

} // namespace Engine::Time
