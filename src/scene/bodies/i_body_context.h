/// What a body and its parts need of the scene that holds them: the camera rig from which they are seen, and the few
/// things that the scene decides for all its bodies together. The solar system hands its own; a scene that shows a
/// body without the solar system implements this for itself. It must outlive every body that it is given to. Main
/// thread only.
#pragma once

#include "engine/base/geometry.h"

#include <span>
#include <vector>

namespace Orvane::Skyloom {

class CameraManager;
class Planet;
class SolarAnimator;

class IBodyContext {
public:
    virtual ~IBodyContext() = default;

    /// The main, HUD and stereo cameras: where a body stands on screen and how large it is drawn.
    virtual CameraManager& Rig() const = 0;
    /// The body that the camera circles, or null. It keeps its textures and its orbit line stays clear of it.
    virtual const Planet* SelectedPlanet() const = 0;
    /// Whether the scene is in one of its two steady view modes; captions show and the Sun's prominences burst only
    /// then.
    virtual bool IsPlanetMode() const = 0;
    /// Whether a transition or a flight is under way; orbit lines then fade ten times faster.
    virtual bool IsAnimating() const = 0;
    /// 0 to 1: the captions fade with the interface.
    virtual float CaptionAlpha() const = 0;
    /// Every body of the scene, whose discs may hide another's marker.
    virtual const std::vector<Planet*>& AllPlanets() const = 0;
    /// Plays the info view's clips (the globe's turn, the camera's approach); null in a scene without, where the globe
    /// turns at once.
    virtual SolarAnimator* Animator() const = 0;
    /// Where the interface covers the scene, in pixels from the centre of the screen: no name is written there.
    virtual std::span<const Engine::Rect> CoveredScreen() const { return {}; }
};

} // namespace Orvane::Skyloom
