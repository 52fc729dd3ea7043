#include "movies/bodies/planet_fake.h"

#include "core/device/features_availability.h"
#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "render/sun/sun_glow_fake.h"
#include "scene/bodies/building/body_templates.h"
#include "scene/bodies/building/planet_loader.h"
#include "scene/bodies/parts/body_halo.h"
#include "scene/bodies/parts/body_rings.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/bodies/planet.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// The glows' quads, as fractions of the radius, and how far from the globe's middle they stand, towards the camera.
/// They stand behind it: a quad before the middle cuts through the globe, and its glow, added over the disc's outer
/// part and hidden by the inner, drew a bright band along the limb with a hard, stepped edge. Behind the middle, the
/// disc hides all of it, and it shows only round the limb.
constexpr float GLOW1_RADIUS = 0.925f, GLOW2_RADIUS = 0.92f, GLOW_SHIFT = -0.4f;
/// The second glow turns to and fro by this many degrees.
constexpr float WOBBLE_DEGREES = 0.002f * 360;
/// The first glow pulses over this many seconds, by this much alpha.
constexpr float PULSE_SECONDS = 1.2f, PULSE_ALPHA = 0.2f;
/// How bright the Sun's inner glow (the corona's, brightest at the limb) and its streamers are, in shares of its
/// colour.
constexpr float CORONA_SHARE = 0.3f, STREAMERS_SHARE = 0.65f;
/// Between these radii of the Sun's disc, in pixels, its map and coarse granulation give way to a fine granulation on
/// a bright photosphere, and its glows fade to this share: below the first it is the globe of the overviews, whose
/// detail reads at its size, from the second on it is a close view of the limb, where the map's spots would be
/// blotches tens of pixels wide and the glows a murk over the sky.
constexpr float CLOSE_FROM = 340, CLOSE_TO = 600, CLOSE_GLOW_SHARE = 0.12f;
/// How much of the rings' lit colour Uranus's keep: its true rings are narrow and as dark as soot, and beside the
/// planet, seen face on, they should hardly show against space, only as thin dark lines across the globe.
constexpr float URANUS_RINGS_SHADE = 0.25f;
/// The screen size whose maps the globe keeps while the tiles are wanted: half the size from which they are.
constexpr float TILED_GLOBE_SCREEN_SIZE = BodyCloseUp::HI_SURFACE_LOD / 2;

Material& MaterialOf(SceneObject& object) {
    return *MeshRenderer::On(object).SharedMaterial();
}

/// A triangle wave: 0 at t = 0, `height` at t = `rise`, 0 again at 2 `rise`, repeating.
float Triangle(float t, float rise, float height) {
    const float phase = std::fmod(t, 2 * rise);
    return height * (1 - std::abs(phase - rise) / rise);
}

} // namespace

PlanetFake::PlanetFake(Settings settings) : _settings(std::move(settings)) {
    auto described = PlanetLoader::DescribeBody(_settings.body);
    if (!described)
        throw std::invalid_argument("there is no body called " + _settings.body);
    const BodyDescription& description = described->first;
    _shape = described->second;
    _look = description.look;
    _realRadius = description.radius;
    _planetColor = _settings.planetColor.value_or(description.look.color);
    _atmosphereColor = _settings.atmosphereColor.value_or(description.atmosphereColor);
}

PlanetFake::~PlanetFake() = default;

int PlanetFake::LodIndex() const {
    return _surface ? _surface->LODIndex() : -1;
}

int PlanetFake::LodIndexFor(float screenSize, int levels) {
    int index = 3;
    for (int i = 1; i <= 3; ++i)
        if (screenSize < Planet::LOD[std::size_t(i)]) {
            index = i - 1;
            break;
        }
    return std::clamp(index, 0, std::max(levels - 1, 0));
}

void PlanetFake::SetMainCamera(Camera* camera) {
    _settings.mainCamera = camera;
}

void PlanetFake::Prepare() {
    if (_surface)
        return;
    BuildBodyParts(Object(), _shape);

    SurfaceLook look = _look;
    if (!_settings.textureBaseName.empty())
        look.textureBaseName = _settings.textureBaseName;
    if (!_settings.surfaceShader.empty())
        look.shader = _settings.surfaceShader;
    look.color = _planetColor;
    if (_settings.cloudsColor)
        look.cloudsColor = *_settings.cloudsColor;
    if (_settings.nightGlow)
        look.nightGlow = *_settings.nightGlow;
    _surface = Object().FindComponent<BodySurface>("Surface");
    _surface->SetLook(std::move(look));
    _surface->Object().SetLayer(Object().Layer());

    _halo = Object().FindComponent<BodyHalo>("Atmosphere");
    if (_halo) {
        _halo->SetColor(_atmosphereColor, _look.backColor);
        _halo->Object().SetLayer(Object().Layer());
    }
    _rings = Object().FindComponent<BodyRings>("Rings");
    if (_rings) {
        _rings->Scale(1, _realRadius);
        _rings->Object().SetLayer(Object().Layer());
    }
    // The smallest maps are cheap to read and stand in until those of the body's size on screen have come.
    _surface->PrepareSmallestTextures(false);
}

