/// Everything in the scene that is not a body: the belts, the stars and their captions, and the Milky Way from inside
/// and outside. It keeps them in place around the floating origin and fades them with the camera's distance.
#pragma once

#include "engine/base/handle.h"
#include "scene/sky/points_manager.h"

#include <optional>

namespace Orvane {
class GalaxyModel;
}

namespace Orvane::Skyloom {

class BodyTree;
class CameraManager;
class Planet;
class StarLabels;

class DeepSky {
public:
    static void RegisterTemplates();

    void Load(CameraManager& rig);
    /// Once a frame, after the bodies and the cameras.
    void Update(const BodyTree& bodies, const Planet& selected, double jd);

    PointsManager& Points() { return _points; }
    /// Null on a device that cannot draw the far sky.
    StarLabels* Labels() const { return _labels; }
    /// The index of the named star whose caption is at a point of the screen.
    std::optional<int> StarCaptionAt(Engine::Vector2 screenPosition) const;

private:
    void Fade(const BodyTree& bodies, const Planet& selected) const;
    void PlaceBelts(const BodyTree& bodies, double jd) const;
    void HandOverToStarBodies(const BodyTree& bodies);

    PointsManager _points;
    Engine::Handle<CameraManager> _rig;
    Engine::Handle<GalaxyModel> _galaxy;
    Engine::Handle<StarLabels> _labels;
    /// The star whose point of light has given way to its globe, and by how much.
    int _dimmedStar = 0;
    float _dimming = 0;
};

} // namespace Orvane::Skyloom
