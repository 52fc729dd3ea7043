/// The app's window as display 0, and each other monitor as a further display with a full-screen window of its own.
#pragma once

#include "engine/host/displays.h"
#include "engine/host/settings.h"
#include "host/gl_window.h"

#include <cstdint>
#include <vector>

namespace Desktop {

class DesktopDisplays final : public Engine::Displays {
public:
    explicit DesktopDisplays(const Engine::Settings& settings);

    int Count() const override { return int(_others.size()) + 1; }
    Engine::DisplayInfo Info(int display) const override;
    void SetActive(int display, bool active) override;
    bool IsActive(int display) const override { return WindowOf(display) != nullptr; }
    bool MakeCurrent(int display) override;
    void Present(int display) override;
    bool IsVisible() const override;
    void Minimize() override;
    void KeepAwake(bool awake) override;
    std::unique_ptr<Engine::SideContext> CreateSideContext() override { return _main.CreateSideContext(); }

    SDL_Window* MainWindow() const { return _main.Window(); }
    void SetIcon(const std::filesystem::path& picture) const { _main.SetIcon(picture); }
    /// Pixels for each unit of the window system's coordinates.
    float PixelRatio() const { return _pixelRatio; }
    /// Reads the window's size and the monitors again, after an event that may have changed them.
    void Refresh();
    /// The user closed a window of another display: that monitor is left out, as if unplugged, until monitors are
    /// plugged in or out. False when the window is none of the other displays'.
    bool Dismiss(std::uint32_t windowId);
    /// A monitor was plugged in or out: each one shows the app again when asked.
    void MonitorsPlugged();

private:
    struct Monitor {
        int index = 0;
        Engine::DisplayInfo info;
        WindowPointer window;
    };

    SDL_Window* WindowOf(int display) const;
    void RefreshMonitors();

    GlWindow _main;
    std::optional<double> _dpiSetting;
    Engine::DisplayInfo _mainInfo;
    float _pixelRatio = 1;
    std::vector<Monitor> _others;
    std::vector<int> _dismissed;
};

} // namespace Desktop
