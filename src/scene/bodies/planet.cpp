#include "scene/bodies/planet.h"

#include "astronomy/astro_constants.h"
#include "core/device/features_availability.h"
#include "core/localization/localization.h"
#include "core/utils/pixel_scale.h"
#include "engine/base/strings.h"
#include "engine/effects/collider.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "platform/embedding/external_functions.h"
#include "render/stereo/anaglyph_copy.h"
#include "scene/bodies/parts/body_halo.h"
#include "scene/bodies/parts/body_rings.h"
#include "scene/bodies/parts/comet_tail.h"
#include "scene/bodies/parts/hud_object.h"
#include "scene/core/camera/camera_manager.h"

#include <algorithm>
#include <array>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// A child fades in while its orbit grows from the first of these screen sizes to the second.
constexpr float ORBIT_HIDDEN = 0.2f, ORBIT_SHOWN = 0.5f;
/// The selected body is never quite hidden, so that it is still placed.
constexpr float MIN_SELECTED_VISIBILITY = 1e-5f;
/// Smaller moons cast no shadow: 190 km, which keeps the Moon, the large moons of the giants and Charon.
constexpr float MIN_SHADOW_CASTER_RADIUS = 0.03f;
/// A body smaller on screen shows no shadows: it is a few pixels across.
constexpr float MIN_SHADOWED_SCREEN_SIZE = 0.005f;
/// Gamma-encoded, the light left in an umbra: the Earth's air bends a dim copper red into its shadow, bright enough
/// to be seen as a photograph of a total lunar eclipse shows it; a body without air leaves only the night's glow.
constexpr Color REFRACTED_UMBRA = SunShadows::EARTH_UMBRA, DARK_UMBRA{0, 0, 0, 1};
/// In points around a marker.
constexpr float SELECTION_RADIUS = 30;
constexpr float STAR_DEGREES_PER_FRAME = 0.04f;

std::string Capitalize(std::string text) {
    return text.replace(0, 1, Strings::ToUpperAscii(text.substr(0, 1)));
}

/// Whether a globe's spin can still be followed, by what one frame sweeps (a slow frame sweeps more): up to a 24th
/// of a turn a frame it is drawn as it is, sharp; beyond, a map smeared over the sweep would show only bands of
/// latitude and one drawn as it is would jump to another time of day in every frame, so the globe is held at one time
/// of day, steady and sharp, its night moved by the seasons. The spin is followed again only well below where it was
/// held, so that an uneven frame rate does not swap the two back and forth.
Planet::SpinLook SpinLookFor(float turnsPerSecond, float frameSeconds, Planet::SpinLook current) {
    constexpr float HELD_FROM = 1.0f / 24, KEPT_DOWN_TO = 0.7f;
    const float turns = turnsPerSecond * std::max(frameSeconds, 1.0f / 60);
    const float limit = current == Planet::SpinLook::Held ? HELD_FROM * KEPT_DOWN_TO : HELD_FROM;
    return turns >= limit ? Planet::SpinLook::Held : Planet::SpinLook::Followed;
}

Vector3 Across(Vector3 direction, Vector3 pole) {
    return direction - pole * Vector3::Dot(direction, pole);
}

/// Turns `from` onto `to` about `pole`; both lie across it.
Quaternion TurnAbout(Vector3 pole, Vector3 from, Vector3 to) {
    const float degrees = std::atan2(Vector3::Dot(Vector3::Cross(from, to), pole), Vector3::Dot(from, to));
    return Quaternion::AngleAxis(degrees * Mathf::RAD_TO_DEG, pole);
}

} // namespace

Planet& Planet::CreatePlanet(std::string_view templateName, SceneObject& container, Planet* parent,
                             BodyDescription description, IBodyContext& context) {
    Planet& body = *Handle(Scene::Instantiate<Planet>(templateName, &container));
    body._context = &context;
    body._description = description;
    body.Construct(parent);
    body.Describe(std::move(description));
    return body;
}

void Planet::ReinitStar(BodyDescription description, int starIndex) {
    _starIndex = starIndex;
    Describe(std::move(description));
}

