/*
 * Draws a star's glow as two quads that are placed afresh in front of the camera each frame.
 * UpdateObject makes the pair, and in the anaglyph mode clones it for the right eye, giving each
 * eye its own shaders and layer. Update then picks the star, colours the quads and has PlacePair
 * set them for each eye. OnDisable destroys the quads, and a change of display mode takes effect
 * only when UpdateObject runs again.
 */
#include "render/sun/sun_glow_fake.h"

#include "core/device/features_availability.h"
#include "core/state/states.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "render/stereo/anaglyph_copy.h"
#include "render/sun/star_view.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

constexpr std::string_view SHADER = "SunGlow";
constexpr float MAX_SCREEN_SIZE = 0.8f;
/// The second quad turns to and fro by this many degrees.
constexpr float WOBBLE_DEGREES = 0.72f;

// False also for a null star, a missing or inactive globe and a globe without a renderer, so
// Update can pass in a null Sun.
bool IsSeen(const IStarView* star) {
    const SceneObject* surface = star ? star->SurfaceTransform() : nullptr;
    const auto* renderer = surface && surface->ActiveInHierarchy() ? surface->GetComponent<MeshRenderer>() : nullptr;
    return renderer && renderer->IsVisible();
}

// Gives the shared material itself, not a copy: a change made through it shows on whatever else
// uses that material.
Material& MaterialOf(const SceneObject& object) {
    return *MeshRenderer::On(const_cast<SceneObject&>(object)).SharedMaterial();
}

// A triangle wave from 0 up to `length` and back, for t from 0 up. With length 0.2, t = 0.3 gives
// phase 0.3 and so 0.2 - 0.1 = 0.1, on the way down.
float PingPong(float t, float length) {
    const float phase = std::fmod(t, 2 * length);
    return length - std::abs(phase - length);
}

} // namespace

void SunGlowFake::RegisterTemplates() {
    for (const std::string name : {"1", "2"})
        Scene::RegisterTemplate("_FakeGlow/FakeGlow" + name, [name](SceneObject& root) {
            MaterialPtr material = Material::Create(SHADER);
            material->SetMainTexture(Texture::Load("Textures/SunGlow" + name, {.mipmaps = true}));
            root.AddComponent<MeshRenderer>(Mesh::Load("Models/Glow"), std::move(material));
        });
}

void SunGlowFake::OnCreate() {
    if (FeaturesAvailability::UseHighPerformanceStars())
        SetEnabled(false);
}

void SunGlowFake::Start() {
    _started = true;
    UpdateObject();
}

// Does nothing before Start, which makes the first pair itself; later it makes the quads again
// that OnDisable destroyed.
void SunGlowFake::OnEnable() {
    if (_started)
        UpdateObject();
}

void SunGlowFake::OnDisable() {
    // Each handle is emptied as its quad goes, so the next UpdateObject finds `_glow1` null and
    // makes a new pair.
    for (Handle<SceneObject>* quad : {&_glow1, &_glow2, &_glow1R, &_glow2R})
        if (SceneObject* object = std::exchange(*quad, nullptr)) {
            object->SetActive(false);
            object->DestroyImmediate();
        }
}

void SunGlowFake::UpdateObject() {
    if (!_glow1) {
        _glow1 = Scene::Instantiate("_FakeGlow/FakeGlow1", &Object());
        _glow2 = Scene::Instantiate("_FakeGlow/FakeGlow2", &Object());
        for (const SceneObject* quad : {_glow1.Get(), _glow2.Get()})
            MaterialOf(*quad).SetShader(Shader::Find(SHADER));
    }
    if (!IStarScene::Current())
        return;
    if (States::IsAnaglyphDisplayMode()) {
        if (_glow1R)
            return;
        // Remembered so that leaving the anaglyph mode can put it back. The eyes' shaders are
        // found by its name with a suffix: SunGlow gives SunGlow_L and SunGlow_R.
        _glowShader = MaterialOf(*_glow1).GetShader();
        const std::string name = _glowShader ? _glowShader->Name() : std::string(SHADER);
        for (const auto& [source, copy] : {std::pair(&_glow1, &_glow1R), std::pair(&_glow2, &_glow2R)}) {
            SceneObject& made = (*source)->Clone(&Object());
            // The copy needs a material of its own, or setting the right eye's shader below would
            // replace the left eye's too.
            MeshRenderer::On(made).SetSharedMaterial(MaterialOf(**source).Clone());
            made.SetActive((*_glow1).ActiveSelf());
            MaterialOf(**source).SetShader(Shader::Find(name + "_L"));
            MaterialOf(made).SetShader(Shader::Find(name + "_R"));
            (*source)->SetLayer(AnaglyphCopy::LEFT_LAYER);
            made.SetLayer(AnaglyphCopy::RIGHT_LAYER);
            made.SetPosition((*source)->Position());
            made.SetRotation((*source)->Rotation());
            *copy = &made;
        }
        return;
    }
    if (!_glow1R)
        return;
    for (Handle<SceneObject>* copy : {&_glow1R, &_glow2R}) {
        (*copy)->SetActive(false);
        (*copy)->DestroyImmediate();
        *copy = nullptr;
    }
    for (const SceneObject* quad : {_glow1.Get(), _glow2.Get()}) {
        MaterialOf(*quad).SetShader(_glowShader ? _glowShader : Shader::Find(SHADER));
        const_cast<SceneObject*>(quad)->SetLayer(0);
    }
}

