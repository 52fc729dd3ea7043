/*
 * Drives the simulation clock with single engine frames and compares its date, rate and flags
 * after each change. The fixture supplies the running engine, and every test creates its own clock
 * in it. Dates are Julian days and rates are days per second, so a test sets limits, cap and rate
 * first and then lets the driver step.
 */
#include "astronomy/time/time_utils.h"
#include "core/clock/simulation_clock.h"
#include "core/core_fixture.h"
#include "core/state/states.h"
#include "engine/scene/scene_object.h"

using namespace Orvane;
using SimulatedTime = Testing::CoreFixture;

namespace {

// One second in days, the tolerance for two readings of the present taken one after the other.
constexpr double SECOND = 1.0 / 86400;

SimulationClock& MakeClock() {
    return Engine::SceneObject::Create("Clock").AddComponent<SimulationClock>();
}

} // namespace

TEST_F(SimulatedTime, StepsOnceAFrameAtItsRateAndStopsAtALimit) {
    EXPECT_EQ(SimulationClock::Current(), nullptr);
    SimulationClock& clock = MakeClock();
    EXPECT_EQ(SimulationClock::Current(), &clock);
    clock.SetNow(false);
    // A negative cap means no cap.
    clock.SetMaxJDPerSecond(-1);
    clock.SetDateLimits(2460000, 2460010);
    clock.SetJD(2460005);
    clock.SetRate(2);
    driver.Step();
    EXPECT_NEAR(clock.JD(), 2460005 + 2 * Testing::EngineDriver::FRAME_SECONDS, 1e-6);
    EXPECT_EQ(clock.LastStep().rate, 2);
    EXPECT_FALSE(clock.LastStep().atLimit);

    // At sixty frames a second this rate would go back more than 16,000 days in one frame, far
    // beyond the range of ten.
    clock.SetRate(-1e6);
    driver.Step();
    EXPECT_EQ(clock.JD(), 2460000);
    EXPECT_TRUE(clock.LastStep().atLimit) << "the spinner brakes and overshoots on this";
    // The date still rests on the limit, but a clock that does not move is not reported as stopped
    // by it.
    clock.SetRate(0);
    driver.Step();
    EXPECT_EQ(clock.JD(), 2460000);
    EXPECT_FALSE(clock.LastStep().atLimit);
}

TEST_F(SimulatedTime, LimitsCapAndInfiniteRanges) {
    SimulationClock& clock = MakeClock();
    clock.SetDateLimits(-INFINITY, INFINITY);
    // ClampJD returns whether it had to move the date. Infinite limits still end at the earliest
    // and latest date of the clock itself.
    EXPECT_TRUE(clock.ClampJD(0));
    EXPECT_EQ(clock.JD(), SimulationClock::EARLIEST_JD);
    EXPECT_TRUE(clock.ClampJD(4e6));
    EXPECT_EQ(clock.JD(), SimulationClock::LATEST_JD);
    EXPECT_FALSE(clock.ClampJD(2460000.5));
    clock.SetDateLimits(2450000, 2455000);
    EXPECT_EQ(clock.JD(), 2455000) << "a range that leaves the date out moves it to the nearer limit";

    // The caps 0.5 and 0.25 are exact in binary, so the rates can be compared for equality
    // although the cap is a float.
    clock.SetMaxJDPerSecond(0.5f);
    clock.SetRate(3);
    EXPECT_EQ(clock.Rate(), 0.5);
    clock.SetRate(-3);
    EXPECT_EQ(clock.Rate(), -0.5);
    clock.SetMaxJDPerSecond(0.25f);
    EXPECT_EQ(clock.Rate(), -0.5) << "a new cap waits for the next rate";
    clock.SetMaxJDPerSecond(-1);
    clock.SetRate(1e4);
    EXPECT_EQ(clock.Rate(), 1e4);
}

TEST_F(SimulatedTime, PauseRemembersTheRateThatWasLastAskedFor) {
    SimulationClock& clock = MakeClock();
    clock.SetMaxJDPerSecond(-1);
    clock.SetRate(2);
    clock.Pause();
    EXPECT_EQ(clock.Rate(), 0);
    // With the flag the new rate also replaces the remembered one. The 7 set next without it runs
    // only until Resume brings back the 5.
    clock.SetRate(5, true);
    EXPECT_EQ(clock.Rate(), 5) << "a rate set during a pause takes effect at once";
    clock.SetRate(7);
    clock.Resume();
    EXPECT_EQ(clock.Rate(), 5);
    clock.Resume();
    EXPECT_EQ(clock.Rate(), 5) << "a second resume does nothing";

    clock.Pause();
    clock.Pause();
    clock.Resume();
    EXPECT_EQ(clock.Rate(), 0) << "a second pause remembers the stopped clock";
    clock.SetRate(3);
    clock.Pause();
    // Stop also forgets the 3 that the pause had remembered, so the resume finds nothing to bring
    // back.
    clock.Stop();
    clock.Resume();
    EXPECT_EQ(clock.Rate(), 0);
}

TEST_F(SimulatedTime, RealTimeFollowsThePresentWithinTheLimits) {
    SimulationClock& clock = MakeClock();
    clock.SetMaxJDPerSecond(-1);
    int heard = 0;
    // Switching on adds 1 and switching off adds 100, so one sum shows how often each happened:
    // 101 is once each.
    clock.NowChanged.Connect(clock, [&] { heard += clock.Now() ? 1 : 100; });
    clock.SetNow(true);
    EXPECT_TRUE(States::IsNow());
    EXPECT_NEAR(clock.JD(), TimeUtils::GetNowJD(), SECOND);
    EXPECT_EQ(clock.Rate(), SimulationClock::REAL_TIME_RATE);

    const double yesterday = TimeUtils::GetNowJD() - 1;
    // The present now lies a day past the upper limit, so each step must pull the date back to it.
    clock.SetDateLimits(yesterday - 10, yesterday);
    for (int frame = 0; frame < 3; ++frame) {
        driver.Step();
        EXPECT_EQ(clock.JD(), yesterday);
    }
    EXPECT_TRUE(clock.Now());
    EXPECT_EQ(heard, 1) << "the steps repeat the present, but the flag did not change";

    clock.SetNow(false);
    EXPECT_EQ(heard, 101);
    EXPECT_FALSE(States::IsNow());
    EXPECT_EQ(clock.Rate(), SimulationClock::REAL_TIME_RATE) << "leaving real time does not stop the clock";
}
