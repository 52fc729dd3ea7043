/// All the bodies of the scene, which it owns: the Sun's tree, and two bodies that stand for any named star in turn,
/// so that the camera can leave one star while it flies to the next.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"

#include <array>

namespace Orvane::Skyloom {

class IBodyContext;
class Planet;

class BodyTree {
public:
    /// Builds the bodies under `container`, seen in `context`, which outlives them.
    void Load(Engine::SceneObject& container, IBodyContext& context);
    /// The bodies that show the named stars close up.
    void LoadNamedStars();

    /// The Sun, then each body followed by its children. The stars are not among them.
    const std::vector<Planet*>& AllPlanets() const { return _planets; }
    /// The first shows the star that was loaded last.
    const std::vector<Planet*>& AllStars() const { return _stars; }
    /// The Sun and the planets outwards, Pluto included.
    std::array<Planet*, 10> PrimaryPlanets() const {
        return {sun, mercury, venus, earth, mars, jupiter, saturn, uranus, neptune, pluto};
    }

    /// These answer null, or an empty text, for an unknown name. An item name may start with a group and a slash.
    Planet* GetPlanetByName(std::string_view name) const;
    Planet* GetPlanetByItemName(std::string_view itemName) const;
    std::string GetParentName(std::string_view itemName) const;
    /// The body that shows a named star from now on.
    Planet* LoadStar(std::string_view starTag);
    Planet* LoadStar(int index);

    Planet *sun = nullptr, *mercury = nullptr, *venus = nullptr, *earth = nullptr, *moon = nullptr, *mars = nullptr;
    Planet *jupiter = nullptr, *saturn = nullptr, *uranus = nullptr, *neptune = nullptr, *pluto = nullptr;

private:
    void AddPlanet(Planet& body);

    IBodyContext* _context = nullptr;
    std::vector<Planet*> _planets, _stars;
};

} // namespace Orvane::Skyloom