void SunGlowFake::SetActive(bool active) const {
    for (SceneObject* quad : {_glow1.Get(), _glow2.Get(), _glow1R.Get(), _glow2R.Get()})
        if (quad)
            quad->SetActive(active);
}

void SunGlowFake::PlaceObjectBeforeCamera(SceneObject& object, float radius, float shift, Vector3 cameraPosition,
                                          float cameraDistance, Vector3 targetPosition) {
    if (!(cameraDistance > 0))
        return;
    // The rim seen from the camera is a circle of radius h, lying a in front of the centre. With
    // radius 3 and distance 5, a = 1.8 and h = 2.4. A shift of 0.8 puts the quad 2.4 from the
    // camera instead of 3.2, so it needs a scale of only 2.4 * 2.4 / 3.2 = 1.8 to cover the same
    // rim.
    const float a = radius * radius / cameraDistance;
    const float h = std::sqrt(std::max(radius * radius - a * a, 0.0f));
    const Vector3 offset = (cameraPosition - targetPosition).Normalized() * (a + shift);
    const float scale = (cameraDistance - a - shift) * h / (cameraDistance - a);
    // With the camera exactly on the sphere, distance - a and h are both 0 and the scale is not a
    // number; the quad then keeps its last placement.
    if (!std::isfinite(scale))
        return;
    object.SetLocalScale(Vector3::One() * scale);
    object.SetPosition(targetPosition + offset);
    object.SetRotation(Quaternion::LookRotation(-offset) * Quaternion::AngleAxis(90, Vector3::Right()));
}

void SunGlowFake::PlacePair(SceneObject& first, SceneObject& second, const Camera& camera,
                            const IStarView& star) const {
    const Vector3 target = star.LastPosition(), eye = camera.Object().Position();
    const float distance = Vector3::Distance(eye, target), radius = star.Radius();
    PlaceObjectBeforeCamera(first, GLOW1_RADIUS * radius, SHIFT * radius, eye, distance, target);
    PlaceObjectBeforeCamera(second, GLOW2_RADIUS * radius, SHIFT * radius, eye, distance, target);
    if (!(distance > 0))
        return;
    // Replaces the rotation set during placement by one that uses the camera's up direction, so
    // the quad rolls with the camera. The second quad starts from this rotation and adds its
    // wobble, so the order matters.
    first.SetRotation(Quaternion::LookRotation(target - eye, camera.Object().Up()) *
                      Quaternion::AngleAxis(90, Vector3::Right()));
    second.SetRotation(first.Rotation() *
                       Quaternion::AngleAxis(std::sin(float(Time::Now())) * WOBBLE_DEGREES, Vector3::Up()));
}

void SunGlowFake::Update() {
    const IStarScene* scene = IStarScene::Current();
    if (!scene || !_glow1)
        return;
    const IStarView* sun = scene->Sun();
    const IStarView* selected = scene->Selected();
    const bool sunSeen = IsSeen(sun), starSeen = selected && selected->IsStar() && IsSeen(selected);
    if (!sunSeen && !starSeen) {
        // The quads are switched together, so the state of the first stands for all of them.
        if (_glow1->ActiveSelf())
            SetActive(false);
        return;
    }
    if (!_glow1->ActiveSelf())
        SetActive(true);

    // The Sun wins when both are seen; the selected star gets the glow only while the Sun is not.
    const IStarView& star = sunSeen ? *sun : *selected;
    const float size = std::clamp(star.PlanetScreenSize(), 0.0f, MAX_SCREEN_SIZE);
    const Color color = star.TargetColor() * 0.9f;
    // The first quad's alpha swings by 0.2 and back in 1.2 seconds, while the second stays at the
    // top of that range. As size ends at 0.8, neither goes above 1.
    MaterialOf(*_glow1).SetColor(color.WithAlpha(size + PingPong(float(Time::Now()) / 3, 0.2f)));
    MaterialOf(*_glow2).SetColor(color.WithAlpha(size + 0.2f));

    if (!_glow1R) {
        PlacePair(*_glow1, *_glow2, scene->MainCamera(), star);
        return;
    }
    Camera* left = scene->AnaglyphEye(true);
    Camera* right = scene->AnaglyphEye(false);
    PlacePair(*_glow1, *_glow2, left ? *left : scene->MainCamera(), star);
    PlacePair(*_glow1R, *_glow2R, right ? *right : scene->MainCamera(), star);
    for (const auto& [source, copy] :
         {std::pair(_glow1.Get(), _glow1R.Get()), std::pair(_glow2.Get(), _glow2R.Get())}) {
        copy->SetPosition(source->Position());
        // The copies have their own materials, so the colours set above must be carried over each
        // frame.
        MaterialOf(*copy).SetColor(MaterialOf(*source).GetColor());
    }
}

} // namespace Orvane
