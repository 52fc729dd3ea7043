/*
 * Drives the whole app through scripted journeys in which an input arrives while something else is
 * still moving, then checks what the user is left with. Each case builds its own AppDriver, starts
 * an animation, steps a set number of frames, sends the input, lets the app come to rest and looks
 * at panels, scene state and the host's count of minimisings. The helpers read the live interface,
 * so they work only while a driver exists. Order matters throughout: button positions are taken
 * before the animation starts, and the frame counts decide which stage of it the input meets.
 */
#include "engine/effects/camera_fade.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "interface/menu/new_menu_view.h"
#include "interface/skyloom_ui.h"
#include "movies/spacecraft/scene_main.h"
#include "movies/spacecraft/scenes_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "views/info/info_view.h"
#include "views/search/search_provider.h"
#include "views/search/search_view.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

SkyloomUI& UI() {
    return *Testing::LiveInterface();
}

// A panel still sliding in counts as open, so a check need not wait for the slide to end. A null
// panel counts as closed.
bool IsOpen(const Interface::Panel* panel) {
    return panel && (panel->IsOpened() || panel->IsOpening());
}

template <class T>
bool IsOpen() {
    // The panel may be null here; the overload above turns that into false.
    return IsOpen(UI().Panels().GetPanel<T>(false));
}

/// Something that animates, an input made half way through it, and what the user must then see.
struct MidAnimation {
    // Printed through SCOPED_TRACE with any failure, so it states the expected behaviour in full.
    const char* name;
    // Returns with the animation still running; waiting for its end here would leave the input
    // nothing to interrupt.
    std::function<void(AppDriver&)> start;
    /// Frames from the start to the input.
    int frames;
    // Runs after the last counted frame. With a count of 0 it follows the start directly.
    std::function<void(AppDriver&)> input;
    // Runs once the app has been given time to finish both the animation and whatever the input
    // set off.
    std::function<void(AppDriver&)> check;
};

// A failed assertion inside a helper ends only the helper, so the case that called it still goes
// on to its own input and checks.
void OpenMenu(AppDriver& app) {
    app.TapControl("MenuButton");
    app.Wait(0.8);
    ASSERT_TRUE(UI().Panels().IsAnyOpened());
}

void OpenInfo(AppDriver& app) {
    app.Tap(app.Label().RightButton());
    // Long enough for the 2.1 s flight and the 0.3 s slide of the panel that follows it, 2.4 s in
    // all.
    app.Wait(3);
    app.Settle();
    ASSERT_TRUE(IsOpen<InfoView>());
}

// The scene is at rest only when it is not animating and its state is planet mode or the info
// screen. Testing the state as well keeps a halt in some state between the two from passing for
// rest.
bool InTransition(AppDriver& app) {
    const SceneState state = app.Scene().CurrentState();
    return app.Scene().IsAnimating() || !(app.Scene().IsPlanetMode() || state == SceneState::InfoScreen);
}

// The menu button stands for all the controls. A missing button counts as hidden.
bool ControlsShown() {
    const Interface::Control* button = FindControl("MenuButton");
    return button && IsShown(*button);
}

/// Where the control was before the interface faded away for a panel: where a user taps to reach it again.
Vector2 Spot(AppDriver& app, std::string_view path) {
    return UiDriver::CenterOf(app.Get(path));
}

