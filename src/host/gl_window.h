/// An SDL window with the OpenGL ES 3.0 context that the whole app draws with.
#pragma once

#include "engine/host/displays.h"

#include <filesystem>
#include <memory>

struct SDL_Window;

namespace Desktop {

struct WindowDeleter {
    void operator()(SDL_Window* window) const;
};
using WindowPointer = std::unique_ptr<SDL_Window, WindowDeleter>;

class GlWindow {
public:
    /// Starts SDL's video. Throws, with a line fit for the user, when there is no display or no such context.
    GlWindow(int width, int height, bool fullscreen);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Window() const { return _window.get(); }
    /// Points the context at this window or at another one of the app.
    bool MakeCurrent(SDL_Window* window) const;
    /// Shows a PNG in the task bar and the window switcher. One that cannot be read is logged, and leaves the window as
    /// it was.
    void SetIcon(const std::filesystem::path& picture) const;
    /// An OpenGL ES context of the window's display and configuration that draws into nothing but its own
    /// framebuffers. Null where the display has none such.
    std::unique_ptr<Engine::SideContext> CreateSideContext() const;

private:
    WindowPointer _window;
    void* _context = nullptr;
};

} // namespace Desktop
