/*
 * Runs the app's main window and, on request, full-screen windows on other monitors, with one
 * number for each display. Number 0 is the main window and number n is entry n - 1 of `_others`,
 * so a number holds only until that list is rebuilt. Refresh measures the main window and then has
 * RefreshMonitors compare the monitors with the list. Wherever a window of the list is about to be
 * destroyed, MakeCurrent(0) comes first, so that drawing never stays bound to a window that is
 * gone.
 */
#include "host/desktop_displays.h"

#include "engine/base/log.h"

#include <SDL.h>
#include <algorithm>

namespace Desktop {
namespace {

/// What desktops assume of a monitor. The interface's scale follows from this and from the window's size at start.
constexpr float BASE_DPI = 96;

// A setting of 100 gives 320 and one of 10000 gives 8192; the fallback is used only when there is
// no number.
int WindowSize(const Engine::Settings& settings, std::string_view name, double fallback) {
    return int(std::clamp(settings.Number(name).value_or(fallback), 320.0, 8192.0));
}

// A size of zero becomes one pixel, and the whole area counts as safe.
Engine::DisplayInfo Describe(int width, int height, float dpi) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {width, height, dpi, {0, 0, float(width), float(height)}};
}

} // namespace

DesktopDisplays::DesktopDisplays(const Engine::Settings& settings)
    : _main(WindowSize(settings, "window.width", 1280), WindowSize(settings, "window.height", 720),
            settings.Flag("window.fullscreen")),
      _dpiSetting(settings.Number("dpi")) {
    // The video layer starts with the screen saver held off; until the app asks otherwise, the system decides.
    KeepAwake(false);
    Refresh();
}

Engine::DisplayInfo DesktopDisplays::Info(int display) const {
    return display >= 1 && display < Count() ? _others[display - 1].info : _mainInfo;
}

void DesktopDisplays::SetActive(int display, bool active) {
    // A monitor whose window could not be opened still counts as inactive, so asking again tries
    // again.
    if (display < 1 || display >= Count() || active == IsActive(display))
        return;
    Monitor& monitor = _others[display - 1];
    if (!active) {
        MakeCurrent(0);
        monitor.window.reset();
        return;
    }
    // SDL's own index is needed here, not the display number: with the main window on monitor 1,
    // display 1 is monitor 0.
    const int place = SDL_WINDOWPOS_CENTERED_DISPLAY(monitor.index);
    monitor.window.reset(SDL_CreateWindow("Skyloom", place, place, monitor.info.width, monitor.info.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP));
    if (!monitor.window) {
        Engine::Log::Error("Cannot open a window on the second display: {}", SDL_GetError());
        return;
    }
    // Waiting for two monitors in turn would halve the frame rate.
    MakeCurrent(display);
    // The interval applies to what is current, hence the switch to the new window before and back
    // after.
    SDL_GL_SetSwapInterval(0);
    MakeCurrent(0);
    SDL_RaiseWindow(MainWindow());
}

bool DesktopDisplays::MakeCurrent(int display) {
    return IsActive(display) && _main.MakeCurrent(WindowOf(display));
}

void DesktopDisplays::Present(int display) {
    if (SDL_Window* window = WindowOf(display))
        SDL_GL_SwapWindow(window);
}

bool DesktopDisplays::IsVisible() const {
    return !(SDL_GetWindowFlags(MainWindow()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void DesktopDisplays::KeepAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopDisplays::Minimize() {
    SDL_MinimizeWindow(MainWindow());
}

void DesktopDisplays::Refresh() {
    int width = 0, height = 0, units = 0;
    SDL_GL_GetDrawableSize(MainWindow(), &width, &height);
    SDL_GetWindowSize(MainWindow(), &units, nullptr);
    // A window 1280 units wide with 2560 pixels has a ratio of 2, and so 192 dpi unless the
    // setting gives another value.
    _pixelRatio = units > 0 ? float(width) / float(units) : 1;
    _mainInfo = Describe(width, height, float(std::clamp(_dpiSetting.value_or(BASE_DPI * _pixelRatio), 72.0, 800.0)));
    RefreshMonitors();
}

void DesktopDisplays::RefreshMonitors() {
    std::vector<Monitor> monitors;
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect bounds{};
        if (index != SDL_GetWindowDisplayIndex(MainWindow()) &&
            std::ranges::find(_dismissed, index) == _dismissed.end() && SDL_GetDisplayBounds(index, &bounds) == 0)
            monitors.push_back({index, Describe(bounds.w, bounds.h, BASE_DPI)});
    }
    // Windows are not compared, since the fresh list has none; equal lists leave the open windows
    // alone.
    const auto same = [](const Monitor& a, const Monitor& b) {
        return a.index == b.index && a.info.safeArea == b.info.safeArea;
    };
    if (std::ranges::equal(monitors, _others, same))
        return;

    MakeCurrent(0);
    // Replacing the list closes its windows. Only display 1 is opened again, on whichever monitor
    // now has that number; without one, SetActive does nothing.
    const bool secondWasActive = IsActive(1);
    _others = std::move(monitors);
    SetActive(1, secondWasActive);
}

bool DesktopDisplays::Dismiss(std::uint32_t windowId) {
    const auto closed = std::ranges::find_if(_others, [windowId](const Monitor& monitor) {
        return monitor.window && SDL_GetWindowID(monitor.window.get()) == windowId;
    });
    if (closed == _others.end())
        return false;
    // Noting the index first makes RefreshMonitors find a different list and drop the entry, after
    // which `closed` is no longer valid.
    _dismissed.push_back(closed->index);
    MakeCurrent(0);
    closed->window.reset();
    RefreshMonitors();
    return true;
}

void DesktopDisplays::MonitorsPlugged() {
    // The entries are SDL's indexes, which may mean other monitors after a change.
    _dismissed.clear();
    Refresh();
}

SDL_Window* DesktopDisplays::WindowOf(int display) const {
    if (display == 0)
        return MainWindow();
    return display >= 1 && display < Count() ? _others[display - 1].window.get() : nullptr;
}

} // namespace Desktop
