/*
 * Runs one prominence through repeated lives. Prepare clones the materials once, Activate draws
 * the random values of a life and places it on the star, Step advances and redraws it, and
 * Deactivate returns it to the pool. Step is driven by Update, or by ShowAt when clocked is set.
 * Since objects and materials are reused, each life must reset whatever the last one changed.
 */
#include "render/sun/protuberance.h"

#include "core/state/states.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/mathfx.h"
#include "render/stereo/anaglyph_copy.h"
#include "render/sun/proto_storage.h"
#include "render/sun/star_view.h"

using namespace Engine;

namespace Orvane {
namespace {

constexpr std::string_view SHADER = "Proto", SHADER_LEFT = "Proto_L", SHADER_RIGHT = "Proto_R";
constexpr PropertyId STAR_SPHERE = "_StarSphere";
/// A prominence at its largest scale, 0.003, is three quarters of the star's radius wide.
constexpr float SPRITE_WIDTH = 250;
constexpr int SPRITE_PIXELS = 128;
// A draw from 0 to 1 at or below this gives a still prominence, so about two in five are still.
constexpr float STILL_SHARE = 0.4f;
constexpr float MAX_SCALE = 0.003f, SMALLEST_STILL = 0.001f, SMALLEST_TURNING = 0.0005f;

float RandomNumber(Random& random, float min, float max) {
    return MathLib::Mathfx::RandomNumber(random, min, max);
}

void AddSprite(SceneObject& root, const char* name) {
    SceneObject& object = root.AddChild(name);
    MeshRenderer::On(object);
    auto& sprite = object.AddComponent<ConstSprite>();
    sprite.uv_width = sprite.uv_height = SPRITE_PIXELS;
    sprite.xy_width = SPRITE_WIDTH;
}

void SetShader(const Handle<ConstSprite>& sprite, std::string_view shader) {
    if (sprite && sprite->material)
        sprite->material->SetShader(Shader::Find(shader));
}

} // namespace

void Protuberance::RegisterTemplates() {
    for (const std::string_view name : {TURNING_MATERIAL, STILL_MATERIAL})
        Material::Register(std::string(name), [name] {
            MaterialPtr material = Material::Create(SHADER);
            // The texture takes the part of the name after its first slash. With no slash, npos +
            // 1 wraps to 0 and the whole name is used.
            material->SetMainTexture(Texture::Load("Textures/" + std::string(name.substr(name.find('/') + 1))));
            return material;
        });
    Scene::RegisterTemplate("Protuberance", [](SceneObject& root) {
        AddSprite(root, "Main");
        AddSprite(root, "Anaglyph");
        auto& proto = root.AddComponent<Protuberance>();
        proto.spMain = root.FindComponent<ConstSprite>("Main");
        proto.spAnaglyph = root.FindComponent<ConstSprite>("Anaglyph");
    });
}

void Protuberance::Start() {
    // Start may come after Activate; without this test it would hide a prominence already alive
    // and take it from its star.
    if (_lifeStarted)
        return;
    Object().SetActive(false);
    if (protoStorage)
        Object().SetParent(&protoStorage->Object(), Keep::Local);
}

// Keeps one pair of copies for each kind of material. The two sprites need separate copies because
// in anaglyph mode they carry different shaders, and each prominence needs its own because colour
// and star differ.
void Protuberance::CopyMaterial(std::string_view name) {
    std::array<MaterialPtr, 2>& copies = _copies[name == STILL_MATERIAL ? 1 : 0];
    if (copies[0])
        return;
    const MaterialPtr shared = Material::Load(name);
    if (!shared)
        return;
    copies = {shared->Clone(), shared->Clone()};
    // What each life sets, set once, so that a life adds nothing to the copies.
    for (const MaterialPtr& copy : copies) {
        copy->SetColor(Color::Clear());
        copy->SetVector(STAR_SPHERE, Vector4{});
    }
}

void Protuberance::UseMaterial(std::string_view name) {
    if (name == _materialName)
        return;
    CopyMaterial(name);
    const std::array<MaterialPtr, 2>& copies = _copies[name == STILL_MATERIAL ? 1 : 0];
    if (!copies[0])
        return;
    // Recorded only once the copies exist, so after a failed load the old material stays and the
    // next call tries again.
    _materialName = name;
    spMain->material = copies[0];
    spAnaglyph->material = copies[1];
    spMain->UpdateMesh();
    spAnaglyph->UpdateMesh();
}

void Protuberance::Prepare() {
    CopyMaterial(STILL_MATERIAL);
    UseMaterial(TURNING_MATERIAL);
}

void Protuberance::Activate(Color color, SceneObject& parent, Random& random) {
    _lifeStarted = true;
    clocked = false;
    angleStart = RandomNumber(random, 0, 360);
    const float r = RandomNumber(random, 0, 1);
    float smallest = SMALLEST_TURNING;
    if (r <= STILL_SHARE) {
        angleSpeed = 0;
        smallest = SMALLEST_STILL;
        UseMaterial(STILL_MATERIAL);
    } else {
        // Runs from 100 to 106: a draw of 0.7 gives 103. Step multiplies it by the share of life
        // gone, so it is degrees in a whole life, not in a second.
        angleSpeed = (r - STILL_SHARE) * 10 + 100;
        UseMaterial(TURNING_MATERIAL);
    }
    targetScale = RandomNumber(random, smallest, MAX_SCALE);
    lifeTime = RandomNumber(random, 3, 5);
    life = 0;
    clr = color;

    Object().SetParent(&parent, Keep::Local);
    Object().SetLayer(parent.Layer());
    spMain->Object().SetLayer(parent.Layer());
    spAnaglyph->Object().SetLayer(parent.Layer());

    const float longitude = 360 * random.Value() * Mathf::DEG_TO_RAD;
    const float latitude = 180 * (random.Value() - 0.5f) * Mathf::DEG_TO_RAD;
    // A unit vector with the poles on the z axis: longitude and latitude 0 give (1, 0, 0).
    const Vector3 direction{std::cos(longitude) * std::cos(latitude), std::sin(longitude) * std::cos(latitude),
                            std::sin(latitude)};
    // The parent's scale is the star's radius, so 0.95 sets the centre of the sprite's object
    // slightly below the surface.
    Object().SetLocalPosition(direction * 0.95f);
    // The right-hand rotation acts first and stands the sprite's up axis along the outward
    // direction; the other then turns it about that direction by up to 180 degrees either way.
    q = Quaternion::AngleAxis((random.Value() - 0.5f) * 360, direction) *
        Quaternion::FromToRotation(Vector3::Up(), direction);
    Object().SetLocalRotation(q * Quaternion::AngleAxis(angleStart, Vector3::Forward()));

    Object().SetActive(true);
    spMain->Object().SetActive(true);
    // Step compares the display mode with this flag, so clearing it makes an anaglyph mode already
    // on take effect in this life.
    _anaglyphModeOn = false;
    // Sets scale, colour and star sphere at once, so the values of the previous life are not
    // drawn.
    Step(Time::DeltaTime());
}

void Protuberance::Update() {
    if (!clocked)
        Step(Time::DeltaTime());
}

// Jumps to an absolute age and redraws without advancing. An age beyond lifeTime ends the life.
void Protuberance::ShowAt(float seconds) {
    life = std::max(seconds, 0.0f);
    Step(0);
}

void Protuberance::Step(float seconds) {
    const bool anaglyph = IStarScene::Current() && States::IsAnaglyphDisplayMode();
    // Tested before the age advances, so the step that passes the end is still drawn, with t
    // clamped to 1 and alpha 0, and the next one retires the prominence.
    if (life > lifeTime) {
        Deactivate();
        return;
    }
    life += seconds;
    Object().SetLocalRotation(q * Quaternion::AngleAxis(angleStart - angleSpeed * life / lifeTime, Vector3::Forward()));
    if (anaglyph != _anaglyphModeOn) {
        _anaglyphModeOn = anaglyph;
        SetShader(spMain, anaglyph ? SHADER_LEFT : SHADER);
        spMain->Object().SetLayer(anaglyph ? AnaglyphCopy::LEFT_LAYER : 0);
        if (anaglyph) {
            SetShader(spAnaglyph, SHADER_RIGHT);
            spAnaglyph->Object().SetLayer(AnaglyphCopy::RIGHT_LAYER);
        }
        spAnaglyph->Object().SetActive(anaglyph);
    }

    const float t = Mathf::Clamp01(life / lifeTime);
    float alpha = 0, scale = 0;
    if (IsStill()) {
        // A still prominence grows steadily as it fades: halfway through, alpha is 0.75 and scale
        // half the target.
        alpha = 1 - t * t;
        scale = t * targetScale;
    } else {
        alpha = (t - 1) * (t - 1);
        // A turning one swells fast, holds, and shrinks again: scale is 0 at both ends, 0.94 of
        // the target at t = 0.25 and full at 0.5, while alpha falls from 1 through 0.56 and 0.25
        // to 0.
        scale = (1 - 16 * std::pow(t - 0.5f, 4.0f)) * targetScale;
    }
    currentScale = scale;
    Object().SetLocalScale(Vector3::One() * scale);
    // The parent stands at the star's centre, scaled to its radius.
    const SceneObject& star = *Object().Parent();
    // Only the x scale is read as the radius, so the star has to be scaled evenly. A parent is
    // required.
    const Vector4 sphere = Vector4::From(star.Position(), star.LossyScale().x);
    for (const Handle<ConstSprite>& sprite : {spMain, spAnaglyph}) {
        if (!sprite->material)
            continue;
        sprite->material->SetColor(clr.WithAlpha(alpha));
        sprite->material->SetVector(STAR_SPHERE, sphere);
    }
}

void Protuberance::Deactivate() {
    Object().SetActive(false);
    // Without a pool the prominence just stays hidden under its star.
    if (protoStorage) {
        protoStorage->DeactivateProto(*this);
        Object().SetParent(&protoStorage->Object(), Keep::Local);
    }
    spMain->Object().SetActive(false);
    spAnaglyph->Object().SetActive(false);
    // SetShader reaches only the material pair in use, so the plain shader goes back now, before
    // the next Activate can switch to the other pair.
    if (std::exchange(_anaglyphModeOn, false)) {
        SetShader(spMain, SHADER);
        SetShader(spAnaglyph, SHADER);
        spMain->Object().SetLayer(Object().Layer());
    }
}

} // namespace Orvane
