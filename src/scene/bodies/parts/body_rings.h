/// A planet's rings, on the object "Rings". The mesh turns to keep the planet's shadow away from the Sun, and its
/// textures get coarser with distance so that fine gaps do not sparkle.
#pragma once

#include "engine/graphics/material.h"
#include "engine/scene/scene_object.h"

namespace Orvane::Skyloom {

class BodyRings final : public Engine::Component {
public:
    /// The textures are "RingsTextures/<bodyName>Rings<level>". Radii are Earth radii.
    BodyRings(std::string bodyName, float realRadius);

    float RealRadius() const { return _realRadius; }
    void SetRadius(float radius) { _radius = radius; }
    /// The mesh is modelled in Earth radii, so the planet's own scale is divided out.
    void Scale(float enlargement, float planetRadius);
    /// `viewHalfHeight` is half of what the screen spans at the planet's distance. Seen edge-on, the rings fade out
    /// as they narrow below two pixels, rather than break into dots.
    void Place(const Engine::SceneObject& surface, Engine::Vector3 sunPosition, Engine::Vector3 cameraPosition,
               float viewHalfHeight);
    /// After Place: gives the globe's material (Surface/planet.glsl) the rings, to shade it where they stand between
    /// it and the Sun; a globe's material without them leaves the shadow out. `planetRadius` is the globe's equatorial
    /// radius in Earth radii, `squash` its mesh's height over its width.
    void ShadeGlobe(Engine::Material& globe, float planetRadius, float squash) const;

private:
    std::string _bodyName;
    float _realRadius, _radius;
    int _level = -1;
    /// The inner and outer radii of the mesh, which its textures span, in Earth radii.
    Engine::Vector2 _span;
};

} // namespace Orvane::Skyloom
