/*
 * Turns taps, searches and outside names into one selected body, and brings the clock, the camera
 * and the interface into line with it. Every route ends in SetSelectedPlanet, which alone changes
 * the selection and drops null or excluded bodies, so callers may pass on a failed lookup
 * unchecked. Single-body mode is a filter consulted there.
 */
#include "scene/core/body_selection.h"

#include "engine/base/log.h"
#include "platform/analytics/analytics.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_extensions.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// Beside a satellite, a planet larger than this is the backdrop, not something to tap.
constexpr float BACKDROP_SCREEN_SIZE = 3;

} // namespace

void BodySelection::SetSelectedPlanet(Planet* body, bool animated) {
    if (!body || !IsAllowed(*body))
        return;
    Metrics::Analytics::LogEvent("Selected", body->Object().Name());
    _scene.Framing().FinishOrreryFlight();
    // The old body is unmarked before the new one is marked, so that selecting the same body again
    // leaves it marked.
    Planet* previous = std::exchange(_selected, body);
    if (previous)
        previous->SetSelected(false);
    body->SetSelected(true);
    if (_scene.Flight().Pending())
        _scene.Flight().StopAnimation();

    TimeMachineManager::SetMaxJDPerSec(body->MaxJDPerSecond());
    // These limits lie one day inside the range of the body's theory at either end.
    TimeMachineManager::SetDateLimits(body->MinValidDate(), body->MaxValidDate());
    _scene.Motion().StopAutoMove();
    // A body that was hidden has not been kept in its place.
    body->UpdatePosition(TimeMachineManager::JD(), previous ? *previous : *body);
    _scene.Framing().SelectPlanetAndMoveCamera(previous, animated);
    _scene.SolarCameraManager().UpdateMinDistance(body->Radius());
    for (Planet* star : _scene.Bodies().AllStars())
        star->UpdatePosition(TimeMachineManager::JD(), *body);

    if (ISceneInterface* interface = _scene.Links().interface)
        interface->UpdateDynamicLabel(body->ShortTitle());
}

// With no mode set everything passes. Otherwise only the body and its direct children do, not its
// siblings or grandchildren; Charon is let in by name beside Pluto.
bool BodySelection::IsAllowed(const Planet& body) const {
    return !_theOnlyPlanet || &body == _theOnlyPlanet || body.ParentPlanet() == _theOnlyPlanet ||
           (_theOnlyPlanet == _scene.Bodies().pluto && body.Object().Name() == "Charon");
}

bool BodySelection::GoToObject(std::string_view objectName) {
    Planet* body = _scene.Bodies().GetPlanetByName(objectName);
    if (body)
        Log::Info("GoToObject->SetSelectedPlanet");
    SetSelectedPlanet(body, false);
    // Tells whether the name is known, not whether the selection changed: single-body mode may
    // have refused the body.
    return body != nullptr;
}

void BodySelection::SolarObjectSelectedFromSearch(std::string_view itemName) {
    SetSelectedPlanet(_scene.Bodies().GetPlanetByItemName(itemName), true);
}

void BodySelection::SatelliteSelectedFromSearch(const std::string& itemName) {
    Log::Info("Satellite selected from search: name = {}", itemName);
    if (SatelliteSelectedFromStore(itemName))
        return;
    if (ISceneInterface* interface = _scene.Links().interface)
        interface->Show3dScene(itemName);
}

bool BodySelection::SatelliteSelectedFromStore(std::string_view itemName) {
    // A leading "sat" is a tag, not part of the name: "satHubble" is looked up as "Hubble".
    Planet* body = _scene.Bodies().GetPlanetByName(itemName.substr(itemName.starts_with("sat") ? 3 : 0));
    // Only direct children of the Earth count. Any other name returns false with the clock
    // untouched, and the search then tries it as a spacecraft scene.
    if (!body || body->ParentPlanet() != _scene.Bodies().earth)
        return false;
    // Must precede the check below, which asks whether the satellite is there at the present date,
    // not at the one the user had wound to.
    TimeMachineManager::SetNow(true);
    // One that is not in orbit at this date is not drawn, and the camera would fly to where nothing is: it frames the
    // body that the satellite went round, with the satellite's page, which says when it was there.
    if (const double jd = TimeMachineManager::JD(); !body->IsInService(jd) || !body->Trajectory().IsValid(jd)) {
        SetSelectedPlanet(body->ParentPlanet(), true);
        if (ISceneInterface* interface = _scene.Links().interface)
            interface->ShowInfoOnArrival(*body);
        return true;
    }
    SetSelectedPlanet(body, true);
    return true;
}

void BodySelection::StarSelectedFromSearch(std::string_view starTag) {
    SetSelectedPlanet(_scene.Bodies().LoadStar(starTag), true);
}

bool BodySelection::SelectAt(Vector2 screenPosition) {
    Planet* body = BodyAt(screenPosition);
    const bool backdrop =
        body && _selected && _selected->IsArtificialSatellite() && body->PlanetScreenSize() > BACKDROP_SCREEN_SIZE;
    // A tap on the selected body or on the backdrop is not used up here, but goes on to the star
    // captions.
    if (body && body != _selected && !backdrop) {
        ISceneInterface* interface = _scene.Links().interface;
        // All satellites share one store entry, other bodies have their own. If the store opens,
        // the selection stays, yet the tap counts as handled.
        if (!interface ||
            !interface->ShowStoreIfNeeded(body->IsArtificialSatellite() ? "Satellites" : body->Object().Name()))
            SetSelectedPlanet(body, true);
        return true;
    }
    const auto star = _scene.Sky().StarCaptionAt(screenPosition);
    if (star)
        SetSelectedPlanet(_scene.Bodies().LoadStar(*star), true);
    return star.has_value();
}

// A globe under the finger competes with a marker near it; the nearer to the camera wins.
Planet* BodySelection::BodyAt(Vector2 screenPosition) const {
    const CameraManager& rig = _scene.SolarCameraManager();
    const Ray ray = rig.MainCamera().ScreenPointToRay(screenPosition);
    Planet* globe = nullptr;
    float nearest = Mathf::INFINITE;
    for (Planet* body : _scene.Bodies().AllPlanets()) {
        if (const auto distance = body->ColliderHitTest(ray); distance && *distance < nearest) {
            nearest = *distance;
            globe = body;
        }
    }
    Planet* marked = _scene.Bodies().sun->FindClosest(
        CameraExtensions::ScreenToScreenCenteredPoint(rig.HudCamera(), screenPosition));
    // The hit distance above ends at the globe's surface and a marker has none, so both are
    // compared by their centres. At equal range the globe wins.
    const auto range = [&](const Planet* body) { return Vector3::Distance(body->LastPosition(), rig.MainPosition); };
    return !globe || (marked && range(marked) < range(globe)) ? marked : globe;
}

void BodySelection::SetSinglePlanetMode(std::string_view planetName) {
    Planet* body = _scene.Bodies().GetPlanetByName(planetName);
    // Set before the selection below, which is checked against it. An unknown name gives null: the
    // mode ends, and the selected body stays.
    if (std::exchange(_theOnlyPlanet, body) == body)
        return;
    _scene.Modes().InfoAppear(false);
    SetSelectedPlanet(body, true);
}

} // namespace Orvane::Skyloom
