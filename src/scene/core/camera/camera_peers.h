/// What the camera's collaborators (its motion, its framing and its collision avoidance) use of the solar system: the
/// rig that they move, and the peers whose state they read or drive. The solar system makes one over its own parts and
/// hands it to each of them, so that none of them holds the whole controller.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/base/vector.h"
#include "scene/core/scene_state.h"

#include <vector>

namespace Orvane::Skyloom {

class BodySelection;
class BodyTree;
class CameraAnimator;
class CameraManager;
class CameraMotion;
class Planet;
class ViewModes;

struct CameraPeers {
    /// The controller finds the rig only once it is created, so its handle is shared.
    const Engine::Handle<CameraManager>& rig;
    BodyTree& bodies;
    const BodySelection& selection;
    const ViewModes& modes;
    CameraAnimator& flight;
    CameraMotion& motion;
    /// Where the interface covers the scene, in pixels from the screen's bottom-left corner.
    const std::vector<Engine::Rect>& captionObstacles;

    CameraManager& Rig() const { return *rig; }
    Planet* SelectedPlanet() const;
    SceneState CurrentState() const;
    /// What the camera circles: the selected body's centre, or the origin.
    Engine::Vector3 SelectedCentre() const;
    /// In a steady view mode, or at an atlas feature of the selected body.
    bool CanZoom() const;
};

} // namespace Orvane::Skyloom
