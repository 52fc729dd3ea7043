/*
 * Works out the numbers that two shaders need to scatter light, for the shell and for the ground.
 * Each frame Refresh hands the renderer's shared material to the subclass's Write, which runs
 * Derive and then copies the derived members out as uniforms. The shell passes its own scale to
 * Derive as the outer radius, the ground passes its scale as the inner one. A separate test lets
 * the shell skip its draw when the camera sees nothing but ground.
 */
#include "render/atmosphere/scattering.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "render/sun/star_view.h"

using namespace Engine;

namespace Orvane {
namespace {

constexpr float FOUR_PI = 4 * Mathf::PI;
/// The ground may lie a little below its sphere: in a chord of its mesh, or below the level of the sea.
constexpr float LOWEST_GROUND = 0.99f;

} // namespace

void Scattering::Start() {
    if (!mainCamera)
        if (const IStarScene* scene = IStarScene::Current())
            mainCamera = &scene->MainCamera().Object();
    if (!mainLight)
        mainLight = Scene::Find("SunLight");
    if (!thisRenderer)
        thisRenderer = Object().GetComponent<Renderer>();
}

void Scattering::Refresh() {
    // With one of these still empty, as when no object is called SunLight, the material keeps its
    // last values.
    if (!mainCamera || !mainLight || !thisRenderer || !thisRenderer->SharedMaterial())
        return;
    // One axis stands for all three, so the object must be scaled evenly.
    const float worldScale = Object().LossyScale().x;
    Write(*thisRenderer->SharedMaterial(), worldScale);
}

Vector4 Scattering::LightDirection() const {
    const Vector3 toLight = (mainLight->Position() - Object().Position()).Normalized();
    return Vector4::From(Object().InverseTransformDirection(toLight).Normalized());
}

// Write must call this before it reads a derived member. With radii 1.03 and 1, _scale is 1 /
// 0.03, about 33.3, and a scaleDepth of 0.25 makes _scaleOverScaleDepth about 133.
void Scattering::Derive(float outerRadius, float innerRadius) {
    _outerRadius = outerRadius;
    _innerRadius = innerRadius;
    _outerRadius2 = outerRadius * outerRadius;
    // A shell of no thickness would divide by zero; it is then drawn as if a hair thick.
    _scale = 1 / std::max(outerRadius - innerRadius, 1e-30f);
    _scaleOverScaleDepth = _scale / scaleDepth;
    _krESun = Kr * ESun;
    _kmESun = Km * ESun;
    _kr4PI = Kr * FOUR_PI;
    _km4PI = Km * FOUR_PI;
    _cameraHeight2 = (mainCamera->Position() - Object().Position()).SqrMagnitude();
}

// Short waves scatter most: the default 0.65, 0.57 and 0.475 give about 5.6, 9.5 and 19.6.
Vector3 Scattering::InverseWaveLength4() const {
    return {1 / std::pow(waveLength.r, 4.0f), 1 / std::pow(waveLength.g, 4.0f), 1 / std::pow(waveLength.b, 4.0f)};
}

void AtmosphereFromSpace::Write(Material& material, float worldScale) {
    // Has to come before LightDirection, which turns the direction into the object's axes.
    Object().SetRotation({});
    Derive(worldScale, worldScale / heightCoef);
    _g2 = g * g;
    const Vector3 inverse = InverseWaveLength4();
    _uniforms.SetVector(material, "_Light", LightDirection());
    _uniforms.SetVector(material, "_cInvWaveLength", Vector4::From(inverse, 0.5f));
    _uniforms.SetFloat(material, "_fCameraHeight2", _cameraHeight2);
    _uniforms.SetFloat(material, "_fOuterRadius", _outerRadius);
    _uniforms.SetFloat(material, "_fOuterRadius2", _outerRadius2);
    _uniforms.SetFloat(material, "_fInnerRadius", _innerRadius);
    _uniforms.SetFloat(material, "_fKrESun", _krESun);
    _uniforms.SetFloat(material, "_fKmESun", _kmESun);
    _uniforms.SetFloat(material, "_fKr4PI", _kr4PI);
    _uniforms.SetFloat(material, "_fKm4PI", _km4PI);
    _uniforms.SetFloat(material, "_fScale", _scale);
    _uniforms.SetFloat(material, "_fScaleDepth", scaleDepth);
    _uniforms.SetFloat(material, "_fScaleOverScaleDepth", _scaleOverScaleDepth);
    // The parts of the Mie phase function that don't depend on the angle: for g = -0.95, about
    // 0.050, 1.9025 and -1.9.
    _uniforms.SetVector(material, "_XX", {1.5f * (1 - _g2) / (2 + _g2), 1 + _g2, 2 * g, 0});
    _uniforms.SetFloat(material, "_EngineOldScale", worldScale);
}

void GroundFromSpace::Write(Material& material, float worldScale) {
    Derive(heightCoef * worldScale, worldScale);
    const Vector3 inverse = InverseWaveLength4();
    // Folds both kinds of scattering into one value per channel: by default red gets 5.6 * 0.03 +
    // 0.018, about 0.186, for the sunlight. Alpha takes a fixed 0.5 in place of a wavelength's
    // factor.
    const auto combine = [&](float rayleigh, float mie) {
        return Vector4{inverse.x * rayleigh + mie, inverse.y * rayleigh + mie, inverse.z * rayleigh + mie,
                       0.5f * rayleigh + mie};
    };
    _uniforms.SetVector(material, "_Light", LightDirection());
    _uniforms.SetFloat(material, "_CameraHeight2", _cameraHeight2);
    _uniforms.SetFloat(material, "_OuterRadius", _outerRadius);
    _uniforms.SetFloat(material, "_OuterRadius2", _outerRadius2);
    _uniforms.SetFloat(material, "_InnerRadius", _innerRadius);
    _uniforms.SetVector(material, "_InvWaveLengthESun", combine(_krESun, _kmESun));
    _uniforms.SetVector(material, "_InvWaveLength4PI", combine(_kr4PI, _km4PI));
    _uniforms.SetFloat(material, "_Scale", _scale);
    _uniforms.SetFloat(material, "_ScaleDepth", scaleDepth);
    _uniforms.SetFloat(material, "_ScaleOverScaleDepth", _scaleOverScaleDepth);
    _uniforms.SetFloat(material, "_EngineOldScale", worldScale);
}

bool SeesOnlySphere(const Camera& camera, Vector3 centre, float radius) {
    // The corner test relies on rays that spread from one eye point.
    if (camera.orthographic || camera.customProjection)
        return false;
    const Vector3 eye = camera.Object().Position();
    const Rect pixels = camera.PixelRect();
    // The near plane's corners are its farthest points from the eye.
    float reach = 0;
    for (const Vector2 corner :
         {Vector2{pixels.x, pixels.y}, Vector2{pixels.x + pixels.width, pixels.y},
          Vector2{pixels.x, pixels.y + pixels.height}, Vector2{pixels.x + pixels.width, pixels.y + pixels.height}}) {
        const Ray ray = camera.ScreenPointToRay(corner);
        if (!ray.HitSphere(centre, radius))
            return false;
        reach = std::max(reach, Vector3::Distance(eye, ray.origin));
    }
    // Also false for an eye inside the sphere, where the left side is negative.
    return Vector3::Distance(eye, centre) - radius > reach;
}

void AtmosphereShell::Draw(const Camera& camera, const Material& material, int index) {
    // At a scale and heightCoef of 1.03 the test sphere has radius 0.99; being smaller than the
    // ground, it errs towards drawing. With no AtmosphereFromSpace beside it, the shell is drawn
    // each time.
    if (const auto* sky = Object().GetComponent<AtmosphereFromSpace>();
        sky && SeesOnlySphere(camera, Object().Position(), LOWEST_GROUND * Object().LossyScale().x / sky->heightCoef))
        return;
    MeshRenderer::Draw(camera, material, index);
}

} // namespace Orvane
