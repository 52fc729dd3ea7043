/*
 * Drives the whole app through scripted drags, flings, wheel turns and taps, and checks what the
 * time controls do to the clock and to the scene. A gesture lands on the spinner's strip, the
 * clock's Julian date moves by the unit chosen in the picker, and the tests then read the result
 * from the date, the text fields, the bodies' positions or the pixels of a picture. The clock and
 * its spinner are reached through the live interface, so they are used only while a TimeTraveller
 * exists. The unit stays chosen until another is picked, and the date limits depend on the body
 * visited, so the order of the steps within a test matters.
 */
#include "astronomy/time/astro_date.h"
#include "astronomy/time/time_utils.h"
#include "engine/graphics/material.h"
#include "engine/host/screen.h"
#include "engine/text/text_mesh.h"
#include "interface/skyloom_ui.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/basics/in_zone.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <ranges>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;
using Astronomy::AstroDate;
using Interface::SpriteText;
using Interface::TimePicker;

namespace {

// One second as a fraction of a day, since the clock counts in days.
constexpr double SECOND = 1.0 / 86400;

/// The app with its clock opened, at noon on 21 June 2024.
class TimeTraveller : public AppDriver {
public:
    // The wait lets the picker finish opening. While it is closed the strip lies beyond the right
    // edge of the screen, so positions taken from it earlier would miss.
    explicit TimeTraveller(const DriverOptions& options = {.dpi = DESKTOP_DPI}) : AppDriver(options) {
        TapControl("TimePicker/clock");
        Wait(0.6);
    }

    static TimeManager& Clock() { return Testing::LiveInterface()->Clock(); }
    // A point on screen above the middle of the strip, or below it if negative. Distances are
    // given in points and scaled to pixels, so the same gesture winds equally far on every
    // display. Ten points are one unit: Strip(50) from the middle is five days in Day mode, and at
    // a pixel scale of 2 it lies 100 pixels up.
    static Vector2 Strip(float pointsUp = 0) {
        return CenterOf(Clock().Spinner()) + Vector2{0, pointsUp * Clock().Spinner().PixelScale()};
    }
    void Choose(const std::string& unit) { TapControl("TimePicker/switcher/" + unit); }

    /// The fields as they read, with blanks between them.
    std::string Reading() {
        // Gives "2024 06 26 12 00" with the 24-hour clock and "2024 06 26 12 00 PM" with the
        // 12-hour one. The control named "am" holds either half of the day, and its presence alone
        // decides whether the suffix is added.
        std::string reading;
        for (const std::string_view unit : TimePicker::UNITS)
            reading += Get<SpriteText>(fmt::format("switcher/{}/text", unit)).Text() + ' ';
        // Drops the blank after the last field, which relies on UNITS not being empty.
        reading.pop_back();
        return FindControl("switcher/am") ? reading + ' ' + Get<SpriteText>("switcher/am").Text() : reading;
    }
    /// Days a second, measured.
    double Rate() {
        // Runs six frames and divides the change in date by their length, so the result is signed
        // and the clock has moved on when this returns. A clock that stands still gives exactly 0,
        // which is why tests can compare with EXPECT_EQ.
        const double before = Clock().JD();
        Step(6);
        return (Clock().JD() - before) / (6 * FRAME_SECONDS);
    }

private:
    // The base class is built before this member, and the constructor's body runs after it: the
    // app starts first, then the zone is set, then the picker is opened.
    InZone _zone{"UTC"};
};

TEST(TimeMachine, FitsAndWorksOnEveryScreen) {
    // Runs as the screen's prepare hook. Only the 12-hour screens have one, so the test below uses
    // its presence to choose the expected reading.
    const auto twelveHours = [](ScriptedHost& host) { host.system.is24HourFormat = false; };
    for (const DriverOptions& screen : {DriverOptions{1280, 720, DESKTOP_DPI},
                                        {1920, 1080, DESKTOP_DPI, true, twelveHours},
                                        {1080, 2160, 440, true, twelveHours},
                                        {2160, 1080, 440}}) {
        const std::string size = fmt::format("{}x{}", screen.width, screen.height);
        SCOPED_TRACE(size);
        TimeTraveller app(screen);
        app.Screenshot("clock_present_" + size);
        app.Choose("day");
        // Fifty points up are five days: 21 June becomes 26 June, with the hour unchanged.
        app.Drag(app.Strip(), app.Strip(50));
        app.Wait(0.6);
        EXPECT_EQ(app.Reading(), screen.prepare ? "2024 06 26 12 00 PM" : "2024 06 26 12 00");
        app.Screenshot("clock_wound_" + size);

        // Each control is compared with those before it, so after the loop every pair has been
        // checked for overlap once.
        std::vector<Rect> taken;
        for (const char* name : {"MenuButton", "SearchButton", "BottomDynamicButton", "TimePicker", "TimeSpinner"}) {
            const Rect rect = app.Get(name).ScreenRect();
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.XMax() <= Screen::Size().x) << name;
            for (const Rect& other : taken)
                EXPECT_FALSE(rect.Overlaps(other)) << name;
            taken.push_back(rect);
        }

        app.TapControl("TimePicker/clock");
        app.Wait(0.6);
        // A closed strip is parked past the right edge rather than removed, so its position is
        // checked and not its existence.
        EXPECT_GE(app.Get("TimeSpinner").ScreenRect().x, Screen::Size().x);
        EXPECT_FALSE(app.Shows("Year"));
    }
}

