/*
 * Opens SDL's video, one window and its OpenGL ES 3.0 context, and hands out further contexts for
 * work on other threads. The constructor goes in a fixed order: hints, video, context attributes,
 * window, context; a failure on the way throws. CreateSideContext takes the display and
 * configuration from the context current on the calling thread and passes them to an
 * EglSideContext, which creates its own context only when MakeCurrent is first called.
 */
#include "host/gl_window.h"

#include "engine/base/log.h"
#include "engine/resources/image.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace Desktop {
namespace {

constexpr int MIN_SIZE = 320;

// Reads SDL's last error, so call it before another SDL call can replace that text.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

/// Found on the main thread; the context itself is made on the worker's, which then spends the time it takes.
class EglSideContext final : public Engine::SideContext {
public:
    EglSideContext(EGLDisplay display, EGLConfig config) : _display(display), _config(config) {}
    ~EglSideContext() override {
        if (_context != EGL_NO_CONTEXT)
            eglDestroyContext(_display, _context);
    }
    EglSideContext(const EglSideContext&) = delete;
    EglSideContext& operator=(const EglSideContext&) = delete;

    // EGL keeps the bound API per thread, so it is set here, on the thread that will draw, and not
    // in the constructor. The context is created once and kept for later calls; it shares no
    // textures or buffers with the window's context, since none is named to share with. A failed
    // creation leaves it empty, so the next call tries again.
    bool MakeCurrent() override {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        eglBindAPI(EGL_OPENGL_ES_API);
        if (_context == EGL_NO_CONTEXT)
            _context = eglCreateContext(_display, _config, EGL_NO_CONTEXT, attributes);
        return _context != EGL_NO_CONTEXT &&
               eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE;
    }
    // Detaches the context from the calling thread but keeps it alive, so a later MakeCurrent can
    // take it up again.
    void Release() override { eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

private:
    EGLDisplay _display;
    EGLConfig _config;
    EGLContext _context = EGL_NO_CONTEXT;
};

} // namespace

void WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

GlWindow::GlWindow(int width, int height, bool fullscreen) {
    // The engine does its own translation between mouse and touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // On X11 SDL could otherwise use GLX, and CreateSideContext would then find no current EGL
    // context and return null.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("cannot open a display");
    // SDL falls back to drawing into nothing, which is only useful when it was asked for.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER"))
        throw std::runtime_error("cannot open a display: neither an X11 nor a Wayland server answers");

    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // Windows only receive finished pictures; depth and alpha belong to the engine's framebuffers.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    _window.reset(SDL_CreateWindow("Skyloom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!_window)
        Fail("cannot open an OpenGL ES 3.0 window");
    SDL_SetWindowMinimumSize(_window.get(), MIN_SIZE, MIN_SIZE);
    _context = SDL_GL_CreateContext(_window.get());
    if (!_context)
        Fail("cannot create an OpenGL ES 3.0 context");
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
}

GlWindow::~GlWindow() {
    // The context goes before its window, and both before video ends; left to the member's own
    // destructor, the window would be destroyed after SDL's video had shut down.
    SDL_GL_DeleteContext(_context);
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::SetIcon(const std::filesystem::path& picture) const {
    const std::optional<Engine::Bytes> file = Engine::Files::ReadBytes(picture);
    const std::optional<Engine::Image> icon = file ? Engine::Image::Decode(*file) : std::nullopt;
    if (!icon) {
        Engine::Log::Warning("The window has no icon: {} cannot be read", picture.string());
        return;
    }
    // SDL's rows run from the top down.
    std::vector<Engine::Color32> rows(icon->pixels.size());
    // Turns the picture over: with a height of 4, y = 0 copies the icon's row 3 and y = 3 copies
    // its row 0.
    for (int y = 0; y < icon->height; ++y)
        std::copy_n(&icon->At(0, icon->height - 1 - y), icon->width, rows.begin() + std::ptrdiff_t(y) * icon->width);
    // The surface borrows the pixels instead of copying them, so rows must live until the surface
    // is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), icon->width, icon->height, 32,
                                                              icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Engine::Log::Warning("The window has no icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window.get(), surface);
    SDL_FreeSurface(surface);
}

std::unique_ptr<Engine::SideContext> GlWindow::CreateSideContext() const {
    if (SDL_GL_GetCurrentContext() != _context)
        return nullptr;
    // SDL's context is an EGL one wherever it runs here; without a current EGL context there is nothing to match.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext current = eglGetCurrentContext();
    if (display == EGL_NO_DISPLAY || current == EGL_NO_CONTEXT)
        return nullptr;
    // EglSideContext makes its context current with no surface at all, which a display allows only
    // with this extension.
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!extensions || std::string_view(extensions).find("EGL_KHR_surfaceless_context") == std::string_view::npos)
        return nullptr;
    EGLint configId = 0, count = 0;
    EGLConfig config = nullptr;
    // A configuration's id is unique on its display, so choosing by it yields the very
    // configuration of the window's context, or nothing.
    eglQueryContext(display, current, EGL_CONFIG_ID, &configId);
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    if (eglChooseConfig(display, wanted, &config, 1, &count) != EGL_TRUE || count != 1)
        return nullptr;
    return std::make_unique<EglSideContext>(display, config);
}

bool GlWindow::MakeCurrent(SDL_Window* window) const {
    return SDL_GL_MakeCurrent(window, _context) == 0;
}

} // namespace Desktop
