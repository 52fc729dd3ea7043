/// The guided-movie player, one per movie scene, on the object that holds the stage and its authored clip. It keeps
/// the movie clock (the clip's state "Take 001"), drives the tracks that the movie's script builds from it, plays the
/// voice-over in step with it, shows the timed texts, makes the overlay, and leaves back to the solar system.
///
/// Everything runs on the main thread: the overlay's handlers as the runtime hands the frame's input to the scene,
/// before any Update, the rest of the frame in the player's LateUpdate, after the clip has advanced.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/event.h"
#include "engine/effects/animation.h"
#include "engine/graphics/camera.h"
#include "mathlib/animation/timeline/animation.h"
#include "movies/tracks/animate_tracks.h"
#include "scene/sky/points_manager.h"
#include "ui/text/sprite_text.h"

#include <vector>

namespace Orvane::Skyloom::Movies {

class MovieInterface;
class MovieScript;
class StagePose;

/// The scene's choices for its player.
struct MovieSettings {
    /// Files under "MovieTexts/"; either may be empty.
    std::string TitlesPath, SubtitlesPath;
    bool DrawStars = false;
};

/// The vertical field of view, in degrees, that shows a stage authored for landscape screens in a view of that many
/// pixels: `horizontalFov` over the aspect's long side to short side, and never less than shows the whole of a 16:9
/// frame, so that a portrait or unusually wide window sees all of the stage; an upright window holds the `upright`
/// share of that frame's width that the stage's camera asks for.
float StageVerticalFov(float horizontalFov, int width, int height, float upright = 1);

/// "Time: hh:mm:ss,mmm" for a movie time in seconds.
std::string MovieTimeText(double seconds);

class FormMovie final : public Engine::Component {
public:
    /// The music's volume without and under the voice-over.
    static constexpr float NORMAL_VOLUME = 1, QUIET_VOLUME = 0.3f;
    /// Seconds of the opening fade from the splash picture, and of the closing fade to it.
    static constexpr float OPENING_FADE_SECONDS = 0.8f, CLOSING_FADE_SECONDS = 1;

    explicit FormMovie(MovieSettings settings = {});

    Engine::Color backgroundColor = Engine::Color::Black();
    bool DrawStars = false;
    /// The stage camera whose field of view the player keeps and whose pose the star camera copies. Scripts may switch
    /// it; the field of view follows at the next frame.
    Engine::Handle<Engine::Camera> MainCameraCurrent;
    std::string ActiveState = "Take 001";
    /// Degrees across the long side of the screen.
    float BaseCameraHorizintalFov = 60;
    std::string TitlesPath, SubtitlesPath;
    /// The packaged voice-over ("Voice/audio01"): the voice of the movie's row on the shelf, which the player is given
    /// as its scene is built; none for a scene without a row.
    std::string VoicePath;
    /// Raised with the width and height in pixels when the screen changes size.
    Engine::Event<int, int> OnReshape;
    std::string SubtitleTemplate = "MovieTexts/MovieSubtitle", TitleTemplate = "MovieTexts/MovieTitle";
    /// Seconds of a text's fade in and out.
    float ShowDuration = 0.25f, HideDuration = 0.25f;
    /// The cameras that would draw on a second display: the stage's, the texts', the star camera, and those a script
    /// adds.
    std::vector<Engine::Handle<Engine::Camera>> camerasForExternalScreen;

    /// The animation of the player's own object, which holds the clock's clip.
    Engine::Animation* ActiveAnimation() const;
    /// The object whose animations belong to the movie: the player's own.
    Engine::SceneObject& AnimationObject() const { return Object(); }
    /// The root control of the timed texts.
    Interface::Control* TextsRoot() const { return _textsRoot.Get(); }
    /// Draws the timed texts over the stage, one unit to the pixel, into the same picture as the stage: the window,
    /// or the second display's picture while there is one.
    Engine::Camera* HudCamera() const { return _hudCamera.Get(); }
    MovieInterface* Overlay() const { return _ui.Get(); }
    Motra::Animation& Timeline() { return _additionalAnimator; }
    /// The star field's clouds, which a script may add to, and the camera that draws them behind the stage when the
    /// scene has stars.
    PointsManager& Points() { return _pointsManager; }
    Engine::Camera* StarsCamera() const { return _starsCamera.Get(); }
    /// The words of every text, in the order added.
    const std::vector<Engine::Handle<Interface::SpriteText>>& Texts() const { return _texts; }

    /// 0 to 1 of the clock's clip.
    float Progress() const;
    /// Seeks: the movie stops at that share of the clip, with the clip, the texts and the tracks at that time.
    void SetProgress(float progress);
    /// Seconds of the movie clock.
    double Time() const;
    bool IsPlaying() const;
    bool VoiceOverAvailible() const { return _voiceSource.Get() != nullptr; }
    /// Whether the voice is heard; a muted voice keeps running.
    bool VoiceOverActive() const;
    void SetVoiceOverActive(bool active);
    bool SubtitlesActive() const { return _subtitlesActive; }
    /// Shows or hides every text, titles and captions too.
    void SetSubtitlesActive(bool active);