TEST(TimeMachine, DraggingWindsTheChosenUnitAndNowReturns) {
    TimeTraveller app;
    EXPECT_FALSE(app.Shows("Now"));
    // The first pair fixes the type of the others, so 384.0 must stay a double. With an int there,
    // 1.0 / 24 would be cut to 0 and the division below would fail for hours.
    for (const auto& [unit, days] : {std::pair{"year", 384.0}, {"month", 32}, {"day", 1}, {"hour", 1.0 / 24}}) {
        app.Choose(unit);
        const double before = app.Clock().JD();
        const Vector3 sun = app.Body("Sun").LastPosition();
        app.Drag(app.Strip(), app.Strip(-60));
        // Sixty points down are six units back, so the change divided by the length of the unit is
        // -6, whatever the unit.
        EXPECT_NEAR((app.Clock().JD() - before) / days, -6, 0.001) << unit;
        EXPECT_EQ(app.Rate(), 0);
        EXPECT_NE(app.Body("Sun").LastPosition(), sun);
    }
    app.TapText("Now");
    app.Wait(0.6);
    EXPECT_NEAR(app.Clock().JD(), TimeUtils::GetNowJD(), 0.1 * SECOND);
    // JDPerSec has the opposite sign to the movement of the date: a clock that keeps up with the
    // present reports minus one second a second.
    EXPECT_NEAR(app.Clock().JDPerSec(), -SECOND, 0.001 * SECOND);
    EXPECT_FALSE(app.Shows("Now"));
}

TEST(TimeMachine, RulerStaysUnderTheFinger) {
    TimeTraveller app;
    // Finds how many points above the middle the brightest mark lies, looking 8 pixels left of the
    // centre line. The range 20 to 59 is 40 points long, one period of the pattern, so it holds
    // one such mark wherever the ruler stands.
    const auto brightestTick = [&] {
        const Image picture = app.Capture();
        return std::ranges::max(std::views::iota(20, 60), {}, [&](int up) {
            return Brightness(picture, app.Strip(float(up)) - Vector2{8, 0}, 0);
        });
    };
    // The first drag takes the clock off the present and leaves it at rest, so between the two
    // pictures only the second drag moves the ruler.
    app.Drag(app.Strip(), app.Strip(30));
    const int before = brightestTick();
    app.Drag(app.Strip(), app.Strip(33));
    // The mark must move by the 33 points of the finger and wrap round within the range. From 30
    // it would go to 63, which is outside, and the one a period lower is seen at 20 + (10 + 33) %
    // 40 = 23.
    EXPECT_EQ(brightestTick(), 20 + (before - 20 + 33) % 40);
}

