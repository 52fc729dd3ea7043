/*
 * Looks up the selected body and the view state afresh at each call and keeps no copy. The
 * selection may be empty, so SelectedCentre and CanZoom test it before using the body.
 */
#include "scene/core/camera/camera_peers.h"

#include "scene/bodies/planet.h"
#include "scene/core/body_selection.h"
#include "scene/core/view_modes.h"

namespace Orvane::Skyloom {

Planet* CameraPeers::SelectedPlanet() const {
    return selection.SelectedPlanet();
}

SceneState CameraPeers::CurrentState() const {
    return modes.CurrentState();
}

Engine::Vector3 CameraPeers::SelectedCentre() const {
    return SelectedPlanet() ? SelectedPlanet()->LastPosition() : Engine::Vector3{};
}

bool CameraPeers::CanZoom() const {
    return modes.IsPlanetMode() || (SelectedPlanet() && SelectedPlanet()->IsAtlasOnTarget());
}

} // namespace Orvane::Skyloom
