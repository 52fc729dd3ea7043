#include "movies/scripts/cassini_helper.h"

#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "movies/player/movie_interface.h"
#include "movies/player/movie_templates.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "render/galaxy_model.h"
#include "render/points/gl_point_renderer.h"
#include "scene/core/camera/camera_size_changed.h"
#include "scene/scene_layers.h"
#include "scene/sky/deep_sky.h"
#include "ui/builder.h"
#include "ui/controls/button.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Engine;
using namespace Orvane::Interface;

namespace Orvane::Skyloom::Movies {
namespace {

/// The cache's value before a channel's first value, and after the coda ends, so that the next value is applied.
constexpr float NO_VALUE = -1000000;
/// Degrees: the overview's vertical field of view, and the close-up's across its width.
constexpr float CAMERA1_FOV = 33, CAMERA2_FOV = 54.43f;
constexpr Color TIME_COLOR{0, 1, 1, 1};
/// The far sky is drawn at this fraction of the stage's size.
constexpr float FAR_SKY_SCALE = GalaxyModel::FAR_SKY_SCALE;
/// Each frame the star cloud's opacity goes this share of the way to its target.
constexpr float STARS_ALPHA_EASE = 0.15f;
/// A cloud fainter than this is not drawn.
constexpr float MIN_CLOUD_OPACITY = 0.05f;
constexpr std::string_view GALAXY_TEMPLATE = "GalaxyModel";
/// The fly-in's distances from the galaxy's middle, in Earth radii, from which the galaxy begins to give way to the
/// stars (about 0.7 s in) and at which it has gone (1 s).
constexpr float GALAXY_WHOLE = 1.3e14f, GALAXY_GONE = 5e13f;
/// Cassini's models are lit by the Sun of their view, in the overview and in the close-ups, each on a layer of its
/// own, and their shadowed sides by a little ambient light.
constexpr std::string_view SUN = "movie/planets_sphere/pl_Sun", CASSINI = "movie/Cas_model1";
constexpr std::string_view CLOSE_UP_SUN = "movie/closeup_sun", CLOSE_UP_CASSINI = "movie/Cas_model2";
/// A layer that nothing else of the app uses, which both stage cameras draw.
constexpr int CLOSE_UP_CRAFT_LAYER = 1;
constexpr Color CASSINI_AMBIENT{0.16f, 0.16f, 0.18f, 1};

/// The date display's fade, in frames.
constexpr ScriptKey TIME_ALPHA[] = {{0, 0}, {600, 0}, {630, 1}, {10970, 1}, {11000, 0}, {11500, 0}};

using S = CassiniHelper;
/// Channel 0: the full screen in the gaps, the inset in each phase, entered and left over 30 frames at its ends; its
/// side alternates between the top left (-1) and the top right (1).
constexpr S::SPAN CAMERA_SWITCH[] = {
    S::SP(0, 800, 0, 0),       S::SP(800, 1800, 30, -1),  S::SP(1800, 2400, 0, 0),  S::SP(2400, 3400, 30, 1),
    S::SP(3400, 4100, 0, 0),   S::SP(4100, 5100, 30, -1), S::SP(5100, 5700, 0, 0),  S::SP(5700, 7200, 30, 1),
    S::SP(7200, 7700, 0, 0),   S::SP(7700, 9200, 30, -1), S::SP(9200, 10100, 0, 0), S::SP(10100, 11000, 30, 1),
    S::SP(11000, 11500, 0, 0),
};
/// Channel 2, the same pattern for the photos' insets.
constexpr S::SPAN PHOTO_SHOW_HIDE[] = {
    S::SP(25, 800, -25, 0),    S::SP(800, 1800, 50, -1),  S::SP(1800, 2400, -25, 0),  S::SP(2400, 3400, 50, 1),
    S::SP(3400, 4100, -25, 0), S::SP(4100, 5100, 50, -1), S::SP(5100, 5700, -25, 0),  S::SP(5700, 7200, 50, 1),
    S::SP(7200, 7700, -25, 0), S::SP(7700, 9200, 50, -1), S::SP(9200, 10100, -25, 0), S::SP(10100, 11000, 50, 1),
    S::SP(11000, 11500, 0, 0),
};

Motra::EnvelopeBoolean OnOff(std::span<const ScriptKey> keys, float framesPerSecond) {
    Motra::EnvelopeBoolean envelope;
    for (const ScriptKey& key : keys)
        envelope.Keys.push_back({float(key.frame) / framesPerSecond, key.value > 0.5f});
    return envelope;
}

/// Days from 1 January of year 1 in the proleptic Gregorian calendar, and back.
long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}
DateTime CivilFromDays(long z) {
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

/// The overview's vertical field of view on a view of `aspect` (width over height): its 16:9 frame whole on a
/// landscape window, and on an upright one the share of its width that its stage camera keeps, Saturn's orbit with its
/// names, drawn across the window's width.
float OverviewFieldOfView(const Camera& overview, float aspect) {
    const auto* lens = overview.Object().GetComponent<StageLens>();
    return StageLens::Framed(CAMERA1_FOV, aspect, lens ? lens->upright : 1);
}

/// The close-ups' vertical field of view on a view of `aspect`: on a portrait window no wider across than the share
/// of a 16:9 one's width that their stage camera keeps, where the field narrows with the aspect alone and would leave
/// the planet a small disc in a wide field.
float CloseUpFieldOfView(const Camera& closeUp, float aspect) {
    const float fov = CAMERA2_FOV / aspect;
    if (aspect >= 1)
        return fov;
    constexpr float WIDE = 16.0f / 9;
    const auto* lens = closeUp.Object().GetComponent<StageLens>();
    const float halfWidth = std::tan(CAMERA2_FOV / WIDE / 2 * std::numbers::pi_v<float> / 180) * WIDE *
                            StageLens::KeptWidth(aspect, lens ? lens->upright : 1);
    return std::min(fov, 2 * std::atan(halfWidth / aspect) * 180 / std::numbers::pi_v<float>);
}

/// The groups of dots that draw the orbits and the path: each is drawn as one mesh.
/// The words that the close-ups write in the stage, centred above and below the planet.
constexpr std::string_view CLOSE_UP_WORDS[] = {
    "movie/closeup_note", "movie/figure_launch",      "movie/figure_venus1",  "movie/figure_venus2",
    "movie/figure_earth", "movie/figure_earth_after", "movie/figure_jupiter", "movie/figure_orbits"};
/// They grow by no more than this in a window narrower than the stage's frame.
constexpr float CLOSE_UP_WORDS_MOST = 16.0f / 9;
/// The preview of Saturn beside the Jupiter close-up, and where an upright window puts it: under Jupiter and the
/// craft's path, a little right of the middle so that Saturn's name and its moons' stay clear of both edges.
constexpr std::string_view PREVIEW = "movie/jupiter_saturn";
constexpr Vector2 PREVIEW_UPRIGHT{-0.1f, -3.2f};

constexpr std::string_view DOTTED[] = {"movie/all_ways/way_1",
                                       "movie/all_ways/way_2",
                                       "movie/all_ways/way_3",
                                       "movie/all_ways/_plan2/orbit_Venus",
                                       "movie/all_ways/_plan2/orbit_Earth",
                                       "movie/all_ways/_plan2/orbit_Mars",
                                       "movie/all_ways/_plan2/orbit_Jupiter",
                                       "movie/all_ways/_plan2/orbit_Saturn",
                                       "movie/all_ways/_plan2/asteroids"};

/// Puts the meshes of a group's parts, which share one material, into one mesh on the group, in its own space, so
/// that a path of many dots costs one draw; the group then fades and switches as before.
void MergeParts(SceneObject& group) {
    MeshData merged;
    merged.subMeshes.emplace_back();
    MaterialPtr material;
    std::vector<SceneObject*> parts;
    for (SceneObject* part : group.Children()) {
        const auto* renderer = part->GetComponent<MeshRenderer>();
        if (!renderer || !renderer->SharedMesh() || !part->Children().empty() ||
            (material && renderer->SharedMaterial() != material))
            continue;
        material = renderer->SharedMaterial();
        const MeshData& mesh = renderer->SharedMesh()->Data();
        const auto base = std::uint32_t(merged.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            merged.vertices.push_back(part->LocalPosition() +
                                      part->LocalRotation() * Vector3::Scale(part->LocalScale(), mesh.vertices[i]));
            merged.uv.push_back(i < mesh.uv.size() ? mesh.uv[i] : Vector2());
        }
        for (const auto& triangles : mesh.subMeshes)
            for (const std::uint32_t index : triangles)
                merged.subMeshes[0].push_back(base + index);
        parts.push_back(part);
    }
    if (parts.empty() || group.GetComponent<MeshRenderer>())
        return;
    group.AddComponent<MeshRenderer>(Mesh::Create(std::move(merged)), material);
    for (SceneObject* part : parts)
        part->DestroyImmediate();
}

/// The galaxy is seen for two seconds of the opening, where its points cost the most of a frame one by one: every
/// other part of `Mesh::POINTS_PER_PART` points is kept, drawn with twice the area, so that the galaxy gives the same
/// light. The bake deals the points, in their order along a curve over the disc, out to the parts in turn, so what is
/// kept is the whole galaxy, evenly thinner. The last point, our place, stays.
void ThinOut(GLPointsData& cloud) {
    constexpr float SIZE_FOR_TWICE_THE_AREA = 1.41421356f;
    constexpr std::size_t PART = Mesh::POINTS_PER_PART;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cloud.Points.size(); ++i) {
        if (i / PART % 2 == 1 && i + 1 != cloud.Points.size())
            continue;
        cloud.Points[kept] = cloud.Points[i];
        cloud.Colors[kept] = cloud.Colors[i];
        cloud.Sizes[kept] = cloud.Sizes[i] * SIZE_FOR_TWICE_THE_AREA;
        ++kept;
    }
    cloud.Points.resize(kept);
    cloud.Colors.resize(kept);
    cloud.Sizes.resize(kept);
    cloud.UpdateVBO();
}

} // namespace

