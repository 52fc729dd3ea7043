/// All that the scene knows of the layers built on it: the solar system owns its links, and the builders of its scene
/// fill them (the main interface, and `app/` with the loading screen's). Each link may be absent, and the scene then
/// does without.
#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/vector.h"

#include <string>

namespace Orvane::Skyloom {

class Planet;

/// The main interface, as the scene sees it.
class ISceneInterface {
public:
    /// Every body exists now.
    virtual void PrepareUI() = 0;
    virtual void OnOrientationChanged() = 0;
    /// The display mode has changed, and the colours with it.
    virtual void ReloadInterface() = 0;
    virtual void UpdateDynamicLabel(const std::string& title) = 0;
    /// The camera has arrived in the info view.
    virtual void ShowInfoPanel() = 0;
    /// What the info panel will leave of the screen, in pixels from the bottom left: the body is framed in it.
    virtual Engine::Rect InfoFreeArea() = 0;

    /// Opens the info panel on `page` once the camera rests at the body that is selected now, unless another is chosen
    /// first.
    virtual void ShowInfoOnArrival(Planet& page) = 0;
    /// A panel is closing or the controls are coming back: a touch on the scene is then meant for what they give back,
    /// whatever the camera is doing.
    virtual bool IsComingBack() const = 0;
    virtual void SolarSystemTouchBegin() = 0;
    virtual void SolarSystemTouchEnd() = 0;
    /// A tap that selected nothing, in pixels from the bottom left.
    virtual void SolarSystemClicked(Engine::Vector2 position) = 0;

    /// Answers whether the content pack has to be fetched before its body can be visited.
    virtual bool ShowStoreIfNeeded(const std::string& packId) = 0;
    virtual void Show3dScene(const std::string& sceneName) = 0;

protected:
    ~ISceneInterface() = default;
};

/// The time machine's controls, for what the clock itself does not hold: the strip's speed in its own units and the
/// chosen unit. The clock is SimulationClock. The main interface hands them to the clock's facade
/// (TimeMachineManager::SetControls).
class ISceneTimeMachine {
public:
    /// Strip units a second.
    virtual float SliderSpeed() const = 0;
    virtual void SetSliderSpeed(float speed) = 0;
    virtual int SelectedTimeUnit() const = 0;
    virtual void SetSelectedTimeUnit(int unit) = 0;
    /// Runs the clock at a rate with the sign turned round, as saved views keep it, shown on the strip in `unit`.
    virtual void SetJDPerSec(double jdPerSec, int unit) = 0;

protected:
    ~ISceneTimeMachine() = default;
};

struct SceneLinks {
    Engine::Handle<ISceneInterface> interface;

    /// Whether the loading screen is still up, which makes this a cold start.
    std::function<bool()> isLoading;
    /// Raised three times on a cold start, the last when the scene is ready to be seen.
    Engine::Event<> LoadingStep;
    /// The info view is opening on this body.
    Engine::Event<Planet&> InfoObjectChosen;

    bool IsLoading() const { return isLoading && isLoading(); }
};

} // namespace Orvane::Skyloom
