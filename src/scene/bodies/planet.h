/// One body of the scene: the Sun, a planet, a moon, a comet, a satellite or a named star.
///
/// It is made of two objects side by side. The body's own object stands at its parent and carries the orbit line. The
/// tilt object stands at the body, turned and scaled like it, and carries the globe, the halo and the rings. Bodies
/// live as long as the scene, so they may point at each other. Lengths are Earth radii.
#pragma once

#include "render/sun/star_view.h"
#include "scene/bodies/atlas/planet_atlas.h"
#include "scene/bodies/i_body_context.h"
#include "scene/bodies/i_info_object.h"
#include "scene/bodies/orbits/orbit_line.h"
#include "scene/bodies/orbits/planet_trajectory.h"
#include "scene/bodies/parts/body_close_up.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/bodies/parts/info_actions.h"
#include "scene/bodies/parts/scattering_atmosphere.h"
#include "scene/bodies/parts/sun_prominences.h"
#include "scene/bodies/planet_utils.h"

namespace Orvane::Skyloom {

class BodyHalo;
class BodyRings;
class CometTail;
class HudObject;

enum class BodyKind { Natural, DwarfOrAsteroid, ArtificialSatellite, Star };

/// What makes one body differ from another of the same template.
struct BodyDescription {
    std::string name;
    BodyKind kind = BodyKind::Natural;
    std::shared_ptr<Astronomy::IBodyMath> math;
    float radius = 1;
    SurfaceLook look;
    Engine::Color atmosphereColor;
    /// By how much the orrery enlarges the body and its orbit.
    float multRadius = 1, multOrbit = 1;
    /// The scale of all the planets' orbits in the orrery while this planet is selected.
    float baseGlobalMultiplier = 1;
    bool simpleOrbit = true;
    /// The clock's speed limit while the body is selected.
    float maxJDPerSecond = 300;
    /// In radii; unset, it is what the device allows.
    std::optional<float> minCameraDistance;
    /// The clouds go round once in this many of the body's days.
    float cloudsRotationSpeedFactor = 4;
    /// A body with unequal axes has no halo.
    Engine::Vector3 scaleVector = Engine::Vector3::One();
    /// Julian dates between which a craft was in space; outside them it is not drawn, though its page still opens.
    std::pair<double, double> inService{-INFINITY, INFINITY};
};

class Planet final : public Engine::Component, public IInfoObject, public IStarView, private ICloseUpBody {
public:
    /// The screen sizes from which each mesh level is used. Below the first, only the marker is seen.
    static constexpr std::array<float, 4> LOD{0.015f, 0.05f, 0.15f, 0.25f};
    static constexpr float TARGET_SCREEN_SIZE = 0.5f;

    /// Makes a body from a template, under `container`, seen in `context`. Throws for an unknown template.
    static Planet& CreatePlanet(std::string_view templateName, Engine::SceneObject& container, Planet* parent,
                                BodyDescription description, IBodyContext& context);
    /// Makes a star body show another star.
    void ReinitStar(BodyDescription description, int starIndex);

    std::string ObjectTag() const override { return _description.name; }
    std::string GalleryTag() const override;
    std::string Title() const override;
    std::string ShortTitle() const;
    std::string ParentName() const override;
    std::vector<std::string> GetFactsIdentifiers() const override;
    std::string GetFiguresKind() const override { return {}; }
    std::optional<std::string> GetValueForKey(std::string_view key) const override;
    bool AtlasAvailability() const override { return _atlas && _atlas->FeatureDataCount() > 0; }

    /// The scene that the body is seen in.
    IBodyContext& Context() const { return *_context; }
    Planet* ParentPlanet() const { return _parent; }
    const std::vector<Planet*>& Children() const { return _children; }
    /// The Sun, and whatever goes round it directly.
    bool IsMainPlanet() const { return !_parent || !_parent->_parent; }
    /// Itself, or the ancestor that is a main planet.
    Planet& MainPlanet() { return IsMainPlanet() ? *this : _parent->MainPlanet(); }
    const Planet& MainPlanet() const { return IsMainPlanet() ? *this : _parent->MainPlanet(); }
    bool IsArtificialSatellite() const { return _description.kind == BodyKind::ArtificialSatellite; }
    bool IsDwarfOrAsteroid() const { return _description.kind == BodyKind::DwarfOrAsteroid; }
    bool IsStar() const override { return _description.kind == BodyKind::Star; }
    /// A natural body that goes round another, not the main body of a pair.
    bool IsMoon() const { return _description.kind == BodyKind::Natural && !IsMainPlanet() && !StandsForParent(); }
    bool IsComet() const { return _comet != nullptr; }
    bool IsInService(double jd) const {
        return _description.inService.first <= jd && jd <= _description.inService.second;
    }
    /// In the list of named stars; -1 for any other body.
    int StarIndex() const { return _starIndex; }
    Engine::Color TargetColor() const override { return _description.look.color; }
    /// The same for the marker, the caption and the orbit line: lightened, so that it can be seen against the sky.
    Engine::Color MarkerColor() const;

