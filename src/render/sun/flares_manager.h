/// The lens flares of the Sun: 19 sprites of one atlas on the HUD layer, on the line from the Sun's place on screen
/// through the centre of the screen. They fade in over half a second while the Sun is on screen, small and not
/// wholly hidden behind a body, and fade out otherwise. In the stereo-TV mode each flare gets a copy for the left and
/// one for the right HUD camera.
///
/// The HUD camera is orthographic, centred on the origin, with one unit a pixel, and looks along +Z.
#pragma once

#include "engine/base/event.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene_object.h"

namespace Orvane {

class FlaresManager final : public Engine::Component {
public:
    /// Beyond this the Sun is too faint for flares, in scene units.
    static constexpr float MAX_SUN_DISTANCE = 1.178e6f;
    /// The Sun's radius on screen, in pixels, from which it is too large for flares.
    static constexpr float MAX_SUN_RADIUS = 40;
    static constexpr int FLARE_COUNT = 19;

    /// Without a material there are no flares.
    explicit FlaresManager(Engine::MaterialPtr material = nullptr) : flareMaterial(std::move(material)) {}

    /// The atlas's material, shared by every flare.
    Engine::MaterialPtr flareMaterial;

    /// The brightness of the flares, 0 to 1.
    float Luminance() const { return _flaresLastLuminance; }
    const std::vector<Engine::Handle<Engine::SceneObject>>& Flares() const { return _flares; }
    /// Places along the line: 0 at the Sun, 1 at the screen's centre, 2 at the Sun's mirror image.
    const std::vector<float>& Positions() const { return _positions; }
    bool HasStereoCopies() const { return _stereoTV; }

    /// The rectangle is in pixels of the atlas from its top-left corner; the width in pixels of the HUD.
    void CreateFlare(int uvLeft, int uvTop, int uvWidth, int uvHeight, float xyWidth, Engine::Color color,
                     float position);
    void Create50mmFlares();
    /// Adds or removes the stereo-TV copies to match the display mode.
    void CheckStereoTV();
    void HandleExternalScreenChanged(bool hasExternalScreen);
    void HandleDisplayModeChanged() { CheckStereoTV(); }
    void ApplyCullingMask(int layer);

    /// The material of the baked atlas, with the shader that adds it tinted by the vertices and the material.
    static Engine::MaterialPtr DefaultMaterial();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    std::vector<Engine::Handle<Engine::SceneObject>> _flares;
    std::vector<float> _positions;
    float _flaresLastLuminance = 0;
    bool _stereoTV = false;
    Engine::Connection _displayMode, _externalScreen;
};

} // namespace Orvane
