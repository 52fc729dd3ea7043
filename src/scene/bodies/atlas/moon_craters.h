/// Screen captions for the named places of the selected body: a name over a small backing, faded and scaled by how
/// squarely its place faces the camera and how large the body appears. Five captions are pooled, and a sixth, in red,
/// is kept for a selected place. The scene does not show them today: nothing calls FixUpdate, and AddItems fills the
/// table from a body's atlas for whoever does.
#pragma once

#include "engine/base/geometry.h"
#include "engine/effects/collider.h"
#include "engine/text/text_mesh.h"
#include "render/const_sprite.h"
#include "scene/bodies/atlas/planet_loc.h"

#include <map>

namespace Orvane::Skyloom {

class Planet;

class MoonCraters final : public Engine::Component {
public:
    static constexpr const char* CAPTION_TEMPLATE = "_LocationsInfo/CraterCaption";
    static constexpr int CAPTION_COUNT = 5;
    /// Both the body's facing and the view's axis must reach it for a caption to show.
    static constexpr float MinDotProduct = 0.7f; // NOLINT(readability-identifier-naming)
    /// Facing beyond this shows the caption at its full opacity.
    static constexpr float MaxCaptionAlpha = 0.95f; // NOLINT(readability-identifier-naming)
    static void RegisterTemplates();

    /// Of the body's disc on the screen: captions begin to appear at the first and are fully in at the second.
    float CaptionAppearScreenSize = 0.5f, CaptionEndAppearScreenSize = 1;
    Engine::Color cratersColor{0.8f, 0.8f, 0, 1};
    /// The interface's opacity, which the captions follow.
    float InterfaceAlpha = 1;

    /// Hides the captions of the body selected before.
    void SetSelectedPlanet(Planet* body);
    void DeactivateAll();
    /// Lists the places of the body's atlas, once.
    void AddItems(const Planet& body);
    /// Of the first place of that name on the body, in its own axes; zero for none. Selects the body.
    Engine::Vector3 GetLocationCoordinates(Planet& planet, std::string_view place);
    /// The place whose caption the ray meets, or an empty name.
    std::string TestRay(const Engine::Ray& ray) const;
    /// Once a frame, after the camera has moved.
    void FixUpdate();

    int ShownCount() const;

private:
    struct Location {
        Space::Planets::PlanetLoc place;
        Engine::Handle<Engine::TextMesh> textMesh;
        Engine::Handle<ConstSprite> simpleSprite;
        Engine::Handle<Engine::BoxCollider> collider;
        /// From 0, hidden, to 1.
        float scale = 0;
    };

    void OnCreate() override;
    void Hide(Location& location);
    static void SetCaptionScale(Location& location, float scale);
    std::vector<Location>* Locations();

    std::map<std::string, std::vector<Location>, std::less<>> _planetNameToLocs;
    std::string _planetName;
    Engine::Handle<Planet> _parentPlanet;
    std::vector<Engine::Handle<Engine::TextMesh>> _inactiveCaptions;
    std::vector<Engine::Handle<ConstSprite>> _inactiveSprites;
    Engine::Handle<Engine::SceneObject> _sCraterCaption;
    std::vector<Engine::Handle<Engine::SceneObject>> _craterCaptions;
    bool _allDeactivated = false;
};

} // namespace Orvane::Skyloom