Keyframe CassiniHelper::kf(int frame, float value) {
    return {float(frame) / fps, value, 0, 0};
}

AnimationCurve CassiniHelper::animCurve(std::span<const SPAN> spans) {
    AnimationCurve curve;
    for (const SPAN& span : spans) {
        curve.keys.push_back(kf(span.from, span.value));
        curve.keys.push_back(kf(span.to, span.value));
    }
    return curve;
}

AnimationCurve CassiniHelper::animCurve(std::span<const ScriptKey> keys) {
    AnimationCurve curve;
    for (const ScriptKey& key : keys)
        curve.keys.push_back(kf(key.frame, key.value));
    return curve;
}

float CassiniHelper::SquaredInterp(float min, float max, float t) {
    const float s = Mathf::Clamp01(t);
    return min + (max - min) * s * s;
}

const CultureInfo& CassiniHelper::TextsCulture() {
    // The app's English texts are British, whatever English the system speaks: a date in American order beside
    // them would read 10/15/1997 as the tenth day of the fifteenth month. Other languages write it their own way.
    static std::string language;
    static std::optional<CultureInfo> culture;
    const std::string active = Localization::ActiveLanguageShort();
    if (!culture || language != active) {
        language = active;
        culture = CultureInfo::CreateSpecificCulture(active == Localization::DEFAULT_LANGUAGE ? "en-GB" : active);
        if (!culture)
            culture = Localization::RegionCultureInfo();
    }
    return *culture;
}