void PlanetFake::Start() {
    Prepare();
    // Those that have not come yet are read now: the body is never drawn grey, not even when a seek brings it in
    // before they have loaded.
    _surface->PrepareSmallestTextures(true);
    if (_shape == "Sun") {
        // A stage may leave out the prominences, where the Sun stands for its place on the sky: its glows stay.
        if (_settings.hasProtos) {
            SceneObject* protos = Object().Find("Protos");
            protos->SetLayer(Object().Layer());
            // The first burst comes at once, so that a stage that opens on the Sun shows prominences from the start.
            _prominences.emplace(*protos, ProminenceCadence{.first = 0.001f, .gap = 0.45f, .spread = 0.55f, .most = 2});
        }
        _glow1 = Scene::Instantiate("_FakeGlow/FakeGlow1", &Object());
        _glow2 = Scene::Instantiate("_FakeGlow/FakeGlow2", &Object());
        for (SceneObject* glow : {_glow1.Get(), _glow2.Get()})
            if (glow)
                glow->SetLayer(Object().Layer());
        if (_glow1 && _glow2) {
            _glow1->SetName("Glow1");
            _glow2->SetName("Glow2");
        }
    }
    if (_settings.body == "Earth" && _settings.hasAtmosphere && FeaturesAvailability::DrawEarthAtmosphere() &&
        _settings.mainCamera)
        _atmosphere = ScatteringAtmosphere::Create(Object(), _settings.mainCamera->Object());
    if (_settings.body == "Earth" && _settings.useHiSurface && BodyCloseUp::HiSurfExists(_settings.body))
        _closeUp.emplace(static_cast<const ICloseUpBody&>(*this));
}

void PlanetFake::LateUpdate() {
    const float previous = _elapsed;
    _elapsed = _settings.clock ? float(_settings.clock()) : _elapsed + Time::DeltaTime();
    // New prominences rise only while the clock runs; a seek forward may bring a burst at once.
    _step = std::max(_elapsed - previous, 0.0f);
    Camera* camera = _settings.mainCamera.Get();
    if (!camera || !_surface)
        return;
    Dress(*camera);
}

void PlanetFake::Dress(Camera& camera) {
    SceneObject& surface = _surface->Object();
    const Vector3 eye = camera.Object().Position(), centre = Object().Position();
    const float distance = Vector3::Distance(eye, centre);
    const float radius = surface.LocalScale().x * Object().LossyScale().x;
    // Read every frame: the window may be resized and the camera switched.
    const float tangent = std::tan(camera.fieldOfView * Mathf::DEG_TO_RAD / 2);
    _screenSize = distance > 0 && tangent > 0 ? radius / (distance * tangent) : Mathf::INFINITE;
    _distanceInRadii = radius > 0 ? distance / radius : 0;

    _surface->SetLODIndex(LodIndexFor(_screenSize, int(_surface->MeshLods.size())));
    if (_closeUp)
        _closeUp->UpdateVisibility(Object().ActiveInHierarchy());
    // While the tiles are wanted they draw the close view instead of the globe, whose maps then only stand in until
    // the tiles are ready: the main scene's size of them does, where the full size would add a hundred megabytes.
    const bool tiled = _closeUp && _closeUp->HiSurfActive();
    _surface->UpdateTextures(tiled ? std::min(_screenSize, TILED_GLOBE_SCREEN_SIZE) : _screenSize);
    if (!surface.ActiveSelf())
        surface.SetActive(true);

    if (_settings.rotateSpeed != 0) {
        const float angle = Mathf::Repeat(_settings.rotateSpeed * _elapsed, 360);
        surface.SetLocalRotation(Quaternion::AngleAxis(angle, Vector3::Up()));
    }
    const Vector3 sun = _settings.sun ? _settings.sun->Position() : eye;
    const Vector3 light = surface.InverseTransformDirection((sun - surface.Position()).Normalized());
    _surface->SetLightDirection(light);
    static constexpr PropertyId EXPOSURE = "_Exposure";
    _surface->MainMaterial()->SetFloat(EXPOSURE, _exposure);
    if (_shape == "Sun") {
        static constexpr PropertyId CLOSE_UP = "_CloseUp";
        const float pixels = _screenSize * float(camera.PixelHeight()) / 2;
        _limbView = Mathf::SmoothStep(0, 1, Mathf::InverseLerp(CLOSE_FROM, CLOSE_TO, pixels));
        _surface->MainMaterial()->SetFloat(CLOSE_UP, _limbView);
    }
    float cloudsOffset = 0;
    if (_surface->HasTexture(TextureKind::Clouds)) {
        const float turns = _settings.cloudsRotateSpeed * _elapsed;
        cloudsOffset = turns - std::floor(turns);
        _surface->SetCloudsOffset(cloudsOffset);
    }
    const SunShadows shadows = ShadowsOn(surface, sun, radius);
    _surface->SetShadows(shadows);
    if (_closeUp)
        _closeUp->Dress(light, shadows, cloudsOffset, false);
    if (_atmosphere) {
        if (_atmosphereCamera.Get() != &camera) {
            _atmosphere->SetView(camera.Object(), _settings.sun.Get());
            _atmosphereCamera = &camera;
        }
        _atmosphere->Follow(MeshRenderer::On(surface), _screenSize);
    }
    if (_rings) {
        _rings->Place(surface, sun, eye, distance * tangent);
        // Saturn's rings shade its globe where they stand between it and the Sun, as on the solar system's Saturn.
        // Uranus's narrow rings would draw theirs as a broken black thread across its small disc.
        if (_shape == "Saturn") {
            const float width = surface.LocalScale().x;
            _rings->ShadeGlobe(*_surface->MainMaterial(), _realRadius, width > 0 ? surface.LocalScale().y / width : 1);
        }
        if (_shape == "Uranus") {
            Material& material = MaterialOf(_rings->Object());
            const Color lit = material.GetColor();
            material.SetColor((lit * URANUS_RINGS_SHADE).WithAlpha(lit.a));
        }
    }
    // The Sun's limb is the darkest of its disc, and its glows stand outside it: it has no rim of its own.
    if (_halo && (_atmosphere || _shape == "Sun"))
        _halo->Object().SetActive(false);
    else if (_halo)
        _halo->PlaceAtmosphere(radius, _screenSize, centre, eye);
    if (_glow1 && _glow2 && distance > radius)
        PlaceGlows(eye, distance, radius);
    if (_prominences)
        _prominences->Update({.surface = &surface,
                              .screenSize = _screenSize,
                              .turnsPerSecond = std::abs(_settings.rotateSpeed) / 360,
                              .color = _atmosphereColor,
                              .planetMode = true,
                              .seconds = _step,
                              .clock = _settings.clock ? std::optional<double>(_elapsed) : std::nullopt});
}