TEST(TimeMachine, FlingAndWheelKeepTimeRunningUntilTheStripIsTouched) {
    TimeTraveller app;
    app.Choose("hour");
    app.Wheel(app.Strip(), -1);
    // In Hour mode one notch is three hours a second, so -1 gives -3/24 of a day a second, and the
    // two turns below end at two notches' worth, 6/24.
    EXPECT_NEAR(app.Rate(), -3.0 / 24, 0.001) << "the wheel leaves the present too";
    app.Wheel(app.Strip(), 2);
    app.Wheel(app.Strip(), 1);
    EXPECT_NEAR(app.Rate(), 6.0 / 24, 0.001) << "a turn in the running direction never slows it";
    app.Tap(app.Strip());
    EXPECT_EQ(app.Rate(), 0);

    app.Fling(app.Strip(), app.Strip(60));
    const double rate = app.Rate();
    EXPECT_GT(rate, 1);
    EXPECT_EQ(app.Clock().Spinner().BlurColumn(), -1);
    app.Screenshot("clock_spinning");
    app.Choose("minute");
    EXPECT_NEAR(app.Rate(), rate, 0.001) << "another unit keeps the rate";
    app.Screenshot("clock_racing");
    // Calls the handler directly with a slide of 10 in zero time. Distance over time would be a
    // division by zero, so the rate that is already running has to survive.
    app.Clock().Spinner().OnSlide({}, {0, 10}, 0);
    EXPECT_NEAR(app.Rate(), rate, 0.001) << "a release that took no time has no speed";

    // Pausing holds the date but must not forget the rate, which comes back on Resume.
    app.Clock().Pause();
    EXPECT_EQ(app.Rate(), 0);
    app.Clock().Resume();
    EXPECT_NEAR(app.Rate(), rate, 0.001);

    const Planet& moon = app.Visit("Moon");
    app.Choose("year");
    app.Fling(app.Strip(), app.Strip(200));
    // A fling this long in Year mode would go faster than the visited body allows, so the rate
    // settles at that body's maximum.
    EXPECT_NEAR(app.Rate(), moon.MaxJDPerSecond(), 0.01);
}

TEST(TimeMachine, AClickWhosePressAndReleaseArriveInOneFrameIsATouch) {
    TimeTraveller app;
    app.Choose("hour");
    app.Fling(app.Strip(), app.Strip(60));
    // Without a clock that really runs, the zero after the click would prove nothing.
    ASSERT_GT(app.Rate(), 0.1);
    app.Click(app.Strip());
    EXPECT_EQ(app.Rate(), 0) << "the click stops time";

    app.Click(app.CenterOf(app.Get("TimePicker/switcher/day")));
    EXPECT_EQ(app.Clock().Picker().GetSelectedMode(), TimePicker::DAY) << "and chooses a unit";
    app.Click(app.CenterOf(app.Get("TimePicker/clock")));
    app.Wait(0.6);
    EXPECT_FALSE(app.Clock().Picker().Opened()) << "and presses a button";
}

