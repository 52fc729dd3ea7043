/*
 * Keeps a flat list of the Sun's tree for lookups by object name, and lets two further bodies
 * stand for whichever named star is wanted. Load comes first, since LoadNamedStars needs its
 * context and the Sun. The star bodies stay out of the flat list, so the name lookups do not see
 * them.
 */
#include "scene/bodies/building/body_tree.h"

#include "core/device/features_availability.h"
#include "scene/bodies/building/planet_loader.h"
#include "scene/bodies/building/star_info.h"
#include "scene/bodies/planet.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {

void BodyTree::Load(SceneObject& container, IBodyContext& context) {
    _context = &context;
    AddPlanet(PlanetLoader::LoadPlanets(container, context));
    // Each pair refers to the member itself, so the loop fills the fields; a name not in the tree
    // leaves null.
    const std::pair<Planet*&, std::string_view> named[] = {
        {sun, "Sun"},       {mercury, "Mercury"}, {venus, "Venus"},     {earth, "Earth"},
        {moon, "Moon"},     {mars, "Mars"},       {jupiter, "Jupiter"}, {saturn, "Saturn"},
        {uranus, "Uranus"}, {neptune, "Neptune"}, {pluto, "Pluto"}};
    for (const auto& [field, name] : named)
        field = GetPlanetByName(name);
}

void BodyTree::AddPlanet(Planet& body) {
    _planets.push_back(&body);
    for (Planet* child : body.Children())
        AddPlanet(*child);
}

void BodyTree::LoadNamedStars() {
    const std::vector<StarInfo>& stars = StarInfo::All();
    // Without vertex programs no star body is made, and LoadStar then answers null.
    for (int i = 0; FeaturesAvailability::SupportVertexProgram() && i < std::min(2, int(stars.size())); ++i) {
        const BodyDescription description = PlanetLoader::DescribeStar(stars[i]);
        _stars.push_back(&Planet::CreatePlanet("_Planets/Sun", *sun->Object().Parent(), sun, description, *_context));
        _stars.back()->ReinitStar(description, i);
    }
}

Planet* BodyTree::GetPlanetByName(std::string_view name) const {
    const auto found =
        std::ranges::find_if(_planets, [name](const Planet* body) { return body->Object().Name() == name; });
    return found == _planets.end() ? nullptr : *found;
}

Planet* BodyTree::GetPlanetByItemName(std::string_view itemName) const {
    // Only the first slash counts: "Moons/Io" looks up "Io", while a text that starts with a slash
    // is looked up whole.
    const auto slash = itemName.find('/');
    return GetPlanetByName(slash == itemName.npos || slash == 0 ? itemName : itemName.substr(slash + 1));
}

std::string BodyTree::GetParentName(std::string_view itemName) const {
    const Planet* body = GetPlanetByItemName(itemName);
    return body ? body->ParentName() : "";
}

Planet* BodyTree::LoadStar(std::string_view starTag) {
    const std::vector<StarInfo>& stars = StarInfo::All();
    // An unknown tag yields the list's size as index, which the other overload refuses.
    return LoadStar(int(std::ranges::find(stars, starTag, &StarInfo::StarTag) - stars.begin()));
}

Planet* BodyTree::LoadStar(int index) {
    if (_stars.empty() || index < 0 || index >= int(StarInfo::All().size()))
        return nullptr;
    // If the front shows star 3 and 7 is wanted, the bodies change places: the old front keeps
    // showing 3 and the other becomes 7.
    if (_stars.front()->StarIndex() != index) {
        std::swap(_stars.front(), _stars.back());
        _stars.front()->ReinitStar(PlanetLoader::DescribeStar(StarInfo::All()[index]), index);
    }
    return _stars.front();
}

} // namespace Orvane::Skyloom