void Planet::Construct(Planet* parent) {
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    if (auto* line = Object().FindComponent<GLLine>("Line"))
        _orbitLine.emplace(*line);

    _tilt = Object().Find("Tilt");
    if (!_tilt)
        return;
    _tilt->SetParent(Object().Parent(), Keep::Local);
    _tilt->SetActive(false);
    _surface = _tilt->FindComponent<BodySurface>("Surface");
    if (BodyCloseUp::HiSurfExists(_description.name))
        _closeUp.emplace(static_cast<const ICloseUpBody&>(*this));
    if (PlanetAtlas::HasAtlas(_description.name)) {
        // Under the globe, the labels follow its turns in the info view and its scale.
        _pois = &_surface->Object().AddChild("POIs");
        _atlas = std::make_unique<PlanetAtlas>();
        _atlas->LoadAtlas(this);
    }
    _rings = _tilt->FindComponent<BodyRings>("Rings");
    _halo = _tilt->FindComponent<BodyHalo>("Atmosphere");
    // Only the Sun throws prominences, not the globes that show the named stars.
    if (SceneObject* protos = _tilt->Find("Protos"); protos && !IsStar())
        _prominences.emplace(*protos);
    if (_halo && _description.scaleVector != Vector3::One())
        std::exchange(_halo, nullptr)->Object().DestroyImmediate();
    _comet = Object().GetComponentInChildren<CometTail>();
    if (_comet)
        _comet->Object().SetParent(Object().Parent(), Keep::Local);
    _hud =
        Scene::Instantiate<HudObject>(IsArtificialSatellite() ? "HUD/ASatHUD" : "HUD/PlanetHUD", Scene::Find("/hud"));
}

Camera& Planet::ViewCamera() const {
    return _context->Rig().MainCamera();
}

void Planet::Describe(BodyDescription description) {
    _description = std::move(description);
    _radius = _description.radius;
    _trajectory.emplace(_description.math, _description.simpleOrbit);
    Object().SetName(_description.name);
    if (!_tilt)
        return;
    _tilt->SetName("Tilt" + _description.name);
    _surface->SetLook(_description.look);
    if (_halo)
        _halo->SetColor(_description.atmosphereColor, _description.look.backColor);
    if (_rings)
        _rings->Scale(1, _radius);
    _hud->Construct(*this);
    CreateAtmosphere();
}

void Planet::CreateAtmosphere() {
    if (_description.name == "Earth" && FeaturesAvailability::DrawEarthAtmosphere() && !_atmosphere)
        _atmosphere = ScatteringAtmosphere::Create(*_tilt, _context->Rig().MainCameraTransform());
}

std::string Planet::GalleryTag() const {
    return IsArtificialSatellite() && !IsMainPlanet() ? "sat" + ObjectTag() : ObjectTag();
}

std::string Planet::Title() const {
    return Localization::Localize("name_" + ObjectTag(), "name");
}

std::string Planet::ShortTitle() const {
    const std::string key = "shortname_" + ObjectTag();
    const std::string text = Localization::Localize(key, "name");
    return text == key ? Title() : text;
}

std::string Planet::ParentName() const {
    return !_parent ? "" : _parent->IsBarycentre() ? _parent->ParentName() : _parent->ObjectTag();
}

std::vector<std::string> Planet::GetFactsIdentifiers() const {
    if (IsArtificialSatellite())
        return {ObjectTag().substr(3), "Satellites"};
    if (IsDwarfOrAsteroid())
        return {Capitalize(ObjectTag()), "Dwarf", "Asteroids"};
    if (IsComet())
        return {Capitalize(ObjectTag()), "Comets"};
    return {Capitalize(ObjectTag())};
}

std::optional<std::string> Planet::GetValueForKey(std::string_view key) const {
    const std::string fullKey = std::string(key) + "_TAG_VALUE_" + Object().Tag();
    const std::string text = Localization::Localize(fullKey);
    return text == fullKey ? std::nullopt : std::optional(text);
}

Color Planet::MarkerColor() const {
    const Color color = TargetColor();
    const float brightest = std::max({color.r, color.g, color.b, 0.01f});
    return Color::Lerp(color * std::max(1.0f, 0.8f / brightest), Color::White(), 0.2f).WithAlpha(1);
}

