/*
 * Creates the flare sprites once, then in each LateUpdate decides whether the Sun should flare,
 * moves one shared luminance towards that answer, and places the sprites from the projected start
 * point. Display-mode and external-screen events both end in CheckStereoTV, which adds or removes
 * two child copies under each flare. The children follow their flare's position and activity, so
 * LateUpdate deals with the parents alone.
 */
#include "render/sun/flares_manager.h"

#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/host/screen.h"
#include "engine/scene/time.h"
#include "render/const_sprite.h"
#include "render/external/external_screen_manager.h"
#include "render/sun/star_view.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

/// The HUD layers of the scene: the plain one, and those of the stereo TV's two eyes.
constexpr std::string_view HUD = "Hud", HUD_LEFT = "HudL", HUD_RIGHT = "HudR";
/// In front of the HUD camera.
constexpr float FLARE_DEPTH = 10;
/// A flare's size is in 1/128 of the longer side of the screen.
constexpr float SIZE_UNIT = 0.0078125f;

// A negative result for a name that is not found becomes layer 0.
int LayerNamed(std::string_view name) {
    return std::max(Layers::Find(name), 0);
}

// One flare: its rectangle in the atlas in pixels, its size in SIZE_UNIT, its colour, and its
// place along the line as Positions() counts it.
struct FlareRow {
    int left, top, width, height;
    float size;
    int r, g, b;
    float place;
};

// A 50 mm lens. Colours are bytes.
// clang-format off
constexpr FlareRow FLARES_50MM[FlaresManager::FLARE_COUNT] = {
    {128, 448, 64, 64,   50,        255, 255, 255,  0},
    {0,   0,   256, 256, 50,        24,  24,  24,   0},
    {128, 320, 64, 64,   20,        8,   5,   5,    0},
    {128, 320, 64, 64,   36.39f,    8,   5,   5,    -0.27f},
    {128, 320, 64, 64,   28.69f,    8,   5,   5,    -0.7499999f},
    {128, 256, 64, 64,   10.25f,    114, 0,   2,    0},
    {128, 320, 64, 64,   4.014f,    3,   6,   10,   0.4359998f},
    {128, 320, 64, 64,   2.59f,     9,   6,   20,   0.3359999f},
    {128, 320, 64, 64,   7.470001f, 4,   6,   10,   0.3909999f},
    {128, 384, 64, 64,   7.470001f, 4,   6,   10,   1.5f},
    {128, 320, 64, 64,   4.449994f, 18,  11,  0,    1.453f},
    {192, 256, 64, 64,   1.5f,      69,  209, 146,  1.282002f},
    {192, 320, 64, 64,   2.769993f, 40,  20,  69,   1.742002f},
    {128, 320, 64, 64,   2.769993f, 7,   24,  15,   1.723f},
    {128, 320, 64, 64,   2.129994f, 13,  8,   0,    1.523f},
    {192, 384, 64, 64,   4.589999f, 48,  38,  15,   -0.239f},
    {0,   384, 128, 128, 25.97f,    42,  42,  42,   2.461f},
    {0,   256, 128, 128, 17.21f,    42,  42,  42,   2.131f},
    {128, 320, 64, 64,   2.659996f, 13,  6,   0,    0.82f},
};
// clang-format on

} // namespace

MaterialPtr FlaresManager::DefaultMaterial() {
    MaterialPtr material = Material::Create("Unlit/Additive");
    material->SetMainTexture(Texture::Load("Textures/Flares", {.mipmaps = true}));
    return material;
}

// The material has to be set before creation for the flares to be made here; one assigned later
// needs a call of Create50mmFlares.
void FlaresManager::OnCreate() {
    if (flareMaterial)
        Create50mmFlares();
}

void FlaresManager::OnEnable() {
    _displayMode = States::OnDisplayModeChanged().Connect([this] { HandleDisplayModeChanged(); });
    _externalScreen = ExternalScreenManager::ExternalScreenChanged().Connect(
        [this](bool hasExternalScreen) { HandleExternalScreenChanged(hasExternalScreen); });
    // Mode changes are not heard while disabled, so the present mode is checked on every enable.
    CheckStereoTV();
}

void FlaresManager::OnDisable() {
    _displayMode.Disconnect();
    _externalScreen.Disconnect();
}

void FlaresManager::CreateFlare(int uvLeft, int uvTop, int uvWidth, int uvHeight, float xyWidth, Color color,
                                float position) {
    SceneObject& flare = Object().AddChild("flare");
    flare.SetLayer(LayerNamed(HUD));
    auto& sprite = flare.AddComponent<ConstSprite>();
    sprite.material = flareMaterial;
    sprite.uv_left = uvLeft;
    sprite.uv_top = uvTop;
    sprite.uv_width = uvWidth;
    sprite.uv_height = uvHeight;
    sprite.xy_width = xyWidth;
    MeshRenderer::On(flare).SetSharedMaterial(flareMaterial);
    sprite.UpdateMesh();
    sprite.SetColors(color);
    flare.SetActive(_flaresLastLuminance > 0);
    // Both lists grow together: LateUpdate pairs flare i with position i, so nothing may be added
    // to or removed from one alone.
    _positions.push_back(position);
    _flares.emplace_back(&flare);
}