    /// The voice-over itself, for one that is not packaged; a script sets it in place of VoicePath.
    void SetVoiceClip(std::shared_ptr<const Engine::AudioClip> clip) { _voiceClip = std::move(clip); }
    Engine::AudioSource* VoiceSource() const { return _voiceSource.Get(); }

    /// Goes on from the present position, with the voice.
    void Play();
    void Pause();
    /// The stage's cameras draw into the second display's picture while there is one, and on the app's window again
    /// once it is gone.
    void HandleExternalScreenChanged(bool connected);
    void OnScreenConnected();
    void OnScreenDisconnected();
    /// Fades to the splash picture and goes back to the solar system. Asking again while it fades does nothing.
    void CloseForm();

    // Building the track timeline. A path is below the player's object; one that names nothing adds nothing, with a
    // warning.
    void AddObjectActivityCurve(std::string_view path, const Motra::EnvelopeBoolean& envelope);
    /// T is a track that binds a channel, such as AnimateMaterial.
    template <class T>
    void AddAnimationCurve(std::string_view path, AnimateChannel channel, Engine::AnimationCurve curve) {
        if (Engine::SceneObject* target = Target(path)) {
            T* track = target->GetComponent<T>();
            if (!track)
                track = &target->AddComponent<T>();
            track->Bind(channel, std::move(curve));
            _additionalAnimator.Add(track->Held());
        }
    }
    void AddMaterialAlphaCurve(std::string_view path, Engine::AnimationCurve curve) {
        AddAnimationCurve<AnimateMaterial>(path, AnimateChannel::Alpha, std::move(curve));
    }
    /// The camera is found by name or path anywhere in the scene.
    void AddCameraClearColorCurve(std::string_view name, Engine::AnimationCurve r, Engine::AnimationCurve g,
                                  Engine::AnimationCurve b);
    /// `responder` lives on the player's object.
    void AddGenericAnimation(AnimateGenericResponder& responder, int channel, Engine::AnimationCurve curve);

    // The timed texts.
    /// One text from `start` to `end` seconds, made from a template that holds a SpriteText; null when there is no
    /// such template.
    Interface::SpriteText* AddText(std::string_view prototype, std::string_view text, float start, float end);
    /// Every cue of "MovieTexts/" + `path`, translated from the table "movies".
    void LoadTexts(std::string_view textTemplate, std::string_view path);

private:
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    Engine::AnimationState* Clock() const;
    Engine::SceneObject* Target(std::string_view path) const;
    /// The object that a text's template made: it is shown, hidden and faded as a whole.
    Engine::SceneObject* TextObject(const Interface::SpriteText* text) const;
    /// Puts every clip of the movie at that share, and applies it.
    void PlaceClips(float share);
    void MakeHudCamera();
    /// Lays the texts out on the picture that the texts' camera draws.
    void LayOutTexts();
    void MakeStarCamera();
    void FollowStageCamera();
    /// Stands every object that has a tall pose as the window's shape asks, over what the clip and scripts wrote.
    void StandTall();
    /// Draws the stage's labels at the size that a window of `width` by `height` pixels reads them at, seen by `stage`.
    void SizeStageLabels(const Engine::Camera& stage, int width, int height);
    void CloseFormImpl();

    Engine::Handle<MovieInterface> _ui;
    Engine::Handle<Engine::Camera> _hudCamera;
    /// The whole of the texts' picture, in which their root is laid out.
    Engine::Handle<Interface::Control> _hudControl;
    Engine::Handle<Interface::Control> _textsRoot;
    int _textIndex = 0;
    std::vector<Engine::Handle<Interface::SpriteText>> _texts;
    std::shared_ptr<const Engine::AudioClip> _voiceClip;
    Engine::Handle<Engine::AudioSource> _voiceSource;
    std::vector<Engine::Handle<Engine::Animation>> _animations;
    std::vector<Engine::Handle<StagePose>> _poses;
    PointsManager _pointsManager;
    Engine::Handle<Engine::Camera> _starsCamera;
    Motra::Animation _additionalAnimator;
    bool _subtitlesActive = true;
    float _progress = 0;
    /// What the field of view was last set for.
    const Engine::Camera* _fovCamera = nullptr;
    int _fovWidth = 0, _fovHeight = 0;
    /// How much larger than authored the labels were last drawn.
    float _labelGrowth = 1;
    bool _closing = false;
    bool _toldNoClock = false;
};

/// The script of a movie: a component beside the player that builds the movie's texts and tracks, once, when the
/// player starts and before it plays.
class MovieScript : public Engine::Component {
public:
    virtual void SetUp(FormMovie& player) = 0;
};

} // namespace Orvane::Skyloom::Movies