float Planet::DrawnRadius() const {
    const SceneObject* surface = SurfaceTransform();
    const Renderer* renderer = surface ? surface->GetComponent<Renderer>() : nullptr;
    const std::optional<Bounds> bounds = renderer ? renderer->LocalBounds() : std::nullopt;
    if (!bounds)
        return _radius;
    const Vector3 centre = bounds->center, scale = surface->LossyScale();
    const Vector3 reach =
        Vector3::Scale(Vector3{std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)} + bounds->extents, scale);
    return std::max({_radius, reach.x, reach.y, reach.z});
}

float Planet::MinCameraDistanceToPlanet() const {
    if (_closeUp)
        return BodyCloseUp::MIN_CAMERA_DISTANCE;
    const float distance =
        _description.minCameraDistance.value_or(FeaturesAvailability::SupportVertexProgram() ? 1.8f : 0.05f);
    const bool comesClose = SSystem::ExternalFunctions::PlanetariumLaunch() && !IsArtificialSatellite();
    return comesClose ? std::min(distance, 2.0f) : distance;
}

void Planet::SetBodyMath(std::shared_ptr<Astronomy::IBodyMath> math) {
    _description.math = math;
    _trajectory->SetBodyMath(std::move(math));
    _splinedDate = std::numeric_limits<double>::quiet_NaN();
}

void Planet::SetStereoModeAnaglyph(bool enabled) {
    if (!_surface)
        return;
    if (_closeUp)
        _closeUp->SetAnaglyph(enabled);
    _surface->SetAnaglyph(enabled);
    AnaglyphCopy::Set(_rings ? &_rings->Object() : nullptr, enabled);
    AnaglyphCopy::Set(_halo ? &_halo->Object() : nullptr, enabled);
    if (enabled)
        _atmosphere.reset();
    else
        CreateAtmosphere();
}

void Planet::SetStereoModeTV(bool enabled) {
    if (_hud)
        _hud->SetStereoModeTV(enabled);
}

void Planet::Move(double jd, double dragRate, float initialVisibility, Vector3 parentPosition, Vector3 cameraPosition) {
    if (!_trajectory->IsValid(jd) || !IsInService(jd) || ((IsComet() || IsDwarfOrAsteroid()) && !_selected))
        initialVisibility = 0;
    _trajectory->UpdateOrbitVisibility(dragRate);
    const float fullness = (StandsForParent() ? _parent : this)->_trajectory->OrbitAlphaInv();
    _visibility = initialVisibility * fullness;

    // The camera circles the selected body even while that is hidden.
    if (initialVisibility != 0 || _selected)
        _trajectory->CalculateOrbitData(jd);
    _lastPosition = parentPosition + OwnOffset();
    if (initialVisibility != 0) {
        Object().SetLocalPosition(parentPosition);
        if (_tilt)
            _tilt->SetLocalPosition(_lastPosition);
    } else {
        _screenSize = 0;
    }
    if (_comet)
        _comet->Object().SetActive(_visibility != 0);
    if (_orbitLine)
        _orbitLine->Update(*this, initialVisibility, fullness);
    UpdateLod();
    UpdateVisibilities();
    if (IsAnySurfaceVisible())
        UpdateRotation(jd);
    MoveChildren(jd, dragRate, initialVisibility, cameraPosition);
}

void Planet::MoveChildren(double jd, double dragRate, float initialVisibility, Vector3 cameraPosition) {
    const float distance = Vector3::Distance(cameraPosition, _lastPosition) + 1e-7f;
    for (Planet* child : _children) {
        if (!NeedToMoveChild(*child))
            continue;
        const float visibility = child->StandsForParent()
                                     ? initialVisibility
                                     : child->CalculateSelfVisibility(cameraPosition, distance) * _visibility;
        child->Move(jd, dragRate, visibility, _lastPosition, cameraPosition);
    }
}

// A star that has just been left must still be told to hide.
bool Planet::NeedToMoveChild(const Planet& child) const {
    const Planet* selected = _context->SelectedPlanet();
    return !child.IsStar() || child._selected || child._visibility != 0 || !selected || selected->_screenSize <= 0.01f;
}

