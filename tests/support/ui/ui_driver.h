/// Finds the interface's controls as a user would, and uses them through the real input path.
#pragma once

#include "support/engine/engine_driver.h"
#include "ui/text/sprite_text.h"

namespace Testing {

/// A desktop monitor: pixel scale 1 at 1280x720.
inline constexpr float DESKTOP_DPI = 96;

/// The active control at a path; "/a/b" starts at a root, "a/b" anywhere.
Orvane::Interface::Control* FindControl(std::string_view path);
/// Whether the control is active, opaque enough to be hit, and has its centre on the screen and not clipped away.
bool IsShown(const Orvane::Interface::Control& control);
/// The frontmost shown label with just that text.
Orvane::Interface::SpriteText* FindText(std::string_view text);
/// Of every shown label, in the order of the tree.
std::vector<std::string> VisibleTexts();

/// Drives whatever scene is loaded. Where there is no such control, these throw, naming what is shown instead.
class UiDriver : public EngineDriver {
public:
    using Control = Orvane::Interface::Control;
    using EngineDriver::EngineDriver;
    using EngineDriver::Tap;

    template <class T = Control>
    T& Get(std::string_view path) {
        return dynamic_cast<T&>(Require(FindControl(path), path));
    }
    bool Shows(std::string_view text) const { return FindText(text) != nullptr; }

    static Engine::Vector2 CenterOf(const Control& control) { return control.ScreenRect().Center(); }
    void Tap(const Control& control) { Tap(CenterOf(control)); }
    void TapControl(std::string_view path) { Tap(Get(path)); }
    void TapText(std::string_view text) { Tap(Require(FindText(text), text)); }
    /// Turns the wheel over a list until it shows a label with that text.
    void ScrollToText(const Control& list, std::string_view text);
    void PressBack() { PressKey(Engine::Key::Escape); }

private:
    static Control& Require(Control* control, std::string_view wanted);
};

/// A UiDriver with an empty interface on a black screen: the toolkit's run is made (or the one that the options name,
/// for a test of a layer above), the toolkit is started, and Root takes the input and lays itself out in every frame.
class UiStage : public UiDriver {
public:
    explicit UiStage(const DriverOptions& options = {.dpi = DESKTOP_DPI});

    Control& Root() { return *_root; }
    /// Runs a builder as a template under the root, and steps a frame.
    Engine::SceneObject& Build(const std::function<void(Engine::SceneObject&)>& builder);

private:
    Engine::Handle<Control> _root;
};

} // namespace Testing