std::string CassiniHelper::TimeText(int day) {
    const DateTime date = CivilFromDays(DaysFromCivil(LAUNCH_DAY.year, LAUNCH_DAY.month, LAUNCH_DAY.day) + day);
    // The word first: a language without texts of its own falls back to English as it is looked up.
    const std::string word = Localization::Localize("Day");
    return fmt::format("{}\n{} {}", TextsCulture().FormatShortDate(date), word, day);
}

void CassiniHelper::SetUp(FormMovie& player) {
    _formMovie = &player;
    SceneObject& self = Object();
    if (!self.Find("photos/PhotoCarousel"))
        _carousel = &PhotoCarousel::Attach(self);
    if (Animation* animation = player.ActiveAnimation())
        if (AnimationState* clock = animation->State(player.ActiveState))
            fps = clock->clip.FrameRate();

    _timeLine = self.Find(Movie08::TIME_LINE);
    _camera1 = self.FindComponent<Camera>(Movie08::CAMERA1);
    _camera2 = self.FindComponent<Camera>(Movie08::CAMERA2);
    if (!_camera1 || !_camera2) {
        Log::Error("CassiniHelper: the stage lacks its cameras; the movie plays without its script");
        return;
    }
    _camera1->Object().SetActive(true);
    _camera2->Object().SetActive(false);
    // The player frames the overview from its stage camera's own field of view, as this script does, whichever
    // camera leads; the upright share stays the stage's.
    if (auto* lens = _camera1->Object().GetComponent<StageLens>()) {
        lens->designFov = CAMERA1_FOV;
        lens->animatesFov = true;
    }
    // The far sky (the galaxy, at the far sky's scale) is the star cameras' alone: a stage camera would draw the near
    // edge of the galaxy's disc across its view.
    for (Camera* stage : {_camera1.Get(), _camera2.Get()})
        stage->cullingMask &= ~Layers::Bit(SceneLayers::STARS);
    _shutter = self.Find(Movie08::SHUTTER);
    if (SceneObject* shutter = _shutter.Get())
        shutter->SetActive(false);
    BuildInset(self);

    // The date display, over the stage with the texts; the subtitles' switch leaves it alone.
    if (Control* texts = player.TextsRoot(); texts && Scene::HasTemplate(TIME_TEMPLATE))
        if (SceneObject* display = Scene::Instantiate(TIME_TEMPLATE, &texts->Object())) {
            display->SetName("time_display");
            _timeDisplay = display->GetComponentInChildren<SpriteText>();
            if (SpriteText* text = _timeDisplay.Get())
                text->SetColor(TIME_COLOR);
            Control* faded = Control::Of(display);
            AnimationState* clock =
                player.ActiveAnimation() ? player.ActiveAnimation()->State(player.ActiveState) : nullptr;
            if (faded && clock) {
                faded->alpha = 0;
                clock->clip.SetCurve(animCurve(TIME_ALPHA),
                                     Bind(*faded, [faded](float alpha) { faded->alpha = alpha; }));
            }
        }
    if (!_timeDisplay)
        Log::Error("CassiniHelper: there is no date display \"{}\"", TIME_TEMPLATE);

    if (MovieInterface* overlay = player.Overlay(); overlay && Scene::HasTemplate(FRAME_TEMPLATE))
        if (SceneObject* frame = Scene::Instantiate(FRAME_TEMPLATE, &overlay->Object())) {
            frame->SetName("pipFrame");
            _pipFrame = Control::Of(frame);
            if (Control* control = _pipFrame.Get())
                control->SetActive(false);
        }

    // Camera 1's size is watched for the shutter; the window's, for the layout, every frame. (The player's own size
    // event follows its main camera, which here is the inset half of the time.)
    auto* sizes = _camera1->Object().GetComponent<CameraSizeChanged>();
    if (!sizes)
        sizes = &_camera1->Object().AddComponent<CameraSizeChanged>();
    sizes->onSizeChanged.Connect(*this, [this](int width, int height) { UpdatePiP(width, height); });

    for (const std::string_view path : DOTTED)
        if (SceneObject* group = self.Find(path))
            MergeParts(*group);
    for (const Movie08::ObjectTrack& track : Movie08::MAIN_TRACKS)
        player.AddObjectActivityCurve(track.path, OnOff(track.keys, fps));
    for (CassiniAuxHelper* aux : Scene::FindComponents<CassiniAuxHelper>(Inactive::Include))
        aux->Build(player);

    player.AddGenericAnimation(*this, int(AnimChannel::FlyByStarCamera), animCurve(Movie08::FLY_BY_STAR_CAMERA));
    player.AddGenericAnimation(*this, int(AnimChannel::Coda), animCurve(Movie08::CODA));
    player.AddGenericAnimation(*this, int(AnimChannel::CameraSwitch), animCurve(CAMERA_SWITCH));
    player.AddGenericAnimation(*this, int(AnimChannel::PhotoShowHide), animCurve(PHOTO_SHOW_HIDE));
    player.AddGenericAnimation(*this, int(AnimChannel::StaticSolarNum), animCurve(Movie08::STATIC_SOLAR_NUM));
    AnimationCurve photoSet = animCurve(Movie08::STATIC_SOLAR_NUM);
    photoSet.keys.insert(photoSet.keys.begin(), kf(799, -1));
    player.AddGenericAnimation(*this, int(AnimChannel::PhotoSet), std::move(photoSet));

    SizeStillPicture(Screen::Width(), Screen::Height());
    UpdateLayout(Screen::Width(), Screen::Height());
    BuildStarCamera(player);
    LightCassini(self);
    player.camerasForExternalScreen.emplace_back(_camera1);
    player.camerasForExternalScreen.emplace_back(_camera2);
    if (_starCamera2)
        player.camerasForExternalScreen.emplace_back(_starCamera2);
}