/// How much the brightness jumps from pixel to pixel along the rows through the middle of a globe's disc, within
/// half its radius of the middle: the fine detail of a sharp map, and the stripes of a globe that spins too fast.
float RowRoughness(const Image& picture, Vector2 centre, float radius) {
    // Reads the pixels without a bounds check. The square around the centre, and one more column
    // on either side, must lie inside the picture.
    const auto brightness = [&](int x, int y) {
        const Color32 pixel = picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)];
        return (float(pixel.r) + float(pixel.g) + float(pixel.b)) / 3;
    };
    float sum = 0;
    int count = 0;
    for (int y = int(centre.y - radius / 2); y <= int(centre.y + radius / 2); y += 4)
        for (int x = int(centre.x - radius / 2); x < int(centre.x + radius / 2); ++x) {
            // The second difference is 0 on an even slope, so the smooth shading of the globe does
            // not count, while detail does: 100, 110, 120 gives 0, but 100, 130, 100 gives 60.
            sum += std::abs(brightness(x - 1, y) - 2 * brightness(x, y) + brightness(x + 1, y));
            ++count;
        }
    return sum / float(count);
}

/// The mean brightness difference between two pictures over the middle of a globe's disc, within half its radius.
float Change(const Image& a, const Image& b, Vector2 centre, float radius) {
    float sum = 0;
    int count = 0;
    for (int y = int(centre.y - radius / 2); y <= int(centre.y + radius / 2); y += 2)
        for (int x = int(centre.x - radius / 2); x < int(centre.x + radius / 2); x += 2) {
            // The index uses the width of the first picture for both, so the two must have the
            // same size.
            const std::size_t at = std::size_t(y) * std::size_t(a.width) + std::size_t(x);
            const Color32 p = a.pixels[at], q = b.pixels[at];
            // Dividing by three channels of 255 gives a result from 0 to 1: a difference of 51 in
            // every channel is 0.2.
            sum += float(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / (3 * 255.0f);
            ++count;
        }
    return sum / float(count);
}

// One notch of the wheel runs the clock at days a second in Day mode and at months a second in Year mode: the Earth
// then turns a few times a second or a few times a frame. A spin that fast cannot be followed, so the globe shows the
// same time of day in every frame: a steady, sharp globe under its clouds, rather than its spin smeared into bands.
TEST(TimeMachine, AGlobeStaysSteadyAndSharpWhileTimeRaces) {
    TimeTraveller app;
    Planet& earth = app.Visit("Earth");
    app.LookFromDaySide();
    app.Rest();
    const Vector2 centre = app.OnScreen(earth.LastPosition());
    // The radius in pixels is the distance on screen between the globe's centre and a point one
    // drawn radius to the camera's right. It is measured once and used for all later pictures, so
    // the globe must keep its place and size.
    const float radius =
        std::abs(app.OnScreen(earth.LastPosition() + app.Rig().MainCamera().Object().Right() * earth.DrawnRadius()).x -
                 centre.x);
    ASSERT_GT(radius, 100);
    const float still = RowRoughness(app.Screenshot("spin_still"), centre, radius);

    for (const auto& [unit, atLeast] : {std::pair{"day", 2.0}, {"year", 100.0}}) {
        app.Choose(unit);
        app.Wheel(app.Strip(), 1);
        app.Wait(2);
        ASSERT_GT(std::abs(app.Rate()), atLeast) << unit;
        EXPECT_GT(RowRoughness(app.Screenshot(std::string("spin_notch_") + unit), centre, radius), still / 2)
            << unit << ": the map stays sharp; still: " << still;
        // Stops the clock, so that the next unit's notch starts from rest.
        app.Tap(app.Strip());
    }

    // Days and a part of a turn a frame: the spin, drawn as it is, would jump by the part in every frame.
    TimeMachineManager::SetJDSpeedAndMode(-143.7, 0);
    app.Wait(1);
    // The direction to the Sun in the globe's own turning axes. It stays put as long as the globe
    // shows the same time of day, however far the Earth has moved along its orbit.
    const auto sunInAxes = [&] {
        return Quaternion::Inverse(earth.TiltTransform()->Rotation()) *
               (app.Body("Sun").LastPosition() - earth.LastPosition()).Normalized();
    };
    const Vector3 sun = sunInAxes();
    const Image first = app.Screenshot("spin_racing");
    const Image next = app.Capture();
    EXPECT_LT(Vector3::Angle(sun, sunInAxes()), 3) << "the same time of day in every frame";
    EXPECT_LT(Change(first, next, centre, radius), 0.1f) << "a steady globe";
    // North is +Y: the Sun's longitude is the time of day, which stays while the seasons move its latitude.
    const auto sunLongitude = [&] {
        const Vector3 inAxes = sunInAxes();
        return std::atan2(inAxes.z, inAxes.x) * Mathf::RAD_TO_DEG;
    };
    const float before = sunLongitude();
    app.Wait(0.5);
    // The remainder takes the difference the short way round: from 179.5 to -179.8 degrees is
    // -359.3, which counts as 0.7. Half a second at 143.7 days a second makes the 72 days.
    EXPECT_LT(std::abs(std::remainder(sunLongitude() - before, 360.0f)), 2) << "after 72 days, the same hour";

    TimeMachineManager::SetJDSpeedAndMode(0, 0);
    // The globe needs a frame to leave the steady pose and take the rotation that its trajectory
    // gives for the date.
    app.Step();
    EXPECT_LT(Vector3::Angle(earth.TiltTransform()->LocalRotation() * Vector3::Forward(),
                             earth.Trajectory().GetLocalRotation(app.Clock().JD()) * Vector3::Forward()),
              0.01f)
        << "once time stops, the globe turns to the hour the clock reads";
}

TEST(TimeMachine, StripSpringsBackFromBothEndsOfTime) {
    TimeTraveller app;
    // The limits follow the visited body. The Sun leaves the model's full span, whereas a
    // satellite would narrow it to its own.
    app.Visit("Sun");
    app.Choose("year");
    const Interface::OriginalSpinner& spinner = app.Clock().Spinner();
    // The factor outwards is -1 at the early end and 1 at the late one. Multiplying by it lets the
    // same checks serve both ends, with positive meaning past the limit.
    for (const auto& [limit, outwards, year] :
         {std::tuple{TimeManager::EARLIEST_JD, -1.0f, "599"}, {TimeManager::LATEST_JD, 1.0f, "5000"}}) {
        app.SetDate(limit - outwards * 500);
        app.Press(app.Strip());
        // The 500 days to the limit use up about 13 points at 384 days a unit. The other 237 or so
        // pull the strip past its end, but it resists and gives way by only about 95. The finger
        // stays down, as the strip springs back on release.
        app.MoveTo(app.Strip(outwards * 250), 20);
        EXPECT_EQ(app.Clock().JD(), limit);
        EXPECT_NEAR(outwards * spinner.Overscroll(), 95, 12);
        EXPECT_TRUE(app.Shows(year)) << app.Reading();
        app.Screenshot(std::string("clock_year_") + year);
        app.Release();
        app.Wait(2.5);
        EXPECT_NEAR(spinner.Overscroll(), 0, 0.5f);

        app.Wheel(app.Strip(), outwards);
        app.Wait(1);
        EXPECT_EQ(spinner.SliderSpeed(), 0) << "a running strip comes to rest there";
        EXPECT_EQ(app.Clock().JD(), limit);
        app.Wheel(app.Strip(), -outwards);
        // At the limit, only a turn back into the span starts the clock again.
        EXPECT_LT(outwards * app.Rate(), 0);
    }
}

// A clock that runs into a limit stops there, and says why: the model's last or first date, or the span of the
// orbit that is known for a satellite; once, until it has left the limit.
TEST(TimeMachine, SaysWhyTheClockStopsAtALimit) {
    TimeTraveller app;
    const HintCaption& hint = Testing::LiveSolarSystem()->Hint();
    app.Visit("Sun");
    app.Choose("year");
    app.SetDate(TimeManager::LATEST_JD - 400);
    app.Fling(app.Strip(), app.Strip(80));
    // An exact comparison works because the clock is set to the limit itself and does not
    // overshoot it.
    ASSERT_TRUE(app.StepUntil([&] { return app.Clock().JD() == TimeManager::LATEST_JD; }));
    app.Step(2);
    // The first ten characters are the year, month and day, as in "2024 06 26", which holds for a
    // year of four digits.
    const std::string reading = app.Reading().substr(0, 10);
    EXPECT_EQ(hint.Text(), "The clock stops at " + reading + ": the model shows no later date.")
        << "as the clock reads";
    // Over the Sun, the words read only with the dark halo that the other labels have.
    ASSERT_NE(hint.Caption(), nullptr);
    EXPECT_TRUE(hint.Caption()->SharedMaterial()->HasProperty("_HaloColor"));
    app.Screenshot("clock_limit_said");
    app.Tap(app.Strip());

    const Planet& koronas = app.Body("33504");
    // The date is put 20 days inside the satellite's span before the visit, so that there is
    // something left to run through before the limit.
    app.SetDate(koronas.MinValidDate() + 20);
    ASSERT_EQ(&app.Visit("33504"), &koronas);
    ASSERT_EQ(app.Clock().MinJD(), koronas.MinValidDate());
    app.Fling(app.Strip(), app.Strip(-80));
    app.Step(3);
    EXPECT_LT(app.Clock().JD(), koronas.MinValidDate() + 20) << app.Rate();
    ASSERT_TRUE(app.StepUntil([&] { return app.Clock().JD() == koronas.MinValidDate(); }));
    app.Step(2);
    EXPECT_THAT(hint.Text(), testing::AllOf(testing::HasSubstr("Koronas-Foton"), testing::HasSubstr("from then on")));
    app.Screenshot("clock_limit_satellite_said");
}

TEST(TimeMachine, LimitsHoldWhileTheClockFollowsThePresent) {
    TimeTraveller app;
    const double yesterday = app.Clock().JD() - 1;
    // The upper limit lies a day before the present, so following the present would break it in
    // every frame. The clock must be held at the limit each time and still count as following.
    app.Clock().SetDateLimits(yesterday - 10, yesterday);
    for (int frame = 0; frame < 5; ++frame) {
        app.Step();
        EXPECT_EQ(app.Clock().JD(), yesterday);
    }
    EXPECT_TRUE(app.Clock().Now());
}

TEST(TimeMachine, FieldsShowTheLocalDateInTheCalendarOfItsDay) {
    TimeTraveller app;
    app.SetDate(AstroDate(1582, 10, 4, 9, 5).ToJD());
    EXPECT_EQ(app.Reading(), "1582 10 04 09 05");
    app.Choose("day");
    app.Drag(app.Strip(), app.Strip(10));
    // One day after 4 October 1582 is 15 October, where the Gregorian calendar takes over from the
    // Julian. The Julian date goes up by just 1.
    EXPECT_EQ(app.Reading(), "1582 10 15 09 05");
    app.Screenshot("clock_1582");

    const InZone paris("Europe/Paris");
    app.SetDate(AstroDate(2024, 6, 30, 22, 30).ToJD());
    // Paris is two hours ahead of UTC in summer, so 22:30 on 30 June reads as 00:30 on 1 July, and
    // the month changes too.
    EXPECT_EQ(app.Reading(), "2024 07 01 00 30");
    app.Host().system.is24HourFormat = false;
    // The new hour format is taken up when the app comes back from a pause.
    app.Send(AppEvent::Paused);
    app.Send(AppEvent::Resumed);
    app.Step();
    EXPECT_EQ(app.Reading(), "2024 07 01 12 30 AM");
    app.SetDate(AstroDate(2024, 1, 1, 12, 0).ToJD());
    EXPECT_EQ(app.Reading(), "2024 01 01 01 00 PM");

    // Years are counted astronomically, with a year 0: 0 is 1 BC and -99 is 100 BC. Early years
    // such as 50 carry "AD", but 100 stands alone.
    for (const auto& [year, text] : {std::pair{100, "100"}, {50, "50 AD"}, {0, "1 BC"}, {-99, "100 BC"}})
        EXPECT_EQ(TimePicker::format_year(year), text);
}

struct Display {
    const char* name;
    DriverOptions options;
};

class TimeMachineOn : public testing::TestWithParam<Display> {};

// Each step leaves a picture, so that every screen can be looked at.
TEST_P(TimeMachineOn, FlingWheelLimitsThe1582GapAndNow) {
    TimeTraveller app(GetParam().options);
    const std::string screen = GetParam().name;
    // Runs three frames and tells whether the Sun has moved, which shows that the scene follows
    // the clock and not just the fields.
    const auto bodiesMove = [&] {
        const Vector3 sun = app.Body("Sun").LastPosition();
        app.Step(3);
        return app.Body("Sun").LastPosition() != sun;
    };
    app.Choose("hour");
    app.Fling(app.Strip(), app.Strip(60));
    EXPECT_GT(app.Rate(), 0.01);
    EXPECT_TRUE(bodiesMove());
    app.Wait(0.6);
    app.Screenshot("clock_flung_" + screen);
    // Two notches must reverse the fling, not just slow it. If the rates were added, the quarter
    // of a day a second from the wheel could not turn round a fling of more than a day a second.
    app.Wheel(app.Strip(), -2);
    EXPECT_LT(app.Rate(), 0) << "a turn the other way runs time backwards";
    EXPECT_TRUE(bodiesMove());
    app.Screenshot("clock_wheeled_" + screen);
    app.Tap(app.Strip());

    app.Visit("Sun");
    app.Choose("year");
    const Interface::OriginalSpinner& spinner = app.Clock().Spinner();
    for (const auto& [limit, outwards, year] :
         {std::tuple{TimeManager::EARLIEST_JD, -1.0f, "599"}, {TimeManager::LATEST_JD, 1.0f, "5000"}}) {
        app.SetDate(limit - outwards * 200);
        app.Press(app.Strip());
        // The limit is 200 days away, about 5 of the 100 points, so most of the pull goes into the
        // overscroll.
        app.MoveTo(app.Strip(outwards * 100), 20);
        EXPECT_EQ(app.Clock().JD(), limit);
        EXPECT_GT(outwards * spinner.Overscroll(), 20);
        EXPECT_TRUE(app.Shows(year)) << app.Reading();
        app.Screenshot(fmt::format("clock_limit_{}_{}", year, screen));
        app.Release();
        app.Wait(4);
        EXPECT_NEAR(spinner.Overscroll(), 0, 0.5f) << "the strip springs back";
    }

    // Half a minute keeps the reading clear of the drag's rounding at fractional pixel scales.
    app.SetDate(AstroDate(1582, 10, 4, 9, 5).ToJD() + 30 * SECOND);
    app.Choose("day");
    app.Drag(app.Strip(), app.Strip(10));
    EXPECT_EQ(app.Reading(), "1582 10 15 09 05");
    app.Screenshot("clock_1582_" + screen);

    app.TapText("Now");
    app.Wait(0.6);
    EXPECT_NEAR(app.Clock().JD(), TimeUtils::GetNowJD(), 0.1 * SECOND);
    EXPECT_FALSE(app.Shows("Now"));
    app.Screenshot("clock_now_" + screen);
}

// The display's name becomes part of the test's name and of its pictures' names. GoogleTest
// accepts only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Displays, TimeMachineOn,
                         testing::Values(Display{"1280x720", {1280, 720, DESKTOP_DPI}},
                                         Display{"1920x1080", {1920, 1080, DESKTOP_DPI}},
                                         Display{"phone", {1080, 2160, 440}},
                                         Display{"phone_sideways", {2160, 1080, 440}}),
                         [](const auto& display) { return display.param.name; });

} // namespace
