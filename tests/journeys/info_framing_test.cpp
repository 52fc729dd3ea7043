/*
 * Measures whether the selected body fits into the part of the screen that the open info panel
 * leaves free. One rectangle comes from projecting the body's outline through the camera, the
 * other from cutting the visible panel parts off the screen, and ExpectFramed compares the two in
 * pixels. Both are read from the live scene and interface, so a test first visits a body, opens
 * the panel and lets the movement end. The Venus test uses the same outline to choose where it
 * samples colours in a screenshot.
 */
#include "engine/host/screen.h"
#include "interface/skyloom_ui.h"
#include "support/app/app_driver.h"
#include "views/info/info_view.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using Engine::Rect;
namespace Screen = Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;

/// The smallest rectangle around the selected body's outline, in pixels from the bottom left.
Rect DiscOnScreen(AppDriver& app, const Planet& body) {
    const Vector3 eye = app.Rig().MainPosition;
    const Vector3 centre = body.LastPosition();
    // The eye must be outside the sphere: with d below r the square root further down has no real
    // value.
    const float r = body.DrawnRadius(), d = Vector3::Distance(eye, centre);
    const Vector3 toEye = (eye - centre).Normalized();
    // Two unit vectors at right angles to the line of sight span the outline's plane. The line of
    // sight must not run parallel to Up, or the first cross product is zero.
    const Vector3 u = Vector3::Cross(toEye, Vector3::Up()).Normalized(), v = Vector3::Cross(toEye, u);
    // The outline is the circle where the lines of sight graze the sphere.
    const Vector3 middle = centre + toEye * (r * r / d);
    // With r = 1 and d = 2 the circle lies 0.5 in front of the centre and has a radius of 0.87, so
    // a near sphere shows less than its full width.
    const float radius = r * std::sqrt(1 - r * r / (d * d));
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    // Points 11.25 degrees apart can miss the true edge of a circle by about 0.5% of its radius: 1
    // pixel at a radius of 200, within the margin that ExpectFramed allows.
    for (int step = 0; step < 32; ++step) {
        const float angle = float(step) / 32 * 2 * Engine::Mathf::PI;
        const Vector2 p = app.OnScreen(middle + (u * std::cos(angle) + v * std::sin(angle)) * radius);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

/// What the info panel's bars, menus and strips leave of the screen, as they are shown.
Rect FreeArea() {
    const Vector2 screen = Screen::Size();
    // Starts with the whole screen; a part that is absent or hidden takes nothing from it.
    float left = 0, right = screen.x, bottom = 0, top = screen.y;
    for (const char* name : {"NavigationBar", "FactView", "AccordionView", "MenuPanel", "GalleryScroller"}) {
        const Interface::Control* part = FindControl(name);
        if (!part || !IsShown(*part))
            continue;
        const Rect rect = part->ScreenRect();
        const Vector2 centre = rect.Center();
        // A part taller than wide is a column and trims the left or right side, any other a row
        // that trims the top or bottom; its centre decides which. On an 800x600 screen a column
        // from x = 0 to 80 moves left to 80.
        if (rect.height > rect.width && centre.x < screen.x / 2)
            left = std::max(left, rect.XMax());
        else if (rect.height > rect.width)
            right = std::min(right, rect.x);
        else if (centre.y > screen.y / 2)
            top = std::min(top, rect.y);
        else
            bottom = std::max(bottom, rect.YMax());
    }
    return Rect::MinMax(left, bottom, right, top);
}

// The margin is allowed on each side: with 2, an inner edge at 98 still fits an outer edge at 100,
// and one at 97 does not.
bool Holds(const Rect& outer, const Rect& inner, float margin) {
    return inner.x >= outer.x - margin && inner.y >= outer.y - margin && inner.XMax() <= outer.XMax() + margin &&
           inner.YMax() <= outer.YMax() + margin;
}

// A missing panel counts as closed, so StepUntil can poll this before the panel exists.
bool InfoIsOpen() {
    const InfoView* view = Testing::LiveInterface()->Panels().GetPanel<InfoView>(false);
    return view && view->IsOpened();
}

void ExpectFramed(AppDriver& app, const Planet& body) {
    const Rect free = FreeArea(), disc = DiscOnScreen(app, body);
    EXPECT_TRUE(Holds(free, disc, 2)) << fmt::format(
        "the disc spans {:.0f}..{:.0f} x {:.0f}..{:.0f}, the free area {:.0f}..{:.0f} x {:.0f}..{:.0f}", disc.x,
        disc.XMax(), disc.y, disc.YMax(), free.x, free.XMax(), free.y, free.YMax());
    // Without a lower bound a body shrunk to a dot would pass. In a free area of 600x400 the disc
    // must be wider than 200.
    EXPECT_GT(disc.width, 0.5f * std::min(free.width, free.height)) << "and fills a good part of it";
}

TEST(InfoFraming, TheBodySitsInWhatThePanelLeavesOfTheScreen) {
    struct Case {
        const char* body;
        bool cutAway;
    };
    // An upright window of a desktop keeps the tablet's column of pages, with the body below and beside it.
    for (const DriverOptions& screen : {DriverOptions{800, 600, DESKTOP_DPI}, DriverOptions{1920, 1080, DESKTOP_DPI},
                                        DriverOptions{720, 1280, DESKTOP_DPI}, DriverOptions{1080, 2160, 440}}) {
        // The three cases share one app per screen, so each has to end back in planet mode before
        // the next visit.
        AppDriver app(ARecentDay(screen));
        for (const Case& test : {Case{"Earth", false}, Case{"Moon", false}, Case{"Earth", true}}) {
            const std::string name =
                fmt::format("{}{}_{}x{}", test.body, test.cutAway ? "_cut_away" : "", screen.width, screen.height);
            SCOPED_TRACE(name);
            Planet& body = app.Visit(test.body);
            app.Settle();
            app.Tap(app.Label().RightButton());
            ASSERT_TRUE(app.StepUntil(InfoIsOpen));
            if (test.cutAway) {
                app.TapControl("MenuInterior");
                EXPECT_TRUE(app.StepUntil([&] { return body.Info().IsInteriorOn(); }));
            }
            // Measured earlier, the body and the panel's parts could still be moving.
            app.Wait(2.5);
            ExpectFramed(app, body);
            app.Screenshot("info_framing_" + name);
            app.PressBack();
            ASSERT_TRUE(app.StepUntil([&] { return app.Scene().IsPlanetMode(); }));
        }
    }
}

TEST(InfoFraming, AWindowResizedWithThePanelOpenKeepsTheBodyInTheFreeArea) {
    AppDriver app(ARecentDay({.width = 1920, .height = 1080, .dpi = DESKTOP_DPI}));
    const Planet& earth = app.Visit("Earth");
    app.Settle();
    app.Tap(app.Label().RightButton());
    ASSERT_TRUE(app.StepUntil(InfoIsOpen));
    // Not only the size but also the shape changes, from 16:9 to 4:3, so the old framing cannot
    // simply be scaled.
    app.Host().displays.Resize(800, 600);
    app.Wait(1);
    ExpectFramed(app, earth);
    app.Screenshot("info_framing_resized_800x600");
}

// Venus is wrapped in unbroken clouds: its globe reads as an even, pale deck, not as the radar map of the ground
// beneath, whose dark lava plains and bright highlands would show through a thin veil.
TEST(InfoFraming, VenusShowsItsCloudDeckRatherThanItsGround) {
    AppDriver app(ARecentDay());
    Planet& venus = app.Visit("Venus");
    app.Settle();
    app.Tap(app.Label().RightButton());
    ASSERT_TRUE(app.StepUntil(InfoIsOpen));
    app.Wait(2.5);
    const Engine::Image picture = app.Screenshot("info_venus_clouds");
    const Rect disc = DiscOnScreen(app, venus);
    float low = 1, high = 0, red = 0, blue = 0;
    // Seven by seven samples, 0.06 of the disc apart, reach 0.18 of its width each way. The
    // corners are then about half a radius from the centre, clear of the globe's edge.
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            const Vector2 point = disc.Center() + Vector2{disc.width * float(i), disc.height * float(j)} * 0.06f;
            const float brightness = Brightness(picture, point, 3);
            low = std::min(low, brightness);
            high = std::max(high, brightness);
            const Engine::Color colour = MeanColor(picture, point, 3);
            red += colour.r;
            blue += colour.b;
        }
    EXPECT_GT(low, 0.45f) << fmt::format("the middle of the disc runs from {:.2f} to {:.2f}, not pale", low, high);
    // The spread is divided by the mean of both ends: 0.5 to 0.7 gives 0.33 and passes, 0.45 to
    // 0.7 gives 0.43 and fails.
    EXPECT_LT((high - low) / (high + low) * 2, 0.4f) << "and its contrast is low";
    EXPECT_GT(red, blue) << "and yellowish";
}

} // namespace
} // namespace Orvane::Skyloom