TEST(Transitions, InputMadeWhileSomethingAnimatesHasItsEffect) {
    // The cases capture these by reference because the table is built before any app exists. The
    // loop below fills them in anew for each case, before the case starts.
    Vector2 search, menu, clock, emptySpace;
    const std::vector<MidAnimation> cases{
        {"a tap on the search button while the menu closes opens the search",
         [&](AppDriver& app) {
             OpenMenu(app);
             app.PressBack();
         },
         6, [&](AppDriver& app) { app.Tap(search); }, [](AppDriver&) { EXPECT_TRUE(IsOpen<SearchView>()); }},
        {"a tap on the search button as the buttons come back after the menu opens the search",
         [&](AppDriver& app) {
             // Same start as the case before, but the tap comes at frame 24 instead of 6, when the
             // buttons are on their way back rather than the menu on its way out.
             OpenMenu(app);
             app.PressBack();
         },
         24, [&](AppDriver& app) { app.Tap(search); }, [](AppDriver&) { EXPECT_TRUE(IsOpen<SearchView>()); }},
        {"a tap on empty space while the menu closes leaves the buttons shown",
         [&](AppDriver& app) {
             OpenMenu(app);
             app.PressBack();
         },
         6, [&](AppDriver& app) { app.Tap(emptySpace); },
         [](AppDriver&) {
             // The tap must neither reopen a panel nor be taken as a wish to hide the buttons.
             EXPECT_FALSE(UI().Panels().IsAnyOpened());
             EXPECT_TRUE(FindControl("MenuButton") && IsShown(*FindControl("MenuButton")));
         }},
        {"escape while the menu opens closes it", [](AppDriver& app) { app.Tap(app.Get("MenuButton")); }, 4,
         [](AppDriver& app) { app.PressBack(); },
         [](AppDriver& app) {
             EXPECT_FALSE(UI().Panels().IsAnyOpened());
             // Zero shows that the menu used up the press; had it gone past the menu, the app
             // would have been minimised.
             EXPECT_EQ(app.Host().displays.timesMinimized, 0);
         }},
        {"a tap on the menu button during a view-mode flight opens the menu",
         [](AppDriver&) { Testing::ToggleViewMode(); }, 10, [&](AppDriver& app) { app.Tap(menu); },
         [](AppDriver& app) {
             EXPECT_TRUE(IsOpen<Interface::Menu::NewMenuView>());
             // The flight must still reach its end although the menu opened over it.
             EXPECT_EQ(app.Scene().CurrentState(), SceneState::OrreryMode);
         }},
        {"escape during a view-mode flight is the back key", [](AppDriver&) { Testing::ToggleViewMode(); }, 10,
         [](AppDriver& app) { app.PressBack(); },
         [](AppDriver& app) {
             // With no panel to close, Back minimises the app exactly once, and the flight goes on
             // to the orrery regardless.
             EXPECT_EQ(app.Host().displays.timesMinimized, 1);
             EXPECT_EQ(app.Scene().CurrentState(), SceneState::OrreryMode);
         }},
        {"escape while the time machine opens closes it", [](AppDriver& app) { app.TapControl("TimePicker/clock"); }, 6,
         [](AppDriver& app) { app.PressBack(); },
         [](AppDriver& app) {
             EXPECT_FALSE(UI().Clock().Picker().Opened());
             EXPECT_EQ(app.Host().displays.timesMinimized, 0);
         }},
        {"escape with the time machine open closes it",
         [](AppDriver& app) {
             app.TapControl("TimePicker/clock");
             app.Wait(0.6);
         },
         0, [](AppDriver& app) { app.PressBack(); },
         [](AppDriver& app) {
             EXPECT_FALSE(UI().Clock().Picker().Opened());
             EXPECT_EQ(app.Host().displays.timesMinimized, 0);
             // A second press finds nothing left to close and minimises the app, which shows that
             // the first one closed the picker completely.
             app.PressBack();
             EXPECT_EQ(app.Host().displays.timesMinimized, 1);
         }},
        {"a tap on the search button while the info panel closes opens the search",
         [](AppDriver& app) {
             OpenInfo(app);
             app.PressBack();
         },
         6, [&](AppDriver& app) { app.Tap(search); }, [](AppDriver&) { EXPECT_TRUE(IsOpen<SearchView>()); }},
        {"a tap on the search button as the camera flies back from the info view opens the search",
         [](AppDriver& app) {
             // The 20 frames that follow put the tap in the return flight, where the case above,
             // at 6 frames, meets the closing panel.
             OpenInfo(app);
             app.PressBack();
         },
         20, [&](AppDriver& app) { app.Tap(search); }, [](AppDriver&) { EXPECT_TRUE(IsOpen<SearchView>()); }},
        {"a tap on the clock while the info panel closes opens the time machine",
         [](AppDriver& app) {
             OpenInfo(app);
             app.PressBack();
         },
         6, [&](AppDriver& app) { app.Tap(clock); }, [](AppDriver&) { EXPECT_TRUE(UI().Clock().Picker().Opened()); }},
        // The flight takes 2.1 s and the panel 0.3 s to slide in after it.
        {"escape as the info panel slides in after the flight comes back",
         [](AppDriver& app) { app.Tap(app.Label().RightButton()); }, 133,
         [](AppDriver& app) {
             // These two assertions guard the frame count: at 60 frames a second 133 frames are
             // about 2.2 s, after the flight's 2.1 s but before the panel is in place at 2.4 s. If
             // either fails, Back is not pressed.
             ASSERT_EQ(app.Scene().CurrentState(), SceneState::InfoScreen);
             ASSERT_TRUE(UI().Panels().GetPanel<InfoView>(false)->IsOpening());
             app.PressBack();
         },
         [](AppDriver& app) {
             EXPECT_FALSE(IsOpen<InfoView>());
             // One press has to undo both the panel and the flight, and must not minimise the app
             // as well.
             EXPECT_TRUE(app.Scene().IsPlanetMode());
             EXPECT_TRUE(ControlsShown());
             EXPECT_EQ(app.Host().displays.timesMinimized, 0);
         }},
        {"escape during the flight to the info view comes back",
         [](AppDriver& app) { app.Tap(app.Label().RightButton()); }, 20, [](AppDriver& app) { app.PressBack(); },
         [](AppDriver& app) {
             EXPECT_FALSE(IsOpen<InfoView>());
             EXPECT_TRUE(app.Scene().IsPlanetMode());
             EXPECT_EQ(app.Host().displays.timesMinimized, 0);
         }},
    };

    for (const MidAnimation& test : cases) {
        SCOPED_TRACE(test.name);
        AppDriver app({.dpi = DESKTOP_DPI});
        // Taken before the start, since the controls may be faded or gone by the time of the tap.
        search = Spot(app, "SearchButton");
        menu = Spot(app, "MenuButton");
        clock = Spot(app, "TimePicker/clock");
        // Level with the search button but 300 units to its right, clear of the button itself.
        emptySpace = {Spot(app, "SearchButton").x + 300, Spot(app, "SearchButton").y};
        test.start(app);
        app.Step(test.frames);
        test.input(app);
        app.Wait(2);
        app.Settle();
        test.check(app);
    }
}

