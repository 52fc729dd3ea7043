/*
 * Replaces a body's globe with a tiled surface while its disc is large on screen. UpdateVisibility
 * decides this, builds the surface on the first approach that finds tiles and keeps it for later
 * ones; the globe is drawn until the tiles are ready. Dress then passes on rotation, distance,
 * shadows and light, and does nothing while the surface is inactive, so it belongs after
 * UpdateVisibility.
 */
#include "scene/bodies/parts/body_close_up.h"

#include "core/device/features_availability.h"
#include "loading/tiles/obj6.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/bodies/planet_utils.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr int MESH_LEVEL = 5;
constexpr int EARTH_TEXTURE_LEVEL = 5, TEXTURE_LEVEL = 4;
/// For a body that is passing by.
constexpr int PASSING_TEXTURE_LEVEL = 3;
/// Tiles that are not ready wait inside the globe.
constexpr float WAITING_SCALE = 0.1f;

} // namespace

bool BodyCloseUp::HiSurfExists(std::string_view bodyName) {
    return (bodyName == "Earth" || bodyName == "Moon" || bodyName == "Mars" || bodyName == "Venus") &&
           FeaturesAvailability::HiSurfaceCapable();
}

// Null until an approach has found tiles and built the surface.
Obj6* BodyCloseUp::HiSurface() const {
    return _hiSurface;
}

void BodyCloseUp::HiSurfaceConstruct(const std::string& path) {
    const BodySurface& globe = _body.Globe();
    const bool isEarth = _body.BodyName() == "Earth";
    SceneObject& object = _body.TilesParent().AddChild({});
    object.SetLayer(globe.Object().Layer());
    _hiSurface = &object.AddComponent<Obj6>();
    _hiSurface->Init(path, isEarth ? EARTH_TEXTURE_LEVEL : TEXTURE_LEVEL, MESH_LEVEL);
    _hiSurface->objCamera = &_body.ViewCamera();

    // Bump, night and cloud maps are asked for only if the globe has them; the water mask goes by
    // the body's name alone.
    std::vector<std::string> textures{"_MainTex"};
    if (globe.HasTexture(TextureKind::Bump))
        textures.emplace_back("_BumpTex");
    if (globe.HasTexture(TextureKind::Night))
        textures.emplace_back("_NightTex");
    if (isEarth)
        textures.emplace_back("_WatermaskTex");
    _hiSurface->AddLayer(textures, isEarth ? "TileShader/DayNightBumpWater" : "Surface/PlanetBump", "MainSurface");
    if (globe.HasTexture(TextureKind::Clouds)) {
        _cloudsLayer = _hiSurface->AddLayer({"_CloudsTex"}, "TileShader/Clouds", "CloudsSurface");
        _hiSurface->SetColorForLayer(_cloudsLayer, globe.Look().cloudsColor);
    }
}

void BodyCloseUp::UpdateVisibility(bool globeShown) {
    const BodySurface& globe = _body.Globe();
    const bool wanted = globeShown && _body.DiscScreenSize() >= HI_SURFACE_LOD && !_anaglyph;
    // The disk is asked once for each approach.
    if (std::exchange(_wanted, wanted) != wanted) {
        // On leaving, `wanted` is false and the disk is not asked. Tiles that arrive during an
        // approach are noticed at the next one.
        _active = wanted && PlanetUtils::HasHiSurface(_body.BodyName());
        if (_active && !_hiSurface)
            HiSurfaceConstruct(PlanetUtils::GetHiSurfacePath(_body.BodyName()));
    }
    if (!_hiSurface)
        return;
    _shown = _active && _hiSurface->IsReady();
    _hiSurface->Object().SetActive(_active);
    _hiSurface->Object().SetLocalScale(Vector3::One() * (_shown ? 1 : WAITING_SCALE));
    // The globe's object stays active, since taps still hit its collider.
    MeshRenderer::On(globe.Object()).SetEnabled(!_shown);
}

void BodyCloseUp::SetAnaglyph(bool anaglyph) {
    _anaglyph = anaglyph;
    // Turning it on brings the globe back at once; turning it off waits for the next
    // UpdateVisibility.
    if (anaglyph)
        UpdateVisibility(false);
}

void BodyCloseUp::Dress(Vector3 light, const SunShadows& shadows, float cloudsOffset, bool clockRuns) {
    // _active becomes true only where the surface exists or is built straight after, so _hiSurface
    // is not null below.
    if (!_active)
        return;
    _hiSurface->Object().SetLocalRotation(_body.Globe().Object().LocalRotation());
    _hiSurface->distanceValue = _body.CameraDistanceInRadii();
    if (clockRuns && !_body.IsViewed())
        _hiSurface->SetDrawLevelLimit(PASSING_TEXTURE_LEVEL);
    else
        _hiSurface->ResetDrawLevelLimit();
    _hiSurface->SetAngleRotForLayer(cloudsOffset * 360, _cloudsLayer);
    _hiSurface->SetShadows(shadows);
    _hiSurface->SetLightDir(Vector4::From(light));
    // Maps components from -1..1 to 0..1, with x and y reversed: a light of (0, 0, 1) gives (0.5,
    // 0.5, 1) and (1, 0, 0) gives (0, 0.5, 0.5).
    _hiSurface->SetLightPos({(1 - light.x) / 2, (1 - light.y) / 2, (1 + light.z) / 2, 0.5f});
}

} // namespace Orvane::Skyloom
