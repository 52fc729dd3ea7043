/// A body's marker and caption, drawn by the HUD camera where the body is seen. The marker shows while the body is
/// too small to be seen itself; the caption slides down as its disc grows.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/scene_object.h"

#include <optional>
#include <span>
#include <vector>

namespace Orvane::Skyloom {

class IBodyContext;
class Planet;

class HudObject final : public Engine::Component {
public:
    void Construct(const Planet& owner);
    /// Once a frame while the body is visible at all.
    void FixUpdate(float visibility);
    void UpdateVisibility(bool show);
    /// Gives the marker a copy for each eye, or takes them away.
    void SetStereoModeTV(bool on);

    /// Pixels from the centre of the screen; z is negative behind the camera.
    Engine::Vector3 HudPosition() const { return _lastHudPosition; }

    /// Once a frame after every body has been placed: of the captions that want to be seen and overlap one another,
    /// the less important give way, and so does any under one of the `obstacles` (the interface's controls, in pixels
    /// from the centre of the screen) or whose body is. The losers fade out from the next frame.
    static void ThinCaptions(std::span<Planet* const> bodies, std::span<const Engine::Rect> obstacles);
    /// Planets before dwarf planets, those before moons, and those before spacecraft; the larger first within each
    /// kind, and the selected body before all.
    static float Importance(const Planet& body);
    /// Where the caption was to be seen this frame, if it was; pixels from the centre of the screen.
    std::optional<Engine::Rect> CaptionBox() const {
        return _captionWanted ? std::optional<Engine::Rect>(_captionBox) : std::nullopt;
    }

private:
    /// Whether a nearer body's disc, as drawn, comes within `margin` pixels of a point on the HUD camera. A marker so
    /// covered fades out with its caption, and a caption so covered fades alone, rather than show cut at the limb.
    bool IsBehindADisc(const IBodyContext& scene, float shorterSide, Engine::Vector2 point, float margin) const;
    /// The caption's letters, in pixels from its anchor.
    Engine::Bounds CaptionBounds() const;
    Engine::SceneObject& CloneTarget(const std::string& suffix, int layer) const;
    void Show(Engine::SceneObject& target, Engine::Vector3 position, float markerAlpha, float captionY) const;

    const Planet* _owner = nullptr;
    Engine::Handle<Engine::SceneObject> _target, _targetLeft, _targetRight;
    Engine::Vector3 _lastHudPosition{0, 0, -1};
    float _hudFade = 1, _captionFade = 0;
    float _captionOffsetY = 0;
    /// Sideways, to keep the caption inside the screen.
    float _captionShiftX = 0;
    Engine::Rect _captionBox;
    /// Set by this frame's placement, cleared by the thinning.
    bool _captionWanted = false;
    /// A more important caption or a control stood in the way in the last thinning.
    bool _crowded = false;
};

} // namespace Orvane::Skyloom