    bool Selected() const { return _selected; }
    HudObject* Hud() const { return _hud; }
    void SetSelected(bool selected) { _selected = selected; }
    void SetShowChild(bool show) { _showChild = show; }
    float MaxJDPerSecond() const { return _description.maxJDPerSecond; }
    float MinCameraDistanceToPlanet() const;
    double MinValidDate() const { return _trajectory->ObjectMath().MinValidDate() + 1; }
    double MaxValidDate() const { return _trajectory->ObjectMath().MaxValidDate() - 1; }

    /// The view mode and its transitions set the drawn radius and the two factors on the orbit.
    float Radius() const override { return _radius; }
    /// How far the drawn surface reaches from the centre, in scene units: beyond Radius for an elongated nucleus.
    float DrawnRadius() const;
    void SetRadius(float radius) { _radius = radius; }
    float LocalMultiplier() const { return _localMultiplier; }
    void SetLocalMultiplier(float multiplier) { _localMultiplier = multiplier; }
    float GlobalMultiplier() const { return _globalMultiplier; }
    void SetGlobalMultiplier(float multiplier) { _globalMultiplier = multiplier; }
    float RealRadius() const { return _description.radius; }
    float MultRadius() const { return _description.multRadius; }
    float MultOrbit() const { return _description.multOrbit; }
    static constexpr float BaseMultOrbit() { return 1; }
    float BaseGlobalMultiplier() const { return _description.baseGlobalMultiplier; }
    /// Null for a body without.
    BodyRings* Rings() const { return _rings; }

    PlanetTrajectory& Trajectory() { return *_trajectory; }
    const PlanetTrajectory& Trajectory() const { return *_trajectory; }
    void SetBodyMath(std::shared_ptr<Astronomy::IBodyMath> math);
    float OrbitSize() const { return _trajectory->OrbitSize(); }

    /// These three are null for a mere barycentre.
    Engine::SceneObject* TiltTransform() const { return _tilt; }
    BodySurface* Surface() const { return _surface; }
    Engine::SceneObject* SurfaceTransform() const override { return _surface ? &_surface->Object() : nullptr; }
    /// Null for a body that never has a tiled surface.
    const BodyCloseUp* CloseUp() const { return _closeUp ? &*_closeUp : nullptr; }
    InfoActions& Info() { return _info; }
    /// Null for a body without.
    PlanetAtlas* Atlas() const { return _atlas.get(); }
    /// Holds the atlas labels, and turns with the globe; null for a body without atlas.
    Engine::SceneObject* POIs() const { return _pois; }
    bool IsAtlasOnTarget() const { return _info.IsAtlasOnTarget(); }
    bool TexturesPrepared() const { return !_surface || _surface->TexturesPrepared(); }
    bool IsAnySurfaceVisible() const { return _tilt && _tilt->ActiveSelf(); }
    /// The Earth's scattering atmosphere, where the device allows it and the picture is not an anaglyph.
    const ScatteringAtmosphere* Atmosphere() const { return _atmosphere.get(); }
    void SetStereoModeAnaglyph(bool enabled);
    void SetStereoModeTV(bool enabled);

    /// The first pass of a frame, from the Sun down: visibility, place, spin and orbit line. `dragRate` is the speed
    /// at which the user is winding the clock.
    void Move(double jd, double dragRate, float initialVisibility, Engine::Vector3 parentPosition,
              Engine::Vector3 cameraPosition);
    /// The second pass, once the camera stands: size on screen, marker, light, rings and halo.
    void MoveTarget(double jd, double jdPerSecond, Engine::Vector3 sunPosition, Engine::Vector3 cameraPosition);
    /// Brings LastPosition up to date outside the passes, as it would be with `selected` selected.
    void UpdatePosition(double jd, Planet& selected);
    /// The offset from the parent, as the view scales it.
    Engine::Vector3 GetRealPositionByJD(double jd);
    void UpdateRotation(double jd);
    /// Points a satellite along its path.
    void RotateArt(double jd);

    /// As of the last passes.
    Engine::Vector3 LastPosition() const override { return _lastPosition; }
    float LastCameraDistance() const { return _lastCameraDistance; }
    float PlanetScreenSize() const override { return _screenSize; }
    float Visibility() const { return _visibility; }
    float RotationPerSecond() const { return _rotationPerSecond; }
    /// How the globe's spin is drawn: as it is, or, while it turns too fast to be followed, held at one time of day.
    enum class SpinLook { Followed, Held };
    int LODIndex() const { return _surface ? _surface->LODIndex() : -1; }