/// A pause, a minimised or turned window, a tap or a drag, or Escape, made as the camera flies into the info view,
/// leaves the user in the info view or back in the scene, whence Escape and a tap bring the controls back. The info
/// panel slides in after the flight, and is waited for in frames: how long the textures take to come, in real time,
/// must not decide whether it is still sliding when Escape is pressed.
TEST(Transitions, WhateverInterruptsTheFlightToTheInfoViewLeavesTheControlsReachable) {
    const std::vector<std::pair<const char*, std::function<void(AppDriver&)>>> cases{
        {"pause, minimised",
         [](AppDriver& app) {
             app.Send(AppEvent::Paused);
             // The window is hidden after the pause and shown again before the resume, so the app
             // resumes into a visible window. One rendered frame is asked for while it is hidden.
             app.Host().displays.visible = false;
             app.Step(18);
             app.StepRendered();
             app.Host().displays.visible = true;
             app.Send(AppEvent::Resumed);
         }},
        {"pause",
         [](AppDriver& app) {
             app.Send(AppEvent::Paused);
             app.Step(18);
             app.Send(AppEvent::Resumed);
         }},
        {"focus",
         [](AppDriver& app) {
             app.Send(AppEvent::FocusLost);
             app.Step(13);
             app.Send(AppEvent::FocusGained);
         }},
        {"turn", [](AppDriver& app) { app.Host().displays.Resize(Screen::Height(), Screen::Width()); }},
        {"tap scene", [](AppDriver& app) { app.Tap(app.ScreenCentre()); }},
        {"tap scene twice",
         [](AppDriver& app) {
             // The second tap follows 3 frames after the first, at the same point.
             app.Tap(app.ScreenCentre());
             app.Step(3);
             app.Tap(app.ScreenCentre());
         }},
        {"right drag",
         [](AppDriver& app) {
             const Vector2 from{240, 38}, to{345, 13};
             app.Send(MouseEvent{PointerAction::Down, from, MouseButton::Right});
             app.Send(MouseEvent{PointerAction::Move, to, MouseButton::Right});
             app.Send(MouseEvent{PointerAction::Up, to, MouseButton::Right});
         }},
        {"escape", [](AppDriver& app) { app.PressBack(); }},
        {"escape, then a minimised pause and a turn",
         [](AppDriver& app) {
             // The camera is already being called back when the pause, the hidden window and the
             // turn come, so they interrupt the return instead of the way in.
             app.PressBack();
             app.Send(AppEvent::Paused);
             app.Host().displays.visible = false;
             app.Step(3);
             app.StepRendered();
             app.Host().displays.visible = true;
             app.Send(AppEvent::Resumed);
             // Width and height change places, so a landscape window of 1280 by 720 would become
             // 720 by 1280.
             app.Host().displays.Resize(Screen::Height(), Screen::Width());
         }},
    };
    // Just after the start, near the middle and close to the end: at 60 frames a second the flight
    // lasts about 126 frames, so all three fall within it.
    for (int frames : {2, 60, 110}) {
        for (const auto& [name, interrupt] : cases) {
            SCOPED_TRACE(fmt::format("{} after {} frames", name, frames));
            AppDriver app({.dpi = DESKTOP_DPI});
            app.Tap(app.Label().RightButton());
            app.Step(frames);
            // Makes sure the interruption really meets the flight. A failure here ends the whole
            // test, not just this case.
            ASSERT_EQ(app.Scene().CurrentState(), SceneState::InfoAppear);
            interrupt(app);
            // Waits in two rounds, because Settle may let something new start moving, such as the
            // panel after the flight. Neither round steps when nothing moves.
            const auto settle = [&] {
                const auto moving = [&] { return InTransition(app) || UI().Panels().IsAnyAnimating(); };
                // The limit of 600 frames turns an animation that never ends into a failed
                // expectation below instead of a hang.
                for (int frame = 0; frame < 600 && moving(); ++frame)
                    app.Step();
                app.Settle();
                for (int frame = 0; frame < 600 && moving(); ++frame)
                    app.Step();
            };
            settle();
            // The flight ends in the info view or, if it was called back, in the scene.
            EXPECT_TRUE(app.Scene().IsPlanetMode() ||
                        (app.Scene().CurrentState() == SceneState::InfoScreen && IsOpen<InfoView>()))
                << int(app.Scene().CurrentState());
            // Back is pressed only while a panel is open or opening or the scene is in transition,
            // since in the bare scene it would minimise the app. Four presses are the most a user
            // should need.
            for (int press = 0;
                 press < 4 && (UI().Panels().IsAnyOpened() || UI().Panels().IsAnyOpening() || InTransition(app));
                 ++press) {
                app.PressBack();
                app.Wait(0.6);
                settle();
            }
            app.Wait(0.6);
            if (!ControlsShown()) {
                // Tapped only when the controls are hidden, at the left edge halfway up.
                app.Tap({2, Screen::Size().y / 2});
                app.Wait(0.6);
            }
            EXPECT_TRUE(ControlsShown()) << int(app.Scene().CurrentState());
            EXPECT_TRUE(app.Scene().IsPlanetMode()) << int(app.Scene().CurrentState());
        }
    }
}