void FlaresManager::Create50mmFlares() {
    // On a 1920 by 1080 screen one unit is 1920 / 128 = 15 pixels, so the first row, of size 50,
    // is 750 pixels wide. The width is fixed when the flare is created.
    const float longSide = std::max(Screen::Width(), Screen::Height());
    for (const FlareRow& row : FLARES_50MM)
        CreateFlare(row.left, row.top, row.width, row.height, longSide * SIZE_UNIT * row.size,
                    Color::FromBytes(row.r, row.g, row.b), row.place);
}

void FlaresManager::HandleExternalScreenChanged(bool /*hasExternalScreen*/) {
    CheckStereoTV();
}

void FlaresManager::CheckStereoTV() {
    const bool stereo = States::GetDisplayMode() == States::DisplayMode::StereoTV;
    // Two events and OnEnable can report the same mode; without this test a repeat would add a
    // second pair of copies.
    if (stereo == _stereoTV)
        return;
    _stereoTV = stereo;
    if (!stereo)
        Log::Info("FlaresManager.OnStereoTVDisabled");
    for (SceneObject* flare : _flares) {
        if (!flare)
            continue;
        if (!stereo) {
            // Loops over a copy of the list, because destroying a child changes the flare's own
            // list.
            for (SceneObject* child : std::vector(flare->Children()))
                child->DestroyImmediate();
            continue;
        }
        // Both clones are taken before either is attached; a clone taken later would carry the
        // first copy as its child.
        SceneObject* copies[] = {&flare->Clone(), &flare->Clone()};
        for (int eye = 0; eye < 2; ++eye) {
            SceneObject& copy = *copies[eye];
            copy.SetParent(flare, Keep::Local);
            copy.SetLocalPosition({});
            copy.SetLocalRotation({});
            copy.SetLocalScale(Vector3::One());
            copy.SetLayer(LayerNamed(eye == 0 ? HUD_LEFT : HUD_RIGHT));
            // A clone of a hidden flare is hidden itself. Turned on here, it shows exactly when
            // its parent flare does.
            copy.SetActive(true);
        }
    }
}

// The argument is a layer index passed to SetLayer, not a bit mask.
void FlaresManager::ApplyCullingMask(int layer) {
    for (SceneObject* flare : _flares)
        if (flare)
            flare->SetLayer(layer);
}

void FlaresManager::LateUpdate() {
    const IStarScene* scene = IStarScene::Current();
    const IStarView* sun = scene ? scene->Sun() : nullptr;
    if (!sun)
        return;
    const Camera& camera = scene->MainCamera();
    const float width = float(scene->HudCamera().PixelWidth()), height = float(scene->HudCamera().PixelHeight());
    const Vector3 sunPosition = sun->LastPosition(), cameraPosition = camera.Object().Position();
    const Vector3 toSun = sunPosition - cameraPosition;
    const float distance = toSun.Magnitude();
    // The screen size is a share of half the height: at 1080 pixels, 0.05 gives a radius of 27 and
    // allows flares, while 0.1 gives 54 and exceeds MAX_SUN_RADIUS.
    const float radius = height * 0.5f * sun->PlanetScreenSize();
    const Vector3 place = camera.WorldToViewportPoint(sunPosition);
    const float x = width * place.x, y = height * place.y;

    float target = 0;
    // Holds the Sun's own position when SunVisibility is not asked, so the projection further down
    // has a point on every path, including while the flares fade out.
    Vector3 flareStart = sunPosition;
    // The margin of one radius keeps the flares while part of the disc is still inside the
    // picture. The depth test rejects a Sun behind the camera, whose projected x and y could still
    // fall within the screen.
    if (x > -radius && x < width + radius && y > -radius && y < height + radius && radius < MAX_SUN_RADIUS &&
        place.z > 0)
        target = scene->SunVisibility(toSun, cameraPosition, distance, sun->Radius(), flareStart) > 0 ? 1 : 0;
    if (distance > MAX_SUN_DISTANCE)
        target = 0;
    // Two units a second: at 60 frames a second each frame moves 1/30, so a full fade takes about
    // 30 frames. MoveTowards stops exactly on the target, which lets the test for zero below
    // switch the flares off.
    if (_flaresLastLuminance != target)
        _flaresLastLuminance = Mathf::MoveTowards(_flaresLastLuminance, target, 2 * Time::DeltaTime());

    const bool lit = _flaresLastLuminance > 0;
    // All flares are switched together, so the first one's state stands for the rest and nothing
    // is touched while it is unchanged.
    if (!_flares.empty() && _flares.front() && _flares.front()->ActiveSelf() != lit)
        for (SceneObject* flare : _flares)
            if (flare)
                flare->SetActive(lit);

    const Vector3 start = camera.WorldToViewportPoint(flareStart);
    // The flares share this material, so one write dims them all.
    if (flareMaterial)
        flareMaterial->SetColor({_flaresLastLuminance, _flaresLastLuminance, _flaresLastLuminance, 1});
    const float sx = width * (start.x - 0.5f), sy = height * (start.y - 0.5f);
    // With a width of 1920 and start.x of 0.75, sx is 480: place 0 puts a flare at 480, place 1 at
    // 0, place 1.5 at -240, and place -0.27 at about 610, outside the Sun.
    for (std::size_t i = 0; i < _flares.size(); ++i)
        if (_flares[i])
            _flares[i]->SetPosition({sx * (1 - _positions[i]), sy * (1 - _positions[i]), FLARE_DEPTH});
}

} // namespace Orvane