    /// The body of this subtree whose marker is at a point of the HUD camera; a faint one must be nearer to win.
    Planet* FindClosest(Engine::Vector2 hudPoint);
    /// The distance along the ray to the globe.
    std::optional<float> ColliderHitTest(const Engine::Ray& ray) const;
    /// The body of this subtree that hides most of the Sun, if any does.
    std::optional<PlanetUtils::SunCover> SunIntersection(Engine::Vector3 toSun, Engine::Vector3 cameraPosition,
                                                         float sunRadius) const;

private:
    std::string_view BodyName() const override { return _description.name; }
    const BodySurface& Globe() const override { return *_surface; }
    Engine::SceneObject& TilesParent() const override { return *_tilt; }
    Engine::Camera& ViewCamera() const override;
    float DiscScreenSize() const override { return _screenSize; }
    float CameraDistanceInRadii() const override { return _lastCameraDistance / _radius; }
    bool IsViewed() const override { return _selected; }

    void Construct(Planet* parent);
    void Describe(BodyDescription description);

    Engine::Vector3 OwnOffset() const;
    void UpdatePositionRecursive(double jd, Engine::Vector3 shift);
    void MoveChildren(double jd, double dragRate, float initialVisibility, Engine::Vector3 cameraPosition);
    bool NeedToMoveChild(const Planet& child) const;
    float CalculateSelfVisibility(Engine::Vector3 cameraPosition, float cameraToParent) const;
    bool IsBarycentre() const { return !_tilt; }
    /// The main body of a pair, which stands for the pair when their orbits are too small to be seen.
    bool StandsForParent() const { return _parent && _parent->IsBarycentre() && _parent->_children.front() == this; }
    void CreateAtmosphere();
    void UpdateLod();
    void UpdateVisibilities();
    /// Of this body and those about it, while they are hidden: down to the smallest, unless selected.
    void ShrinkHiddenTextures();
    /// What a moon faces, and a planet's time of day: the body it circles, past the centres of mass of pairs.
    const Planet* Primary() const;
    /// The way to the primary, in the axes of the body turned by `rotation`.
    Engine::Vector3 FacingInAxes(Engine::Quaternion rotation) const;
    /// Keeps the side that faces the primary now, while time runs too fast for the spin to be followed.
    void HoldSpin(double jd);
    /// The body's rotation, turned about its pole to face its primary as it did when its spin was held.
    Engine::Quaternion HeldSpin(Engine::Quaternion rotation) const;
    void DressSurface(double jd, double jdPerSecond, Engine::Vector3 sunPosition, Engine::Vector3 cameraPosition);
    /// From the Sun at true scale, whatever the view; `precise` asks the theories rather than the orbits' splines.
    MathLib::Vector3D TruePosition(double jd, bool precise) const;
    /// Whether the body is round and large enough for its shadow to be drawn on others.
    bool CastsShadow() const;
    /// The two bodies that hide most of the Sun from some point of this one: its moons, its planet and the planet's
    /// other moons. In the surface's axes, and about the Sun as the scene places it.
    SunShadows ShadowsOn(double jd, const Engine::SceneObject& surface, Engine::Vector3 sunPosition) const;
    void FindClosest(Engine::Vector2 hudPoint, Planet*& best, float& bestScore);

    BodyDescription _description;
    IBodyContext* _context = nullptr;
    Planet* _parent = nullptr;
    std::vector<Planet*> _children;
    std::optional<PlanetTrajectory> _trajectory;
    std::optional<OrbitLine> _orbitLine;
    InfoActions _info{*this};
    std::optional<BodyCloseUp> _closeUp;
    std::unique_ptr<PlanetAtlas> _atlas;
    Engine::Handle<Engine::SceneObject> _pois;
    std::optional<SunProminences> _prominences;
    std::unique_ptr<ScatteringAtmosphere> _atmosphere;

    Engine::Handle<Engine::SceneObject> _tilt;
    Engine::Handle<BodySurface> _surface;
    BodyHalo* _halo = nullptr;
    BodyRings* _rings = nullptr;
    CometTail* _comet = nullptr;
    HudObject* _hud = nullptr;

    float _radius = 1;
    float _localMultiplier = 1, _globalMultiplier = 1;
    int _starIndex = -1;
    bool _selected = false;
    bool _showChild = true;

    Engine::Vector3 _lastPosition;
    float _lastCameraDistance = 0;
    float _screenSize = 0;
    float _visibility = 0;
    float _rotationPerSecond = 0;
    SpinLook _spinLook = SpinLook::Followed;
    /// While the spin is held: the body's pole, and where its primary stood when the spin was held, both in the
    /// body's own axes; and the clouds' offset then.
    Engine::Vector3 _heldPole, _heldFacing;
    float _heldCloudsOffset = 0;
    /// TruePosition along the splines, as of that date.
    mutable double _splinedDate = std::numeric_limits<double>::quiet_NaN();
    mutable MathLib::Vector3D _splinedPosition;
};

} // namespace Orvane::Skyloom