float Planet::CalculateSelfVisibility(Vector3 cameraPosition, float cameraToParent) const {
    float visibility = 0;
    if (IsStar()) {
        // The globe takes over from the point of light once the camera is no further from the star than the Sun is.
        const Vector3 position = _parent->_lastPosition + OwnOffset();
        const float range = std::max(Vector3::Distance(cameraPosition, position), 1e-7f);
        visibility = _selected ? Mathf::InverseLerp(0.5f, 1, OwnOffset().Magnitude() / range) : 0;
    } else {
        const float enlargement = IsArtificialSatellite() ? _localMultiplier : _radius / RealRadius();
        const float orbitOnScreen =
            _context->Rig().InverseTangent() * OrbitSize() * _localMultiplier * _globalMultiplier / cameraToParent;
        if (_parent->_showChild && _parent->_radius < enlargement * OrbitSize())
            visibility = Mathf::InverseLerp(ORBIT_HIDDEN, ORBIT_SHOWN, orbitOnScreen);
    }
    // Nor is a planet whose moon is selected, since a hidden planet hides its moons.
    const Planet* selected = _context->SelectedPlanet();
    const bool carriesSelection = selected && (selected == this || selected->_parent == this);
    return carriesSelection ? std::max(visibility, MIN_SELECTED_VISIBILITY) : visibility;
}

void Planet::UpdateLod() {
    if (_surface)
        _surface->SetLODIndex(int(std::ranges::upper_bound(LOD, _screenSize) - LOD.begin()) - 1);
}

void Planet::UpdateVisibilities() {
    if (!_tilt)
        return;
    const bool drawn = _visibility != 0 && _surface->LODIndex() >= 0;
    const bool cutAway = _info.IsInteriorOn();
    _tilt->SetActive(drawn || cutAway);
    _surface->Object().SetActive(!cutAway);
    if (_closeUp)
        _closeUp->UpdateVisibility(drawn && !cutAway);
    if (_rings)
        _rings->Object().SetActive(!cutAway);
    _hud->UpdateVisibility(_visibility != 0);
}

void Planet::MoveTarget(double jd, double jdPerSecond, Vector3 sunPosition, Vector3 cameraPosition) {
    const double day = _trajectory->RotationPeriod();
    _lastCameraDistance = Vector3::Distance(cameraPosition, _lastPosition) + 1e-7f;
    _rotationPerSecond = day != 0 ? float(std::abs(jdPerSecond / day)) : 0;
    _screenSize = _context->Rig().GetCircleScreenSizeByDistance(_radius, _lastCameraDistance);
    if (_visibility == 0) {
        ShrinkHiddenTextures();
        return;
    }
    if (_hud)
        _hud->FixUpdate(_visibility);
    for (Planet* child : _children)
        child->MoveTarget(jd, jdPerSecond, sunPosition, cameraPosition);
    if (!_surface)
        return;

    const SpinLook look = SpinLookFor(_rotationPerSecond, Time::DeltaTime(), _spinLook);
    if (look != _spinLook && !IsStar()) {
        if (look == SpinLook::Held)
            HoldSpin(jd);
        _spinLook = look;
        // Placed before the clock's rate was known: a globe let go shows the hour the clock reads at once.
        UpdateRotation(jd);
    }
    if (_comet)
        _comet->UpdateCometParameters(*this, sunPosition);
    // The selected body gets its textures even while it is a speck, since start-up waits for them.
    if (IsAnySurfaceVisible() || _selected)
        _surface->UpdateTextures(_screenSize);
    else
        _surface->ShrinkTextures(_screenSize);
    if (IsAnySurfaceVisible())
        DressSurface(jd, jdPerSecond, sunPosition, cameraPosition);
}

void Planet::ShrinkHiddenTextures() {
    if (_surface && !_selected)
        _surface->ShrinkTextures(0);
    for (Planet* child : _children)
        child->ShrinkHiddenTextures();
}