void CassiniHelper::BuildStarCamera(FormMovie& player) {
    // The galaxy seen from outside, for the opening's fly-in.
    if (GalaxyModel* galaxy = Scene::Instantiate<GalaxyModel>(GALAXY_TEMPLATE, &Object())) {
        // The galaxy whole, falling in, as the first words begin; then it gives way to the stars before the camera
        // is inside its cloud, whose points would blur across the window under the words.
        galaxy->FallInNear = GALAXY_GONE;
        galaxy->FallInFar = GALAXY_WHOLE;
        _galaxyModel = galaxy;
    } else
        Log::Error("CassiniHelper: there is no galaxy model");

    const Camera* stars = player.StarsCamera();
    if (!stars) {
        Log::Error("CassiniHelper: the movie has no star camera to fly in");
        return;
    }
    // A second star camera under the overview, at its place in the far sky and with its rectangle, which draws the
    // galaxy as well as the stars.
    SceneObject* parent = _camera1->Object().Parent() ? _camera1->Object().Parent()->Parent() : nullptr;
    SceneObject& object = SceneObject::Create("StarsCamera2", parent);
    object.SetLayer(stars->Object().Layer());
    auto& camera = object.AddComponent<Camera>();
    camera.CopyFrom(*stars);
    camera.depth = STAR_CAMERA2_DEPTH;
    camera.backgroundColor = Color::Black();
    camera.clearMode = ClearMode::SolidColor;
    object.SetLocalRotation(Quaternion::Identity());
    object.SetPosition(_camera1->Object().Position() * FAR_SKY_SCALE);
    object.SetLocalScale(Vector3::One());
    _starCamera2 = &camera;
    // The overview draws over it, and the close-up, behind both, over the player's stars.
    if (_camera1->depth <= STAR_CAMERA2_DEPTH)
        _camera1->depth = STAR_CAMERA2_DEPTH + 1;

    PointsManager& points = player.Points();
    points.LoadGala();
    if (GLPointsData* galaxy = points.galaxyPointsData.get())
        ThinOut(*galaxy);
    points.ApplyTextures(false);
    *object.AddComponent<GLPointRenderer>().ListPointsData = points.AllPoints1;
    animateFlyByStarCamera(1);
}

