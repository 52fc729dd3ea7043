/// Turns SDL's events into the engine's. SDL reports SIGTERM and SIGINT as a request to quit.
#pragma once

#include "engine/host/input_source.h"

union SDL_Event;

namespace Desktop {

class DesktopDisplays;

class DesktopInput final : public Engine::InputSource {
public:
    explicit DesktopInput(DesktopDisplays& displays) : _displays(displays) {}

    void Poll(std::vector<Engine::HostEvent>& events) override;
    bool WaitForEvent(double seconds) override;
    void StartTextInput(Engine::Rect field) override;
    void StopTextInput() override;
    std::string Clipboard() const override;
    bool SetClipboard(const std::string& text) override;

private:
    std::optional<Engine::HostEvent> Translate(const SDL_Event& event);
    std::optional<Engine::HostEvent> TranslateMouse(const SDL_Event& event) const;
    std::optional<Engine::HostEvent> TranslateWindow(const SDL_Event& event);

    DesktopDisplays& _displays;
};

} // namespace Desktop