void Planet::DressSurface(double jd, double jdPerSecond, Vector3 sunPosition, Vector3 cameraPosition) {
    _tilt->SetLocalScale(_description.scaleVector * _radius);
    _info.Update();
    if (_atlas && IsAtlasOnTarget())
        _atlas->UpdatePOIItems();
    UpdateVisibilities();

    const SceneObject& surface = _surface->Object();
    const Vector3 light = surface.InverseTransformDirection((sunPosition - _lastPosition).Normalized());
    _surface->SetLightDirection(light);
    const SunShadows shadows = ShadowsOn(jd, surface, sunPosition);
    _surface->SetShadows(shadows);
    float cloudsOffset = 0;
    if (_surface->HasTexture(TextureKind::Clouds)) {
        const double turns = (jd - Astronomy::AstroConstants::J2000) /
                             (_trajectory->RotationPeriod() * _description.cloudsRotationSpeedFactor);
        cloudsOffset = _spinLook == SpinLook::Held ? _heldCloudsOffset : float(std::floor(turns) - turns);
        _surface->SetCloudsOffset(cloudsOffset);
    }
    if (_closeUp)
        _closeUp->Dress(light, shadows, cloudsOffset, jdPerSecond != 0);
    if (_rings) {
        _rings->Place(surface, sunPosition, cameraPosition, _lastCameraDistance * _context->Rig().Tangent());
        _rings->ShadeGlobe(*_surface->MainMaterial(), RealRadius(), surface.LocalScale().y);
    }
    if (_atmosphere)
        _atmosphere->Follow(MeshRenderer::On(_surface->Object()), _screenSize);
    if (_prominences)
        _prominences->Update({.surface = SurfaceTransform(),
                              .screenSize = _screenSize,
                              .turnsPerSecond = _rotationPerSecond,
                              .color = TargetColor(),
                              .planetMode = _context->IsPlanetMode()});
    if (_halo && (_info.IsInteriorOn() || _atmosphere))
        _halo->Object().SetActive(false);
    else if (_halo)
        _halo->PlaceAtmosphere(_radius, _screenSize, _lastPosition, cameraPosition);
}

MathLib::Vector3D Planet::TruePosition(double jd, bool precise) const {
    if (precise) {
        MathLib::Vector3D place;
        for (const Planet* body = this; body->_parent; body = body->_parent)
            place += body->_trajectory->GetOriginalPosition(jd);
        return place;
    }
    // Each body's moons ask for it and for each other in every frame.
    if (_splinedDate != jd) {
        _splinedDate = jd;
        _splinedPosition =
            _parent ? _parent->TruePosition(jd, false) + _trajectory->GetSplinedPosition(jd) : MathLib::Vector3D();
    }
    return _splinedPosition;
}

bool Planet::CastsShadow() const {
    return _tilt && _parent && !IsStar() && !IsArtificialSatellite() && !IsComet() &&
           _description.scaleVector == Vector3::One() && RealRadius() >= MIN_SHADOW_CASTER_RADIUS;
}