void CassiniHelper::LightCassini(SceneObject& self) {
    const auto light = [&self](std::string_view sunPath, std::string_view craftPath, std::optional<int> layer) {
        SceneObject* sun = self.Find(sunPath);
        SceneObject* craft = self.Find(craftPath);
        if (!sun || !craft)
            return;
        if (layer)
            craft->SetLayerRecursively(*layer);
        sun->AddComponent<Light>(Light::Type::Point).cullingMask = Layers::Bit(craft->Layer());
    };
    light(SUN, CASSINI, std::nullopt);
    light(CLOSE_UP_SUN, CLOSE_UP_CASSINI, CLOSE_UP_CRAFT_LAYER);
    _previousAmbient = Light::Ambient();
    Light::SetAmbient(CASSINI_AMBIENT);
}

void CassiniHelper::OnDestroy() {
    if (_previousAmbient)
        Light::SetAmbient(*_previousAmbient);
}

void CassiniHelper::BuildInset(SceneObject& self) {
    if (!Scene::HasTemplate(PIP_TEMPLATE)) {
        Log::Error("CassiniHelper: there is no inset \"{}\"", PIP_TEMPLATE);
        return;
    }
    SceneObject* pip = Scene::Instantiate(PIP_TEMPLATE, &self);
    if (!pip)
        return;
    pip->SetName("pip");
    pip->SetLocalPosition(Vector3());
    _pipStill = pip->Find("PiPstill");
    _pipBlink = pip->Find("PiPstill/PiPblink");
    if (SceneObject* still = _pipStill.Get())
        still->SetActive(false);
    if (SceneObject* blink = _pipBlink.Get())
        blink->SetActive(false);
}

void CassiniHelper::SizeStillPicture(int width, int height) {
    // A quarter of the long side across, in the authored proportions; the marker's places scale with it.
    const int across = std::max(width, height) / 4;
    _stillSize = {float(across), float(across) / (oldBBWidth / oldBBHeight)};
    for (std::size_t i = 0; i < blinkPositions.size(); ++i)
        blinkPositions[i] = {BLINK_POSITIONS[i].x * _stillSize.x / oldBBWidth,
                             BLINK_POSITIONS[i].y * _stillSize.y / oldBBHeight};
}

bool CassiniHelper::isChanged(int channel, float value) {
    if (channel < 0 || std::size_t(channel) >= _animParamCache.size())
        return false;
    if (_animParamCache[std::size_t(channel)] == value)
        return false;
    _animParamCache[std::size_t(channel)] = value;
    return true;
}

void CassiniHelper::Animate(int channel, float value) {
    if (!isChanged(channel, value))
        return;
    switch (AnimChannel(channel)) {
    case AnimChannel::CameraSwitch: animateCameraSwitch(value); break;
    case AnimChannel::StaticSolarNum: animateStaticSolarNum(value); break;
    case AnimChannel::PhotoShowHide: animatePhotoShowHide(value); break;
    case AnimChannel::PhotoSet: animatePhotoSet(value); break;
    case AnimChannel::Coda: animateCoda(value); break;
    case AnimChannel::FlyByStarCamera: animateFlyByStarCamera(value); break;
    }
}

