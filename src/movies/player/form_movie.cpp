#include "movies/player/form_movie.h"

#include "core/device/safe_zones.h"
#include "core/lifecycle/launch_by_url.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/texture.h"
#include "engine/host/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/text/text_mesh.h"
#include "movies/player/movie_interface.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/stage/stage_pose.h"
#include "movies/texts/movie_text_file.h"
#include "movies/texts/text_envelope.h"
#include "platform/embedding/circle_progress_indicator.h"
#include "render/external/external_screen_manager.h"
#include "render/graphics_utils.h"
#include "render/points/gl_point_renderer.h"
#include "scene/scene_layers.h"
#include "ui/builder.h"
#include "ui/interface_camera.h"

#include <cmath>
#include <limits>

using namespace Engine;

namespace Orvane::Skyloom::Movies {
namespace {

/// Half of a length in pixels, rounded down to a whole pixel, so that one unit of the text cameras is one pixel.
float HalfInWholePixels(int pixels) {
    return std::floor(float(pixels) / 2);
}

/// The scene that a movie goes back to.
constexpr std::string_view SOLAR_SYSTEM_SCENE = "Skyloom";
/// The frame that every stage is authored to show in full: 16:9, as wide as the base field of view makes it.
constexpr float REFERENCE_ASPECT = 16.0f / 9;
/// The star camera sees the stage camera's place shrunk by this much, so that the stars stand still as it moves.
constexpr float STAR_SPACE_SCALE = 1e-10f;
/// Over the stage's cameras; and after the window's copy of a second display's picture, so that the words are on the
/// big screen only and never under the window's controls.
constexpr float HUD_CAMERA_DEPTH = 25;
static_assert(HUD_CAMERA_DEPTH > ExternalScreenManager::DEVICE_DEPTH &&
              HUD_CAMERA_DEPTH < Interface::InterfaceCamera::INTERFACE_DEPTH);
/// A label that grows in an upright window keeps this share of the window's width from its sides.
constexpr float LABEL_MARGIN = 0.01f;
/// Where the clock stands at its end, with a little room for the clip's rounding.
constexpr float END_PROGRESS = 0.999f;

constexpr float Radians(float degrees) {
    return degrees * Mathf::PI / 180;
}
constexpr float Degrees(float radians) {
    return radians * 180 / Mathf::PI;
}

TexturePtr Splash() {
    return Texture::Load("InterfaceTextures/skyloom" + lib::Utils::ScreenProportionsAndOrientation());
}

} // namespace

float StageVerticalFov(float horizontalFov, int width, int height, float upright) {
    if (width <= 0 || height <= 0)
        return horizontalFov / REFERENCE_ASPECT;
    const float aspect = float(width) / float(height);
    const float asAuthored = horizontalFov / std::max(aspect, 1 / aspect);
    // The 16:9 frame: its height at the base field of view, and its width, which a narrower screen must still hold
    // (an upright one the share of it that the camera keeps).
    const float referenceVertical = horizontalFov / REFERENCE_ASPECT;
    const float referenceHalfWidth =
        StageLens::KeptWidth(aspect, upright) * REFERENCE_ASPECT * std::tan(Radians(referenceVertical) / 2);
    const float forWidth = 2 * Degrees(std::atan(referenceHalfWidth / aspect));
    return std::max({asAuthored, referenceVertical, forWidth});
}

std::string MovieTimeText(double seconds) {
    const auto n = static_cast<long long>(std::floor(std::max(seconds, 0.0) * 1000));
    return fmt::format("Time: {:02}:{:02}:{:02},{:03}", n / 3'600'000, n % 3'600'000 / 60'000, n % 60'000 / 1000,
                       n % 1000);
}

FormMovie::FormMovie(MovieSettings settings)
    : DrawStars(settings.DrawStars), TitlesPath(std::move(settings.TitlesPath)),
      SubtitlesPath(std::move(settings.SubtitlesPath)) {}

Animation* FormMovie::ActiveAnimation() const {
    return Object().GetComponent<Animation>();
}

AnimationState* FormMovie::Clock() const {
    Animation* animation = ActiveAnimation();
    return animation ? animation->State(ActiveState) : nullptr;
}

void FormMovie::OnCreate() {
    // The texts belong to the picture and go where it goes; the overlay stays on the app's own window.
    MakeHudCamera();
    if (auto* ui = Scene::Instantiate<MovieInterface>("UI/MovieInterface")) {
        ui->Object().SetName("MovieInterface");
        ui->SetPlayer(*this);
        _ui = ui;
    }
    Time::SetTargetFrameRate(60);
    // Nobody touches anything while watching: the screen must not sleep under the movie.
    Screen::KeepAwake(true);
    for (Animation* animation : Object().GetComponentsInChildren<Animation>())
        _animations.emplace_back(animation);

    if (!TitlesPath.empty() && Scene::HasTemplate(TitleTemplate))
        LoadTexts(TitleTemplate, TitlesPath);
    if (!SubtitlesPath.empty() && Scene::HasTemplate(SubtitleTemplate))
        LoadTexts(SubtitleTemplate, SubtitlesPath);

    if (!MainCameraCurrent)
        MainCameraCurrent = Object().GetComponentInChildren<Camera>();
    if (DrawStars)
        MakeStarCamera();
    if (MainCameraCurrent)
        camerasForExternalScreen.emplace_back(MainCameraCurrent);
    if (_hudCamera)
        camerasForExternalScreen.emplace_back(_hudCamera);
    if (_starsCamera)
        camerasForExternalScreen.emplace_back(_starsCamera);
    Platform::CircleProgressIndicator::Show(false);
}

void FormMovie::MakeHudCamera() {
    SceneObject& object = SceneObject::Create("HudCamera");
    object.SetLayer(SceneLayers::HUD);
    _hudCamera = &object.AddComponent<Camera>(CameraSettings{.depth = HUD_CAMERA_DEPTH,
                                                             .clearMode = ClearMode::Depth,
                                                             .cullingMask = Layers::Bit(SceneLayers::HUD),
                                                             .orthographic = true,
                                                             .orthographicSize = HalfInWholePixels(Screen::Height()),
                                                             .nearClipPlane = -Interface::InterfaceCamera::REACH,
                                                             .farClipPlane = Interface::InterfaceCamera::REACH});
    // Not attached through the toolkit's builder, which would move it to the interface's layer and its input.
    _hudControl = &object.AddComponent<Interface::Control>();
    SceneObject& texts = object.AddChild("MovieTexts");
    _textsRoot = Interface::Attach(texts).Fill().Z(-5);
}

void FormMovie::LayOutTexts() {
    Camera* camera = _hudCamera.Get();
    Interface::Control* hud = _hudControl.Get();
    Interface::Control* texts = _textsRoot.Get();
    if (!camera || !hud || !texts)
        return;
    const int width = camera->PixelWidth(), height = camera->PixelHeight();
    camera->orthographicSize = HalfInWholePixels(height);
    camera->Object().SetPosition(Vector3::Zero());
    hud->size = {float(width), float(height)};
    hud->position = Vector2::Zero();
    texts->Layout(hud);
}

void FormMovie::MakeStarCamera() {
    Camera* stage = MainCameraCurrent.Get();
    if (!stage)
        return;
    SceneObject& object = SceneObject::Create("StarsCamera");
    auto& camera = object.AddComponent<Camera>();
    camera.CopyFrom(*stage);
    camera.depth = stage->depth - 1;
    camera.clearMode = ClearMode::SolidColor;
    camera.backgroundColor = backgroundColor;
    camera.cullingMask = Layers::Bit(SceneLayers::STARS);
    camera.farClipPlane = 1e20f;
    camera.nearClipPlane = 1;
    // The stars are the background now: the stage draws over them.
    stage->clearMode = ClearMode::Depth;
    _starsCamera = &camera;
    _pointsManager.LoadStars();
    _pointsManager.ApplyTextures(false);
    auto& points = object.AddComponent<GLPointRenderer>();
    *points.ListPointsData = _pointsManager.AllPoints1;
    object.SetLayer(SceneLayers::STARS);
    FollowStageCamera();
}

void FormMovie::FollowStageCamera() {
    Camera* stage = MainCameraCurrent.Get();
    Camera* stars = _starsCamera.Get();
    if (!stage || !stars)
        return;
    stars->Object().SetPosition(stage->Object().Position() * STAR_SPACE_SCALE);
    stars->Object().SetRotation(stage->Object().Rotation());
    stars->fieldOfView = stage->fieldOfView;
}

void FormMovie::Start() {
    if (MovieScript* script = Object().GetComponent<MovieScript>())
        script->SetUp(*this);
    for (StagePose* pose : Object().GetComponentsInChildren<StagePose>(Inactive::Include))
        _poses.emplace_back(pose);
    // What the script put among the texts is drawn with them.
    if (Camera* hud = _hudCamera.Get())
        hud->Object().SetLayerRecursively(SceneLayers::HUD);
    if (!_voiceClip && !VoicePath.empty())
        _voiceClip = AudioClip::Load(VoicePath);
    if (_voiceClip) {
        auto& voice = Object().AddComponent<AudioSource>();
        voice.SetClip(_voiceClip);
        _voiceSource = &voice;
    } else if (!VoicePath.empty()) {
        Log::Warning("FormMovie: there is no voice-over \"{}\"", VoicePath);
    }
    if (MovieInterface* ui = _ui.Get()) {
        SetSubtitlesActive(ui->subtitlesOn);
        SetVoiceOverActive(ui->VoiceOverOn());
    }
    // Only now: the script may have added cameras of its own.
    ExternalScreenManager::ExternalScreenChanged().Connect(
        *this, [this](bool connected) { HandleExternalScreenChanged(connected); });
    if (ExternalScreenManager::HasExternalTexture())
        OnScreenConnected();
    _progress = 0;
    Play();
    Log::Info("The movie {} starts", Engine::Scene::ActiveName());
    CameraFade::Add(1, Splash()).FadeTo(0, OPENING_FADE_SECONDS, CameraFade::Remove);
}

void FormMovie::HandleExternalScreenChanged(bool connected) {
    if (connected)
        OnScreenConnected();
    else
        OnScreenDisconnected();
}

void FormMovie::OnScreenConnected() {
    Log::Info("FormMovie OnScreenConnected");
    // The picture goes to the second display, and the device keeps the overlay, whose cameras are not in the list.
    for (const auto& handle : camerasForExternalScreen)
        if (Camera* camera = handle.Get())
            camera->target = RenderTarget(ExternalScreenManager::ExternalTexture());
}

void FormMovie::OnScreenDisconnected() {
    for (const auto& handle : camerasForExternalScreen)
        if (Camera* camera = handle.Get())
            camera->target = RenderTarget();
}

void FormMovie::OnPause(bool paused) {
    // Coming back to the app through a link to a body: the solar system shows it.
    if (!paused && LaunchByURL::LaunchURLplanetName())
        CloseForm();
}

void FormMovie::OnDestroy() {
    // However the movie ends, the screen sleeps as the system says again.
    Screen::KeepAwake(false);
    _animations.clear();
}

float FormMovie::Progress() const {
    const AnimationState* clock = Clock();
    return clock && clock->playing ? Mathf::Clamp01(clock->NormalizedTime()) : _progress;
}

double FormMovie::Time() const {
    const AnimationState* clock = Clock();
    return clock ? double(Progress()) * clock->clip.Length() : 0;
}

bool FormMovie::IsPlaying() const {
    const Animation* first = _animations.empty() ? nullptr : _animations.front().Get();
    return first && first->IsPlaying();
}

bool FormMovie::VoiceOverActive() const {
    const AudioSource* voice = _voiceSource.Get();
    return voice && voice->Volume() > 0;
}

void FormMovie::SetVoiceOverActive(bool active) {
    if (AudioSource* voice = _voiceSource.Get())
        voice->SetVolume(active ? 1 : 0);
}

void FormMovie::SetSubtitlesActive(bool active) {
    _subtitlesActive = active;
    for (const auto& text : _texts)
        if (SceneObject* object = TextObject(text.Get()))
            object->SetActive(active);
}

void FormMovie::PlaceClips(float share) {
    for (const auto& handle : _animations)
        if (Animation* animation = handle.Get()) {
            animation->SeekAllNormalized(share);
            for (const auto& [name, state] : animation->AllStates())
                animation->Sample(name);
        }
}

void FormMovie::Play() {
    for (const auto& handle : _animations)
        if (Animation* animation = handle.Get()) {
            animation->PlayAll();
            animation->SeekAllNormalized(_progress);
        }
    if (AudioSource* voice = _voiceSource.Get()) {
        voice->Pause();
        voice->Seek(double(_progress) * voice->Clip()->Length());
        voice->Play();
        if (voice->Volume() == 1)
            Audio::SetDucking(QUIET_VOLUME);
    }
}

void FormMovie::Pause() {
    for (const auto& handle : _animations)
        if (Animation* animation = handle.Get())
            animation->PauseAll();
    if (AudioSource* voice = _voiceSource.Get()) {
        voice->Pause();
        Audio::SetDucking(NORMAL_VOLUME);
    }
}

void FormMovie::SetProgress(float progress) {
    _progress = Mathf::Clamp01(progress);
    PlaceClips(_progress);
    for (const auto& handle : _animations)
        if (Animation* animation = handle.Get())
            animation->PauseAll();
    // The tracks too, so that a paused movie shows the state of its new time at once.
    _additionalAnimator.SetPosition(_progress);
    if (AudioSource* voice = _voiceSource.Get()) {
        voice->Pause();
        // Nothing speaks over a paused movie.
        Audio::SetDucking(NORMAL_VOLUME);
    }
}

void FormMovie::LateUpdate() {
    LayOutTexts();
    AnimationState* clock = Clock();
    if (!clock) {
        if (!std::exchange(_toldNoClock, true))
            Log::Warning("FormMovie ActiveAnimation = null");
        return;
    }

    // The voice sets the pace while it plays: a slow or stalled frame moves the clip to where the speech is, never
    // the speech to the clip.
    const AudioSource* voice = _voiceSource.Get();
    if (clock->playing && voice && voice->IsPlaying())
        PlaceClips(float(voice->Position() / voice->Clip()->Length()));

    // The clip clamps at its end and still counts as playing there, so the end is always seen.
    if (clock->playing && Progress() >= END_PROGRESS) {
        SetProgress(0);
        Pause();
    }
    _additionalAnimator.SetPosition(Progress());

    if (Camera* stage = MainCameraCurrent.Get()) {
        const int width = stage->PixelWidth(), height = stage->PixelHeight();
        const bool changed = stage != _fovCamera || width != _fovWidth || height != _fovHeight;
        if (changed) {
            if (width != _fovWidth || height != _fovHeight)
                OnReshape.Raise(width, height);
            _fovCamera = stage;
            _fovWidth = width;
            _fovHeight = height;
            if (Camera* stars = _starsCamera.Get()) {
                stage->clearMode = ClearMode::Depth;
                stars->depth = stage->depth - 1;
            }
        }
        // A camera of the stage keeps its author's framing, animated or not, on any shape of window; one without
        // takes the player's own rule.
        if (const auto* lens = stage->Object().GetComponent<StageLens>())
            stage->fieldOfView =
                lens->animatesFov
                    ? StageLens::Framed(lens->designFov, height > 0 ? float(width) / float(height) : 0, lens->upright)
                    : StageVerticalFov(BaseCameraHorizintalFov, width, height, lens->upright);
        else if (changed)
            stage->fieldOfView = StageVerticalFov(BaseCameraHorizintalFov, width, height);
    }
    StandTall();
    if (const Camera* stage = MainCameraCurrent.Get())
        SizeStageLabels(*stage, stage->PixelWidth(), stage->PixelHeight());
    FollowStageCamera();
    _progress = Progress();
}

void FormMovie::StandTall() {
    // The stage stands as tall as the window, not as the stage camera's rectangle: a camera that is moving into an
    // inset draws a smaller, wider rectangle, and the stage behind it must not change its layout meanwhile.
    const Camera* stage = MainCameraCurrent.Get();
    const int width = stage ? Screen::Width() : 0, height = stage ? Screen::Height() : 0;
    const float share = height > 0 ? StageLens::TallShare(float(width) / float(height)) : 0;
    for (const auto& handle : _poses)
        if (StagePose* pose = handle.Get())
            pose->Apply(share);
}

void FormMovie::SizeStageLabels(const Camera& stage, int width, int height) {
    const auto* lens = stage.Object().GetComponent<StageLens>();
    const float growth = StageLabel::Growth(width, height, lens ? lens->upright : 1);
    if (growth == _labelGrowth && growth == 1)
        return;
    _labelGrowth = growth;
    // A label grows about the point that stands at its object (its middle, or the end it is anchored by): one that
    // stands near the window's side grows only as far as keeps it inside.
    const float margin = LABEL_MARGIN * float(width);
    for (StageLabel* label : Object().GetComponentsInChildren<StageLabel>(Inactive::Include)) {
        auto* text = label->Object().GetComponent<TextMesh>();
        if (!text || !(label->authoredSize > 0))
            continue;
        float size = label->authoredSize * label->GrowthOn(growth);
        const std::optional<Bounds> box = text->LocalBounds();
        if (growth > 1 && box && label->Object().ActiveInHierarchy()) {
            const SceneObject& object = label->Object();
            const Vector3 anchor = stage.WorldToScreenPoint(object.TransformPoint(Vector3{}));
            const Vector3 ends[] = {
                stage.WorldToScreenPoint(object.TransformPoint(box->center - Vector3{box->extents.x, 0, 0})),
                stage.WorldToScreenPoint(object.TransformPoint(box->center + Vector3{box->extents.x, 0, 0}))};
            // How many times its present size the label may take before an end reaches the margin.
            float most = std::numeric_limits<float>::max();
            for (const Vector3& end : ends) {
                const float reach = end.x - anchor.x;
                if (reach > 0.5f)
                    most = std::min(most, (float(width) - margin - anchor.x) / reach);
                else if (reach < -0.5f)
                    most = std::min(most, (anchor.x - margin) / -reach);
            }
            if (anchor.z > 0 && most * text->CharacterSize() < size)
                size = std::max(label->authoredSize, std::max(most, 0.0f) * text->CharacterSize());
        }
        if (size != text->CharacterSize())
            text->SetCharacterSize(size);
    }
}

SceneObject* FormMovie::TextObject(const Interface::SpriteText* text) const {
    const Interface::Control* root = _textsRoot.Get();
    SceneObject* object = text ? &text->Object() : nullptr;
    while (object && root && object->Parent() && object->Parent() != &root->Object())
        object = object->Parent();
    return object;
}

SceneObject* FormMovie::Target(std::string_view path) const {
    SceneObject* target = Object().Find(path);
    if (!target)
        Log::Warning("FormMovie: the stage has no \"{}\"", path);
    return target;
}

void FormMovie::AddObjectActivityCurve(std::string_view path, const Motra::EnvelopeBoolean& envelope) {
    if (SceneObject* target = Target(path)) {
        auto* track = target->GetComponent<AnimateObjectActivity>();
        if (!track)
            track = &target->AddComponent<AnimateObjectActivity>();
        track->envelope = envelope;
        _additionalAnimator.Add(track->Held());
    }
}

void FormMovie::AddCameraClearColorCurve(std::string_view name, AnimationCurve r, AnimationCurve g, AnimationCurve b) {
    SceneObject* target = Scene::Find(name);
    if (!target)
        target = Object().FindDescendant(name);
    if (!target) {
        Log::Warning("FormMovie: there is no camera \"{}\"", name);
        return;
    }
    auto* track = target->GetComponent<AnimateCameraClearColor>();
    if (!track)
        track = &target->AddComponent<AnimateCameraClearColor>();
    track->r = std::move(r);
    track->g = std::move(g);
    track->b = std::move(b);
    _additionalAnimator.Add(track->Held());
}

void FormMovie::AddGenericAnimation(AnimateGenericResponder& responder, int channel, AnimationCurve curve) {
    auto& track = Object().AddComponent<AnimateGeneric>();
    track.curve = std::move(curve);
    track.responder = &responder;
    track.channel = channel;
    _additionalAnimator.Add(track.Held());
}

Interface::SpriteText* FormMovie::AddText(std::string_view prototype, std::string_view text, float start, float end) {
    AnimationState* clock = Clock();
    Interface::Control* root = _textsRoot.Get();
    if (!clock || !root || !Scene::HasTemplate(prototype))
        return nullptr;
    SceneObject* object = Scene::Instantiate(prototype, &root->Object());
    if (object)
        object->SetLayerRecursively(SceneLayers::HUD);
    auto* label = object ? object->GetComponentInChildren<Interface::SpriteText>() : nullptr;
    if (!label) {
        Log::Warning("FormMovie: the template \"{}\" holds no text", prototype);
        if (object)
            object->DestroyImmediate();
        return nullptr;
    }
    label->HasVerticalLimit = false;
    label->SetText(text);
    label->BorderMin.y += SafeZones::GetInterfaceSafeZoneInsets().bottom / label->PixelScale();
    // The whole template fades, with whatever it puts behind the words.
    Interface::Control* faded = Interface::Control::Of(object);
    if (!faded)
        faded = label;
    faded->alpha = 0;
    object->SetName(fmt::format("text{}", _textIndex++));
    object->SetActive(_subtitlesActive);
    if (auto curve = TextAlphaCurve(start, end, ShowDuration, HideDuration, clock->clip.Length()))
        clock->clip.SetCurve(std::move(*curve), Bind(*faded, [faded](float alpha) { faded->alpha = alpha; }));
    _texts.emplace_back(label);
    return label;
}

void FormMovie::LoadTexts(std::string_view textTemplate, std::string_view path) {
    if (path.empty())
        return;
    const auto text = Resources::LoadText(fmt::format("MovieTexts/{}", path));
    if (!text) {
        Log::Warning("Missing text file <{}>", path);
        return;
    }
    for (const MovieCue& cue : ReadMovieTexts(*text))
        AddText(textTemplate, Localization::Localize(cue.key, "movies"), cue.start, cue.end);
}

void FormMovie::CloseForm() {
    Screen::KeepAwake(false);
    if (std::exchange(_closing, true))
        return;
    CameraFade* fade = CameraFade::Current();
    CameraFade::Add(fade ? fade->Amount() : 0, Splash()).FadeTo(1, CLOSING_FADE_SECONDS, Bind(*this, [this] {
                                                                    CloseFormImpl();
                                                                }));
}

void FormMovie::CloseFormImpl() {
    Audio::SetDucking(NORMAL_VOLUME);
    Scene::Load(std::string(SOLAR_SYSTEM_SCENE));
}

} // namespace Orvane::Skyloom::Movies
