/// What the info view does with a body: turns its globe to the camera or to a place on it, and opens its cut-away.
#pragma once

#include "scene/bodies/parts/planet_interior.h"

namespace Orvane::Skyloom {

class Planet;

class InfoActions {
public:
    explicit InfoActions(Planet& body) : _body(body) {}

    /// The cut-away opens once the globe has turned to the camera.
    void ShowInterior(bool on);
    bool IsInteriorOn() const { return _interior.IsInteriorOn(); }
    void ShowAtlas(bool on);
    bool IsAtlasOnTarget() const { return _atlasWanted; }
    /// Turns the atlas feature of that index to the camera, and labels it whatever its size.
    void RotateToPOI(int index);
    /// Turns a place (degrees north and east) to the camera and moves in until `drawSize` (radii) fills the screen.
    void RotateToPlace(float latitude, float longitude, float drawSize);
    /// For a drag; a rotation in the world.
    void RotatePlanetInInfo(Engine::Quaternion rotation);
    /// Undoes all of the above.
    void CloseInfo();

    /// For the clip that turns the globe.
    void PostRotatePlanet();
    /// Once a frame while the body is drawn.
    void Update();

private:
    Engine::Quaternion FacingCamera() const;
    /// The globe's turn that brings a place before the camera.
    Engine::Quaternion Facing(float latitude, float longitude) const;
    void AnimateSurfaceRotationWithRotateQCoef(Engine::Quaternion target, float minSeconds);

    Planet& _body;
    PlanetInterior _interior;
    bool _interiorWanted = false;
    bool _atlasWanted = false;
};

} // namespace Orvane::Skyloom