void CassiniHelper::animateCameraSwitch(float v) {
    Camera* camera1 = _camera1.Get();
    Camera* camera2 = _camera2.Get();
    FormMovie* player = _formMovie.Get();
    if (!camera1 || !camera2 || !player)
        return;
    camera1->clearMode = v == 0 ? ClearMode::Depth : ClearMode::SolidColor;
    camera1->Object().SetActive(true);
    camera2->Object().SetActive(v != 0);
    const bool full = v == 1 || v == -1;
    player->MainCameraCurrent = full ? _camera2 : _camera1;
    // The fly-by stars lie behind the overview while it is more than an inset; the player's behind the close-up.
    Camera* starCamera2 = _starCamera2.Get();
    if (starCamera2 && starCamera2->Object().ActiveSelf() == full)
        starCamera2->Object().SetActive(!full);
    if (Camera* stars = player->StarsCamera(); stars && stars->Object().ActiveSelf() != camera2->Object().ActiveSelf())
        stars->Object().SetActive(camera2->Object().ActiveSelf());
    if (SceneObject* shutter = _shutter.Get())
        shutter->SetActive(false);
    if (SceneObject* still = _pipStill.Get())
        still->SetActive(false);
    if (SceneObject* blink = _pipBlink.Get())
        blink->SetActive(full);
    Control* frame = _pipFrame.Get();
    if (frame)
        frame->SetActive(v != 0);

    const float a = std::abs(v);
    const Vector2 target = (v > 0 ? _pip1 : _pip2).Center();
    const Rect& f = _fullscreen;
    float cx = SquaredInterp(f.Center().x, target.x, a), cy = SquaredInterp(f.Center().y, target.y, a);
    float w = SquaredInterp(f.width, _pip1.width, a), h = SquaredInterp(f.height, _pip1.height, a);
    if (_coda) {
        // Camera 2 alone shows the stage to the end.
        cx = target.x;
        cy = target.y;
        w = _pip1.width;
        h = _pip1.height;
        camera1->Object().SetActive(false);
        camera2->Object().SetActive(true);
        player->MainCameraCurrent = _camera2;
        if (frame)
            frame->SetActive(false);
        if (starCamera2)
            starCamera2->Object().SetActive(false);
        if (Camera* stars = player->StarsCamera())
            stars->Object().SetActive(true);
    }
    camera1->SetPixelRect({cx - w / 2, cy - h / 2, w, h});
    const Rect r = camera1->PixelRect();
    if (starCamera2)
        starCamera2->SetPixelRect(r);
    if (frame) {
        const int width = int(f.width), height = int(f.height);
        const float s = frame->PixelScale();
        frame->BorderMin = {std::floor(r.x / s), std::floor(r.y / s)};
        frame->BorderMax = {std::floor((float(width) - (r.x + r.width)) / s),
                            std::floor((float(height) - (r.y + r.height)) / s)};
        frame->alpha = a;
    }
    if (SceneObject* still = _pipStill.Get()) {
        still->SetLocalPosition({cx - f.width / 2, cy - f.height / 2, still->LocalPosition().z});
        if (_pip1.width > 0 && _pip1.height > 0)
            still->SetLocalScale({w / _pip1.width, h / _pip1.height, 1});
    }
    // The stars fade out while the views move, and back in when they rest.
    _targetStarsAlphaCoef = v == 0 || full ? 1.0f : 0.0f;
}

void CassiniHelper::animateFlyByStarCamera(float value) {
    Camera* stars = _starCamera2.Get();
    const Camera* camera1 = _camera1.Get();
    if (!stars || !camera1)
        return;
    // In along the overview's line of sight, from about 3e14 Earth radii behind it (value 1), beyond the galaxy, to
    // its own place (value 0).
    const SceneObject& overview = camera1->Object();
    const Quaternion axes = overview.Parent() ? overview.Parent()->Rotation() : overview.Rotation();
    const float distance = std::pow(10.0f, FLY_IN_DECADES * Mathf::Clamp01(value));
    stars->Object().SetPosition((overview.Position() + axes * Vector3{0, 0, -distance}) * FAR_SKY_SCALE);
}

void CassiniHelper::animateStaticSolarNum(float value) {
    SceneObject* blink = _pipBlink.Get();
    const int index = std::clamp(int(value), 0, int(blinkPositions.size()) - 1);
    if (!blink)
        return;
    const Vector2 p = blinkPositions[std::size_t(index)];
    blink->SetLocalPosition({p.x - _stillSize.x / 2, _stillSize.y / 2 - p.y, -1});
}

void CassiniHelper::animateCoda(float value) {
    _coda = value != 0;
    // The cameras follow the coda both ways, even where the camera channel holds its value across the change, as it
    // does when a seek jumps into the coda from an inset of the same side.
    _animParamCache[int(AnimChannel::CameraSwitch)] = NO_VALUE;
}

void CassiniHelper::UpdateLayout(int width, int height) {
    _layoutWidth = width;
    _layoutHeight = height;
    _fullscreen = Rect::Around({float(width) / 2, float(height) / 2}, {float(width), float(height)});
    // The inset takes the still picture's size, which follows the window, at the top right; its mirror at the left.
    SizeStillPicture(width, height);
    // The overlay's close button stands in the top right corner: the inset starts below it, as far below as the
    // button is from the top, so that neither covers the other, and keeps as far from the side as the button does.
    _inset = CloseButtonClearance();
    const float top = float(height) - _inset.drop, side = _inset.side;
    _pip1 = Rect::Around({float(width) - side - _stillSize.x / 2, top - _stillSize.y / 2}, _stillSize);
    _pip2 = Rect::Around({float(width) - _pip1.Center().x, _pip1.Center().y}, _stillSize);
    if (const std::optional<float> cached = _animParamCache[int(AnimChannel::CameraSwitch)];
        cached && *cached != NO_VALUE)
        animateCameraSwitch(*cached);
    // A window narrower than the stage's 16:9 frame shows the whole frame, and so the words written in it, smaller:
    // they grow by as much, so that an upright window reads them as a wide one does. The player already draws every
    // label of the stage larger in an upright window; these grow by what that leaves.
    // The close-ups' camera draws its picture larger there by as much as it keeps less of the 16:9 width: the words
    // grow that much less.
    const float aspect = height > 0 ? float(width) / float(height) : StageLens::REFERENCE_ASPECT;
    const Camera* closeUp = _camera2.Get();
    const StageLens* lens = closeUp ? closeUp->Object().GetComponent<StageLens>() : nullptr;
    const float grow = std::clamp(StageLens::REFERENCE_ASPECT / aspect, 1.0f, CLOSE_UP_WORDS_MOST) *
                       StageLens::KeptWidth(aspect, lens ? lens->upright : 1) / StageLabel::Growth(width, height);
    for (std::string_view path : CLOSE_UP_WORDS)
        if (SceneObject* words = Object().Find(path))
            words->SetLocalScale({grow, grow, grow});
    // Beside the Jupiter close-up the preview of Saturn, with its moons and their names, stands to Jupiter's right in
    // a wide window; an upright one has no room there, and shows it under the craft's path instead, in the tall
    // window's empty lower half, its names apart from Jupiter's and the craft's.
    if (SceneObject* preview = Object().Find(PREVIEW)) {
        if (!_previewWide)
            _previewWide = preview->LocalPosition();
        preview->SetLocalPosition(aspect < 1 ? Vector3{PREVIEW_UPRIGHT.x, PREVIEW_UPRIGHT.y, _previewWide->z}
                                             : *_previewWide);
    }
}