SunShadows Planet::ShadowsOn(double jd, const SceneObject& surface, Vector3 sunPosition) const {
    SunShadows shadows;
    if (!_parent || IsStar() || IsComet() || _screenSize < MIN_SHADOWED_SCREEN_SIZE)
        return shadows;
    const Planet* sun = this;
    while (sun->_parent)
        sun = sun->_parent;
    struct Shadow {
        const Planet* caster = nullptr;
        float hidden = 0;
        Vector3 offset;
    };
    // The casters that hide the most, most first; a frame allocates nothing.
    std::array<Shadow, std::tuple_size_v<decltype(shadows.casters)>> found{};
    MathLib::Vector3D here = TruePosition(jd, false);
    bool precise = false;
    const auto consider = [&](const Planet* caster) {
        if (caster == this || !caster->CastsShadow())
            return;
        // A first look along the splines; the theories only for a body whose penumbra comes near.
        Vector3 offset = (caster->TruePosition(jd, false) - here).ToVector3();
        Vector3 toSun = (-here).ToVector3().Normalized();
        const float sunDistance = float(here.Magnitude());
        const auto penumbraMisses = [&] {
            const float along = Vector3::Dot(offset, toSun);
            const float across = (offset - toSun * along).Magnitude();
            const float penumbra =
                caster->RealRadius() + along * (sun->RealRadius() + caster->RealRadius()) / sunDistance;
            return along < -RealRadius() || across > penumbra + RealRadius();
        };
        if (penumbraMisses())
            return;
        if (!std::exchange(precise, true))
            here = TruePosition(jd, true);
        offset = (caster->TruePosition(jd, true) - here).ToVector3();
        toSun = (-here).ToVector3().Normalized();
        // How much of the Sun it hides from the point of this body nearest the axis of its shadow.
        const Vector3 towardsAxis = offset - toSun * Vector3::Dot(offset, toSun);
        const float reach = std::min(RealRadius(), towardsAxis.Magnitude());
        const Vector3 fromPoint = offset - (reach > 0 ? towardsAxis.Normalized() * reach : Vector3::Zero());
        const float distance = std::max(fromPoint.Magnitude(), caster->RealRadius());
        const float apart = std::atan2(Vector3::Cross(fromPoint, toSun).Magnitude(), Vector3::Dot(fromPoint, toSun));
        const float hidden = PlanetUtils::SunDiscHidden(std::asin(std::min(sun->RealRadius() / sunDistance, 1.0f)),
                                                        std::asin(caster->RealRadius() / distance), apart);
        if (hidden <= found.back().hidden)
            return;
        found.back() = {caster, hidden, offset};
        for (std::size_t i = found.size() - 1; i > 0 && found[i].hidden > found[i - 1].hidden; --i)
            std::swap(found[i], found[i - 1]);
    };
    std::ranges::for_each(_children, consider);
    // A moon, or one of a pair: its planet and its planet's other moons.
    if (_parent->_parent) {
        consider(_parent);
        std::ranges::for_each(_parent->_children, consider);
    }
    if (!found.front().caster)
        return shadows;

    // The shaders take the Sun's direction from the scene, whose splines put it a few arcminutes from where the
    // theories do: the casters turn with it, so that their shadows fall where the theories cast them.
    const Quaternion toScene =
        Quaternion::FromToRotation((-here).ToVector3().Normalized(), (sunPosition - _lastPosition).Normalized());
    for (std::size_t i = 0; i < found.size() && found[i].caster; ++i) {
        const Planet& caster = *found[i].caster;
        shadows.casters[i] = {
            .sphere = Vector4::From(surface.InverseTransformDirection(toScene * found[i].offset) / RealRadius(),
                                    caster.RealRadius() / RealRadius()),
            .umbra = caster._description.name == "Earth" ? REFRACTED_UMBRA : DARK_UMBRA};
    }
    shadows.sunRadius = std::asin(std::min(sun->RealRadius() / float(here.Magnitude()), 1.0f));
    return shadows;
}

Vector3 Planet::OwnOffset() const {
    return _trajectory->NearestOrbitPoint() * (_localMultiplier * _globalMultiplier);
}

Vector3 Planet::GetRealPositionByJD(double jd) {
    _trajectory->CalculateOrbitData(jd);
    return OwnOffset();
}

void Planet::UpdatePosition(double jd, Planet& selected) {
    UpdatePositionRecursive(jd, -selected.MainPlanet().GetRealPositionByJD(jd));
}

void Planet::UpdatePositionRecursive(double jd, Vector3 shift) {
    if (_parent)
        _parent->UpdatePositionRecursive(jd, shift);
    _lastPosition = (_parent ? _parent->_lastPosition : shift) + GetRealPositionByJD(jd);
}

void Planet::UpdateRotation(double jd) {
    if (IsStar())
        _tilt->SetLocalRotation(Quaternion::AngleAxis(STAR_DEGREES_PER_FRAME, Vector3::Up()) * _tilt->LocalRotation());
    else if (IsArtificialSatellite())
        RotateArt(jd);
    else if (_tilt)
        _tilt->SetLocalRotation(HeldSpin(_trajectory->GetLocalRotation(jd)));
}

const Planet* Planet::Primary() const {
    if (!StandsForParent())
        return _parent && _parent->IsBarycentre() ? _parent->_children.front() : _parent;
    const Planet* primary = _parent;
    while (primary && primary->IsBarycentre())
        primary = primary->_parent;
    return primary;
}

