/// A body's marker and caption, drawn by the HUD camera where the body is seen. The marker shows while the body is
/// too small to be seen itself; the caption slides down as its disc grows.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"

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

private:
    /// Whether a nearer body's disc, as drawn, comes within `margin` pixels of a point on the HUD camera. A marker so
    /// covered fades out with its caption, and a caption so covered fades alone, rather than show cut at the limb.
    bool IsBehindADisc(const IBodyContext& scene, float shorterSide, Engine::Vector2 point, float margin) const;
    /// Half the caption's width, in pixels.
    float CaptionHalfWidth() const;
    Engine::SceneObject& CloneTarget(const std::string& suffix, int layer) const;
    void Show(Engine::SceneObject& target, Engine::Vector3 position, float markerAlpha, float captionY) const;

    const Planet* _owner = nullptr;
    Engine::Handle<Engine::SceneObject> _target, _targetLeft, _targetRight;
    Engine::Vector3 _lastHudPosition{0, 0, -1};
    float _hudFade = 1, _captionFade = 0;
    float _captionOffsetY = 0;
};

} // namespace Orvane::Skyloom
