/// Which body is selected, and the ways in which one comes to be: a tap, a search, a name from outside. The camera
/// circles the selected body, and the clock's limits are those of its theory.
#pragma once

#include "engine/base/vector.h"

#include <string>

namespace Orvane::Skyloom {

class Planet;
class SolarSystem;

class BodySelection {
public:
    explicit BodySelection(SolarSystem& scene) : _scene(scene) {}

    /// Null only until the scene has started.
    Planet* SelectedPlanet() const { return _selected; }
    /// Null is ignored, and so is a body that single-body mode excludes.
    void SetSelectedPlanet(Planet* body, bool animated);
    /// Without a flight; false for an unknown name.
    bool GoToObject(std::string_view objectName);

    /// A body's name, possibly after a group and a slash.
    void SolarObjectSelectedFromSearch(std::string_view itemName);
    /// These two return the clock to the present. The first takes an unknown name for that of a spacecraft scene.
    void SatelliteSelectedFromSearch(const std::string& itemName);
    bool SatelliteSelectedFromStore(std::string_view itemName);
    void StarSelectedFromSearch(std::string_view starTag);
    /// Selects the body or the named star at a point of the screen; false when there is nothing new there.
    bool SelectAt(Engine::Vector2 screenPosition);

    /// In single-body mode, the body to whose system the selection is confined; otherwise null.
    Planet* TheOnlyPlanet() const { return _theOnlyPlanet; }
    /// A name that no body has ends the mode.
    void SetSinglePlanetMode(std::string_view planetName);

private:
    bool IsAllowed(const Planet& body) const;
    Planet* BodyAt(Engine::Vector2 screenPosition) const;

    SolarSystem& _scene;
    Planet* _selected = nullptr;
    Planet* _theOnlyPlanet = nullptr;
};

} // namespace Orvane::Skyloom
