/// The simulated clock, for the scene and its bodies: the main scene's SimulationClock, and the time machine's controls
/// for the strip's speed and unit. Without a clock it reads as the present and ignores all changes; without the
/// controls, the strip's speed reads 0. Dates are UTC Julian dates.
///
/// Rates are days per real second, with the sign turned round: real time reads -1/86400. Saved views rely on that.
#pragma once

#include "engine/base/handle.h"

namespace Orvane::Skyloom {
class ISceneTimeMachine;
}

namespace Orvane::Skyloom::TimeMachineManager {

double JD();
void SetJD(double jd);
/// Stores the date within the limits, and answers whether it was at or beyond one.
bool ClampJD(double jd);
void SetDateLimits(double minDate, double maxDate);
/// The present moment, the same throughout a frame.
double NowJD();
/// Whether the clock follows real time.
bool Now();
void SetNow(bool now);

double JDPerSec();
/// The rate while the user drags the spinner.
double TouchJDPerSec();
void SetJDSpeedAndMode(double jdPerSec, int unit);
float SliderSpeed();
void SetSliderSpeed(float speed);
/// -1 is no limit.
float MaxJDPerSec();
void SetMaxJDPerSec(float limit);

/// The spinner's unit: 0 year, 1 month, 2 day, 3 hour, 4 minute.
inline constexpr int TIME_UNIT_COUNT = 5;
int JDMode();
void SetSelectedTimeUnit(int unit);

void Pause();
void Resume();

/// The main interface hands its time machine's controls over when it is made; they read as absent once it is gone.
void SetControls(Engine::Handle<ISceneTimeMachine> controls);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeTimeMachineManagerParts();

} // namespace Orvane::Skyloom::TimeMachineManager