CassiniHelper::Clearance CassiniHelper::CloseButtonClearance() const {
    const FormMovie* player = _formMovie.Get();
    const MovieInterface* overlay = player ? player->Overlay() : nullptr;
    const Button* close = overlay ? overlay->closeButton.Get() : nullptr;
    if (!close)
        return {};
    // The button's edges in pixels from the screen's top and right side; none before it is laid out.
    const Rect button = close->ScreenRect();
    if (button.width <= 0 || button.height <= 0)
        return {};
    const float screenTop = float(Screen::Height()), screenRight = float(Screen::Width());
    Clearance clearance;
    if (button.y + button.height <= screenTop)
        clearance.drop = (screenTop - button.y) + (screenTop - (button.y + button.height));
    if (button.XMax() <= screenRight)
        clearance.side = screenRight - button.XMax();
    return clearance;
}

void CassiniHelper::PlaceTitles() {
    const FormMovie* player = _formMovie.Get();
    if (!player || _layoutWidth <= 0)
        return;
    // A heading needs about this share of the window's width between the two insets' places.
    constexpr float HEADING_SHARE = 0.45f, GAP = 16;
    const bool beside = float(_layoutWidth) - 2 * _stillSize.x >= HEADING_SHARE * float(_layoutWidth);
    const Control* root = player->TextsRoot();
    if (!root)
        return;
    for (const Handle<SpriteText>& text : player->Texts()) {
        // The text's template, the child of the texts' root that the text is drawn in.
        SceneObject* object = text.Get() ? &text->Object() : nullptr;
        while (object && object->Parent() && object->Parent() != &root->Object())
            object = object->Parent();
        Control* line = object ? Control::Of(object) : nullptr;
        // The headings are the texts that hang from the top edge; the subtitles stand on the bottom one.
        if (!line || line->Anchor[1] != Control::MAX_SIDE)
            continue;
        const float scale = line->PixelScale() > 0 ? line->PixelScale() : 1;
        line->BorderMax.y = beside ? TITLE_TOP : std::max(TITLE_TOP, (_inset.drop + _stillSize.y + GAP) / scale);
    }
}

void CassiniHelper::UpdatePiP(int width, int height) {
    if (SceneObject* shutter = _shutter.Get())
        shutter->SetLocalScale({float(width), float(height), 1});
}

void CassiniHelper::PhotoCarouselClicked() {
    FormMovie* player = _formMovie.Get();
    _prevPlayerState = player && player->IsPlaying();
    if (_prevPlayerState)
        player->Pause();
}

void CassiniHelper::PhotoCarouselBigPicClicked() {
    if (FormMovie* player = _formMovie.Get(); player && _prevPlayerState)
        player->Play();
}

void CassiniHelper::LateUpdate() {
    // The overlay lays its button out again after a resize, sometimes a frame after the window's new size is seen.
    if (Screen::Width() != _layoutWidth || Screen::Height() != _layoutHeight || CloseButtonClearance() != _inset)
        UpdateLayout(Screen::Width(), Screen::Height());
    PlaceTitles();
    Camera* camera1 = _camera1.Get();
    Camera* camera2 = _camera2.Get();
    if (camera1)
        camera1->fieldOfView = OverviewFieldOfView(*camera1, camera1->Aspect());
    if (camera2 && camera2->Aspect() > 0)
        camera2->fieldOfView = CloseUpFieldOfView(*camera2, camera2->Aspect());
    // The player puts its star camera under whichever stage camera leads, and lets that one clear only depth; here
    // the stars stay behind the close-up, and the overview clears as its channel says.
    if (FormMovie* player = _formMovie.Get(); player && camera1 && camera2) {
        if (Camera* stars = player->StarsCamera())
            stars->depth = camera2->depth - 1;
        if (const std::optional<float> v = _animParamCache[int(AnimChannel::CameraSwitch)]; v && *v != NO_VALUE)
            camera1->clearMode = *v == 0 ? ClearMode::Depth : ClearMode::SolidColor;
    }
    UpdateStarBackground();
    SpriteText* display = _timeDisplay.Get();
    const SceneObject* timeLine = _timeLine.Get();
    if (display && timeLine && display->Object().ActiveInHierarchy()) {
        const int day = int(-timeLine->LocalPosition().x);
        const std::string text = TimeText(day);
        if (display->Text() != text)
            display->SetText(text);
    }
}

