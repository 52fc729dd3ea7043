/// A host whose clock, screens and input a test sets by hand, with temporary folders and the real packaged data.
#pragma once

#include "engine/host/host.h"
#include "support/basics/test_paths.h"
#include "support/engine/scripted_audio.h"
#include "support/engine/scripted_services.h"
#include "support/engine/scripted_system.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Testing {

/// Stands still until it is advanced.
class ScriptedClock final : public Engine::Clock {
public:
    double Seconds() const override { return _seconds; }
    std::chrono::system_clock::time_point UtcNow() const override;
    void Sleep(double seconds) override { _seconds += seconds; }

    /// The date when Seconds is 0: 2024-06-21 12:00 UTC.
    std::chrono::system_clock::time_point start{std::chrono::seconds(1718971200)};

private:
    std::atomic<double> _seconds = 0;
};

class ScriptedDisplays final : public Engine::Displays {
public:
    int Count() const override { return int(_screens.size()); }
    Engine::DisplayInfo Info(int display) const override;
    void SetActive(int display, bool active) override;
    bool IsActive(int display) const override;
    bool MakeCurrent(int) override { return false; }
    void Present(int) override {}
    bool IsVisible() const override { return visible; }
    void Minimize() override { ++timesMinimized; }
    void KeepAwake(bool awake) override { keptAwake = awake; }
    std::unique_ptr<Engine::SideContext> CreateSideContext() override {
        return sideContexts ? sideContexts() : nullptr;
    }

    void Resize(int width, int height);
    void SetDpi(float dpi) { _screens[0].info.dpi = dpi; }
    void SetSafeArea(Engine::Rect area) { _screens[0].info.safeArea = area; }
    void Plug(int width, int height);
    void Unplug() { _screens.resize(1); }

    bool visible = true;
    int timesMinimized = 0;
    bool keptAwake = false;
    /// None by default, as a host without them.
    std::function<std::unique_ptr<Engine::SideContext>()> sideContexts;

private:
    struct Screen {
        Engine::DisplayInfo info;
        bool active = false;
    };

    std::vector<Screen> _screens{{{1280, 720, 160, {0, 0, 1280, 720}}, true}};
};

class ScriptedInput final : public Engine::InputSource {
public:
    void Poll(std::vector<Engine::HostEvent>& events) override;
    void StartTextInput(Engine::Rect) override { typing = true; }
    void StopTextInput() override { typing = false; }
    std::string Clipboard() const override { return _clipboard; }
    bool SetClipboard(const std::string& text) override;

    /// Delivered in the next frame. Out of line: g++ 12 takes the inlined move of a variant made from a key or mouse
    /// event for a read of the text alternative's string (-Wmaybe-uninitialized).
    void Send(Engine::HostEvent event);

    bool typing = false;

private:
    std::vector<Engine::HostEvent> _queue;
    std::string _clipboard;
};

struct ScriptedHost {
    ScriptedHost();

    TemporaryFolder home;
    ScriptedClock clock;
    ScriptedDisplays displays;
    ScriptedInput input;
    ScriptedAudio audio{clock};
    ScriptedSystemInfo system;
    ScriptedRotation rotation;
    ScriptedActivity activity;
    ScriptedPermissions permissions;
    ScriptedExpansionFile expansionFile;
    ScriptedShareSheet shareSheet;
    ScriptedSpeech speech;
    ScriptedHaptics haptics;
    Engine::Host services;
};

} // namespace Testing
