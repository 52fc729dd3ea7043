#include "scene/bodies/parts/scattering_atmosphere.h"

#include "engine/scene/scene.h"
#include "render/atmosphere/scattering.h"
#include "render/stereo/anaglyph_copy.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// The ground's light fades out between these screen sizes, before the close-up's tiles, whose mesh is not the
/// globe's, take over.
constexpr float FADE_FROM = 0.8f, FADE_TO = 0.95f;
constexpr PropertyId AIR = "AIR";

} // namespace

std::unique_ptr<ScatteringAtmosphere> ScatteringAtmosphere::Create(SceneObject& tilt, SceneObject& camera) {
    SceneObject* group = Scene::Instantiate("RealAtmosphere", &tilt);
    if (!group)
        return nullptr;
    for (Scattering* part : group->GetComponentsInChildren<Scattering>(Inactive::Include))
        part->mainCamera = &camera;
    group->SetLocalPosition({});
    group->SetLocalRotation({});
    group->SetLocalScale(Vector3::One());
    group->SetActive(true);
    return std::unique_ptr<ScatteringAtmosphere>(new ScatteringAtmosphere(*group));
}

ScatteringAtmosphere::ScatteringAtmosphere(SceneObject& group)
    : _group(&group), _ground(group.FindComponent<GroundFromSpace>("GroundFromSpace")) {}

ScatteringAtmosphere::~ScatteringAtmosphere() {
    if (_globe && _globe->SharedMaterial())
        _globe->SharedMaterial()->SetKeyword(AIR, false);
    if (_group)
        _group->Destroy();
}

void ScatteringAtmosphere::SetView(SceneObject& camera, SceneObject* light) {
    if (!_group)
        return;
    for (Scattering* part : _group->GetComponentsInChildren<Scattering>(Inactive::Include)) {
        part->mainCamera = &camera;
        if (light)
            part->mainLight = light;
    }
}

void ScatteringAtmosphere::Follow(MeshRenderer& globe, float screenSize) {
    if (!_ground)
        return;
    // The ground's values are worked out in the globe's axes and scale, and written into its material.
    _globe = &globe;
    _ground->thisRenderer = &globe;
    _ground->Object().SetLocalRotation(globe.Object().LocalRotation());
    _ground->Object().SetLocalScale(globe.Object().LocalScale());
    const float strength = 1 - Mathf::SmoothStep(0, 1, Mathf::InverseLerp(FADE_FROM, FADE_TO, screenSize));
    // The anaglyph's eyes see the globe alone, without the shell or the ground's light.
    const bool shown = globe.IsActiveAndEnabled() && strength > 0 && _ground->Enabled() &&
                       !globe.Object().GetComponent<AnaglyphCopy>();
    if (_ground->Object().ActiveSelf() != shown)
        _ground->Object().SetActive(shown);
    if (Material* material = globe.SharedMaterial().get()) {
        material->SetKeyword(AIR, shown);
        material->SetFloat("_AirStrength", strength);
    }
}

} // namespace Orvane::Skyloom