void CassiniHelper::UpdateStarBackground() {
    Camera* stars = _starCamera2.Get();
    GalaxyModel* galaxy = _galaxyModel.Get();
    const Camera* camera1 = _camera1.Get();
    FormMovie* player = _formMovie.Get();
    if (!stars || !galaxy || !camera1 || !player)
        return;
    if (const SceneObject* rig = camera1->Object().Parent())
        stars->Object().SetRotation(rig->Rotation());
    stars->fieldOfView = camera1->fieldOfView;
    galaxy->UpdateFix(stars->Object().Position() / FAR_SKY_SCALE, 0, Vector3::Zero(), Vector3::Zero());
    PointsManager& points = player->Points();
    if (!points.galaxyPointsData)
        return;
    points.galaxyPointsData->Params.MaxAlpha = galaxy->GalaxyParticlesOpacity;
    if (points.galaxyFogPointsData)
        points.galaxyFogPointsData->Params.MaxAlpha = galaxy->GalaxyParticlesOpacity;
    _starsAlphaCoef = Mathf::Lerp(_starsAlphaCoef, _targetStarsAlphaCoef, STARS_ALPHA_EASE);
    if (points.starsPointsData) {
        points.galaxyPointsData->PointsDataPosition = points.starsPointsData->PointsDataPosition;
        points.starsPointsData->Params.MaxAlpha = galaxy->StarsOpacity * _starsAlphaCoef;
    }
    for (const auto& cloud : points.AllPoints1)
        cloud->Active = cloud->Params.MaxAlpha > MIN_CLOUD_OPACITY;
}

void CassiniAuxHelper::Start() {
    // Beside the player, on its object; the main script has usually built the tracks already.
    if (FormMovie* player = Object().GetComponent<FormMovie>())
        Build(*player);
}

void CassiniAuxHelper::Build(FormMovie& player) {
    if (std::exchange(_built, true))
        return;
    formMovie = &player;
    constexpr float FRAMES_A_SECOND = 24;
    for (const Movie08::ObjectTrack& track : Movie08::AUX_TRACKS) {
        if (track.kind == Movie08::TrackKind::OnOff) {
            player.AddObjectActivityCurve(track.path, OnOff(track.keys, FRAMES_A_SECOND));
            continue;
        }
        AnimationCurve curve;
        for (const ScriptKey& key : track.keys)
            curve.keys.push_back({float(key.frame) / FRAMES_A_SECOND, key.value, 0, 0});
        player.AddMaterialAlphaCurve(track.path, std::move(curve));
    }
}

void RegisterCassiniTemplates() {
    // The galaxy seen from outside is the solar system's own.
    if (!Scene::HasTemplate(GALAXY_TEMPLATE))
        DeepSky::RegisterTemplates();
    // The inset's still picture, a map of the whole path, with the marker of the phase.
    Scene::RegisterTemplate(std::string(CassiniHelper::PIP_TEMPLATE), [](SceneObject& root) {
        SceneObject::Create("PiP", &root);
        SceneObject& still = SceneObject::Create("PiPstill", &root);
        SceneObject::Create("PiPblink", &still);
    });
    // The date and the mission day, in the top left corner: level with the close button, above the inset that stands
    // below it, and far from the subtitles at the bottom. Large enough to be read at a glance.
    Scene::RegisterTemplate(std::string(CassiniHelper::TIME_TEMPLATE), [](SceneObject& root) {
        const Node line = Attach(root).Left(MARGIN).Top(MARGIN).Size(240, TOUCH_SIZE);
        AddLabel(line, "Text", "", "FontHeading", "Text")
            .FillX(0, 0)
            .Top(0)
            .Font("Medium")
            .LineHeight(1.1f)
            .TabularDigits()
            .Growing();
    });
    // The thin frame around the inset; the script sets its margins to the inset's rectangle.
    Scene::RegisterTemplate(std::string(CassiniHelper::FRAME_TEMPLATE), [](SceneObject& root) {
        const Node frame = Attach(root).Fill();
        AddFrame(frame, "frame", 4);
    });
}

} // namespace Orvane::Skyloom::Movies