Vector3 Planet::FacingInAxes(Quaternion rotation) const {
    const Planet* primary = Primary();
    if (!primary)
        return {};
    const Vector3 towards = primary->_lastPosition - _lastPosition;
    const SceneObject* axes = _tilt->Parent();
    return Quaternion::Inverse(rotation) * (axes ? axes->InverseTransformDirection(towards) : towards);
}

void Planet::HoldSpin(double jd) {
    const double day = _trajectory->RotationPeriod();
    const Quaternion now = _trajectory->GetLocalRotation(jd);
    const Quaternion step = Quaternion::Inverse(now) * _trajectory->GetLocalRotation(jd + day / 8);
    _heldPole = Vector3{step.x, step.y, step.z}.Normalized();
    _heldFacing = Across(FacingInAxes(_tilt->LocalRotation()), _heldPole);
    if (_heldFacing.SqrMagnitude() < 1e-12f)
        _heldFacing = Across(FacingInAxes(now), _heldPole);
    _heldFacing = _heldFacing.Normalized();
    if (_surface->HasTexture(TextureKind::Clouds)) {
        const double turns = (jd - Astronomy::AstroConstants::J2000) / (day * _description.cloudsRotationSpeedFactor);
        _heldCloudsOffset = float(std::floor(turns) - turns);
    }
}

Quaternion Planet::HeldSpin(Quaternion rotation) const {
    if (_spinLook != SpinLook::Held || _heldPole == Vector3::Zero() || _heldFacing == Vector3::Zero())
        return rotation;
    const Vector3 facing = Across(FacingInAxes(rotation), _heldPole);
    // Seen along the pole, with the primary above it.
    if (facing.SqrMagnitude() < 1e-12f)
        return rotation;
    return rotation * TurnAbout(_heldPole, _heldFacing, facing.Normalized());
}

void Planet::RotateArt(double jd) {
    if (!IsArtificialSatellite())
        return;
    const MathLib::Vector3D here = _trajectory->GetSplinedPosition(jd);
    const MathLib::Vector3D ahead = _trajectory->GetPositionInNearestFuture(jd) - here;
    _tilt->SetLocalRotation(Quaternion::LookRotation(ahead.ToVector3(), -here.ToVector3()));
}

Planet* Planet::FindClosest(Vector2 hudPoint) {
    Planet* best = nullptr;
    float bestScore = 1e10f;
    FindClosest(hudPoint, best, bestScore);
    return best;
}

void Planet::FindClosest(Vector2 hudPoint, Planet*& best, float& bestScore) {
    if (_visibility == 0)
        return;
    if (_hud && _hud->HudPosition().z > 0) {
        const float distance = Vector2::Distance(hudPoint, _hud->HudPosition().XY());
        const float score = distance * distance / _visibility;
        if (distance < SELECTION_RADIUS * Utils::PixelScale(1) && score < bestScore) {
            best = this;
            bestScore = score;
        }
    }
    for (Planet* child : _children)
        child->FindClosest(hudPoint, best, bestScore);
}

std::optional<float> Planet::ColliderHitTest(const Ray& ray) const {
    const auto* collider = _surface ? _surface->Object().GetComponent<Collider>() : nullptr;
    if (_visibility == 0 || !collider || _hud->HudPosition().z < 0)
        return std::nullopt;
    const auto hit = collider->Raycast(ray, 1e10f);
    return hit ? std::optional(hit->distance) : std::nullopt;
}

std::optional<PlanetUtils::SunCover> Planet::SunIntersection(Vector3 toSun, Vector3 cameraPosition,
                                                             float sunRadius) const {
    if (_visibility == 0 || IsArtificialSatellite())
        return std::nullopt;
    std::optional<PlanetUtils::SunCover> most;
    if (_parent)
        most = PlanetUtils::CalculateSunIntersection(_radius, _lastPosition, toSun, cameraPosition, sunRadius);
    for (const Planet* child : _children)
        if (const auto cover = child->SunIntersection(toSun, cameraPosition, sunRadius);
            cover && (!most || cover->visible < most->visible))
            most = cover;
    return most;
}

} // namespace Orvane::Skyloom
