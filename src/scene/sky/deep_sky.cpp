/*
 * Loads the point clouds, captions and galaxy model, then places, scales and fades them each
 * frame. RegisterTemplates must come before Load, which instantiates the templates by name, and
 * Load before Update, which uses the rig and the belts. Without vertex programs the captions,
 * galaxy model and sky faces are not made; Update then skips captions and fading but still places
 * the clouds. The first star body also dims its own point in the star cloud as it becomes visible.
 */
#include "scene/sky/deep_sky.h"

#include "astronomy/astro_constants.h"
#include "core/device/features_availability.h"
#include "engine/scene/scene.h"
#include "render/galaxy_model.h"
#include "scene/bodies/building/body_tree.h"
#include "scene/bodies/building/star_info.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/scene_layers.h"
#include "scene/sky/star_labels.h"

#include <array>

using namespace Engine;
using namespace Orvane::Astronomy;

namespace Orvane::Skyloom {
namespace {

constexpr float JUPITER_ORBIT_RADIUS = 122169.336f;
/// A fainter cloud is not worth drawing.
constexpr float MIN_CLOUD_OPACITY = 0.05f;

constexpr std::string_view GALAXY = "Galaxy";
// Shared by the template and the loading in advance, so that both ask for the texture in the same
// way.
constexpr TextureOptions GALAXY_OPTIONS{.mipmaps = true};
constexpr std::array<std::string_view, 6> SKY_FACES{"xp", "xm", "yp", "ym", "zp", "zm"};

std::string SkyFace(std::string_view face) {
    return "Sky/" + std::string(face);
}

/// Where AddPicture finds a picture: the scene's loading decodes the largest ones there beforehand.
std::string PicturePath(std::string_view name) {
    return "Textures/" + std::string(name);
}

// One name serves both files: "Galaxy" takes its picture from "Textures/Galaxy" and its mesh from
// "Models/Galaxy".
void AddPicture(SceneObject& object, const std::string& name, std::string_view shader, TextureOptions options = {}) {
    const MaterialPtr material = Material::Create(shader);
    material->SetMainTexture(Texture::Load(PicturePath(name), options));
    object.AddComponent<MeshRenderer>(Mesh::Load("Models/" + name), material);
}

void SetOpacity(const PointsManager::Cloud& cloud, float opacity) {
    // A cloud is null when its point file could not be read. An opacity of exactly the minimum
    // already switches the cloud off.
    if (cloud) {
        cloud->Params.MaxAlpha = opacity;
        cloud->Active = opacity > MIN_CLOUD_OPACITY;
    }
}

void PlaceBelt(GLPointsData& belt, Vector3 sunPosition, float scale, double revolutions) {
    belt.PointsDataPosition = sunPosition;
    belt.Params.SizeScale = scale;
    // Whole turns are dropped in double precision, before the narrowing to float, which near 3075
    // turns could only step by almost a tenth of a degree. The angle falls as the date grows:
    // 3075.25 turns leave 0.25, which gives 270 degrees.
    belt.PointsDataRotation = Quaternion::AngleAxis(float(1 - std::fmod(revolutions, 1.0)) * 360, Vector3::Up());
}

} // namespace

void DeepSky::RegisterTemplates() {
    Scene::RegisterTemplate("_Labels/StarLabels", [](SceneObject& root) {
        root.SetLayer(SceneLayers::STAR_LABELS);
        root.AddComponent<StarLabels>();
    });
    Scene::RegisterTemplate("GalaxyModel", [](SceneObject& root) {
        root.SetLayer(SceneLayers::STARS);
        AddPicture(root, std::string(GALAXY), "Unlit/Additive", GALAXY_OPTIONS);
        root.AddComponent<GalaxyModel>();
    });
    Scene::RegisterTemplate("Gala", [](SceneObject& root) {
        root.SetLayer(SceneLayers::SKY);
        for (const std::string_view face : SKY_FACES)
            AddPicture(root.AddChild(std::string(face)), SkyFace(face), "Sky/Face");
    });
}

void DeepSky::Load(CameraManager& rig) {
    _rig = &rig;
    _points.LoadBelts();
    _points.LoadGala();
    _points.LoadStars();
    // Only clouds that already exist get a texture, so this follows the three loads.
    _points.ApplyTextures(false);
    CameraManager::SetPoints(rig.StarCamera(), _points.AllPoints1);
    CameraManager::SetPoints(rig.MainCamera(), _points.AllPoints2);
    if (FeaturesAvailability::SupportVertexProgram()) {
        // The largest pictures of the scene, decoded side by side; the templates then find them loaded.
        std::vector<Texture::Request> pictures{{PicturePath(GALAXY), GALAXY_OPTIONS}};
        for (const std::string_view face : SKY_FACES)
            pictures.push_back({PicturePath(SkyFace(face))});
        // Held to the end of the block, so that the decoded pictures are still there when the
        // templates below ask for them.
        const std::vector<TexturePtr> loaded = Texture::LoadAll(pictures);
        _labels = Scene::Instantiate<StarLabels>("_Labels/StarLabels");
        _galaxy = Scene::Instantiate<GalaxyModel>("GalaxyModel");
        Scene::Instantiate("Gala");
    }
}

void DeepSky::Update(const BodyTree& bodies, const Planet& selected, double jd) {
    if (_labels)
        _labels->UpdateFix(_rig->MainCamera(), selected, bodies.sun->LastPosition());
    if (_galaxy)
        Fade(bodies, selected);
    // The points of these clouds were multiplied by the same factor on loading, so their origin
    // has to follow the Sun at that scale too.
    for (const auto& cloud : _points.AllPoints1)
        cloud->PointsDataPosition = bodies.sun->LastPosition() * GalaxyModel::FAR_SKY_SCALE;
    PlaceBelts(bodies, jd);
    HandOverToStarBodies(bodies);
}

void DeepSky::Fade(const BodyTree& bodies, const Planet& selected) const {
    // A satellite can be tiny on the screen while its planet fills it, so the larger size counts:
    // 0.01 for the satellite and 0.6 for the planet give 0.6.
    const float screenSize =
        std::max(selected.PlanetScreenSize(),
                 selected.IsArtificialSatellite() ? selected.ParentPlanet()->PlanetScreenSize() : 0);
    const Vector3 sun = bodies.sun->LastPosition();
    const float jupiter = JUPITER_ORBIT_RADIUS * bodies.jupiter->LocalMultiplier() * bodies.jupiter->GlobalMultiplier();
    // The last argument is a point at Jupiter's scaled orbit radius in a fixed direction, so the
    // fading does not depend on where Jupiter is in its orbit.
    _galaxy->UpdateFix(_rig->MainPosition, screenSize, sun, sun + Vector3::Forward() * jupiter);

    SetOpacity(_points.starsPointsData, _galaxy->StarsOpacity);
    SetOpacity(_points.galaxyPointsData, _galaxy->GalaxyParticlesOpacity);
    SetOpacity(_points.galaxyFogPointsData, _galaxy->GalaxyParticlesOpacity);
    SetOpacity(_points.asteroidPointsData1, _galaxy->AsteroidsOpacity);
    SetOpacity(_points.asteroidPointsData2, _galaxy->AsteroidsOpacity);
    SetOpacity(_points.kuiperPointsData1, _galaxy->KuiperOpacity);
    SetOpacity(_points.kuiperPointsData2, _galaxy->KuiperOpacity);
}

// The belts are scaled by the planets beside them, so that they shrink with the orbits in the orrery.
void DeepSky::PlaceBelts(const BodyTree& bodies, double jd) const {
    const Vector3 sun = bodies.sun->LastPosition();
    const auto range = [&](const Planet* planet) { return Vector3::Distance(planet->LastPosition(), sun); };
    // Mars counts twice and Jupiter once: at ranges of 15 and 51 the belt's radius is meant to be
    // 27, and dividing by its nominal radius gives the scale.
    const float asteroids = (2 * range(bodies.mars) + range(bodies.jupiter)) / 3 / AstroConstants::ASTEROID_BELT_RADIUS;
    const float kuiper = 2 * range(bodies.neptune) / AstroConstants::KUIPER_BELT_RADIUS_FOR_SCALE;
    // The two clouds of a belt turn at different rates, here once in 800 and once in 500 days, so
    // their points drift past each other. The angle depends on the date alone, so time may jump or
    // run backwards.
    PlaceBelt(*_points.asteroidPointsData1, sun, asteroids, jd / 800);
    PlaceBelt(*_points.asteroidPointsData2, sun, asteroids, jd / 500);
    PlaceBelt(*_points.kuiperPointsData1, sun, kuiper, jd / 40000);
    PlaceBelt(*_points.kuiperPointsData2, sun, kuiper, jd / 25000);
}

void DeepSky::HandOverToStarBodies(const BodyTree& bodies) {
    GLPointsData* stars = _points.starsPointsData.get();
    if (!stars || bodies.AllStars().empty())
        return;
    const auto setAlpha = [stars](int index, float alpha) {
        // Index 0 is the Sun's hidden point and also the initial _dimmedStar, so it must stay
        // untouched.
        if (index > 0 && index < int(stars->Colors.size()))
            stars->SetPointColor(index, stars->Colors[index].color().WithAlpha(alpha));
    };
    const Planet& star = *bodies.AllStars().front();
    if (star.StarIndex() == _dimmedStar && star.Visibility() == _dimming)
        return;
    // The previous star is restored before the new one is dimmed: going from star 12 to star 40 at
    // visibility 0.3 sets point 12 to alpha 1 and point 40 to 0.7. If the star is the same, the
    // second call has the last word.
    setAlpha(std::exchange(_dimmedStar, star.StarIndex()), 1);
    _dimming = star.Visibility();
    setAlpha(_dimmedStar, 1 - _dimming);
}

std::optional<int> DeepSky::StarCaptionAt(Vector2 screenPosition) const {
    return _labels ? _labels->HitTest(screenPosition) : std::nullopt;
}

} // namespace Orvane::Skyloom