SunShadows PlanetFake::ShadowsOn(const SceneObject& surface, Vector3 sun, float radius) const {
    SunShadows shadows;
    if (radius <= 0)
        return shadows;
    std::size_t next = 0;
    for (const Handle<SceneObject>& handle : _settings.shadowCasters) {
        const SceneObject* caster = handle.Get();
        if (!caster || !caster->ActiveInHierarchy() || next == shadows.casters.size())
            continue;
        const Vector3 offset = caster->Position() - surface.Position();
        // The Earth's air bends some sunlight into its umbra, so that an eclipsed Moon glows dim copper on the side
        // that faces the Sun, a little brighter near the shadow's rim; other bodies leave their umbras black.
        const PlanetFake* body = caster->GetComponent<PlanetFake>();
        shadows.casters[next++] = {
            .sphere =
                Vector4::From(surface.InverseTransformDirection(offset) / radius, caster->LossyScale().x / radius),
            .umbra = body && body->GetSettings().body == "Earth" ? SunShadows::EARTH_UMBRA : Color::Black()};
    }
    if (next > 0 && _settings.sun) {
        const float distance = Vector3::Distance(sun, surface.Position());
        shadows.sunRadius = distance > 0 ? std::asin(std::min(_settings.sun->LossyScale().x / distance, 1.0f)) : 0;
    }
    return shadows;
}

void PlanetFake::PlaceGlows(Vector3 eye, float distance, float radius) {
    const Vector3 centre = Object().Position();
    const float toLocal = Object().LossyScale().x > 0 ? 1 / Object().LossyScale().x : 0;
    for (const auto& [glow, share] : {std::pair(_glow1.Get(), GLOW1_RADIUS), std::pair(_glow2.Get(), GLOW2_RADIUS)}) {
        SunGlowFake::PlaceObjectBeforeCamera(*glow, share * radius, GLOW_SHIFT * radius, eye, distance, centre);
        glow->SetLocalScale(glow->LocalScale() * toLocal);
    }
    _glow2->SetRotation(_glow2->Rotation() * Quaternion::AngleAxis(std::sin(_elapsed) * WOBBLE_DEGREES, Vector3::Up()));
    // The glows stand outside a limb that darkens to a third of the disc's middle: the inner one, brightest at the
    // limb, stays below that, so that the disc ends at its darkest edge with no bright rim round it.
    // Close to the limb, where the disc is several times the window's height, they fade to an eighth: the sky just
    // above the limb is dim beside the disc, as it is to the eye, so that the Sun reads bright and not as a dull wash.
    const Color color = _planetColor * 0.9f;
    const float alpha = std::clamp(_screenSize, 0.5f, 1.0f), close = Mathf::Lerp(1, CLOSE_GLOW_SHARE, _limbView);
    MaterialOf(*_glow1).SetColor(
        (color * CORONA_SHARE).WithAlpha((alpha + Triangle(_elapsed / 3, PULSE_SECONDS / 6, PULSE_ALPHA)) * close));
    MaterialOf(*_glow2).SetColor((color * STREAMERS_SHARE).WithAlpha((alpha + PULSE_ALPHA) * close));
}

} // namespace Orvane::Skyloom
