/*
 * Drains SDL's queue and turns what the engine needs into HostEvents, while changes of windows and
 * monitors go straight to DesktopDisplays and yield no event. Positions leave here in pixels of
 * the main window, counted from its bottom, whereas SDL counts from the top. Mouse positions and
 * the text field also pass through PixelRatio, so they rely on DesktopDisplays having been
 * refreshed after a change of size.
 */
#include "host/desktop_input.h"

#include "host/desktop_displays.h"

#include <SDL.h>
#include <algorithm>

using namespace Engine;

namespace Desktop {
namespace {

// Matched by the symbol that the keyboard layout yields, not by the key's place. Several codes may
// share one Key.
constexpr std::pair<SDL_Keycode, Key> KEYS[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_MENU, Key::Menu},
    {SDLK_APPLICATION, Key::Menu},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_a, Key::A},
    {SDLK_c, Key::C},
    {SDLK_v, Key::V},
    {SDLK_x, Key::X},
    {SDLK_z, Key::Z},
    {SDLK_LCTRL, Key::LeftControl},
};

// A key outside the table still gives an event, with `key` left at its default. The modifiers
// count on either side, so the right Ctrl sets `control` although only the left one is listed.
KeyEvent TranslateKey(const SDL_KeyboardEvent& event) {
    KeyEvent result{.down = event.state == SDL_PRESSED,
                    .repeat = event.repeat != 0,
                    .shift = (event.keysym.mod & KMOD_SHIFT) != 0,
                    .control = (event.keysym.mod & KMOD_CTRL) != 0};
    for (const auto& [code, key] : KEYS)
        if (code == event.keysym.sym)
            result.key = key;
    return result;
}

std::optional<HostEvent> TranslateFinger(const SDL_TouchFingerEvent& event, const DisplayInfo& screen) {
    // A touchpad's fingers already move the mouse.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return std::nullopt;
    const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                 : event.type == SDL_FINGERUP ? PointerAction::Up
                                                              : PointerAction::Move;
    // SDL gives fractions of the window: on 1280 by 720 pixels, a touch at (0.25, 0.25) lands at
    // (320, 540).
    const Vector2 position{event.x * float(screen.width), (1 - event.y) * float(screen.height)};
    return FingerEvent{action, position, event.fingerId, event.pressure};
}

} // namespace

// Events are appended to what the list already holds. Those that translate to nothing have still
// had their effect on the displays.
void DesktopInput::Poll(std::vector<HostEvent>& events) {
    for (SDL_Event event; SDL_PollEvent(&event);)
        if (auto translated = Translate(event))
            events.push_back(std::move(*translated));
}

bool DesktopInput::WaitForEvent(double seconds) {
    // Waits a second at most. Less than a millisecond rounds down to zero and returns false
    // without waiting.
    const int milliseconds = int(std::clamp(seconds * 1000, 0.0, 1000.0));
    // With a null event SDL leaves the one it found in the queue, for Poll to take.
    return milliseconds > 0 && SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

std::optional<HostEvent> DesktopInput::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateMouse(event);
    case SDL_MOUSEWHEEL: return WheelEvent{event.wheel.preciseY};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return TranslateFinger(event.tfinger, _displays.Info(0));
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event.key);
    case SDL_TEXTINPUT: return TextEvent{event.text.text};
    // The flag sets text that an input method is still composing apart from text that was entered.
    case SDL_TEXTEDITING: return TextEvent{event.edit.text, true};
    case SDL_WINDOWEVENT: return TranslateWindow(event);
    case SDL_APP_LOWMEMORY: return AppEvent::LowMemory;
    case SDL_QUIT: return AppEvent::Quit;
    case SDL_DISPLAYEVENT:
        // Plugging also brings back the monitors that the user dismissed; other changes, such as a
        // new orientation, only measure again.
        if (event.display.event == SDL_DISPLAYEVENT_CONNECTED || event.display.event == SDL_DISPLAYEVENT_DISCONNECTED)
            _displays.MonitorsPlugged();
        else
            _displays.Refresh();
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<HostEvent> DesktopInput::TranslateMouse(const SDL_Event& event) const {
    const bool moved = event.type == SDL_MOUSEMOTION;
    // Coordinates are relative to the window under the mouse, so those of another display's window
    // would be misplaced here.
    if ((moved ? event.motion.windowID : event.button.windowID) != SDL_GetWindowID(_displays.MainWindow()))
        return std::nullopt;
    // With a ratio of 2 and a height of 1440 pixels, SDL's (100, 0) becomes (200, 1439). The top
    // row is height - 1, not height.
    const auto toPixels = [this](int x, int y) {
        const float ratio = _displays.PixelRatio();
        return Vector2{float(x) * ratio, float(_displays.Info(0).height - 1) - float(y) * ratio};
    };
    if (moved)
        return MouseEvent{PointerAction::Move, toPixels(event.motion.x, event.motion.y)};
    if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
        return std::nullopt;
    return MouseEvent{event.button.state == SDL_PRESSED ? PointerAction::Down : PointerAction::Up,
                      toPixels(event.button.x, event.button.y),
                      event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right};
}

std::optional<HostEvent> DesktopInput::TranslateWindow(const SDL_Event& event) {
    // Closing another display's window takes the app off that monitor; closing the app's own quits.
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // This must precede the check for the main window below, which would discard the closing
        // of any other.
        if (_displays.Dismiss(event.window.windowID))
            return std::nullopt;
        return AppEvent::Quit;
    }
    if (event.window.windowID != SDL_GetWindowID(_displays.MainWindow()))
        return std::nullopt;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return AppEvent::Paused;
    // Both count as resumed, so maximizing an ordinary window gives Resumed with no Paused before
    // it.
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return AppEvent::Resumed;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return AppEvent::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST: return AppEvent::FocusLost;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // SDL sends the size change for the program's own resizing as well as the user's; a move to
    // another monitor can alter the pixel ratio and the list of others.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: _displays.Refresh(); return std::nullopt;
    default: return std::nullopt;
    }
}

// The reverse of the mouse's mapping, from pixels to window units, with the field's upper edge as
// the origin. At ratio 2 and height 1440, a field at y 100 and 40 high goes to y 650 and is 20
// high.
void DesktopInput::StartTextInput(Rect field) {
    const float ratio = _displays.PixelRatio();
    const SDL_Rect area{Mathf::ToInt(field.x / ratio),
                        Mathf::ToInt((float(_displays.Info(0).height) - field.YMax()) / ratio),
                        Mathf::ToInt(field.width / ratio), Mathf::ToInt(field.height / ratio)};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void DesktopInput::StopTextInput() {
    SDL_StopTextInput();
}

std::string DesktopInput::Clipboard() const {
    // SDL allocates the text, and SDL_free must release it; the returned string is a copy made
    // before that.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

bool DesktopInput::SetClipboard(const std::string& text) {
    // The text ends at its first null character, if it contains one.
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace Desktop