/// Back let go in the very frame in which a spacecraft scene replaces its loader, or a movie the solar system, as a
/// user who changes their mind while it loads may do, closes it like any later press; as do the presses after it.
TEST(Transitions, BackAsASpacecraftSceneOrAMovieAppearsLeavesIt) {
    const struct {
        const char* id;
        SearchViewCategory category;
        /// Holds once the scene is to be loaded at the next frame.
        std::function<bool()> due;
    } cases[] = {
        {"Scene02", SearchViewCategory::Satellites, [] { return Spacecraft::TheOpenedScene().id == "Scene02"; }},
        // The fade to the splash picture loads the movie in the frame after it is full, and the movie replaces the
        // solar system at the next one.
        {"Movie01", SearchViewCategory::Movies,
         [full = 0]() mutable {
             // Counts checks in a row that find the fade full while the solar system is live, and
             // starts again from 0 otherwise. Amounts of 0.9, 1 and 1 give 0, 1 and 2, so the
             // condition holds at the second full frame. The count is kept in the lambda between
             // calls.
             full = LiveSolarSystem() && CameraFade::Current() && CameraFade::Current()->Amount() == 1 ? full + 1 : 0;
             return full == 2;
         }},
    };
    for (auto& [id, category, due] : cases) {
        SCOPED_TRACE(id);
        AppDriver app({.dpi = DESKTOP_DPI});
        Launcher::OnSearchViewItemSelected(app.Interface(), category, id);
        // Escape goes down before loading begins and is held, so that only its release falls in
        // the frame of the change.
        app.Host().input.Send(KeyEvent{.key = Key::Escape, .down = true});
        ASSERT_TRUE(app.StepUntil(due));
        app.Send(KeyEvent{.key = Key::Escape, .down = false});
        // Confirms that the release met the change of scenes: the new scene is already active when
        // Send returns.
        ASSERT_EQ(Scene::ActiveName(), id);
        // If the release alone led back to the solar system no press is made; otherwise up to
        // three follow, each after 3 s.
        for (int press = 0; press < 3 && !LiveSolarSystem(); ++press) {
            app.Wait(3);
            if (!LiveSolarSystem())
                app.PressBack();
        }
        // The solar system must be live and the fade over it finished, or the user would still be
        // looking at a covered picture.
        EXPECT_TRUE(app.StepUntil([] { return LiveSolarSystem() && !CameraFade::Current(); })) << Scene::ActiveName();
    }
}

} // namespace
